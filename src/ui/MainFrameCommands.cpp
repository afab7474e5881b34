#include <filesystem>
#include <mutex>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/slider.h>
#include <wx/stattext.h>

#include "tracking/Camera.h"
#include "tracking/CsvLog.h"
#include "tracking/TrackingState.h"
#include "tracking/VideoRecorder.h"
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
    state->outputCsv = on;
    // The file is opened before the worker is held up: whatever stands at
    // the path, the open never waits. Installed between two frames, so that
    // no row of a frame begun before the click lands in the new file; every
    // check starts a new, empty file.
    FileDescriptor file = on ? state->csvLog->OpenFile() : FileDescriptor();
    std::lock_guard lock(state->iterationMutex);
    if (on) {
        state->csvLog->Install(std::move(file));
    } else {
        state->csvLog->Close();
    }
}

void ZirozeZOREVoreraroriFrame::OnRecord(wxCommandEvent&) {
    {
        // The worker releases the camera when the run ends.
        std::lock_guard lock(state->iterationMutex);
        if (!state->camera) return;
    }
    recordButton->Disable();
    stopButton->Enable();

    const std::string directory = state->videoSavePath.Get();
    const std::string name = GenerateVideoFileName(directory);
    if (name.empty()) {
        ShowMessageBox(this, "Unable to generate a valid filename!", "Error", wxOK | wxICON_ERROR);
        return;
    }

    auto recorder = std::make_unique<VideoRecorder>();
    if (!recorder->Start(JoinPath(directory, name),
                         cv::Size(state->imageWidth.load(), state->imageHeight.load()))) {
        // Nothing would be written: the buttons must not claim a recording.
        recordButton->Enable();
        stopButton->Disable();
        ShowMessageBox(this, "Unable to create the video file " + wxString::FromUTF8(name) + "!",
                       "Error", wxOK | wxICON_ERROR);
        return;
    }
    videoFileLabel->SetLabel(wxString::FromUTF8(name));
    std::lock_guard lock(state->iterationMutex);
    state->InstallRecorder(std::move(recorder));
}

void ZirozeZOREVoreraroriFrame::OnStopRecording(wxCommandEvent&) {
    recordButton->Enable();
    stopButton->Disable();
    videoFileLabel->SetLabel("");
    // Taking the iteration mutex waits out a frame write in progress.
    std::string unwritten;  // the file's name when it could not be written whole
    {
        std::lock_guard lock(state->iterationMutex);
        if (state->videoRecorder) {
            const std::string path = state->videoRecorder->Path();
            if (!state->videoRecorder->Stop()) unwritten = std::filesystem::path(path).filename();
        }
        state->EndRecording();
    }
    if (!unwritten.empty()) {
        ShowMessageBox(this, "Unable to write the video file " + wxString::FromUTF8(unwritten) + "!",
                       "Error", wxOK | wxICON_ERROR);
    }
}

}  // namespace orvex
