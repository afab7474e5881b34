/*
 * Runs one camera's reads on a thread of its own. Its state sits in a Shared block that the thread
 * co-owns, so the block outlives a reader whose thread was detached. The worker calls Request, and
 * the thread reads once and sets ready. Take or Wait then hands over the frame and clears asked.
 * The destructor joins an idle thread but detaches one that is stuck in a read; that thread then
 * drops the camera, sets finished and balances LeftBehind::Leave with Returned.
 */
#include "tracking/CameraReader.h"

#include <condition_variable>
#include <mutex>
#include <utility>

#include "tracking/LeftBehind.h"
#include "tracking/SmoothedValues.h"

namespace orvex {

struct CameraReader::Shared {
    std::mutex mutex;
    std::condition_variable changed;
    std::shared_ptr<Camera> camera;
    std::function<void()> arrived;
    std::promise<void> finished;
    bool requested = false;
    bool reading = false;
    bool ready = false;
    bool stopped = false;
    bool countedBehind = false;
    Frame frame;
};

CameraReader::CameraReader(std::shared_ptr<Camera> camera, std::function<void()> arrived)
    : shared(std::make_shared<Shared>()), source(camera.get()) {
    shared->camera = std::move(camera);
    shared->arrived = std::move(arrived);
    finished = shared->finished.get_future().share();
    thread = std::thread([shared = shared] { ReadOnRequest(shared); });
}

CameraReader::~CameraReader() {
    bool inRead = false;
    {
        std::lock_guard lock(shared->mutex);
        shared->stopped = true;
        // Joining during a read would block on a camera that may never answer, so a reading thread
        // is detached instead.
        inRead = shared->reading;
        if (inRead) {
            shared->countedBehind = true;
            LeftBehind::Leave();
        }
        // Wakes a thread that is waiting for a request, so that it sees stopped and ends before
        // the join.
        shared->changed.notify_all();
    }
    if (inRead) {
        thread.detach();
    } else {
        thread.join();
    }
}

void CameraReader::Request() {
    // asked is touched only on the worker side, without the lock. A second Request before a Take
    // does nothing.
    if (asked) return;
    asked = true;
    std::lock_guard lock(shared->mutex);
    shared->requested = true;
    shared->changed.notify_all();
}

bool CameraReader::Take(Frame& frame) {
    std::lock_guard lock(shared->mutex);
    if (!shared->ready) return false;
    frame = std::move(shared->frame);
    shared->frame = {};
    shared->ready = false;
    asked = false;
    return true;
}

CameraReader::Frame CameraReader::Wait() {
    std::unique_lock lock(shared->mutex);
    // Returns only after a frame is ready, so it needs a Request before it; the thread reads only
    // on request.
    shared->changed.wait(lock, [this] { return shared->ready; });
    Frame frame = std::move(shared->frame);
    shared->frame = {};
    shared->ready = false;
    asked = false;
    return frame;
}

bool CameraReader::InRead() const {
    std::lock_guard lock(shared->mutex);
    return shared->reading;
}

void CameraReader::ReadOnRequest(const std::shared_ptr<Shared>& shared) {
    std::unique_lock lock(shared->mutex);
    for (;;) {
        shared->changed.wait(lock, [&] { return shared->requested || shared->stopped; });
        if (shared->stopped) break;
        shared->requested = false;
        shared->reading = true;
        // The lock is released for the read, so that Take, InRead and the destructor are never
        // held up by a read that hangs.
        lock.unlock();
        CameraReader::Frame frame;
        frame.read = shared->camera->Read(frame.picture);
        // The time is set only for a successful read; otherwise it stays 0.
        if (frame.read) frame.time = SmoothedValues::FrameTimeOf(*shared->camera);
        lock.lock();
        shared->reading = false;
        // A reader let go of meanwhile wants no frame.
        if (shared->stopped) break;
        shared->frame = std::move(frame);
        shared->ready = true;
        shared->changed.notify_all();
        // Under the lock, so that the reader's owner, which joins only a
        // thread that is not reading, never sees this call outlive it.
        if (shared->arrived) shared->arrived();
    }
    const bool counted = shared->countedBehind;
    // The camera is moved out under the lock and destroyed outside it, before finished is set.
    std::shared_ptr<Camera> camera = std::move(shared->camera);
    lock.unlock();
    camera.reset();
    shared->finished.set_value();
    if (counted) LeftBehind::Returned();
}

}  // namespace orvex
