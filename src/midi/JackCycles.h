#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

typedef struct _jack_client jack_client_t;

namespace orvex {

// Follows the process cycles of the running JACK server. RtMidi hands its
// JACK messages to the server's process thread, which sends them at the next
// cycle; a port closed before that cycle is over loses them, and a port just
// connected receives nothing until the connection takes effect at a cycle
// boundary. Waiting for a few cycles covers both.
class JackCycles {
public:
    // Null when no JACK server runs; never starts one. The server adds a
    // suffix to clientName when it is taken.
    static std::unique_ptr<JackCycles> Open(const std::string& clientName);
    ~JackCycles();
    JackCycles(const JackCycles&) = delete;
    JackCycles& operator=(const JackCycles&) = delete;

    // Waits until count more cycles have started, but no longer than limit;
    // false when the limit ran out or the server went away.
    bool Wait(int count, std::chrono::milliseconds limit) const;

    // True once the server has gone away (ended or killed): every client of
    // this server is dead then, and waiting for its cycles is pointless.
    bool ServerGone() const;

private:
    explicit JackCycles(jack_client_t* client);
    static int OnProcess(std::uint32_t frames, void* self);
    static void OnShutdown(void* self);

    jack_client_t* client;
    std::atomic<std::uint64_t> started{0};
    std::atomic<bool> serverGone{false};
};

}  // namespace orvex
