#include "tracking/CommandQueue.h"

#include <utility>

namespace orvex {

// Runs commands for the worker thread: other threads queue them as packaged tasks and block until
// the worker, which collects them through Wait or TakePending, has run them. Bind or Open starts
// the queueing, and Close ends it and hands back whatever is still queued. If a returned task is
// destroyed without being run, its Call throws std::future_error.
void CommandQueue::Call(const std::function<void()>& command) {
    // Wrapped in a task so that an exception thrown by the command reaches the caller through
    // done.get().
    std::packaged_task<void()> task(command);
    std::future<void> done = task.get_future();
    {
        std::lock_guard lock(mutex);
        // The worker calling a command of its own, or no worker at all.
        if (!open || std::this_thread::get_id() == worker) {
            // An invalid future marks the command to be run inline below.
            done = {};
        } else {
            waiting.push_back(std::move(task));
            changed.notify_all();
        }
    }
    if (!done.valid()) {
        command();
        return;
    }
    done.get();
}

void CommandQueue::Open() {
    std::lock_guard lock(mutex);
    open = true;
}

void CommandQueue::Bind(std::thread::id id) {
    std::lock_guard lock(mutex);
    worker = id;
    open = true;
}

std::vector<std::packaged_task<void()>> CommandQueue::Close() {
    std::lock_guard lock(mutex);
    open = false;
    worker = {};
    return TakeLocked();
}

std::vector<std::packaged_task<void()>> CommandQueue::Wait(Clock::time_point deadline) {
    std::unique_lock lock(mutex);
    // woken is reset on each return, but stopRequested is never cleared, so every Wait after
    // RequestStop returns at once.
    const auto due = [this] { return woken || stopRequested || !waiting.empty(); };
    // time_point::max() stands for no deadline.
    if (deadline == Clock::time_point::max()) {
        changed.wait(lock, due);
    } else {
        changed.wait_until(lock, deadline, due);
    }
    woken = false;
    return TakeLocked();
}

std::vector<std::packaged_task<void()>> CommandQueue::TakePending() {
    std::lock_guard lock(mutex);
    return TakeLocked();
}

std::vector<std::packaged_task<void()>> CommandQueue::TakeLocked() {
    std::vector<std::packaged_task<void()>> taken;
    taken.reserve(waiting.size());
    // The tasks are moved out so that they run outside the lock, and new Calls can queue
    // meanwhile.
    for (auto& task : waiting) taken.push_back(std::move(task));
    waiting.clear();
    return taken;
}

void CommandQueue::Wake() {
    std::lock_guard lock(mutex);
    woken = true;
    changed.notify_all();
}

void CommandQueue::RequestStop() {
    std::lock_guard lock(mutex);
    stopRequested = true;
    changed.notify_all();
}

bool CommandQueue::StopRequested() const {
    std::lock_guard lock(mutex);
    return stopRequested;
}

}  // namespace orvex
