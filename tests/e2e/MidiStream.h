#pragma once

// Short names for the messages a performance produces, and the view of a
// received stream that a performance can be compared in exactly.

#include <array>
#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/JackDump.h"

namespace orvex::test {

using Message = JackDump::Message;
using Messages = std::vector<Message>;

inline Message Byte3(int status, int data1, int data2) {
    return {static_cast<std::uint8_t>(status), static_cast<std::uint8_t>(data1),
            static_cast<std::uint8_t>(data2)};
}

// Channels 0..15, as inside the program.
inline Message ControlChange(int channel, int controller, int value) {
    return Byte3(0xB0 + channel, controller, value);
}
inline Message NoteOn(int channel, int note) { return Byte3(0x90 + channel, note, 100); }
inline Message NoteOff(int channel, int note) { return Byte3(0x80 + channel, note, 0); }

// All Notes Off on every channel: what ends every reset of the port.
inline Messages AllNotesOff() {
    Messages messages;
    for (int channel = 0; channel < 16; ++channel)
        messages.push_back(ControlChange(channel, 123, 0));
    return messages;
}

inline void Append(Messages& to, const Messages& more) {
    to.insert(to.end(), more.begin(), more.end());
}

// A controller row sends its value on every frame. Leaving out each Control
// Change of `controllers` that repeats the value last sent on its channel and
// controller keeps what the performance changed, in the order it changed:
// every note and every new controller value.
inline Messages WithoutRepeatedValues(const Messages& received, const std::set<int>& controllers) {
    std::map<std::pair<int, int>, int> lastValue;
    Messages kept;
    for (const Message& message : received) {
        const bool controlChange = message.size() == 3 && (message[0] & 0xF0) == 0xB0;
        if (controlChange && controllers.count(message[1]) != 0) {
            const std::pair<int, int> key{message[0] & 0x0F, message[1]};
            const auto last = lastValue.find(key);
            if (last != lastValue.end() && last->second == message[2]) continue;
            lastValue[key] = message[2];
        }
        kept.push_back(message);
    }
    return kept;
}

// How many times exactly this message was received.
inline std::size_t CountOf(const Messages& received, const Message& message) {
    std::size_t count = 0;
    for (const Message& m : received) count += m == message ? 1 : 0;
    return count;
}

// How many Control Changes went to this channel and controller.
inline std::size_t CountOfController(const Messages& received, int channel, int controller) {
    std::size_t count = 0;
    for (const Message& m : received) {
        count += m.size() == 3 && m[0] == 0xB0 + channel && m[1] == controller ? 1 : 0;
    }
    return count;
}

// One line "90 3c 64" per message, so that a failed comparison shows the
// lines that differ.
inline std::string Hex(const Messages& messages) {
    std::string lines;
    for (const Message& message : messages) {
        for (std::size_t i = 0; i < message.size(); ++i) {
            char text[4];
            std::snprintf(text, sizeof text, "%02x", message[i]);
            lines += (i == 0 ? "" : " ") + std::string(text);
        }
        lines += '\n';
    }
    return lines;
}

}  // namespace orvex::test
