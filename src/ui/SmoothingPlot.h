#pragma once

#include <deque>

#include <wx/panel.h>

#include "tracking/FrameHandOff.h"

namespace orvex {

// The last seconds of X, Y and Z of the first object, as measured (light)
// and as smoothed (dark), one lane per axis, each scaled to what it shows so
// that a jitter of a pixel stays visible. Fed on the GUI thread with the
// samples the worker handed over; only the newest of them arrive, which is
// all a plot needs.
class SmoothingPlot : public wxPanel {
public:
    static constexpr double seconds = 5.0;

    SmoothingPlot(wxWindow* parent, const wxPoint& position, const wxSize& size);

    // Appends sample and forgets what is older than the plotted time; a
    // sample from before the last one (a new source, a video file starting
    // again) starts the plot afresh.
    void Add(const SmoothingSample& sample);
    void Clear();

private:
    void OnPaint(wxPaintEvent& event);

    std::deque<SmoothingSample> samples;
};

}  // namespace orvex
