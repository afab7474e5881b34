#pragma once

#include <functional>
#include <future>
#include <memory>
#include <thread>

#include <opencv2/core.hpp>

#include "tracking/Camera.h"

namespace orvex {

// Reads one camera on a thread of its own, one frame per request, so that a
// read that hangs (a USB camera that stops answering) holds up neither the
// worker nor its commands. The worker asks for a frame, is woken when it has
// come and asks for the next once it has processed it: every frame is read
// on demand, as if the worker read it itself.
//
// The reader is the camera's last owner while a read is in flight: let go of
// then, its thread finishes the read, drops the frame, destroys the camera
// (never inside the read) and ends (see LeftBehind).
class CameraReader {
public:
    struct Frame {
        bool read = false;
        cv::Mat picture;
        // SmoothedValues::FrameTimeOf the camera right after the read.
        double time = 0;
    };

    // arrived is called on the reader's thread when a read has returned.
    CameraReader(std::shared_ptr<Camera> camera, std::function<void()> arrived);
    // Joins the thread when no read is in flight; otherwise leaves the read
    // to finish on its own.
    ~CameraReader();
    CameraReader(const CameraReader&) = delete;
    CameraReader& operator=(const CameraReader&) = delete;

    const Camera* Source() const { return source; }

    // Asks for the next frame unless one is asked for and not yet taken.
    void Request();
    // Whether a frame is asked for and not yet taken.
    bool Asked() const { return asked; }
    // Takes the asked frame once its read has returned.
    bool Take(Frame& frame);
    // Waits for the asked frame (for a caller that steps the loop itself).
    Frame Wait();
    // Whether a read is in flight now.
    bool InRead() const;
    // Ready once the thread has let go of the camera.
    std::shared_future<void> Finished() const { return finished; }

private:
    struct Shared;
    // The reader's thread: one read per request until stopped.
    static void ReadOnRequest(const std::shared_ptr<Shared>& shared);

    std::shared_ptr<Shared> shared;
    const Camera* source;
    std::shared_future<void> finished;
    std::thread thread;
    // Worker side: a frame asked for and not yet taken.
    bool asked = false;
};

}  // namespace orvex
