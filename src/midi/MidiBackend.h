#pragma once

#include <string>
#include <vector>

#include "midi/MidiMessage.h"

namespace orvex {

// What the port needs of a MIDI service: list the outputs, open one by its
// position in that list, send a message, silence it, close it.
class MidiBackend {
public:
    virtual ~MidiBackend() = default;

    virtual std::vector<std::string> ListOutputs() = 0;
    virtual bool Open(int index) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    // Sends one channel message; false when nothing could be sent (no port open).
    virtual bool Send(const MidiMessage& message) = 0;
    // Every note sounding on the open port stops.
    virtual void Reset() = 0;
};

}  // namespace orvex
