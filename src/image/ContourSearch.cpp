#include "image/ContourSearch.h"

#include <opencv2/core/version.hpp>
#include <opencv2/imgproc.hpp>
#if CV_VERSION_MAJOR < 5
#include <opencv2/imgproc/imgproc_c.h>
#endif

namespace orvex {

ContourSearch::ContourSearch() = default;

ContourSearch::~ContourSearch() {
#if CV_VERSION_MAJOR < 5
    if (storage) cvReleaseMemStorage(&storage);
#endif
}

cv::Mat& ContourSearch::Mask(cv::Size size) {
    if (mask.size() != size || bordered.empty()) {
        bordered = cv::Mat::zeros(size.height + 2, size.width + 2, CV_8UC1);
        mask = bordered(cv::Rect(1, 1, size.width, size.height));
    }
    return mask;
}

void ContourSearch::Find(std::vector<std::vector<cv::Point>>& contours) {
    if (mask.empty()) {
        contours.clear();
        return;
    }
#if CV_VERSION_MAJOR >= 5
    // Without the C interface: the library's search, on its own copy.
    cv::findContours(mask, contours, cv::RETR_LIST, cv::CHAIN_APPROX_SIMPLE);
#else
    if (!storage) storage = cvCreateMemStorage(0);
    cvClearMemStorage(storage);
    // The same steps as cv::findContours after its bordered copy: the search
    // (which keeps the border zero), then the contours in the order of the
    // library's tree walk, moved back by the border's pixel.
    CvMat picture = cvMat(bordered);
    CvSeq* first = nullptr;
    cvFindContours(&picture, storage, &first, sizeof(CvContour), CV_RETR_LIST,
                   CV_CHAIN_APPROX_SIMPLE, cvPoint(-1, -1));
    if (!first) {
        contours.clear();
        return;
    }
    CvSeq* all = cvTreeToNodeSeq(first, sizeof(CvSeq), storage);
    contours.resize(static_cast<std::size_t>(all->total));
    for (int i = 0; i < all->total; ++i) {
        const CvSeq* contour = *reinterpret_cast<CvSeq**>(cvGetSeqElem(all, i));
        std::vector<cv::Point>& points = contours[static_cast<std::size_t>(i)];
        points.resize(static_cast<std::size_t>(contour->total));
        if (!points.empty()) cvCvtSeqToArray(contour, points.data());
    }
#endif
}

}  // namespace orvex
