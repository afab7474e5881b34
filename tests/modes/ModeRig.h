#pragma once

// What every mode test stands on: a MIDI port whose back end records every
// byte and a scratch program directory.

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "midi/MidiPort.h"
#include "modes/ControlEntry.h"
#include "support/RecordingMidiBackend.h"
#include "support/ScratchDirectory.h"

namespace orvex::test {

using Bytes = std::vector<std::uint8_t>;

// The number that makes an incremental row play "Note Range" instead of a
// controller.
inline constexpr int noteRange = -1;

struct ModeRig {
    ModeRig() { port.Open(0); }

    // The bytes sent since the last call.
    Bytes TakeBytes() {
        Bytes bytes = recording->Bytes();
        recording->Clear();
        return bytes;
    }

    std::shared_ptr<MidiRecording> recording = std::make_shared<MidiRecording>();
    MidiPort port{std::make_unique<RecordingMidiBackend>(recording)};
    ScratchDirectory directory;
};

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

inline std::string Fixture(const std::string& name) {
    return ReadFile(std::string(ORVEX_MODES_FIXTURES) + name);
}

}  // namespace orvex::test
