#pragma once

#include <memory>
#include <string>

#include "midi/MidiBackend.h"

namespace orvex {

// The outputs of every MIDI service that runs on this machine: the ALSA
// sequencer's ports first, then JACK's, each in the service's own order, then
// the program's own ports that others connect to, JACK's and ALSA's. Names
// carry the service ("ALSA: ", "JACK: ") and leave out the ALSA client and
// port numbers, which change between runs, so a saved name finds its device
// again. A service that does not run contributes no outputs and no messages.
//
// Every client it opens is named clientName ("Orvex" for the program's output,
// so that the patchbay shows its connections under it) and its port "out". A JACK server is
// met afresh at every open, so a server that was restarted is used as it is
// now; one that does not answer costs the caller a bounded wait, never a hang.
//
// Not thread-safe: MidiPort serialises every call.
class RtMidiBackend : public MidiBackend {
public:
    static constexpr const char* JackVirtualOutputName = "JACK: Orvex virtual output";
    static constexpr const char* AlsaVirtualOutputName = "ALSA: Orvex virtual output";

    static constexpr const char* OutputClientName = "Orvex";
    // The clients that only look at the outputs (see MidiOutputWatch), named
    // apart so that the output client keeps its plain name.
    static constexpr const char* WatchClientName = "Orvex watch";

    explicit RtMidiBackend(std::string clientName = OutputClientName);
    ~RtMidiBackend() override;
    RtMidiBackend(const RtMidiBackend&) = delete;
    RtMidiBackend& operator=(const RtMidiBackend&) = delete;

    std::vector<std::string> ListOutputs() override;
    bool Open(int index) override;
    void Close() override;
    bool IsOpen() const override;
    bool Send(const MidiMessage& message) override;
    // The services have no reset of their own: sends a Note Off for every note
    // this port turned on and not yet off, then All Notes Off on every channel.
    void Reset() override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace orvex
