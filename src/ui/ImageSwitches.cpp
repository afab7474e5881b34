/*
 * Puts the image and output switches on the frame (check boxes, the threshold slider with its
 * value label, and the filter colour button), each starting from the session's current value.
 * Create must run before any other method, since every other method uses the controls it makes.
 * Each handler then writes its control's new value back to the session. Layout moves the whole
 * group by offsets from one origin. A CSV log that cannot be opened or written unticks its box and
 * shows an error box.
 */
#include "ui/ImageSwitches.h"

#include <filesystem>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/slider.h>
#include <wx/stattext.h>

#include "modes/Mode.h"
#include "outputs/CsvLog.h"
#include "tracking/TrackingSession.h"
#include "ui/CompactControls.h"
#include "ui/Dialogs.h"
#include "ui/MainFrameIds.h"

namespace orvex {

namespace {

// The room between the Z check box's row and the recording buttons.
constexpr int ShortRowHeight = 15;

}  // namespace

ImageSwitches::ImageSwitches(wxFrame* frame, TrackingSession& session)
    : frame(frame), session(&session) {}

// The fixed positions here are those that Layout(0, 320) gives, so the group starts in its place
// before any layout.
void ImageSwitches::Create() {
    auto text = [this](const wxString& label, const wxPoint& position, const wxSize& size,
                       long style = 0) {
        return new wxStaticText(frame, wxID_ANY, label, position, size, style, "staticText");
    };
    auto check = [this](int id, const wxString& label, const wxPoint& position, bool value) {
        auto* box = new wxCheckBox(frame, id, label, position, wxDefaultSize, 0, wxDefaultValidator,
                                   "check");
        box->SetValue(value);
        return box;
    };

    outputMidiCheck =
        check(IdOutputMidiCheck, "&Output MIDI", wxPoint(230, 320), session->OutputMidi());
    outputCsvCheck =
        check(IdOutputCsvCheck, "&Output CSV", wxPoint(230, 340), session->OutputCsv());
    zIsAllBlackCheck =
        check(IdZIsAllBlackCheck, "&Z Is All Black", wxPoint(230, 360), session->ZIsAllBlack());
    // The box shows only in a mode with one object; ShowZIsAllBlack changes this later.
    zIsAllBlackCheck->Show(session->CurrentMode().ObjectCount() == 1);
    // The recording buttons start 15 pixels lower and would cover the
    // bottom of a box of the theme's full height.
    FitCheckBoxToHeight(zIsAllBlackCheck, ShortRowHeight);

    // The slider runs from 0 to 255. The label keeps its 100-pixel width (no autoresize), so the
    // centred number stays in place when it goes from 9 to 10.
    const int threshold = session->Threshold();
    thresholdValueText = text(wxString::Format("%d", threshold), wxPoint(80, 360), wxSize(100, 14),
                              wxALIGN_CENTRE | wxST_NO_AUTORESIZE);
    thresholdCaption = text("Threshold", wxPoint(20, 380), wxSize(60, 20));
    thresholdSlider = new wxSlider(frame, IdThresholdSlider, threshold, 0, 255, wxPoint(80, 380),
                                   wxSize(100, 20), wxSL_HORIZONTAL, wxDefaultValidator, "slider");
    // The slider keeps its 20-pixel row unless the theme needs more height.
    FitSliderToRow(thresholdSlider);
    showThresholdCheck = check(IdShowThresholdCheck, "&Show Threshold Image", wxPoint(20, 400),
                               session->ShowThresholdImage());
    invertCheck = check(IdInvertCheck, "&Invert Image", wxPoint(20, 420), session->InvertImage());
    filterCheck = check(IdFilterCheck, "&Filter Image", wxPoint(230, 420), session->FilterImage());
    // The button has no label, and its background shows the filter colour.
    filterColourButton = new wxButton(frame, IdFilterColourButton, "", wxPoint(320, 415),
                                      wxSize(30, 20), 0, wxDefaultValidator, "button");
    filterColourButton->SetBackgroundColour(FilterColourShown());

    // The 30 by 20 button is too small for a theme's padding around its face.
    RemoveThemePadding(filterColourButton);
    SetToolTips();

    // Events are bound on the frame by control id and are never unbound; the controls live as long
    // as the frame.
    frame->Bind(wxEVT_CHECKBOX, &ImageSwitches::OnOutputMidi, this, IdOutputMidiCheck);
    frame->Bind(wxEVT_SLIDER, &ImageSwitches::OnThreshold, this, IdThresholdSlider);
    frame->Bind(wxEVT_CHECKBOX, &ImageSwitches::OnShowThresholdImage, this, IdShowThresholdCheck);
    frame->Bind(wxEVT_CHECKBOX, &ImageSwitches::OnInvertImage, this, IdInvertCheck);
    frame->Bind(wxEVT_CHECKBOX, &ImageSwitches::OnFilterImage, this, IdFilterCheck);
    frame->Bind(wxEVT_BUTTON, &ImageSwitches::OnFilterColour, this, IdFilterColourButton);
    frame->Bind(wxEVT_CHECKBOX, &ImageSwitches::OnOutputCsv, this, IdOutputCsvCheck);
    frame->Bind(wxEVT_CHECKBOX, &ImageSwitches::OnZIsAllBlack, this, IdZIsAllBlackCheck);
}

void ImageSwitches::SetToolTips() {
    filterColourButton->SetToolTip("The colour Filter Image keeps: click to choose it");
    thresholdSlider->SetToolTip("Brightness that separates objects from the background (0 to 255)");
    invertCheck->SetToolTip(
        "On: objects brighter than their background are tracked; off: darker ones");
    zIsAllBlackCheck->SetToolTip(
        "Z is the dark share of the whole picture instead of the object's size");
    // With no log path, the CSV box gets no tool tip.
    if (!session->CsvLogPath().empty()) {
        outputCsvCheck->SetToolTip("Write X, Y and Z of every frame to " +
                                   wxString::FromUTF8(session->CsvLogPath()));
    }
}

// Every position is an offset from (x, y). The colour button sits 5 pixels above the Filter row (y
// + 95 against y + 100), matching 415 against 420 in Create.
void ImageSwitches::Layout(int x, int y) {
    outputMidiCheck->Move(x + 230, y);
    outputCsvCheck->Move(x + 230, y + 20);
    zIsAllBlackCheck->Move(x + 230, y + 40);
    thresholdValueText->Move(x + 80, y + 40);
    thresholdCaption->Move(x + 20, y + 60);
    thresholdSlider->Move(x + 80, y + 60);
    showThresholdCheck->Move(x + 20, y + 80);
    invertCheck->Move(x + 20, y + 100);
    filterCheck->Move(x + 230, y + 100);
    filterColourButton->Move(x + 320, y + 95);
}

void ImageSwitches::ShowZIsAllBlack(bool show) { zIsAllBlackCheck->Show(show); }

// The strip's colour is taken from the threshold label's background.
wxColour ImageSwitches::StripBackground() const {
    return thresholdValueText->GetBackgroundColour();
}

// The session and the label are updated on every move, so the number follows the knob.
void ImageSwitches::OnThreshold(wxCommandEvent&) {
    const int value = thresholdSlider->GetValue();
    session->SetThreshold(value);
    thresholdValueText->SetLabel(wxString::Format("%d", value));
}

void ImageSwitches::OnShowThresholdImage(wxCommandEvent&) {
    session->SetShowThresholdImage(showThresholdCheck->GetValue());
}

void ImageSwitches::OnInvertImage(wxCommandEvent&) {
    session->SetInvertImage(invertCheck->GetValue());
}

void ImageSwitches::OnFilterImage(wxCommandEvent&) {
    session->SetFilterImage(filterCheck->GetValue());
}

void ImageSwitches::OnOutputMidi(wxCommandEvent&) {
    session->SetOutputMidi(outputMidiCheck->GetValue());
}

void ImageSwitches::OnZIsAllBlack(wxCommandEvent&) {
    session->SetZIsAllBlack(zIsAllBlackCheck->GetValue());
}

// The session's components are doubles, and the cast drops any fraction: 200.7 shows as 200.
wxColour ImageSwitches::FilterColourShown() const {
    const FilterColour colour = session->GetFilterColour();
    return wxColour(static_cast<unsigned char>(colour.red),
                    static_cast<unsigned char>(colour.green),
                    static_cast<unsigned char>(colour.blue));
}

void ImageSwitches::OnFilterColour(wxCommandEvent&) {
    wxColour colour = FilterColourShown();
    // The chooser starts at the current colour and leaves it there when
    // cancelled, so its answer needs no look.
    ShowColourChooser(frame, colour);
    // The session is set even after a cancel, with the unchanged colour.
    session->SetFilterColour(FilterColour{static_cast<double>(colour.Red()),
                                          static_cast<double>(colour.Green()),
                                          static_cast<double>(colour.Blue())});
    // The button reads the colour back from the session, so it shows what the session holds.
    filterColourButton->SetBackgroundColour(FilterColourShown());
    filterColourButton->Refresh();
}

// A failure is reported only when the log was being turned on. A failure to turn it off is not
// reported.
void ImageSwitches::OnOutputCsv(wxCommandEvent&) {
    const bool on = outputCsvCheck->GetValue();
    if (!session->SetCsvOutput(on) && on) ReportUnwritableCsv();
}

// A write failure from the session is reported only while the box is still ticked.
void ImageSwitches::CheckCsvWrites() {
    if (session->TakeCsvWriteFailure() && outputCsvCheck->GetValue()) ReportUnwritableCsv();
}

void ImageSwitches::ReportUnwritableCsv() {
    // A box that stays ticked while nothing is written would let a
    // performer believe the run is logged. The log is closed; the rows
    // already written stay in the file.
    outputCsvCheck->SetValue(false);
    // SetValue raises no checkbox event, so the session is switched off here as well.
    session->SetCsvOutput(false);
    // The message names only the file, not its directory.
    const std::string name = std::filesystem::path(session->CsvLogPath()).filename().string();
    ShowMessageBox(frame, "Unable to write the file " + wxString::FromUTF8(name) + "!", "Error",
                   wxOK | wxICON_ERROR);
}

}  // namespace orvex
