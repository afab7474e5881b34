/*
 * Keeps one process-wide count of left-behind threads under one mutex. Leave raises it, Returned
 * lowers it and wakes every waiter, and WaitForNone sleeps until the count reaches zero or the
 * timeout passes.
 */
#include "tracking/LeftBehind.h"

#include <condition_variable>
#include <mutex>

namespace orvex {

namespace {

struct Threads {
    std::mutex mutex;
    std::condition_variable changed;
    int count = 0;
};

// Never destroyed: a thread left behind may return while the process ends.
Threads& Left() {
    static auto* threads = new Threads;
    return *threads;
}

}  // namespace

void LeftBehind::Leave() {
    std::lock_guard lock(Left().mutex);
    ++Left().count;
}

void LeftBehind::Returned() {
    Threads& left = Left();
    std::lock_guard lock(left.mutex);
    --left.count;
    left.changed.notify_all();
}

int LeftBehind::Count() {
    std::lock_guard lock(Left().mutex);
    return Left().count;
}

bool LeftBehind::WaitForNone(std::chrono::milliseconds timeout) {
    Threads& left = Left();
    std::unique_lock lock(left.mutex);
    // Returns the predicate's last value, so false means threads were still out when the time ran
    // out.
    return left.changed.wait_for(lock, timeout, [&left] { return left.count == 0; });
}

}  // namespace orvex
