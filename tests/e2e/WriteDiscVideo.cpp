// Writes the video the end-to-end run plays: a dark disc crossing a white
// picture from left to right, once per loop of the file; with "bright", a
// white disc crossing black (what the default settings track).
//
//   orvex_write_disc_video PATH [bright] [EMPTY_FRAMES] [WIDTH HEIGHT FRAMES FPS]
//
// 320 x 240, 48 frames at 24 frames per second, MJPEG in AVI, unless told
// otherwise. At the default size the disc's centre is at x = 40 + 5 n in
// frame n, y = 120; at other sizes the picture is scaled alike. EMPTY_FRAMES
// (default 0) frames of the background follow, so that the disc leaves and
// comes back with the loop.

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>

int main(int argc, char** argv) {
    const auto usage = [&] {
        std::fprintf(stderr, "usage: %s PATH [bright] [EMPTY_FRAMES] [WIDTH HEIGHT FRAMES FPS]\n",
                     argv[0]);
        return 2;
    };
    if (argc < 2) return usage();
    int next = 2;
    const bool bright = argc > next && std::string_view(argv[next]) == "bright";
    if (bright) ++next;
    const int rest = argc - next;
    if (rest != 0 && rest != 1 && rest != 4 && rest != 5) return usage();
    const int emptyFrames = rest % 4 == 1 ? std::atoi(argv[next++]) : 0;
    const bool sized = rest >= 4;
    const int width = sized ? std::atoi(argv[next]) : 320;
    const int height = sized ? std::atoi(argv[next + 1]) : 240;
    const int frames = sized ? std::atoi(argv[next + 2]) : 48;
    const double rate = sized ? std::atof(argv[next + 3]) : 24;
    if (width < 32 || height < 32 || frames < 1 || rate <= 0 || emptyFrames < 0) {
        std::fprintf(stderr, "bad size, frame count or rate\n");
        return 2;
    }
    const cv::Scalar background = bright ? cv::Scalar(0, 0, 0) : cv::Scalar(255, 255, 255);
    const cv::Scalar disc = bright ? cv::Scalar(240, 240, 240) : cv::Scalar(30, 30, 30);
    const double scale = width / 320.0;
    cv::VideoWriter writer(argv[1], cv::CAP_FFMPEG, cv::VideoWriter::fourcc('M', 'J', 'P', 'G'),
                           rate, cv::Size(width, height));
    if (!writer.isOpened()) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    for (int n = 0; n < frames; ++n) {
        cv::Mat frame(height, width, CV_8UC3, background);
        const int x = static_cast<int>((40 + 5 * (n % 48)) * scale);
        cv::circle(frame, cv::Point(x, height / 2), static_cast<int>(18 * scale), disc, cv::FILLED);
        writer.write(frame);
    }
    const cv::Mat empty(height, width, CV_8UC3, background);
    for (int n = 0; n < emptyFrames; ++n) writer.write(empty);
    return 0;
}
