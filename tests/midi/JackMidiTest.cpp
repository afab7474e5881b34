// Sends through the RtMidi back end to jack_midi_dump on a real JACK server
// and reads back what arrived. Runs under the orvex_jack fixture.
#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "midi/MidiOutput.h"
#include "midi/RtMidiBackend.h"
#include "support/JackDump.h"
#include "support/RunTool.h"

namespace orvex {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes AllNotesOffOnEveryChannel() {
    Bytes bytes;
    for (int channel = 0; channel < 16; ++channel) {
        bytes.insert(bytes.end(), {static_cast<std::uint8_t>(0xB0 + channel), 123, 0});
    }
    return bytes;
}

Bytes Concat(Bytes first, const Bytes& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

class JackMidiTest : public ::testing::Test {
protected:
    std::optional<JackDump> dump = JackDump::FromEnvironment();
    MidiOutput output{std::make_unique<RtMidiBackend>()};
    int failures = 0;
    int dumpIndex = -1;

    void SetUp() override {
        if (!dump) GTEST_SKIP() << "needs the orvex_jack fixture (run through ctest)";
        output.SetOpenFailureHandler([this] { ++failures; });
        output.EnumerateMidiOutputs();
        output.ChooseSavedDevice(dump->ListedName());
        const auto& names = output.midiDeviceNames;
        ASSERT_FALSE(names.empty());
        ASSERT_EQ(names.at(output.midiDeviceIndex), dump->ListedName());
        dumpIndex = output.midiDeviceIndex;
        ASSERT_TRUE(output.OpenMidiOutput(dumpIndex));
    }

    void TearDown() override { output.CloseMidiOutput(); }
};

TEST_F(JackMidiTest, MessagesArriveAsExactlyTheirBytes) {
    const auto mark = dump->Count();
    SendControlChange(output.Port(), 0, 7, 64);
    SendNoteOn(output.Port(), 15, 60, 100);
    SendNoteOff(output.Port(), 15, 60, 0);
    // Out-of-range values never reach the wire; the last message proves
    // that nothing arrived in their place.
    SendNoteOn(output.Port(), 16, 60, 100);
    SendControlChange(output.Port(), 0, 128, 0);
    SendControlChange(output.Port(), 0, 7, -1);
    SendControlChange(output.Port(), 9, 1, 127);

    const auto messages = dump->MessagesAfter(mark, 4);
    EXPECT_EQ(messages,
              (std::vector<JackDump::Message>{
                  {0xB0, 0x07, 0x40}, {0x9F, 0x3C, 0x64}, {0x8F, 0x3C, 0x00}, {0xB9, 0x01, 0x7F}}));
    EXPECT_EQ(failures, 0);
}

TEST_F(JackMidiTest, ReopeningTheDeviceReleasesHeldNotesThenSendsAgain) {
    const auto mark = dump->Count();
    SendNoteOn(output.Port(), 0, 60, 100);
    SendNoteOn(output.Port(), 4, 72, 100);

    ASSERT_TRUE(output.OpenMidiOutput(dumpIndex));
    SendNoteOn(output.Port(), 1, 50, 100);

    const Bytes expected = Concat(Concat({0x90, 60, 100, 0x94, 72, 100, 0x80, 60, 0, 0x84, 72, 0},
                                         AllNotesOffOnEveryChannel()),
                                  {0x91, 50, 100});
    EXPECT_EQ(dump->BytesAfter(mark, 2 + 2 + 16 + 1), expected);
}

TEST_F(JackMidiTest, ShutdownSilencesTheDeviceBeforeClosing) {
    const auto mark = dump->Count();
    SendNoteOn(output.Port(), 2, 64, 100);
    output.CloseMidiOutput();
    EXPECT_FALSE(output.Port()->IsOpen());

    EXPECT_EQ(dump->BytesAfter(mark, 1 + 1 + 16),
              Concat({0x92, 64, 100, 0x82, 64, 0}, AllNotesOffOnEveryChannel()));
}

// The port names jack_lsp lists, with "   " before each connection of the
// port above it (jack_lsp -c).
std::string PortsAndConnections() { return RunTool("jack_lsp -c 2>/dev/null"); }

TEST_F(JackMidiTest, TheConnectionToAnExistingPortIsOrvexsOwn) {
    const std::string listing = PortsAndConnections();
    EXPECT_NE(listing.find("Orvex:out\n   " + dump->PortName() + "\n"), std::string::npos)
        << listing;
    EXPECT_EQ(listing.find("RtMidi"), std::string::npos) << listing;
}

TEST_F(JackMidiTest, OrvexsOwnPortComesLastAndCarriesTheModesMessages) {
    const auto& names = output.midiDeviceNames;
    ASSERT_EQ(names.back(), "JACK: Orvex virtual output");
    const int virtualIndex = static_cast<int>(names.size()) - 1;
    ASSERT_TRUE(output.OpenMidiOutput(virtualIndex));
    EXPECT_EQ(PortsAndConnections().find(dump->PortName() + "\n   Orvex"), std::string::npos)
        << "the old connection is gone";

    ASSERT_EQ(RunTool("jack_connect Orvex:out " + dump->PortName() + " 2>&1"), "");
    const auto mark = dump->Count();
    // Until the connection has taken effect at a cycle boundary, sends may be
    // lost; the first that arrives marks it.
    std::vector<JackDump::Message> arrived;
    for (int attempt = 0; attempt < 50 && arrived.empty(); ++attempt) {
        SendControlChange(output.Port(), 5, 1, 1);
        arrived = dump->MessagesAfter(mark, 1, std::chrono::milliseconds(100));
    }
    ASSERT_FALSE(arrived.empty()) << PortsAndConnections();
    const auto start = dump->Count();
    SendNoteOn(output.Port(), 15, 60, 100);
    output.CloseMidiOutput();
    EXPECT_EQ(dump->BytesAfter(start, 1 + 1 + 16),
              Concat({0x9F, 60, 100, 0x8F, 60, 0}, AllNotesOffOnEveryChannel()));
    EXPECT_EQ(PortsAndConnections().find("Orvex"), std::string::npos)
        << "closing takes the port away";
}

// A client that starts after the watch is seen within a period or two, and
// seen gone when it ends; the watch's own clients take other names than the
// output's.
}  // namespace
}  // namespace orvex
