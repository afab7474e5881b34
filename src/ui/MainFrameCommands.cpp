#include <filesystem>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/slider.h>
#include <wx/stattext.h>

#include "outputs/CsvLog.h"
#include "outputs/VideoRecorder.h"
#include "tracking/TrackingSession.h"
#include "tracking/TrackingState.h"
#include "ui/Dialogs.h"
#include "ui/MainFrame.h"

// The control strip's switches, the filter colour, the settings toggle, the
// About box, recording and the CSV log. The switches only store their value:
// the worker picks it up with its next frame.

namespace orvex {

namespace {

const char* const AboutText =
    "Orvex (ORVEX)\n"
    "Version 0.6\n"
    "by Kestrane\n\n"
    "Special thanks to: everyone who tried the early versions";

}  // namespace

void ZirozeZOREVoreraroriFrame::OnThreshold(wxCommandEvent&) {
    const int value = thresholdSlider->GetValue();
    state->threshold = value;
    thresholdValueText->SetLabel(wxString::Format("%d", value));
}

void ZirozeZOREVoreraroriFrame::OnShowThresholdImage(wxCommandEvent&) {
    state->showThresholdImage = showThresholdCheck->GetValue();
}

void ZirozeZOREVoreraroriFrame::OnInvertImage(wxCommandEvent&) {
    state->invertImage = invertCheck->GetValue();
}

void ZirozeZOREVoreraroriFrame::OnFilterImage(wxCommandEvent&) {
    state->filterImage = filterCheck->GetValue();
}

void ZirozeZOREVoreraroriFrame::OnOutputMidi(wxCommandEvent&) {
    state->outputMidi = outputMidiCheck->GetValue();
}

void ZirozeZOREVoreraroriFrame::OnZIsAllBlack(wxCommandEvent&) {
    state->zIsAllBlack = zIsAllBlackCheck->GetValue();
}

wxColour ZirozeZOREVoreraroriFrame::FilterColourShown() const {
    const FilterColour colour = state->filterColour.Get();
    return wxColour(static_cast<unsigned char>(colour.red),
                    static_cast<unsigned char>(colour.green),
                    static_cast<unsigned char>(colour.blue));
}

void ZirozeZOREVoreraroriFrame::OnFilterColour(wxCommandEvent&) {
    wxColour colour = FilterColourShown();
    // The chooser starts at the current colour and leaves it there when
    // cancelled, so its answer needs no look.
    ShowColourChooser(this, colour);
    state->filterColour.Set(FilterColour{static_cast<double>(colour.Red()),
                                         static_cast<double>(colour.Green()),
                                         static_cast<double>(colour.Blue())});
    filterColourButton->SetBackgroundColour(FilterColourShown());
    filterColourButton->Refresh();
}

void ZirozeZOREVoreraroriFrame::OnToggleSettings(wxCommandEvent&) {
    const bool show = !state->showSettings;
    state->showSettings = show;
    ApplySettingsVisibility(show);
}

void ZirozeZOREVoreraroriFrame::OnAbout(wxCommandEvent&) {
    ShowAboutBox(this, AboutText, "About ORVEX");
}

void ZirozeZOREVoreraroriFrame::OnOutputCsv(wxCommandEvent&) {
    const bool on = outputCsvCheck->GetValue();
    if (!session->SetCsvOutput(on) && on) ReportUnwritableCsv();
}

void ZirozeZOREVoreraroriFrame::CheckCsvWrites() {
    if (state->csvWriteFailed.exchange(false) && outputCsvCheck->GetValue()) ReportUnwritableCsv();
}

void ZirozeZOREVoreraroriFrame::ReportUnwritableCsv() {
    // A box that stays ticked while nothing is written would let a
    // performer believe the run is logged. The log is closed; the rows
    // already written stay in the file.
    outputCsvCheck->SetValue(false);
    session->SetCsvOutput(false);
    const std::string name = std::filesystem::path(state->csvLog->Path()).filename().string();
    ShowMessageBox(this, "Unable to write the file " + wxString::FromUTF8(name) + "!", "Error",
                   wxOK | wxICON_ERROR);
}

void ZirozeZOREVoreraroriFrame::OnRecord(wxCommandEvent&) {
    if (!session->HasCamera()) return;
    ShowRecordingButtons(true);

    const std::string directory = state->videoSavePath.Get();
    const std::string name = GenerateVideoFileName(directory);
    if (name.empty()) {
        ShowMessageBox(this, "Unable to generate a valid filename!", "Error", wxOK | wxICON_ERROR);
        return;
    }
    if (!session->StartRecording(JoinPath(directory, name))) {
        // Nothing would be written: the buttons must not claim a recording.
        ShowRecordingButtons(false);
        ShowMessageBox(this, "Unable to create the video file " + wxString::FromUTF8(name) + "!",
                       "Error", wxOK | wxICON_ERROR);
        return;
    }
    videoFileLabel->SetLabel(wxString::FromUTF8(name));
}

void ZirozeZOREVoreraroriFrame::ShowRecordingButtons(bool recording) {
    // The button clicked is the one disabled. A disabled control that keeps
    // the keyboard focus gets no keys, and with it the window's shortcuts
    // (Alt+X, Alt+R, F1, Ctrl+O) would go nowhere: the focus moves to the
    // button that takes over.
    wxWindow* leaving = recording ? recordButton : stopButton;
    wxWindow* taking = recording ? stopButton : recordButton;
    taking->Enable();
    if (FindFocus() == leaving) taking->SetFocus();
    leaving->Disable();
}

void ZirozeZOREVoreraroriFrame::OnStopRecording(wxCommandEvent&) {
    ShowRecordingButtons(false);
    videoFileLabel->SetLabel("");
    const TrackingSession::RecordingEnd end = session->StopRecording();
    ReportUnwrittenRecording(end.written, end.fileName);
}

void ZirozeZOREVoreraroriFrame::ReportUnwrittenRecording(bool written,
                                                         const std::string& fileName) {
    if (written) return;
    ShowMessageBox(this, "Unable to write the video file " + wxString::FromUTF8(fileName) + "!",
                   "Error", wxOK | wxICON_ERROR);
}

}  // namespace orvex
