#include "tracking/CameraOpener.h"

#include <mutex>
#include <utility>

#include "tracking/LeftBehind.h"

namespace orvex {

struct CameraOpener::Shared {
    std::mutex mutex;
    std::function<void()> done;
    std::unique_ptr<Camera> camera;
    bool opened = false;
    bool stopped = false;
};

CameraOpener::CameraOpener(CameraReopener reopen, std::function<void()> done)
    : shared(std::make_shared<Shared>()) {
    shared->done = std::move(done);
    thread = std::thread([shared = shared, reopen = std::move(reopen)] { Open(shared, reopen); });
}

CameraOpener::~CameraOpener() {
    bool inOpen = false;
    {
        std::lock_guard lock(shared->mutex);
        shared->stopped = true;
        inOpen = !shared->opened;
        if (inOpen) LeftBehind::Leave();
    }
    if (inOpen) {
        thread.detach();
    } else {
        thread.join();
    }
    // An opened camera nobody took goes here, off the opener's thread.
}

bool CameraOpener::Take(std::unique_ptr<Camera>& camera) {
    std::lock_guard lock(shared->mutex);
    if (!shared->opened) return false;
    camera = std::move(shared->camera);
    return true;
}

void CameraOpener::Open(const std::shared_ptr<Shared>& shared, const CameraReopener& reopen) {
    std::unique_ptr<Camera> camera = reopen();
    std::unique_lock lock(shared->mutex);
    if (shared->stopped) {
        // Let go of while it opened: nobody takes the camera.
        lock.unlock();
        camera.reset();
        LeftBehind::Returned();
        return;
    }
    shared->camera = std::move(camera);
    shared->opened = true;
    // Under the lock, so that an owner that joins never sees this call
    // outlive it.
    if (shared->done) shared->done();
}

}  // namespace orvex
