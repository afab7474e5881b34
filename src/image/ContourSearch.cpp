#include "image/ContourSearch.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "image/PixelKernels.h"

namespace orvex {

namespace {

// What the search leaves on the pixels of the borders it has followed (the
// others keep their 255): a pixel passed over, and a pixel at the right end
// of its area on its row. The scan starts an outer border only at an
// unvisited pixel, and a hole's only to the right of a pixel that is no right
// end, so no border is followed twice.
constexpr std::uint8_t unvisited = 255;
constexpr std::uint8_t passed = 2;
constexpr std::uint8_t rightEnd = 0x82;

// The eight neighbours, counter-clockwise from the right one (y grows down).
constexpr int stepX[8] = {1, 1, 0, -1, -1, -1, 0, 1};
constexpr int stepY[8] = {0, -1, -1, -1, 0, 1, 1, 1};

// Follows the border through `start` (non-zero, at `point` in the mask's
// coordinates) until it comes back round, keeping the points where its
// direction changes. An outer border is entered from the zero pixel on the
// start's left, a hole's from the zero pixel on its right.
void FollowBorder(std::uint8_t* start, std::ptrdiff_t step, cv::Point point, bool hole,
                  std::vector<cv::Point>& border) {
    const std::ptrdiff_t offsets[8] = {1, 1 - step, -step, -1 - step, -1, step - 1, step, step + 1};
    border.clear();

    // Clockwise from the zero pixel entered from, the first non-zero one.
    const int entry = hole ? 0 : 4;
    int s = entry;
    std::uint8_t* second = nullptr;
    do {
        s = (s - 1) & 7;
        second = start + offsets[s];
    } while (*second == 0 && s != entry);
    if (s == entry) {  // a pixel on its own
        *start = rightEnd;
        border.push_back(point);
        return;
    }

    std::uint8_t* here = start;
    int lastDirection = s ^ 4;
    for (;;) {
        // Counter-clockwise from the pixel come from, the next non-zero one.
        const int back = s;
        std::uint8_t* next = here;
        for (int turn = 0; turn < 8; ++turn) {
            s = (s + 1) & 7;
            next = here + offsets[s];
            if (*next != 0) break;
        }
        // Passing the right neighbour means it is zero: here is a right end.
        if (static_cast<unsigned>(s - 1) < static_cast<unsigned>(back)) {
            *here = rightEnd;
        } else if (*here == unvisited) {
            *here = passed;
        }
        if (s != lastDirection) {
            border.push_back(point);
            lastDirection = s;
        }
        point.x += stepX[s];
        point.y += stepY[s];
        if (next == start && here == second) break;
        here = next;
        s = (s + 4) & 7;
    }
}

}  // namespace

cv::Mat& ContourSearch::Mask(cv::Size size) {
    if (mask.size() != size || bordered.empty()) {
        bordered = cv::Mat::zeros(size.height + 2, size.width + 2, CV_8UC1);
        mask = bordered(cv::Rect(1, 1, size.width, size.height));
    }
    return mask;
}

void ContourSearch::Find(std::vector<std::vector<cv::Point>>& contours) {
    std::size_t found = 0;
    const kernels::FindOtherByte findOther = kernels::FindOtherByteFor(ActiveSimdLevel());
    const std::ptrdiff_t step = static_cast<std::ptrdiff_t>(bordered.step[0]);
    // The frame's last column and row hold no border to find.
    const int end = bordered.cols - 1;
    for (int y = 1; y < bordered.rows - 1; ++y) {
        std::uint8_t* row = bordered.ptr<std::uint8_t>(y);
        std::uint8_t previous = 0;
        for (int x = 1; x < end; ++x) {
            x += findOther(row + x, end - x, previous);
            if (x >= end) break;
            const std::uint8_t value = row[x];
            const bool outer = previous == 0 && value == unvisited;
            const bool hole = value == 0 && (previous == unvisited || previous == passed);
            if (outer || hole) {
                if (found == contours.size()) contours.emplace_back();
                const int startX = hole ? x - 1 : x;
                FollowBorder(row + startX, step, cv::Point(startX - 1, y - 1), hole,
                             contours[found++]);
            }
            previous = row[x];
        }
    }
    contours.resize(found);
    // The library puts each border it finds before the ones found earlier.
    std::reverse(contours.begin(), contours.end());
}

}  // namespace orvex
