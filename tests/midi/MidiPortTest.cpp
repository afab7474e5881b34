/*
 * Checks MidiPort's free send functions and its Reset against a back end that records every byte.
 * The fixture shares one MidiRecording between the test and a RecordingMidiBackend, and SetUp
 * opens output 0, so each test starts with a live port. Each test compares the recorded bytes with
 * what the wire should carry, and sometimes checks that nothing went out at all.
 */
#include "midi/MidiPort.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "modes/ControlEntry.h"
#include "support/RecordingMidiBackend.h"

namespace orvex {
namespace {

using Bytes = std::vector<std::uint8_t>;

class MidiPortTest : public ::testing::Test {
protected:
    // Held by shared_ptr so the test reads and clears the same recording that the back end inside
    // the port writes to.
    std::shared_ptr<MidiRecording> recording = std::make_shared<MidiRecording>();
    MidiPort port{std::make_unique<RecordingMidiBackend>(recording)};

    void SetUp() override { ASSERT_TRUE(port.Open(0)); }
};

TEST_F(MidiPortTest, MessagesGoOutAsExactlyThreeBytes) {
    EXPECT_TRUE(SendControlChange(&port, 0, 7, 64));
    EXPECT_TRUE(SendNoteOn(&port, 15, 60, 100));
    EXPECT_TRUE(SendNoteOff(&port, 15, 60, 0));
    // The status byte is the message kind plus the channel: 0xB0 + 0, 0x90 + 15 = 0x9F and 0x80 +
    // 15 = 0x8F; 7, 64, 60 and 100 appear as 0x07, 0x40, 0x3C and 0x64.
    EXPECT_EQ(recording->Bytes(), (Bytes{0xB0, 0x07, 0x40, 0x9F, 0x3C, 0x64, 0x8F, 0x3C, 0x00}));
}

TEST_F(MidiPortTest, EntryOverloadsTakeChannelAndNoteFromTheEntry) {
    // The fields are enabled, channel, number and reverse: channel 9 gives 0x99 and 0x89, and note
    // 36 is 0x24.
    ControlEntry entry{true, 9, 36, false};
    SendNoteOn(&port, entry, 100);
    SendNoteOff(&port, entry, 0);
    EXPECT_EQ(recording->Bytes(), (Bytes{0x99, 0x24, 0x64, 0x89, 0x24, 0x00}));
}

TEST_F(MidiPortTest, OutOfRangeValuesSendNothing) {
    struct Case {
        int channel, data1, data2;
    };
    // Channels outside 0..15 and data bytes outside 0..127 are refused, whichever field holds
    // them.
    const Case cases[] = {{-1, 60, 100}, {16, 60, 100}, {0, -1, 100}, {0, 128, 100},
                          {0, 60, -1},   {0, 60, 128},  {0, 200, 0},  {255, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_FALSE(SendNoteOn(&port, c.channel, c.data1, c.data2));
        EXPECT_FALSE(SendNoteOff(&port, c.channel, c.data1, c.data2));
        EXPECT_FALSE(SendControlChange(&port, c.channel, c.data1, c.data2));
    }
    // An entry read from a preset file may hold any number.
    ControlEntry entry{true, 3, -1, false};
    EXPECT_FALSE(SendNoteOn(&port, entry, 100));
    entry = {true, 17, 60, false};
    EXPECT_FALSE(SendNoteOff(&port, entry, 0));
    EXPECT_FALSE(port.Send(0xF0, 0, 0, 0));
    EXPECT_FALSE(port.Send(0x91, 0, 0, 0));
    // A refused send writes nothing, not even part of a message.
    EXPECT_TRUE(recording->Bytes().empty());
}

TEST_F(MidiPortTest, SendsAreDroppedWithoutAPort) {
    EXPECT_FALSE(SendNoteOn(nullptr, 0, 60, 100));
    port.Close();
    EXPECT_FALSE(SendNoteOn(&port, 0, 60, 100));
    EXPECT_FALSE(SendControlChange(&port, 0, 7, 64));
    EXPECT_TRUE(recording->Bytes().empty());
}

TEST_F(MidiPortTest, ResetReleasesHeldNotesThenAllNotesOffOnEveryChannel) {
    SendNoteOn(&port, 2, 64, 100);
    SendNoteOn(&port, 0, 60, 100);
    SendNoteOn(&port, 0, 62, 100);
    SendNoteOff(&port, 0, 62, 0);
    recording->Clear();

    port.Reset();

    // The note already released is not repeated, and channel 0's held note comes before channel
    // 2's although channel 2 played first; then controller 123 goes out on all 16 channels.
    Bytes expected{0x80, 60, 0, 0x82, 64, 0};
    for (int channel = 0; channel < 16; ++channel) {
        expected.insert(expected.end(), {static_cast<std::uint8_t>(0xB0 + channel), 123, 0});
    }
    EXPECT_EQ(recording->Bytes(), expected);

    // The released notes are forgotten: a second reset only sends All Notes Off.
    recording->Clear();
    port.Reset();
    EXPECT_EQ(recording->Bytes().size(), 16u * 3u);
}

// The worker and the GUI thread send while the GUI thread reopens the port:
// a reopen is one step, so no send finds the port closed half-way.
TEST_F(MidiPortTest, SendsFromTwoThreadsSurviveReopens) {
    constexpr int count = 2000;
    std::thread worker([this] {
        for (int i = 0; i < count; ++i) SendControlChange(&port, 1, 7, i % 128);
    });
    std::thread gui([this] {
        for (int i = 0; i < count; ++i) SendNoteOff(&port, 2, i % 128, 0);
    });
    // No Note On is ever sent, so the resets behind these reopens have no held note to release:
    // every 0x82 and every controller 7 on channel 1 counted below comes from the two threads, and
    // an exact count shows that no send was lost.
    for (int i = 0; i < 50; ++i) port.Reopen(0);
    worker.join();
    gui.join();

    const auto messages = recording->Messages();
    auto countOf = [&](std::uint8_t status, auto dataMatches) {
        return std::count_if(messages.begin(), messages.end(), [&](const MidiMessage& m) {
            return m[0] == status && dataMatches(m);
        });
    };
    // The resets add All Notes Off (controller 123) on every channel.
    EXPECT_EQ(countOf(0xB1, [](const MidiMessage& m) { return m[1] == 7; }), count);
    EXPECT_EQ(countOf(0x82, [](const MidiMessage&) { return true; }), count);
}

}  // namespace
}  // namespace orvex
