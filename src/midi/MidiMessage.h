#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>

namespace orvex {

// The only channels and data bytes a MIDI wire can carry; entries hold
// whatever a preset file said, so everything is checked against these.
constexpr bool IsMidiChannel(int channel) { return channel >= 0 && channel <= 15; }
constexpr bool IsMidiData(int value) { return value >= 0 && value <= 127; }

// One channel message as it goes on the wire: status, data 1, data 2. The
// program sends three kinds (Note On, Note Off, Control Change); their status
// bytes are written here and nowhere else.
class MidiMessage {
public:
    enum class Kind : std::uint8_t { NoteOff = 0x80, NoteOn = 0x90, ControlChange = 0xB0 };

    // The controller that silences every note of a channel.
    static constexpr std::uint8_t allNotesOffController = 123;

    // Three zero bytes, a placeholder that no send produces.
    constexpr MidiMessage() : bytes{} {}

    // The bytes as given, for messages read back from a wire or a recording.
    constexpr MidiMessage(std::uint8_t status, std::uint8_t data1, std::uint8_t data2)
        : bytes{status, data1, data2} {}

    // A message of one of the three kinds; empty when the channel is outside
    // 0..15 or a data byte outside 0..127, since such values would turn into
    // a different message on the wire.
    static std::optional<MidiMessage> Make(Kind kind, int channel, int data1, int data2) {
        if (!IsMidiChannel(channel) || !IsMidiData(data1) || !IsMidiData(data2)) return {};
        return MidiMessage(static_cast<std::uint8_t>(static_cast<int>(kind) + channel),
                           static_cast<std::uint8_t>(data1), static_cast<std::uint8_t>(data2));
    }
    // The same from a status base given as a number (0x80, 0x90, 0xB0);
    // empty for any other base.
    static std::optional<MidiMessage> Make(int statusBase, int channel, int data1, int data2) {
        for (const Kind kind : {Kind::NoteOff, Kind::NoteOn, Kind::ControlChange}) {
            if (statusBase == static_cast<int>(kind)) return Make(kind, channel, data1, data2);
        }
        return {};
    }
    static std::optional<MidiMessage> NoteOn(int channel, int note, int velocity) {
        return Make(Kind::NoteOn, channel, note, velocity);
    }
    static std::optional<MidiMessage> NoteOff(int channel, int note, int velocity) {
        return Make(Kind::NoteOff, channel, note, velocity);
    }
    static std::optional<MidiMessage> ControlChange(int channel, int controller, int value) {
        return Make(Kind::ControlChange, channel, controller, value);
    }

    // The kind of a status byte, empty for a status of any other kind.
    std::optional<Kind> GetKind() const {
        const int high = bytes[0] & 0xF0;
        for (const Kind kind : {Kind::NoteOff, Kind::NoteOn, Kind::ControlChange}) {
            if (high == static_cast<int>(kind)) return kind;
        }
        return {};
    }
    int Channel() const { return bytes[0] & 0x0F; }
    std::uint8_t Data1() const { return bytes[1]; }
    std::uint8_t Data2() const { return bytes[2]; }

    std::uint8_t operator[](std::size_t i) const { return bytes[i]; }
    const std::uint8_t* data() const { return bytes.data(); }
    const std::uint8_t* begin() const { return bytes.data(); }
    const std::uint8_t* end() const { return bytes.data() + bytes.size(); }
    static constexpr std::size_t size() { return 3; }

    auto operator<=>(const MidiMessage&) const = default;

private:
    std::array<std::uint8_t, 3> bytes;
};

// "b0 07 40", for test failures.
inline std::ostream& operator<<(std::ostream& out, const MidiMessage& message) {
    static const char digits[] = "0123456789abcdef";
    for (std::size_t i = 0; i < message.size(); ++i) {
        if (i > 0) out << ' ';
        out << digits[message[i] >> 4] << digits[message[i] & 0x0F];
    }
    return out;
}

}  // namespace orvex
