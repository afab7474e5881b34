// Writes the video the end-to-end run plays: a dark disc crossing a white
// picture from left to right, once per loop of the file.
//
//   orvex_write_disc_video PATH [WIDTH HEIGHT FRAMES FPS]
//
// 320 x 240, 48 frames at 24 frames per second, MJPEG in AVI, unless told
// otherwise. At the default size the disc's centre is at x = 40 + 5 n in
// frame n, y = 120; at other sizes the picture is scaled alike.

#include <cstdio>
#include <cstdlib>

#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>

int main(int argc, char** argv) {
    if (argc != 2 && argc != 6) {
        std::fprintf(stderr, "usage: %s PATH [WIDTH HEIGHT FRAMES FPS]\n", argv[0]);
        return 2;
    }
    const bool sized = argc == 6;
    const int width = sized ? std::atoi(argv[2]) : 320;
    const int height = sized ? std::atoi(argv[3]) : 240;
    const int frames = sized ? std::atoi(argv[4]) : 48;
    const double rate = sized ? std::atof(argv[5]) : 24;
    if (width < 32 || height < 32 || frames < 1 || rate <= 0) {
        std::fprintf(stderr, "bad size, frame count or rate\n");
        return 2;
    }
    const double scale = width / 320.0;
    cv::VideoWriter writer(argv[1], cv::CAP_FFMPEG, cv::VideoWriter::fourcc('M', 'J', 'P', 'G'),
                           rate, cv::Size(width, height));
    if (!writer.isOpened()) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    for (int n = 0; n < frames; ++n) {
        cv::Mat frame(height, width, CV_8UC3, cv::Scalar(255, 255, 255));
        const int x = static_cast<int>((40 + 5 * (n % 48)) * scale);
        cv::circle(frame, cv::Point(x, height / 2), static_cast<int>(18 * scale),
                   cv::Scalar(30, 30, 30), cv::FILLED);
        writer.write(frame);
    }
    return 0;
}
