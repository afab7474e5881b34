/*
 * Opens a JACK client only when a server already runs, and counts that server's process cycles.
 * The process callback adds one to an atomic counter on the server's thread, and the shutdown
 * callback raises an atomic flag. Wait polls both of these from the caller's thread.
 */
#include "midi/JackCycles.h"

#include <thread>

#include <jack/jack.h>

namespace orvex {

std::unique_ptr<JackCycles> JackCycles::Open(const std::string& clientName) {
    jack_status_t status{};
    jack_client_t* client = jack_client_open(clientName.c_str(), JackNoStartServer, &status);
    if (client == nullptr) return nullptr;
    std::unique_ptr<JackCycles> cycles(new JackCycles(client));
    jack_on_shutdown(client, &JackCycles::OnShutdown, cycles.get());
    if (jack_set_process_callback(client, &JackCycles::OnProcess, cycles.get()) != 0 ||
        jack_activate(client) != 0) {
        // Returning null here destroys cycles, and its destructor closes the client again.
        return nullptr;
    }
    return cycles;
}

JackCycles::JackCycles(jack_client_t* client) : client(client) {}

JackCycles::~JackCycles() { jack_client_close(client); }

int JackCycles::OnProcess(std::uint32_t, void* self) {
    static_cast<JackCycles*>(self)->started.fetch_add(1, std::memory_order_release);
    return 0;
}

void JackCycles::OnShutdown(void* self) {
    static_cast<JackCycles*>(self)->serverGone.store(true, std::memory_order_release);
}

bool JackCycles::ServerGone() const { return serverGone.load(std::memory_order_acquire); }

bool JackCycles::Wait(int count, std::chrono::milliseconds limit) const {
    // The target counts from the cycles already started: with 10 started and count 3, it waits
    // until 13, polling every millisecond.
    const auto target = started.load(std::memory_order_acquire) + static_cast<std::uint64_t>(count);
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (started.load(std::memory_order_acquire) < target) {
        if (ServerGone() || std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace orvex
