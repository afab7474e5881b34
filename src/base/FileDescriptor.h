/*
 * Move-only owner of one POSIX file descriptor, where -1 means none; Release hands it on unclosed,
 * and Reset closes the held one before taking another.
 */
#pragma once

#include <unistd.h>

#include <utility>

namespace orvex {

// Owns one open file descriptor and closes it when it goes.
class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int descriptor) : descriptor(descriptor) {}
    ~FileDescriptor() { Reset(); }
    FileDescriptor(FileDescriptor&& other) noexcept : descriptor(other.Release()) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept {
        // The self check stops a self-move from closing the descriptor it is about to keep.
        if (this != &other) Reset(other.Release());
        return *this;
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return descriptor; }
    explicit operator bool() const { return descriptor >= 0; }
    int Release() { return std::exchange(descriptor, -1); }
    void Reset(int replacement = -1) {
        if (descriptor >= 0) ::close(descriptor);
        descriptor = replacement;
    }

private:
    int descriptor = -1;
};

}  // namespace orvex
