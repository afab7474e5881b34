#include "ui/RecordBitmaps.h"

#include <algorithm>
#include <functional>

#include <wx/image.h>
#include <opencv2/imgproc.hpp>

namespace orvex {

namespace {

constexpr int BitmapSize = 20;

// wxImage copies the bytes, so the Mat may go when this returns.
wxImage ToImage(const cv::Mat& rgb) {
    wxImage image(rgb.cols, rgb.rows, false);
    for (int row = 0; row < rgb.rows; ++row) {
        std::copy_n(rgb.ptr<unsigned char>(row), rgb.cols * 3,
                    image.GetData() + row * rgb.cols * 3);
    }
    return image;
}

// draw(picture, colour) paints the symbol; the picture's bytes are read as
// RGB. The mask is the same symbol in white on black: black is transparent.
wxBitmap MakeSymbolBitmap(const std::function<void(cv::Mat&, const cv::Scalar&)>& draw,
                          const cv::Scalar& colour) {
    cv::Mat face(BitmapSize, BitmapSize, CV_8UC3, cv::Scalar::all(0));
    draw(face, colour);
    cv::Mat mask(BitmapSize, BitmapSize, CV_8UC3, cv::Scalar::all(0));
    draw(mask, cv::Scalar(255, 255, 255));

    wxImage image = ToImage(face);
    image.SetMaskFromImage(ToImage(mask), 0, 0, 0);
    return wxBitmap(image);
}

}  // namespace

wxBitmap MakeRecordBitmap() {
    return MakeSymbolBitmap(
        [](cv::Mat& picture, const cv::Scalar& colour) {
            cv::circle(picture, cv::Point(9, 9), 7, colour, cv::FILLED, cv::LINE_8);
        },
        cv::Scalar(255, 0, 0));
}

wxBitmap MakeStopBitmap() {
    return MakeSymbolBitmap(
        [](cv::Mat& picture, const cv::Scalar& colour) {
            cv::rectangle(picture, cv::Point(4, 4), cv::Point(15, 15), colour, cv::FILLED,
                          cv::LINE_8);
        },
        cv::Scalar(0, 0, 0));
}

}  // namespace orvex
