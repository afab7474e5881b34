#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <type_traits>
#include <utility>

namespace orvex {

// Work running on a thread of its own, whose result the caller waits for only
// until a deadline. A service that froze (a JACK server stopped with SIGSTOP
// answers no request, and libjack waits for it without end) then costs the
// caller no more than that: work that is not done by then is left to finish
// on its thread whenever the service answers, and everything it captured, and
// the result it makes, are destroyed there. So work must own what it touches
// (capture by value or by move, never a reference into the caller).
template <class Result>
class PendingCall {
public:
    template <class Work>
    explicit PendingCall(Work work) : shared(std::make_shared<Shared>()) {
        try {
            thread = std::thread([shared = shared, work = std::move(work)]() mutable {
                Result result = work();
                std::lock_guard lock(shared->mutex);
                shared->result.emplace(std::move(result));
                shared->finished.notify_all();
            });
        } catch (const std::system_error&) {
            // No thread: the call counts as never finished.
        }
    }
    ~PendingCall() {
        if (thread.joinable()) thread.detach();
    }
    PendingCall(const PendingCall&) = delete;
    PendingCall& operator=(const PendingCall&) = delete;

    // The result once the work is done, but waited for no later than
    // deadline; empty when the deadline passed first or no thread started.
    // Call at most once.
    std::optional<Result> WaitUntil(std::chrono::steady_clock::time_point deadline) {
        if (!thread.joinable()) return std::nullopt;
        std::unique_lock lock(shared->mutex);
        if (!shared->finished.wait_until(lock, deadline,
                                         [&] { return shared->result.has_value(); })) {
            lock.unlock();
            thread.detach();
            return std::nullopt;
        }
        Result result = std::move(*shared->result);
        lock.unlock();
        thread.join();
        return std::optional<Result>(std::move(result));
    }

private:
    struct Shared {
        std::mutex mutex;
        std::condition_variable finished;
        std::optional<Result> result;
    };
    std::shared_ptr<Shared> shared;
    std::thread thread;
};

// Runs work as a PendingCall and waits for it at most limit.
template <class Work>
auto CallWithin(std::chrono::milliseconds limit, Work work)
    -> std::optional<std::invoke_result_t<Work&>> {
    PendingCall<std::invoke_result_t<Work&>> call(std::move(work));
    return call.WaitUntil(std::chrono::steady_clock::now() + limit);
}

}  // namespace orvex
