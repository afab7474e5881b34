#pragma once

#include <wx/colour.h>
#include <wx/string.h>

class wxButton;
class wxCheckBox;
class wxCommandEvent;
class wxFrame;
class wxSlider;
class wxStaticText;

namespace orvex {

class TrackingSession;

// The control strip's switches: the threshold, the picture switches, the
// filter colour and the outputs MIDI and CSV. A switch only stores its value:
// the worker picks it up with its next frame.
class ImageSwitches {
public:
    ImageSwitches(wxFrame* frame, TrackingSession& session);
    ImageSwitches(const ImageSwitches&) = delete;
    ImageSwitches& operator=(const ImageSwitches&) = delete;

    // Makes the controls at their places beside a picture area of 352 x 288.
    void Create();
    // The strip's top left corner is at (x, y).
    void Layout(int x, int y);

    // Shown only where Z can be the whole picture's (one object).
    void ShowZIsAllBlack(bool show);
    // After a frame: a row the worker could not write is reported once.
    void CheckCsvWrites();
    // The background the window takes for itself.
    wxColour StripBackground() const;

private:
    void SetToolTips();
    void OnThreshold(wxCommandEvent& event);
    void OnShowThresholdImage(wxCommandEvent& event);
    void OnInvertImage(wxCommandEvent& event);
    void OnFilterImage(wxCommandEvent& event);
    void OnFilterColour(wxCommandEvent& event);
    // The filter colour the worker uses, as the colour button shows it.
    wxColour FilterColourShown() const;
    void OnOutputMidi(wxCommandEvent& event);
    void OnOutputCsv(wxCommandEvent& event);
    // The "Error" box for result.csv; Output CSV unticked, the log closed.
    void ReportUnwritableCsv();
    void OnZIsAllBlack(wxCommandEvent& event);

    wxFrame* const frame;
    TrackingSession* const session;

    // Controls; the window hierarchy owns them.
    wxStaticText* thresholdValueText = nullptr;
    wxStaticText* thresholdCaption = nullptr;
    wxSlider* thresholdSlider = nullptr;
    wxCheckBox* showThresholdCheck = nullptr;
    wxCheckBox* invertCheck = nullptr;
    wxCheckBox* filterCheck = nullptr;
    wxButton* filterColourButton = nullptr;
    wxCheckBox* outputMidiCheck = nullptr;
    wxCheckBox* outputCsvCheck = nullptr;
    wxCheckBox* zIsAllBlackCheck = nullptr;
};

}  // namespace orvex
