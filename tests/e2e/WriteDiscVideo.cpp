// Writes the video the end-to-end run plays: a dark disc crossing a white
// picture from left to right, once per loop of the file; with "bright", a
// white disc crossing black (what the default settings track).
//
//   orvex_write_disc_video PATH [bright] [EMPTY_FRAMES]
//
// 320 x 240, 48 frames at 24 frames per second, MJPEG in AVI. The disc's
// centre is at x = 40 + 5 n in frame n, y = 120. EMPTY_FRAMES (default 0)
// frames of the background follow, so that the disc leaves and comes back with the loop.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>

int main(int argc, char** argv) {
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "usage: %s PATH [bright] [EMPTY_FRAMES]\n", argv[0]);
        return 2;
    }
    int next = 2;
    const bool bright = argc > next && std::string_view(argv[next]) == "bright";
    if (bright) ++next;
    const int emptyFrames = argc > next ? std::atoi(argv[next++]) : 0;
    if (argc > next) {
        std::fprintf(stderr, "usage: %s PATH [bright] [EMPTY_FRAMES]\n", argv[0]);
        return 2;
    }
    const cv::Scalar background = bright ? cv::Scalar(0, 0, 0) : cv::Scalar(255, 255, 255);
    const cv::Scalar disc = bright ? cv::Scalar(240, 240, 240) : cv::Scalar(30, 30, 30);
    constexpr int width = 320;
    constexpr int height = 240;
    constexpr int frames = 48;
    cv::VideoWriter writer(argv[1], cv::CAP_FFMPEG, cv::VideoWriter::fourcc('M', 'J', 'P', 'G'), 24,
                           cv::Size(width, height));
    if (!writer.isOpened()) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    for (int n = 0; n < frames; ++n) {
        cv::Mat frame(height, width, CV_8UC3, background);
        cv::circle(frame, cv::Point(40 + 5 * n, height / 2), 18, disc, cv::FILLED);
        writer.write(frame);
    }
    const cv::Mat empty(height, width, CV_8UC3, background);
    for (int n = 0; n < emptyFrames; ++n) writer.write(empty);
    return 0;
}
