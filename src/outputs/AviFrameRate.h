#pragma once

namespace orvex {

// Gives the finished AVI file open for reading and writing on descriptor the
// frame rate framesPerSecond in place, in every header field a player takes
// the rate from: the main header's time per frame, the video stream's scale
// and rate, and the OpenDML video properties' refresh rate where there are
// any. Nothing else in the file changes. False when the headers are not
// those of an AVI with a video stream, or a write fails.
bool RewriteAviFrameRate(int descriptor, double framesPerSecond);

}  // namespace orvex
