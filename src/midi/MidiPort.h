#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "midi/MidiBackend.h"
#include "midi/MidiMessage.h"

namespace orvex {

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

    // Returns 0 when sent, non-zero when no port is open.
    int Send(const MidiMessage& message);
    // Status = base + channel; nothing is sent for a base other than Note On,
    // Note Off and Control Change, a channel outside 0..15 or a data byte
    // outside 0..127. Returns 0 when sent, non-zero otherwise.
    int Send(int statusBase, int channel, int data1, int data2);

    // Messages sent so far, for a rate in the log; read from any thread.
    std::uint64_t MessagesSent() const { return sent; }

private:
    mutable std::mutex mutex;
    std::atomic<std::uint64_t> sent{0};
    std::unique_ptr<MidiBackend> backend;
};

int SendNoteOn(MidiPort* port, int channel, int note, int velocity);
int SendNoteOff(MidiPort* port, int channel, int note, int velocity);
int SendControlChange(MidiPort* port, int channel, int controller, int value);

}  // namespace orvex
