#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "midi/MidiBackend.h"
#include "midi/MidiMessage.h"
#include "midi/SentValues.h"

namespace orvex {

// What the port has sent so far, for a window to turn into a rate and an
// activity light. Read without a lock.
struct MidiTraffic {
    // Whether a port is open; read without waiting for a send in progress,
    // which a frozen MIDI service can hold up.
    bool open = false;
    std::uint64_t messagesSent = 0;
    // steady_clock time of the last message sent; epoch when none was.
    std::chrono::steady_clock::time_point lastSent{};
};

// The one path by which the program emits MIDI. Sends come from the worker
// and from the GUI thread; the port serialises them with open, reset and close.
class MidiPort {
public:
    explicit MidiPort(std::unique_ptr<MidiBackend> backend);

    std::vector<std::string> EnumerateMidiOutputs();
    bool Open(int index);
    void Reset();
    void Close();
    bool IsOpen() const;
    // Reset, close and open output index as one step: no send falls between.
    bool Reopen(int index);
    // Reset and close as one step when open, so no note sent in between is
    // left sounding; does nothing when closed.
    void ResetAndClose();

    // True when sent; false when no port is open.
    bool Send(const MidiMessage& message);
    // Status = base + channel; nothing is sent for a base other than Note On,
    // Note Off and Control Change, a channel outside 0..15 or a data byte
    // outside 0..127. True when sent.
    bool Send(int statusBase, int channel, int data1, int data2);

    // A controller value a mode plays: with send-changes-only on, it goes out
    // only when it differs from the value last sent for that channel and
    // controller on this port. True when sent or not needed.
    bool SendControlValue(int channel, int controller, int value);
    void SetSendChangesOnly(bool on) { sendChangesOnly = on; }
    // The next value of every controller goes out again, so that a receiver
    // that joined late, or a new setup, gets the whole state. A reopen or a
    // close does this by itself.
    void ForgetSentValues();
    // What went out since the port was opened (see SentValues).
    const SentValues& Sent() const { return sent; }
    MidiTraffic Traffic() const;
    // Messages sent so far, for a rate in the log; read from any thread.
    std::uint64_t MessagesSent() const { return messagesSent.load(std::memory_order_relaxed); }

private:
    // Caller holds mutex.
    bool SendLocked(const MidiMessage& message);

    mutable std::mutex mutex;
    std::unique_ptr<MidiBackend> backend;
    std::atomic<bool> sendChangesOnly{false};
    // Follows the back end's state after each open, reopen and close.
    std::atomic<bool> openNow{false};
    SentValues sent;
    std::atomic<std::uint64_t> messagesSent{0};
    std::atomic<std::chrono::steady_clock::rep> lastSentTicks{0};
};

bool SendNoteOn(MidiPort* port, int channel, int note, int velocity);
bool SendNoteOff(MidiPort* port, int channel, int note, int velocity);
bool SendControlChange(MidiPort* port, int channel, int controller, int value);
// SendControlChange through the port's send-changes-only choice.
bool SendControlValue(MidiPort* port, int channel, int controller, int value);

}  // namespace orvex
