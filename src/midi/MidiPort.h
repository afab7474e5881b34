#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "midi/MidiBackend.h"

namespace orvex {

// The only channels and data bytes a MIDI wire can carry; entries hold
// whatever a preset file said, so everything is checked against these.
inline bool IsMidiChannel(int channel) { return channel >= 0 && channel <= 15; }
inline bool IsMidiData(int value) { return value >= 0 && value <= 127; }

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

}  // namespace orvex
