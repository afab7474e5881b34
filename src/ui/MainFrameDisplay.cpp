#include <wx/dcclient.h>

#include "tracking/FrameHandOff.h"
#include "tracking/TrackingLoop.h"
#include "tracking/TrackingSession.h"
#include "ui/DeviceMenus.h"
#include "ui/ImageSwitches.h"
#include "ui/MainFrame.h"
#include "ui/PictureView.h"
#include "ui/SmoothingWindow.h"
#include "ui/StatusPresenter.h"
#include "ui/panels/AxisPanel.h"

// The worker's pictures, the frames around the zones, and the end of the run.

namespace orvex {

void MainFrame::OnPaint(wxPaintEvent&) {
    const int width = PictureAreaWidth();
    const int height = PictureAreaHeight();

    // The picture area is a window of its own, which paints itself.
    wxPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    dc.SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_SOLID));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(10, height + 20, width, 135);
    dc.DrawRectangle(width + 20, 10, 410, height + 145);
    dc.SetPen(wxNullPen);
    dc.SetBrush(wxNullBrush);
}

void MainFrame::OnFrameReady() {
    if (IsBeingDeleted()) return;
    // Only the newest frame is taken; the picture view paints it when the
    // toolkit next paints, which is never faster than the screen shows.
    const DisplayFrame* shown = pictureView->TakeFrom(session->HandOff());
    if (shown == nullptr) return;
    switches->CheckCsvWrites();
    status->FrameShown();

    const AxisValues& values = shown->axisValues;
    xAxisPanel->ShowValue(values.x);
    yAxisPanel->ShowValue(values.y);
    zAxisPanel->ShowValue(values.z);
    if (smoothingWindow != nullptr) smoothingWindow->AddSample(shown->smoothing);
}

void MainFrame::OnClose(wxCloseEvent&) { RequestShutdown(); }

void MainFrame::OnExit(wxCommandEvent&) { RequestShutdown(); }

void MainFrame::OnCharHook(wxKeyEvent& event) {
    // GTK leaves the menus' Alt accelerators unmatched on some keyboard maps
    // (Alt and Meta on one modifier, as under Xvfb), so Alt+X and Alt+R are
    // recognised here, before the focused control or the menus see them.
    if (event.GetModifiers() == wxMOD_ALT) {
        wxCommandEvent command(wxEVT_MENU);
        command.SetEventObject(this);
        switch (event.GetKeyCode()) {
            case 'X':
                command.SetId(wxID_EXIT);
                OnExit(command);
                return;
            case 'R':
                devices->RefreshCameras();
                return;
            default:
                break;
        }
    }
    event.Skip();
}

void MainFrame::RequestShutdown() {
    // The worker ends the run: it finishes its frame, releases the devices,
    // saves the settings and asks for this window's destruction. This thread
    // does it instead when there is no worker, or when the worker is stuck in
    // a camera read and has not done it within a moment; the session makes
    // sure it happens once.
    session->EndRun(WorkerHooks());
}

}  // namespace orvex
