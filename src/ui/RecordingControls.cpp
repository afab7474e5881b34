/*
 * Builds the Record and Stop bitmap buttons and the file-name label on the frame, and drives a
 * recording through the session. Create must run before Layout or either handler, since they all
 * use the controls it makes. Record asks the session for its save directory, makes a file name
 * there and starts the recording. Stop switches the buttons back, clears the label and reports a
 * file that was not written whole. ShowRecordingButtons enables one button and disables the other,
 * moving the keyboard focus with them.
 */
#include "ui/RecordingControls.h"

#include <wx/bmpbuttn.h>
#include <wx/frame.h>
#include <wx/stattext.h>

#include "outputs/VideoRecorder.h"
#include "tracking/TrackingSession.h"
#include "ui/CompactControls.h"
#include "ui/Dialogs.h"
#include "ui/MainFrameIds.h"
#include "ui/RecordBitmaps.h"

namespace orvex {

RecordingControls::RecordingControls(wxFrame* frame, TrackingSession& session)
    : frame(frame), session(&session) {}

void RecordingControls::Create(bool canRecord, const wxColour& background) {
    // These fixed positions are those Layout(0, 320) gives: 230 = 0 + 230, 375 = 320 + 55, and the
    // label 284 = 0 + 284, 380 = 320 + 60.
    recordButton = new wxBitmapButton(frame, IdRecordButton, MakeRecordBitmap(), wxPoint(230, 375),
                                      wxSize(24, 24), wxBU_AUTODRAW, wxDefaultValidator, "button");
    stopButton = new wxBitmapButton(frame, IdStopButton, MakeStopBitmap(), wxPoint(256, 375),
                                    wxSize(24, 24), wxBU_AUTODRAW, wxDefaultValidator, "button");
    RemoveThemePadding(recordButton);
    RemoveThemePadding(stopButton);
    recordButton->Enable(canRecord);
    // Nothing is recording yet, so Stop starts disabled whatever canRecord is.
    stopButton->Disable();
    recordButton->SetBackgroundColour(background);
    stopButton->SetBackgroundColour(background);
    videoFileLabel =
        new wxStaticText(frame, wxID_ANY, "", wxPoint(284, 380), wxSize(60, 20), 0, "staticText");
    recordButton->SetToolTip("Record the picture to a video file");
    stopButton->SetToolTip("Stop recording");
    // Bound on the frame with the button ids: a button's command event travels up to its parent,
    // where these bindings pick it out.
    frame->Bind(wxEVT_BUTTON, &RecordingControls::OnRecord, this, IdRecordButton);
    frame->Bind(wxEVT_BUTTON, &RecordingControls::OnStopRecording, this, IdStopButton);
}

// Each button is 24 pixels wide, so the 26-pixel steps leave 2 pixels between the buttons and the
// label; the label sits 5 pixels lower than the buttons.
void RecordingControls::Layout(int x, int y) {
    recordButton->Move(x + 230, y + 55);
    stopButton->Move(x + 256, y + 55);
    videoFileLabel->Move(x + 284, y + 60);
}

void RecordingControls::OnRecord(wxCommandEvent&) {
    // With no camera the click changes nothing, not even the buttons.
    if (!session->HasCamera()) return;
    // The buttons switch before the file is made.
    ShowRecordingButtons(true);

    const std::string directory = session->GetVideoSavePath();
    // An empty name means none could be made in directory.
    const std::string name = GenerateVideoFileName(directory);
    if (name.empty()) {
        ShowMessageBox(frame, "Unable to generate a valid filename!", "Error", wxOK | wxICON_ERROR);
        return;
    }
    // The session gets the full path; the label below shows only the name.
    if (!session->StartRecording(JoinPath(directory, name))) {
        // Nothing would be written: the buttons must not claim a recording.
        ShowRecordingButtons(false);
        ShowMessageBox(frame, "Unable to create the video file " + wxString::FromUTF8(name) + "!",
                       "Error", wxOK | wxICON_ERROR);
        return;
    }
    videoFileLabel->SetLabel(wxString::FromUTF8(name));
}

void RecordingControls::ShowRecordingButtons(bool recording) {
    // The button clicked is the one disabled. A disabled control that keeps
    // the keyboard focus gets no keys, and with it the window's shortcuts
    // (Alt+X, Alt+R, F1, Ctrl+O) would go nowhere: the focus moves to the
    // button that takes over.
    wxWindow* leaving = recording ? recordButton : stopButton;
    wxWindow* taking = recording ? stopButton : recordButton;
    // Enabling first lets taking accept the focus; leaving is disabled only after the focus has
    // left it.
    taking->Enable();
    if (wxWindow::FindFocus() == leaving) taking->SetFocus();
    leaving->Disable();
}

void RecordingControls::OnStopRecording(wxCommandEvent&) {
    ShowRecordingButtons(false);
    videoFileLabel->SetLabel("");
    // The buttons and label are reset before the session stops, and end carries whether the file
    // was written whole and its name.
    const TrackingSession::RecordingEnd end = session->StopRecording();
    ReportUnwrittenRecording(end.written, end.fileName);
}

// The same box serves any end of a recording; when written is true nothing is shown.
void RecordingControls::ReportUnwrittenRecording(bool written, const std::string& fileName) {
    if (written) return;
    ShowMessageBox(frame, "Unable to write the video file " + wxString::FromUTF8(fileName) + "!",
                   "Error", wxOK | wxICON_ERROR);
}

}  // namespace orvex
