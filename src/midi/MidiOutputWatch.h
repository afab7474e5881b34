#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "midi/MidiBackend.h"

namespace orvex {

// Looks at the MIDI outputs every period, on a thread of its own and through
// a back end of its own, so that a MIDI service that is slow, frozen or not
// there yet holds up neither the worker's sends nor the window: they only
// read the newest list. A synth that starts after the program, or a JACK
// server that comes up late, is seen within one period.
class MidiOutputWatch {
public:
    static constexpr std::chrono::milliseconds defaultPeriod{2000};

    // lister is used only by the watch's thread, which starts at once.
    explicit MidiOutputWatch(std::unique_ptr<MidiBackend> lister,
                             std::chrono::milliseconds period = defaultPeriod);
    // Stops the thread; a listing in progress is bounded by the back end.
    ~MidiOutputWatch();
    MidiOutputWatch(const MidiOutputWatch&) = delete;
    MidiOutputWatch& operator=(const MidiOutputWatch&) = delete;

    // Counts the listings that differed from the one before (the first
    // listing counts); compare with an earlier count to know that outputs
    // came or went.
    std::uint64_t Changes() const { return changes.load(std::memory_order_acquire); }
    // The newest listing.
    std::vector<std::string> Outputs() const;
    std::chrono::milliseconds Period() const { return period; }
    // Called on the watch's thread after a listing that differed from the
    // one before; it must not block (post a call and return). Once this
    // returns, the notify replaced is not running and is not called again.
    void SetNotify(std::function<void()> notify);

private:
    void Run();

    const std::unique_ptr<MidiBackend> lister;
    const std::chrono::milliseconds period;
    mutable std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    std::vector<std::string> outputs;
    std::function<void()> notify;
    std::atomic<std::uint64_t> changes{0};
    // Declared last: started when everything it uses exists.
    std::thread thread;
};

}  // namespace orvex
