#include "ui/CompactControls.h"

#include <algorithm>
#include <string>

#include <wx/slider.h>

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

// Only the space above and below: the knob keeps its size, and the track its
// length.
constexpr const char* NoScalePaddingStyle =
    "scale { padding-top: 0; padding-bottom: 0; margin-top: 0; margin-bottom: 0; }";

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

static void FitCheckBoxStyle(wxWindow* checkBox, int height) {
    // The square has a one-pixel border on each side; a shadow below it
    // would reach out of the row.
    const std::string style =
        "checkbutton { padding-top: 0; padding-bottom: 0; min-height: 0; }"
        " check { min-height: " +
        std::to_string(std::max(height - 2, 0)) +
        "px; min-width: " + std::to_string(std::max(height - 2, 0)) +
        "px; margin-top: 0; margin-bottom: 0; box-shadow: none; }";
    ApplyStyle(checkBox, style.c_str(), &RemoveWidgetPadding);
}

// Takes the theme's room above and below a slider's track away.
static void RemoveSliderPadding(wxWindow* control) {
    ApplyStyle(control, NoScalePaddingStyle, &RemoveWidgetPaddingThroughout);
}

void RemoveThemePaddingThroughout(wxWindow* control) {
    ApplyStyle(control, NoPaddingButArrowsStyle, &RemoveWidgetPaddingThroughout);
}

#else

void RemoveThemePadding(wxWindow*) {}

static void RemoveSliderPadding(wxWindow*) {}

static void FitCheckBoxStyle(wxWindow*, int) {}

void RemoveThemePaddingThroughout(wxWindow*) {}

#endif

void FitCheckBoxToHeight(wxWindow* checkBox, int height) {
    FitCheckBoxStyle(checkBox, height);
    checkBox->InvalidateBestSize();
    checkBox->SetSize(checkBox->GetBestSize().x, height);
}

void FitSliderToRow(wxSlider* slider) {
    const wxSize size = slider->GetSize();
    RemoveSliderPadding(slider);
    slider->InvalidateBestSize();
    slider->SetSize(
        wxSize(size.GetWidth(), std::max(size.GetHeight(), slider->GetBestSize().GetHeight())));
}

}  // namespace orvex
