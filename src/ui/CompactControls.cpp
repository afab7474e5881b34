#include "ui/CompactControls.h"

#include <algorithm>

#include <wx/slider.h>

#ifdef __WXGTK3__
#include <dlfcn.h>
#endif

namespace orvex {

void GrowToSliderHeight(wxSlider* slider) {
    const wxSize size = slider->GetSize();
    slider->SetSize(
        wxSize(size.GetWidth(), std::max(size.GetHeight(), slider->GetBestSize().GetHeight())));
}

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
    unsigned long (*containerType)() = nullptr;
    int (*isInstanceOf)(void* instance, unsigned long type) = nullptr;
    void (*forAllChildren)(void* container, void (*callback)(void* child, void* data),
                           void* data) = nullptr;

    bool Complete() const {
        return newProvider && loadFromData && styleContextOf && addProvider && release;
    }
    bool CanWalkChildren() const { return containerType && isInstanceOf && forAllChildren; }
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
        Find(found.containerType, "gtk_container_get_type");
        Find(found.isInstanceOf, "g_type_check_instance_is_a");
        Find(found.forAllChildren, "gtk_container_forall");
        return found;
    }();
    return functions;
}

// GTK_STYLE_PROVIDER_PRIORITY_APPLICATION
constexpr unsigned ApplicationPriority = 600;

constexpr const char* NoPaddingStyle = "* { padding: 0; min-width: 0; min-height: 0; }";
// An arrow's size is its minimum size: it keeps that.
constexpr const char* NoPaddingButArrowsStyle =
    "*:not(arrow) { padding: 0; min-width: 0; min-height: 0; }";

void RemoveWidgetPadding(void* widget, void* provider) {
    StyleFunctions().addProvider(StyleFunctions().styleContextOf(widget), provider,
                                 ApplicationPriority);
}

// Internal children too: a combo box's arrow button is one of them.
void RemoveWidgetPaddingThroughout(void* widget, void* provider) {
    const GtkStyleFunctions& gtk = StyleFunctions();
    RemoveWidgetPadding(widget, provider);
    if (gtk.CanWalkChildren() && gtk.isInstanceOf(widget, gtk.containerType())) {
        gtk.forAllChildren(widget, &RemoveWidgetPaddingThroughout, provider);
    }
}

void ApplyStyle(wxWindow* control, const char* style, void (*apply)(void* widget, void* provider)) {
    const GtkStyleFunctions& gtk = StyleFunctions();
    void* widget = control->GetHandle();
    if (!gtk.Complete() || widget == nullptr) return;
    void* provider = gtk.newProvider();
    if (gtk.loadFromData(provider, style, -1, nullptr)) apply(widget, provider);
    gtk.release(provider);
}

}  // namespace

void RemoveThemePadding(wxWindow* control) {
    ApplyStyle(control, NoPaddingStyle, &RemoveWidgetPadding);
}

void RemoveThemePaddingThroughout(wxWindow* control) {
    ApplyStyle(control, NoPaddingButArrowsStyle, &RemoveWidgetPaddingThroughout);
}

#else

void RemoveThemePadding(wxWindow*) {}

void RemoveThemePaddingThroughout(wxWindow*) {}

#endif

}  // namespace orvex
