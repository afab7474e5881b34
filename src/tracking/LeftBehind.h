#pragma once

#include <chrono>

namespace orvex {

// Threads let go of while inside a device call that has not returned (a
// camera read or open that hangs). Each finishes on its own and destroys
// what it holds; until then the process must not destroy its statics.
// Counted over the whole process, and never destroyed itself.
class LeftBehind {
public:
    // A thread is let go of; it calls Returned once its call is over.
    static void Leave();
    static void Returned();
    static int Count();
    // Waits up to timeout until none is left; true when none is.
    static bool WaitForNone(std::chrono::milliseconds timeout);
};

}  // namespace orvex
