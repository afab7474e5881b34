#include "ui/CompactControls.h"

#ifdef __WXGTK3__
#include <dlfcn.h>
#endif

namespace orvex {

#ifdef __WXGTK3__

namespace {

// GTK is already loaded by the toolkit; its style functions are looked up
// in the running program rather than linked, so building needs no GTK
// headers. Opaque pointers stand in for the GTK types.
struct GtkStyleFunctions {
    void* (*newProvider)() = nullptr;
    int (*loadFromData)(void* provider, const char* data, long length, void** error) = nullptr;
    void* (*styleContextOf)(void* widget) = nullptr;
    void (*addProvider)(void* context, void* provider, unsigned priority) = nullptr;
    void (*release)(void* object) = nullptr;

    bool Complete() const {
        return newProvider && loadFromData && styleContextOf && addProvider && release;
    }
};

template <typename Function>
void Find(Function& function, const char* name) {
    function = reinterpret_cast<Function>(::dlsym(RTLD_DEFAULT, name));
}

const GtkStyleFunctions& StyleFunctions() {
    static const GtkStyleFunctions functions = [] {
        GtkStyleFunctions found;
        Find(found.newProvider, "gtk_css_provider_new");
        Find(found.loadFromData, "gtk_css_provider_load_from_data");
        Find(found.styleContextOf, "gtk_widget_get_style_context");
        Find(found.addProvider, "gtk_style_context_add_provider");
        Find(found.release, "g_object_unref");
        return found;
    }();
    return functions;
}

// GTK_STYLE_PROVIDER_PRIORITY_APPLICATION
constexpr unsigned ApplicationPriority = 600;

}  // namespace

void RemoveThemePadding(wxWindow* control) {
    const GtkStyleFunctions& gtk = StyleFunctions();
    void* widget = control->GetHandle();
    if (!gtk.Complete() || widget == nullptr) return;
    void* provider = gtk.newProvider();
    if (gtk.loadFromData(provider, "* { padding: 0; min-width: 0; min-height: 0; }", -1, nullptr)) {
        gtk.addProvider(gtk.styleContextOf(widget), provider, ApplicationPriority);
    }
    gtk.release(provider);
}

#else

void RemoveThemePadding(wxWindow*) {}

#endif

}  // namespace orvex
