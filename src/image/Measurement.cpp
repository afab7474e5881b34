#include "image/Measurement.h"

#include <algorithm>

#include <opencv2/imgproc.hpp>

namespace orvex {

namespace {

// The region geometry is computed in single precision, so that the lines and
// region boundaries fall on the same columns for every picture width.
float Half(int size) { return static_cast<float>(size * 0.5); }
float Third(int size) { return static_cast<float>(size / 3.0); }
int Trunc(float value) { return static_cast<int>(value); }

// A horizontal or vertical line one pixel wide from (x1, y1) to (x2, y2),
// both ends included, leaving out the pixels outside the picture: exactly the
// pixels of the library's 8-connected line, set row by row instead of one
// pixel per step of a line iterator, since the overlays are drawn on every
// frame.
void UprightLine(cv::Mat& picture, int x1, int y1, int x2, int y2, const cv::Scalar& colour) {
    if (picture.type() != CV_8UC3 || (x1 != x2 && y1 != y2)) {
        cv::line(picture, cv::Point(x1, y1), cv::Point(x2, y2), colour, lineThickness, cv::LINE_8);
        return;
    }
    const int left = std::max(std::min(x1, x2), 0);
    const int right = std::min(std::max(x1, x2), picture.cols - 1);
    const int top = std::max(std::min(y1, y2), 0);
    const int bottom = std::min(std::max(y1, y2), picture.rows - 1);
    const cv::Vec3b pixel(cv::saturate_cast<uchar>(colour[0]), cv::saturate_cast<uchar>(colour[1]),
                          cv::saturate_cast<uchar>(colour[2]));
    if (left > right || top > bottom) return;
    if (left == right) {
        // A column: one pixel per row, stepping down the rows directly.
        uchar* at = picture.ptr<uchar>(top) + 3 * static_cast<std::size_t>(left);
        for (int y = top; y <= bottom; ++y, at += picture.step[0]) {
            at[0] = pixel[0];
            at[1] = pixel[1];
            at[2] = pixel[2];
        }
        return;
    }
    for (int y = top; y <= bottom; ++y) {
        cv::Vec3b* row = picture.ptr<cv::Vec3b>(y);
        std::fill(row + left, row + right + 1, pixel);
    }
}

// The outline of the rectangle with corners (x1, y1) and (x2, y2), one pixel
// wide: its four sides.
void Outline(cv::Mat& picture, int x1, int y1, int x2, int y2,
             const cv::Scalar& colour = gridColour) {
    UprightLine(picture, x1, y1, x2, y1, colour);
    UprightLine(picture, x2, y1, x2, y2, colour);
    UprightLine(picture, x2, y2, x1, y2, colour);
    UprightLine(picture, x1, y2, x1, y1, colour);
}

}  // namespace

cv::Point CentreOf(const cv::Rect& box) {
    const float halfWidth = static_cast<float>(box.width * 0.5);
    const float halfHeight = static_cast<float>(box.height * 0.5);
    return {static_cast<int>(box.x + static_cast<double>(halfWidth)),
            static_cast<int>(box.y + static_cast<double>(halfHeight))};
}

int RegionOf(int regionCount, int width, int height, int x, int y) {
    const float wf = static_cast<float>(width);
    const bool left = static_cast<float>(x) < wf * 0.5f;
    switch (regionCount) {
        case 2:
            return left ? 1 : 2;
        case 3: {
            const int t = Trunc(wf / 3.0f);
            if (x < t) return 1;
            if (x >= 2 * t) return 3;
            return 2;
        }
        case 4:
            if (y < height * 0.5) return left ? 1 : 2;
            return left ? 4 : 3;
        default:
            return 1;
    }
}

int MapToRange(int c, int size, int min, int max) {
    if (size <= 0) return min;
    const double span = static_cast<double>(max) - min + 1;
    return static_cast<int>(min + static_cast<double>(static_cast<float>(c)) * span / size);
}

int ZFromArea(double areaValue) { return static_cast<int>(areaValue); }

int ZFromBlackShare(int share, int min, int max) {
    return min + static_cast<int>((static_cast<double>(max) - min) * share / 100.0);
}

int ClampToRange(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

int BlackShare(const cv::Mat& mask, int margin) {
    const int rows = mask.rows - 2 * margin;
    const int columns = mask.cols - 2 * margin;
    if (rows <= 0 || columns <= 0) return 0;
    const cv::Mat inner = mask(cv::Rect(margin, margin, columns, rows));
    const double counted = static_cast<double>(rows) * columns;
    const double zeros = counted - cv::countNonZero(inner);
    return static_cast<int>(zeros * 100.0 / counted);
}

void DrawRegionGrid(cv::Mat& picture, int regionCount) {
    const int w = picture.cols;
    const int h = picture.rows;
    Outline(picture, 0, 0, w - 1, h - 1, borderColour);
    const auto vertical = [&](int x) { UprightLine(picture, x, 0, x, h, gridColour); };
    switch (regionCount) {
        case 2:
            vertical(Trunc(Half(w)));
            break;
        case 3:
            vertical(Trunc(Third(w)));
            vertical(Trunc(2 * Third(w)));
            break;
        case 4:
            vertical(Trunc(Half(w)));
            UprightLine(picture, 0, Trunc(Half(h)), w, Trunc(Half(h)), gridColour);
            break;
        default:
            break;
    }
}

void DrawActiveRegion(cv::Mat& picture, int regionCount, int x, int y, int marginX, int marginY) {
    const int w = picture.cols;
    const int h = picture.rows;
    const int mx = marginX;
    const int my = marginY;
    const float hw = Half(w);
    const float hh = Half(h);
    const float t3 = Third(w);
    // Left edge of the right half and right edge of the left half; with four
    // regions the inner edges lie on the dividing lines themselves.
    const int rightStart = Trunc(hw);
    const int leftEnd = Trunc(static_cast<float>(w) - hw);
    const int topEnd = Trunc(static_cast<float>(h) - hh);
    const int bottomStart = Trunc(hh);
    if (regionCount == 1) {
        Outline(picture, mx, my, w - mx - 1, h - my - 1);
        return;
    }
    if (regionCount < 2 || regionCount > 4) return;
    const int region = RegionOf(regionCount, w, h, x, y);
    if (regionCount == 2) {
        if (region == 1) {
            Outline(picture, mx, my, leftEnd - mx - 1, h - my - 1);
        } else {
            Outline(picture, rightStart + mx, my, w - mx - 1, h - my - 1);
        }
    } else if (regionCount == 3) {
        const int first = Trunc(t3);
        const int second = Trunc(2 * t3);
        if (region == 1) {
            Outline(picture, mx, my, first - mx - 1, h - my - 1);
        } else if (region == 2) {
            Outline(picture, first + mx, my, second - mx - 1, h - my - 1);
        } else {
            Outline(picture, second + mx, my, w - mx - 1, h - my - 1);
        }
    } else {
        switch (region) {
            case 1:
                Outline(picture, mx, my, leftEnd - mx, topEnd - my);
                break;
            case 2:
                Outline(picture, rightStart + mx, my, w - mx - 1, topEnd - my);
                break;
            case 3:
                Outline(picture, rightStart + mx, bottomStart + my, w - mx - 1, h - my - 1);
                break;
            default:
                Outline(picture, mx, bottomStart + my, leftEnd - mx, h - my - 1);
                break;
        }
    }
}

}  // namespace orvex
