/*
 * Keeps a rolling window of smoothing samples and paints them as three stacked lanes for X, Y and
 * Z. In each lane the measured line is thin and light and the smoothed line thick and dark. Add
 * drops samples older than seconds before the newest and asks for a repaint. OnPaint scales each
 * lane to the values in its window and places the newest sample at the right edge. A sample whose
 * present is false breaks both lines into separate runs.
 */
#include "ui/SmoothingPlot.h"

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

#include <wx/dcbuffer.h>

namespace orvex {

namespace {

// The three lanes share the client height minus two of these gaps.
constexpr int laneGap = 6;

// The axis value of a measure that the lane plots.
double AxisOf(const ObjectMeasure& measure, int axis) {
    // Axis 0 is X, 1 is Y, and any other value is Z.
    switch (axis) {
        case 0:
            return measure.centreX;
        case 1:
            return measure.centreY;
        default:
            return measure.zValue;
    }
}

}  // namespace

SmoothingPlot::SmoothingPlot(wxWindow* parent, const wxPoint& position, const wxSize& size)
    : wxPanel(parent, wxID_ANY, position, size, wxBORDER_SUNKEN) {
    // The paint handler clears and draws the whole client area itself, which wxAutoBufferedPaintDC
    // needs.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &SmoothingPlot::OnPaint, this);
}

void SmoothingPlot::Clear() {
    samples.clear();
    Refresh(false);
}

void SmoothingPlot::Add(const SmoothingSample& sample) {
    // Time going backwards wipes the deque, so the lines never run right to left.
    if (!samples.empty() && sample.time < samples.back().time) samples.clear();
    samples.push_back(sample);
    while (!samples.empty() && samples.front().time < sample.time - seconds) samples.pop_front();
    Refresh(false);
}

void SmoothingPlot::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    const wxSize size = GetClientSize();
    // For example, a client height of 228 gives (228 - 12) / 3 = 72 pixels per lane.
    const int laneHeight = (size.y - 2 * laneGap) / 3;
    static const char* const names[3] = {"X", "Y", "Z"};
    static const std::array<wxColour, 3> dark{wxColour(200, 30, 30), wxColour(20, 140, 20),
                                              wxColour(30, 60, 200)};
    static const std::array<wxColour, 3> light{wxColour(245, 180, 180), wxColour(170, 225, 170),
                                               wxColour(180, 195, 245)};
    dc.SetFont(GetFont());
    // With no samples only the white background is painted: no lane dividers or names.
    if (samples.empty()) return;
    const double newest = samples.back().time;

    for (int axis = 0; axis < 3; ++axis) {
        const int top = axis * (laneHeight + laneGap);
        dc.SetPen(wxPen(wxColour(220, 220, 220)));
        dc.DrawLine(0, top + laneHeight, size.x, top + laneHeight);
        dc.SetTextForeground(dark[static_cast<std::size_t>(axis)]);
        dc.DrawText(names[axis], 4, top + 2);

        double low = std::numeric_limits<double>::infinity();
        double high = -low;
        for (const SmoothingSample& sample : samples) {
            if (!sample.present) continue;
            for (const ObjectMeasure* measure : {&sample.measured, &sample.smoothed}) {
                low = std::min(low, AxisOf(*measure, axis));
                high = std::max(high, AxisOf(*measure, axis));
            }
        }
        // If no sample is present, low stays +infinity and high -infinity, so the comparison fails
        // and the lane keeps only its divider and name.
        if (!(low <= high)) continue;
        // At least two units of span, so that a still value sits mid-lane.
        const double middle = (low + high) / 2;
        // Values from 100 to 101 give middle 100.5 and span max(1, 2) * 1.1 = 2.2, so 100 lands at
        // 0.5 + 0.5 / 2.2 ≈ 0.73 of the lane height; for a wide range the 1.1 leaves about 5% of
        // the lane free above and below.
        const double span = std::max(high - low, 2.0) * 1.1;
        const auto pointOf = [&](const SmoothingSample& sample, const ObjectMeasure& measure) {
            // A sample 2.5 s older than the newest, in a 401-pixel-wide client, gets x = (1 - 0.5)
            // * 400 = 200.
            const double x = (1.0 - (newest - sample.time) / seconds) * (size.x - 1);
            const double y = top + (0.5 - (AxisOf(measure, axis) - middle) / span) * laneHeight;
            return wxPoint(static_cast<int>(x), static_cast<int>(y));
        };
        // The measured line is drawn first so the smoothed one lies on top of it.
        for (const bool smoothed : {false, true}) {
            dc.SetPen(wxPen(smoothed ? dark[static_cast<std::size_t>(axis)]
                                     : light[static_cast<std::size_t>(axis)],
                            smoothed ? 2 : 1));
            std::vector<wxPoint> line;
            const auto flush = [&] {
                // A run of a single point draws nothing.
                if (line.size() > 1) dc.DrawLines(static_cast<int>(line.size()), line.data());
                line.clear();
            };
            for (const SmoothingSample& sample : samples) {
                if (!sample.present) {
                    flush();  // a lost object leaves a gap
                    continue;
                }
                line.push_back(pointOf(sample, smoothed ? sample.smoothed : sample.measured));
            }
            flush();
        }
    }
}

}  // namespace orvex
