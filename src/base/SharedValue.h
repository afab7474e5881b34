#pragma once

#include <mutex>

namespace orvex {

// A value of several fields that one thread writes and another reads; it is
// always read and written whole, so a reader never sees half of an update.
template <typename T>
class SharedValue {
public:
    SharedValue() = default;
    explicit SharedValue(const T& initial) : value(initial) {}

    T Get() const {
        std::lock_guard lock(mutex);
        return value;
    }

    void Set(const T& newValue) {
        std::lock_guard lock(mutex);
        value = newValue;
    }

    // Changes part of the value under the lock: update(T&).
    template <typename F>
    void Update(F&& update) {
        std::lock_guard lock(mutex);
        update(value);
    }

private:
    mutable std::mutex mutex;
    T value{};
};

}  // namespace orvex
