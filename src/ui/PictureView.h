#pragma once

#include <functional>
#include <memory>

#include <wx/window.h>

namespace orvex {

struct DisplayFrame;
class FrameHandOff;

// The picture area at the window's top left: it paints the newest picture
// the worker handed over, and in an empty area says where a picture can come
// from. Pictures are painted only in paint events, which the toolkit gives at
// most at the screen's rate however often they are asked for.
//
// A picture is painted once: a repaint that comes with no newer one (the
// window uncovered, say) leaves the area empty until the next frame, so a
// source that stopped leaves no stale picture behind.
class PictureView : public wxWindow {
public:
    struct Hints {
        // The session says the camera is being opened again.
        std::function<bool()> cameraLost;
        // The worker's newest frame had the whole picture as one object.
        std::function<bool()> objectCoversPicture;
    };

    PictureView(wxWindow* parent, const wxPoint& position, const wxSize& size, Hints hints);
    ~PictureView() override;
    // Only shows: the keyboard focus goes round the controls as before.
    bool AcceptsFocus() const override { return false; }

    // Swaps the hand-off's newest frame in and asks for a paint; null when
    // nothing new has arrived.
    const DisplayFrame* TakeFrom(FrameHandOff& handOff);
    // Shows the hint of an empty area until the next picture, or an empty
    // area until then.
    void ShowNoSourceHint(bool show);

private:
    void OnPaint(wxPaintEvent& event);
    // Says, in the empty picture area, where a picture can come from.
    void DrawNoSourceHint(wxDC& dc);
    // Says, over the picture, why the whole picture is one object.
    void DrawWholePictureHint(wxDC& dc);

    Hints hints;
    // The picture last taken from the worker; its buffer is reused.
    std::unique_ptr<DisplayFrame> displayFrame;
    // A picture taken and not painted yet.
    bool pictureDue = false;
    // No source gives pictures, and none has been painted since.
    bool showNoSourceHint = true;
    // With ORVEX_LOG_PAINTS in the environment each paint of a picture is
    // counted on stderr, so that a test of the real program sees pictures
    // reach the screen on a display server that cannot be read back.
    const bool logPaints;
    long picturesPainted = 0;
};

}  // namespace orvex
