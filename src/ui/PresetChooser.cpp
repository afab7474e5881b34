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
    using RemoveProvider = void (*)(void* context, void* provider);
    using Invalidate = void (*)(void* context);

    NewStore newStore = nullptr;
    InsertWithValues insertWithValues = nullptr;
    SetModel setModel = nullptr;
    Unreference unreference = nullptr;
    NewCssProvider newCssProvider = nullptr;
    LoadCss loadCss = nullptr;
    StyleContext styleContext = nullptr;
    AddProvider addProvider = nullptr;
    RemoveProvider removeProvider = nullptr;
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
        Find<GtkListCalls::RemoveProvider>("gtk_style_context_remove_provider"),
        Find<GtkListCalls::Invalidate>("gtk_style_context_invalidate"),
    };
    const bool complete =
        calls.newStore && calls.insertWithValues && calls.setModel && calls.unreference;
    return complete ? &calls : nullptr;
}

// GTK_STYLE_PROVIDER_PRIORITY_APPLICATION
constexpr unsigned applicationPriority = 600;

// The popup as a scrolled list rather than a menu. A combo box's menu holds
// a widget per entry, made when the list is handed over and destroyed one by
// one with the combo box, which made a window of 20,000 presets slow to open
// and to close; a list view draws only the rows in sight. The closed chooser
// looks the same.
constexpr const char* listPopupStyle = "* { -GtkComboBox-appears-as-list: true; }";

// GTK makes the list's window on its first popup, at the height of every
// row before it learns that they do not fit on the screen; no window may be
// 32,768 pixels tall, and the X server's refusal ends the program. Made now,
// while the list is empty, the window is only resized later, and the popup
// fits it to the screen. False when the popup cannot be reached.
bool MakePopupWindowWhileEmpty(void* comboBox) {
    using WidgetCall = void* (*)(void*);
    using Realize = void (*)(void*);
    static const auto popupAccessible = Find<WidgetCall>("gtk_combo_box_get_popup_accessible");
    static const auto widgetOf = Find<WidgetCall>("gtk_accessible_get_widget");
    static const auto toplevelOf = Find<WidgetCall>("gtk_widget_get_toplevel");
    static const auto realize = Find<Realize>("gtk_widget_realize");
    if (!popupAccessible || !widgetOf || !toplevelOf || !realize) return false;
    void* accessible = popupAccessible(comboBox);
    void* popup = accessible != nullptr ? widgetOf(accessible) : nullptr;
    void* window = popup != nullptr ? toplevelOf(popup) : nullptr;
    if (window == nullptr) return false;
    realize(window);
    return true;
}

// Asks the combo box for the list popup before it has a list to copy into a
// menu. Without GTK's calls the menu stays, slower but working.
void PopUpAsList(wxComboBox& comboBox) {
    const GtkListCalls* gtk = Calls();
    void* widget = comboBox.GetHandle();
    if (gtk == nullptr || widget == nullptr || !gtk->newCssProvider || !gtk->loadCss ||
        !gtk->styleContext || !gtk->addProvider || !gtk->removeProvider || !gtk->invalidate)
        return;
    void* provider = gtk->newCssProvider();
    if (provider == nullptr) return;
    if (gtk->loadCss(provider, listPopupStyle, -1, nullptr)) {
        void* context = gtk->styleContext(widget);
        gtk->addProvider(context, provider, applicationPriority);
        // The combo box chooses its popup when its style is updated: now.
        gtk->invalidate(context);
        if (!MakePopupWindowWhileEmpty(widget)) {
            // A list popup that could outgrow the X server: the menu instead.
            gtk->removeProvider(context, provider);
            gtk->invalidate(context);
        }
    }
    gtk->unreference(provider);  // a style context holds it if needed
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
                 "comboBox") {
#ifdef __WXGTK__
    PopUpAsList(*this);
#endif
}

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
