/*
 * Runs a thread that lists the outputs through its own back end. When a listing is the first or
 * differs from the last, the thread stores it under mutex, bumps the change count and calls
 * notify. It then sleeps for period, or until the destructor sets stopping and wakes it.
 */
#include "midi/MidiOutputWatch.h"

#include <utility>

namespace orvex {

MidiOutputWatch::MidiOutputWatch(std::unique_ptr<MidiBackend> lister,
                                 std::chrono::milliseconds period)
    : lister(std::move(lister)), period(period), thread([this] { Run(); }) {}

MidiOutputWatch::~MidiOutputWatch() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    thread.join();
}

std::vector<std::string> MidiOutputWatch::Outputs() const {
    std::lock_guard lock(mutex);
    return outputs;
}

void MidiOutputWatch::SetNotify(std::function<void()> newNotify) {
    std::lock_guard lock(mutex);
    notify = std::move(newNotify);
}

void MidiOutputWatch::Run() {
    bool listed = false;
    std::unique_lock lock(mutex);
    while (!stopping) {
        // The listing runs without the lock, so Outputs and SetNotify never wait for a slow back
        // end.
        lock.unlock();
        std::vector<std::string> now = lister->ListOutputs();
        lock.lock();
        if (!listed || now != outputs) {
            outputs = std::move(now);
            changes.fetch_add(1, std::memory_order_release);
            listed = true;
            if (notify) notify();
        }
        wake.wait_for(lock, period, [this] { return stopping; });
    }
}

}  // namespace orvex
