#include <algorithm>

#include <wx/dcclient.h>
#include <wx/image.h>

#include "tracking/FrameHandOff.h"
#include "tracking/TrackingLoop.h"
#include "tracking/TrackingSession.h"
#include "tracking/TrackingState.h"
#include "ui/MainFrame.h"
#include "ui/SteadyWindow.h"
#include "ui/panels/AxisPanel.h"

// The worker's pictures, the frames around the zones, and the end of the run.

namespace orvex {

namespace {

constexpr int PictureLeft = 10;
constexpr int PictureTop = 10;

}  // namespace

void ZirozeZOREVoreraroriFrame::OnPaint(wxPaintEvent&) {
    const int width = PictureAreaWidth();
    const int height = PictureAreaHeight();

    // Clearing also wipes the last picture; the next frame brings it back.
    wxPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    dc.SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_SOLID));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(10, height + 20, width, 135);
    dc.DrawRectangle(width + 20, 10, 410, height + 145);
    dc.SetPen(wxNullPen);
    dc.SetBrush(wxNullBrush);
    if (showNoSourceHint) DrawNoSourceHint(dc);
}

void ZirozeZOREVoreraroriFrame::DrawNoSourceHint(wxDC& dc) {
    // An empty grey area alone does not tell a new user why nothing shows.
    const wxRect area(PictureLeft, PictureTop, PictureAreaWidth(), PictureAreaHeight());
    dc.SetFont(GetFont());
    dc.SetTextForeground(GetForegroundColour());
    if (session->CameraLost()) {
        // The worker opens it again by itself; nothing to choose.
        dc.DrawLabel("Camera lost: retrying", area, wxALIGN_CENTRE);
        return;
    }
    dc.DrawLabel(
        "No camera.\n\nConnect one and choose Camera > Refresh,\n"
        "or play a recording with Camera > Open Video File.",
        area, wxALIGN_CENTRE);
}

void ZirozeZOREVoreraroriFrame::OnFrameReady() {
    if (IsBeingDeleted()) return;
    // No faster than a screen shows pictures: the display server takes each
    // drawing into a buffer of its own, and a source faster than it drains
    // them would pile them up. A frame that comes too soon waits in the
    // hand-off (a newer one replaces it), and the timer draws it.
    const auto now = std::chrono::steady_clock::now();
    if (now < lastDrawTime + ShortestDrawInterval) {
        if (!drawTimer.IsRunning()) {
            const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(
                lastDrawTime + ShortestDrawInterval - now);
            drawTimer.StartOnce(std::max(1, static_cast<int>(wait.count()) + 1));
        }
        return;
    }
    if (!state->handOff.Take(*displayFrame)) return;
    lastDrawTime = now;
    CheckCsvWrites();

    // Drawn at once, without a paint event; a repaint wipes it until the next
    // frame. The image borrows the hand-off's gap-free RGB rows without copying.
    cv::Mat& picture = displayFrame->picture;
    if (!picture.empty()) {
        wxImage image(picture.cols, picture.rows, picture.data, true);
        wxClientDC dc(this);
        if (showNoSourceHint) {
            // The hint goes with the first picture, also where a small
            // picture would leave some of it showing.
            showNoSourceHint = false;
            dc.SetPen(*wxTRANSPARENT_PEN);
            dc.SetBrush(wxBrush(GetBackgroundColour()));
            dc.DrawRectangle(PictureLeft, PictureTop, PictureAreaWidth(), PictureAreaHeight());
        }
        dc.DrawBitmap(wxBitmap(image), PictureLeft, PictureTop, true);
        // Drawn with each picture, so it goes with the first one that has
        // objects of their own again.
        if (state->objectCoversPicture) DrawWholePictureHint(dc);
    }

    const AxisValues& values = displayFrame->axisValues;
    xAxisPanel->ShowValue(values.x);
    yAxisPanel->ShowValue(values.y);
    zAxisPanel->ShowValue(values.z);
    if (steadyWindow != nullptr) steadyWindow->AddSample(displayFrame->steady);
}

void ZirozeZOREVoreraroriFrame::OnClose(wxCloseEvent&) { RequestShutdown(); }

void ZirozeZOREVoreraroriFrame::OnExit(wxCommandEvent&) { RequestShutdown(); }

void ZirozeZOREVoreraroriFrame::OnCharHook(wxKeyEvent& event) {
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
                command.SetId(IdRefreshCameras);
                OnRefreshCameras(command);
                return;
            default:
                break;
        }
    }
    event.Skip();
}

void ZirozeZOREVoreraroriFrame::RequestShutdown() {
    // The worker ends the run: it finishes its frame, releases the devices,
    // saves the settings and asks for this window's destruction. This thread
    // does it instead when there is no worker, or when the worker is stuck in
    // a camera read and has not done it within a moment; the session makes
    // sure it happens once.
    session->EndRun(WorkerHooks());
}

}  // namespace orvex
