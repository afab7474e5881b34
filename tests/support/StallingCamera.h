#pragma once

// A camera that hangs as a USB camera does when it stops answering: once
// stalled, its next Read blocks until the stall is lifted, or for good.
//
//   auto stall = std::make_shared<orvex::test::CameraStall>();
//   session.UseCamera(std::make_unique<orvex::test::StallingCamera>(inner, stall));
//   stall->Stall();
//   ASSERT_TRUE(stall->WaitInside(5s));   // the worker is stuck in Read
//   ... commands, Exit ...
//   stall->Lift();
//
// The stall outlives the camera (the test keeps a share), so a test can see
// when the camera was destroyed and check that it never was inside a read.

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <utility>

#include "tracking/Camera.h"

namespace orvex::test {

class CameraStall {
public:
    // Reads from now on block until Lift.
    void Stall() {
        std::lock_guard lock(mutex);
        stalled = true;
    }
    void Lift() {
        std::lock_guard lock(mutex);
        stalled = false;
        changed.notify_all();
    }
    // Until a read is blocked; false after timeout.
    bool WaitInside(std::chrono::milliseconds timeout) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, timeout, [this] { return readersInside > 0; });
    }
    // Until the camera is destroyed; false after timeout.
    bool WaitDestroyed(std::chrono::milliseconds timeout) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, timeout, [this] { return destroyed; });
    }
    bool Destroyed() const {
        std::lock_guard lock(mutex);
        return destroyed;
    }
    // Whether the camera was destroyed while a read was still inside it.
    bool DestroyedInsideRead() const {
        std::lock_guard lock(mutex);
        return destroyedInsideRead;
    }

private:
    friend class StallingCamera;

    void Enter() {
        std::unique_lock lock(mutex);
        if (!stalled) return;
        ++readersInside;
        changed.notify_all();
        changed.wait(lock, [this] { return !stalled; });
        --readersInside;
    }
    void Gone() {
        std::lock_guard lock(mutex);
        destroyedInsideRead = readersInside > 0;
        destroyed = true;
        changed.notify_all();
    }

    mutable std::mutex mutex;
    std::condition_variable changed;
    bool stalled = false;
    int readersInside = 0;
    bool destroyed = false;
    bool destroyedInsideRead = false;
};

class StallingCamera : public Camera {
public:
    StallingCamera(std::unique_ptr<Camera> inner, std::shared_ptr<CameraStall> stall)
        : inner(std::move(inner)), stall(std::move(stall)) {}
    ~StallingCamera() override { stall->Gone(); }

    bool Read(cv::Mat& frame) override {
        stall->Enter();
        return inner->Read(frame);
    }
    int Width() const override { return inner->Width(); }
    int Height() const override { return inner->Height(); }

private:
    std::unique_ptr<Camera> inner;
    std::shared_ptr<CameraStall> stall;
};

}  // namespace orvex::test
