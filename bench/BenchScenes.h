#pragma once

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include "image/FrameSettings.h"

namespace orvex::bench {

// A camera frame of a dim, noisy room with bright, slightly reddish objects
// (lamps, reflective markers) and a few bright specks too small to count.
// The objects pass both the default threshold and a red colour filter.
inline cv::Mat CameraScene(cv::Size size, int objects) {
    cv::RNG random(17);
    cv::Mat frame(size, CV_8UC3);
    random.fill(frame, cv::RNG::UNIFORM, cv::Scalar::all(10), cv::Scalar::all(70));
    for (int speck = 0; speck < 12; ++speck) {
        const cv::Point at(random.uniform(4, size.width - 6), random.uniform(4, size.height - 6));
        cv::rectangle(frame, cv::Rect(at, cv::Size(2, 2)), cv::Scalar(235, 235, 250), cv::FILLED);
    }
    const cv::Point2f places[] = {{0.3f, 0.35f}, {0.75f, 0.3f}, {0.7f, 0.7f}, {0.25f, 0.75f}};
    const int radius = size.height / 10;
    for (int object = 0; object < objects && object < 4; ++object) {
        const cv::Point centre(static_cast<int>(places[object].x * size.width),
                               static_cast<int>(places[object].y * size.height));
        cv::ellipse(frame, centre, cv::Size(radius, radius * 3 / 4), 20.0 * object, 0, 360,
                    cv::Scalar(225, 230, 250), cv::FILLED);
    }
    return frame;
}

// The settings the program runs such a scene with: one object in the
// incremental layout, four in the note layout; a red filter when asked.
inline FrameSettings SceneSettings(int objects, bool filter) {
    FrameSettings settings;
    settings.objectCount = objects > 1 ? 4 : 1;
    settings.regionCount = objects > 1 ? 4 : 1;
    settings.filterImage = filter;
    settings.filterColour = {255, 0, 0};
    return settings;
}

}  // namespace orvex::bench
