/*
 * Checks that MidiMessage::Make builds only note-off, note-on and control-change messages from a
 * status base plus channel, refusing other kinds, bases with channel bits set and values outside
 * their ranges. The named builders must agree with Make, and raw bytes must read back as their
 * kind and channel and print as lowercase hex.
 */
#include "midi/MidiMessage.h"

#include <optional>

#include <gtest/gtest.h>

namespace orvex {
namespace {

using Kind = MidiMessage::Kind;

TEST(MidiMessageTest, ChannelMessagesOfTheThreeKindsOnly) {
    struct Case {
        int statusBase, channel, data1, data2;
        std::optional<MidiMessage> expected;
    };
    const Case cases[] = {
        {0xB0, 0, 7, 64, MidiMessage{0xB0, 0x07, 0x40}},
        {0x90, 15, 60, 100, MidiMessage{0x9F, 0x3C, 0x64}},
        {0x80, 15, 60, 0, MidiMessage{0x8F, 0x3C, 0x00}},
        {0x90, 0, 127, 127, MidiMessage{0x90, 0x7F, 0x7F}},
        // Kinds the program never sends, and bases that carry a channel.
        {0xA0, 0, 60, 10, std::nullopt},
        {0xE0, 0, 0, 64, std::nullopt},
        {0xF0, 0, 0, 0, std::nullopt},
        {0x91, 0, 60, 100, std::nullopt},
        {0x00, 0, 60, 100, std::nullopt},
        // Values that would change the message on the wire.
        {0x90, 16, 60, 100, std::nullopt},
        {0x90, -1, 60, 100, std::nullopt},
        {0xB0, 0, 128, 0, std::nullopt},
        {0xB0, 0, 7, -1, std::nullopt},
    };
    for (const auto& c : cases) {
        // Make adds the channel to the base: 0x90 with channel 15 gives status 0x9F. The streamed
        // fields identify a failing case, since the cases carry no names.
        EXPECT_EQ(MidiMessage::Make(c.statusBase, c.channel, c.data1, c.data2), c.expected)
            << std::hex << c.statusBase << " " << std::dec << c.channel << " " << c.data1 << " "
            << c.data2;
    }
    EXPECT_EQ(MidiMessage::NoteOn(9, 36, 100), (MidiMessage{0x99, 36, 100}));
    EXPECT_EQ(MidiMessage::NoteOff(9, 36, 0), (MidiMessage{0x89, 36, 0}));
    EXPECT_EQ(MidiMessage::ControlChange(1, 123, 0), (MidiMessage{0xB1, 123, 0}));
}

TEST(MidiMessageTest, BytesReadBackTellTheirKindAndChannel) {
    const MidiMessage noteOff{0x8A, 60, 0};
    EXPECT_EQ(noteOff.GetKind(), Kind::NoteOff);
    // The high nibble 8 of 0x8A marks a note off; the low nibble A gives channel 10.
    EXPECT_EQ(noteOff.Channel(), 10);
    EXPECT_EQ(noteOff.Data1(), 60);
    EXPECT_EQ((MidiMessage{0xBF, 1, 2}).GetKind(), Kind::ControlChange);
    // A status of a kind Make refuses reads back with no kind.
    EXPECT_EQ((MidiMessage{0xE0, 0, 64}).GetKind(), std::nullopt);
    EXPECT_EQ(testing::PrintToString(MidiMessage{0x9F, 0x3C, 0x64}), "9f 3c 64");
}

}  // namespace
}  // namespace orvex
