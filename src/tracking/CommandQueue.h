#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace orvex {

// The one way into the worker: commands from the window and the command line
// wait here until the worker runs them between two frames. The worker sleeps
// on the queue when it has nothing to do, so a command, a frame read by the
// camera's reader or a deadline the worker set wakes it, and nothing else.
//
// While no worker drains the queue (before it starts, after it ended) a
// command runs on the calling thread at once, as does one the worker issues
// itself.
class CommandQueue {
public:
    using Clock = std::chrono::steady_clock;

    // Runs command on the worker between two frames and returns once it has
    // run; an exception it throws is thrown here.
    void Call(const std::function<void()>& command);

    // The worker drains the queue from now on. worker is the draining
    // thread's id; Bind sets it once that thread runs.
    void Open();
    void Bind(std::thread::id worker);
    // The worker no longer drains it: returns the commands still waiting,
    // which the worker runs before it lets go of the state.
    std::vector<std::packaged_task<void()>> Close();

    // The worker's wait: until a command, a wake-up, the stop request or
    // deadline. Returns the commands to run now (perhaps none).
    std::vector<std::packaged_task<void()>> Wait(Clock::time_point deadline);
    // The commands waiting now, without waiting for any.
    std::vector<std::packaged_task<void()>> TakePending();
    // Something other than a command needs the worker (a frame was read).
    void Wake();

    // Asks the worker to end the run; it stays asked.
    void RequestStop();
    bool StopRequested() const;

private:
    std::vector<std::packaged_task<void()>> TakeLocked();

    mutable std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::packaged_task<void()>> waiting;
    std::thread::id worker;
    bool open = false;
    bool woken = false;
    bool stopRequested = false;
};

}  // namespace orvex
