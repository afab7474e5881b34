#pragma once

#include <functional>
#include <memory>
#include <thread>

#include "tracking/Camera.h"

namespace orvex {

// Opens a lost camera's source again on a thread of its own, so that a
// device slow to open, or one whose open hangs, holds up neither the worker
// nor its commands. Let go of before the open returned, its thread finishes
// the open on its own and destroys what it opened (see LeftBehind).
class CameraOpener {
public:
    // done is called on the opener's thread once the open has returned.
    CameraOpener(CameraReopener reopen, std::function<void()> done);
    ~CameraOpener();
    CameraOpener(const CameraOpener&) = delete;
    CameraOpener& operator=(const CameraOpener&) = delete;

    // True once the open has returned; camera is then what it opened (null
    // when the source is not back).
    bool Take(std::unique_ptr<Camera>& camera);

private:
    struct Shared;
    static void Open(const std::shared_ptr<Shared>& shared, const CameraReopener& reopen);

    std::shared_ptr<Shared> shared;
    std::thread thread;
};

}  // namespace orvex
