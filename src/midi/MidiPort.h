#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "midi/MidiBackend.h"

namespace orvex {

struct ControlEntry;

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

    // Status = base + channel; nothing is sent for a channel outside 0..15 or
    // a data byte outside 0..127. Returns 0 when sent, non-zero otherwise.
    int Send(int statusBase, int channel, int data1, int data2);

private:
    mutable std::mutex mutex;
    std::unique_ptr<MidiBackend> backend;
};

int SendNoteOn(MidiPort* port, int channel, int note, int velocity);
int SendNoteOff(MidiPort* port, int channel, int note, int velocity);
int SendControlChange(MidiPort* port, int channel, int controller, int value);
int SendNoteOn(MidiPort* port, const ControlEntry& entry, int velocity);
int SendNoteOff(MidiPort* port, const ControlEntry& entry, int velocity);

}  // namespace orvex
