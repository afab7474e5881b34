#include "ui/PresetChooser.h"

#include <dlfcn.h>

namespace orvex {

namespace {

#ifdef __WXGTK__
// The few GTK calls needed, looked up in the toolkit library the program
// already runs on (its development headers are not needed for five calls).
struct GtkListCalls {
    using NewStore = void* (*)(int columns, ...);
    using InsertWithValues = void (*)(void* store, void* iter, int position, ...);
    using SetModel = void (*)(void* comboBox, void* model);
    using Unreference = void (*)(void* object);
    using NewCssProvider = void* (*)();
    using LoadCss = int (*)(void* provider, const char* data, long length, void** error);
    using StyleContext = void* (*)(void* widget);
    using AddProvider = void (*)(void* context, void* provider, unsigned priority);
    using Invalidate = void (*)(void* context);

    NewStore newStore = nullptr;
    InsertWithValues insertWithValues = nullptr;
    SetModel setModel = nullptr;
    Unreference unreference = nullptr;
    NewCssProvider newCssProvider = nullptr;
    LoadCss loadCss = nullptr;
    StyleContext styleContext = nullptr;
    AddProvider addProvider = nullptr;
    Invalidate invalidate = nullptr;
};

template <typename Function>
Function Find(const char* name) {
    return reinterpret_cast<Function>(::dlsym(RTLD_DEFAULT, name));
}

const GtkListCalls* Calls() {
    static const GtkListCalls calls{
        Find<GtkListCalls::NewStore>("gtk_list_store_new"),
        Find<GtkListCalls::InsertWithValues>("gtk_list_store_insert_with_values"),
        Find<GtkListCalls::SetModel>("gtk_combo_box_set_model"),
        Find<GtkListCalls::Unreference>("g_object_unref"),
        Find<GtkListCalls::NewCssProvider>("gtk_css_provider_new"),
        Find<GtkListCalls::LoadCss>("gtk_css_provider_load_from_data"),
        Find<GtkListCalls::StyleContext>("gtk_widget_get_style_context"),
        Find<GtkListCalls::AddProvider>("gtk_style_context_add_provider"),
        Find<GtkListCalls::Invalidate>("gtk_style_context_invalidate"),
    };
    const bool complete =
        calls.newStore && calls.insertWithValues && calls.setModel && calls.unreference;
    return complete ? &calls : nullptr;
}

// GLib's type of strings (G_TYPE_STRING, a fixed fundamental type).
constexpr unsigned long stringType = 16 << 2;

// Gives the combo box a new list holding items: a text column and an id
// column, like the list a text combo box makes for itself. False when GTK's
// calls are not at hand.
bool ReplaceList(wxComboBox& comboBox, const wxArrayString& items) {
    const GtkListCalls* gtk = Calls();
    void* widget = comboBox.GetHandle();
    if (gtk == nullptr || widget == nullptr) return false;
    void* store = gtk->newStore(2, stringType, stringType);
    if (store == nullptr) return false;
    for (const wxString& item : items) {
        gtk->insertWithValues(store, nullptr, -1, 0, item.utf8_str().data(), -1);
    }
    comboBox.GTKDisableEvents();
    gtk->setModel(widget, store);
    comboBox.GTKEnableEvents();
    gtk->unreference(store);  // the combo box holds it now
    return true;
}
#endif

}  // namespace

PresetChooser::PresetChooser(wxWindow* parent, wxWindowID id, const wxPoint& position,
                             const wxSize& size)
    : wxComboBox(parent, id, "", position, size, wxArrayString(), wxCB_READONLY, wxDefaultValidator,
                 "comboBox") {}

PresetChooser::~PresetChooser() {
#ifdef __WXGTK__
    // Otherwise the base class removes the entries one by one.
    ReplaceList(*this, wxArrayString());
#endif
}

void PresetChooser::SetItems(const wxArrayString& items) {
#ifdef __WXGTK__
    Clear();  // the toolkit wrapper's own records of the entries
    if (ReplaceList(*this, items)) return;
#endif
    Set(items);
}

}  // namespace orvex
