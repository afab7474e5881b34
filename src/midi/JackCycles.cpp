#include "midi/JackCycles.h"

#include <thread>

#include <jack/jack.h>

namespace orvex {

std::unique_ptr<JackCycles> JackCycles::Open() {
    jack_status_t status{};
    jack_client_t* client = jack_client_open("Orvex cycles", JackNoStartServer, &status);
    if (client == nullptr) return nullptr;
    std::unique_ptr<JackCycles> cycles(new JackCycles(client));
    if (jack_set_process_callback(client, &JackCycles::OnProcess, cycles.get()) != 0 ||
        jack_activate(client) != 0) {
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

bool JackCycles::Wait(int count, std::chrono::milliseconds limit) const {
    const auto target = started.load(std::memory_order_acquire) + static_cast<std::uint64_t>(count);
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (started.load(std::memory_order_acquire) < target) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace orvex
