#pragma once

#include <string>

#include <wx/colour.h>

class wxBitmapButton;
class wxCommandEvent;
class wxFrame;
class wxStaticText;

namespace orvex {

class TrackingSession;

// Record and Stop, and the name of the file being written beside them.
class RecordingControls {
public:
    RecordingControls(wxFrame* frame, TrackingSession& session);
    RecordingControls(const RecordingControls&) = delete;
    RecordingControls& operator=(const RecordingControls&) = delete;

    // Record is enabled only where there is something to record.
    void Create(bool canRecord, const wxColour& background);
    // The strip's top left corner is at (x, y).
    void Layout(int x, int y);

    // Record enabled and Stop disabled, or the other way round while
    // recording; the keyboard focus never stays on the disabled one.
    void ShowRecordingButtons(bool recording);
    // The "Error" box for a recording whose file could not be written whole,
    // however the recording ended (Stop, or a change of camera).
    void ReportUnwrittenRecording(bool written, const std::string& fileName);

private:
    void OnRecord(wxCommandEvent& event);
    void OnStopRecording(wxCommandEvent& event);

    wxFrame* const frame;
    TrackingSession* const session;

    // Controls; the window hierarchy owns them.
    wxBitmapButton* recordButton = nullptr;
    wxBitmapButton* stopButton = nullptr;
    wxStaticText* videoFileLabel = nullptr;
};

}  // namespace orvex
