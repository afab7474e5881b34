#pragma once

#include <memory>

#include "midi/MidiBackend.h"

namespace orvex {

// The outputs of every MIDI service that runs on this machine: the ALSA
// sequencer first, then JACK, each in the service's own order. Names carry
// the service ("ALSA: ", "JACK: ") and leave out the ALSA client and port
// numbers, which change between runs, so a saved name finds its device again.
// A service that does not run contributes no outputs and no messages.
//
// Not thread-safe: MidiPort serialises every call.
class RtMidiBackend : public MidiBackend {
public:
    RtMidiBackend();
    ~RtMidiBackend() override;
    RtMidiBackend(const RtMidiBackend&) = delete;
    RtMidiBackend& operator=(const RtMidiBackend&) = delete;

    std::vector<std::string> ListOutputs() override;
    bool Open(int index) override;
    void Close() override;
    bool IsOpen() const override;
    bool Send(std::uint8_t status, std::uint8_t data1, std::uint8_t data2) override;
    // The services have no reset of their own: sends a Note Off for every note
    // this port turned on and not yet off, then All Notes Off on every channel.
    void Reset() override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace orvex
