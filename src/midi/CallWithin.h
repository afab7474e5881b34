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

// Runs work on a thread of its own and waits for its result, but no longer
// than limit. A service that froze (a JACK server stopped with SIGSTOP
// answers no request, and libjack waits for it without end) then costs the
// caller only the limit: work that is not done by then is left to finish on
// its thread whenever the service answers, and everything it captured, and
// the result it makes, are destroyed there. So work must own what it touches
// (capture by value or by move, never a reference into the caller).
//
// Empty when the limit ran out or no thread could be started.
template <class Work>
auto CallWithin(std::chrono::milliseconds limit, Work work)
    -> std::optional<std::invoke_result_t<Work&>> {
    using Result = std::invoke_result_t<Work&>;
    struct Shared {
        std::mutex mutex;
        std::condition_variable finished;
        std::optional<Result> result;
    };
    auto shared = std::make_shared<Shared>();
    std::thread thread;
    try {
        thread = std::thread([shared, work = std::move(work)]() mutable {
            Result result = work();
            std::lock_guard lock(shared->mutex);
            shared->result.emplace(std::move(result));
            shared->finished.notify_all();
        });
    } catch (const std::system_error&) {
        return std::nullopt;
    }
    std::unique_lock lock(shared->mutex);
    if (!shared->finished.wait_for(lock, limit, [&] { return shared->result.has_value(); })) {
        lock.unlock();
        thread.detach();
        return std::nullopt;
    }
    Result result = std::move(*shared->result);
    lock.unlock();
    thread.join();
    return std::optional<Result>(std::move(result));
}

}  // namespace orvex
