#include "ui/PictureView.h"

#include <cstdio>
#include <cstdlib>

#include <wx/dcclient.h>
#include <wx/image.h>

#include "tracking/FrameHandOff.h"

namespace orvex {

PictureView::PictureView(wxWindow* parent, const wxPoint& position, const wxSize& size, Hints hints)
    : wxWindow(parent, wxID_ANY, position, size, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE,
               "pictureView"),
      hints(std::move(hints)),
      displayFrame(std::make_unique<DisplayFrame>()),
      logPaints(std::getenv("ORVEX_LOG_PAINTS") != nullptr) {
    // Everything is painted by OnPaint; the toolkit clears nothing first.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &PictureView::OnPaint, this);
}

PictureView::~PictureView() = default;

const DisplayFrame* PictureView::TakeFrom(FrameHandOff& handOff) {
    if (!handOff.Take(*displayFrame)) return nullptr;
    if (!displayFrame->picture.empty()) {
        // The hint goes with the first picture, also where a small picture
        // would leave some of it showing.
        showNoSourceHint = false;
        pictureDue = true;
        Refresh(false);
    }
    return displayFrame.get();
}

void PictureView::ShowNoSourceHint(bool show) {
    showNoSourceHint = show;
    pictureDue = false;
    Refresh(false);
}

void PictureView::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
    dc.Clear();
    if (showNoSourceHint) {
        DrawNoSourceHint(dc);
        return;
    }
    if (!pictureDue) return;
    pictureDue = false;
    // The image borrows the hand-off's gap-free RGB rows without copying.
    cv::Mat& picture = displayFrame->picture;
    wxImage image(picture.cols, picture.rows, picture.data, true);
    dc.DrawBitmap(wxBitmap(image), 0, 0, true);
    // Drawn with each picture, so it goes with the first one that has
    // objects of their own again.
    if (hints.objectCoversPicture()) DrawWholePictureHint(dc);
    if (logPaints) std::fprintf(stderr, "orvex: picture painted %ld\n", ++picturesPainted);
}

void PictureView::DrawNoSourceHint(wxDC& dc) {
    // An empty grey area alone does not tell a new user why nothing shows.
    const wxRect area(wxPoint(0, 0), GetClientSize());
    dc.SetFont(GetParent()->GetFont());
    dc.SetTextForeground(GetParent()->GetForegroundColour());
    if (hints.cameraLost()) {
        // The worker opens it again by itself; nothing to choose.
        dc.DrawLabel("Camera lost: retrying", area, wxALIGN_CENTRE);
        return;
    }
    dc.DrawLabel(
        "No camera.\n\nConnect one and choose Camera > Refresh,\n"
        "or play a recording with Camera > Open Video File.",
        area, wxALIGN_CENTRE);
}

void PictureView::DrawWholePictureHint(wxDC& dc) {
    const wxRect area(wxPoint(0, 0), GetClientSize());
    dc.SetFont(GetParent()->GetFont());
    dc.SetTextForeground(GetParent()->GetForegroundColour());
    dc.SetTextBackground(GetParent()->GetBackgroundColour());
    dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
    dc.DrawLabel(
        "The whole picture is one object.\n\n"
        "The object should be brighter than its background,\n"
        "or switch Invert Image off for a dark object.",
        area, wxALIGN_CENTRE);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
}

}  // namespace orvex
