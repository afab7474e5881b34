/*
 * Checks how RtMidiBackend names outputs, and how it behaves through a MidiPort when no JACK
 * server can be reached.
 */
#include "midi/RtMidiBackend.h"

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "midi/MidiPort.h"
#include "midi/MidiPortName.h"

namespace orvex {
namespace {

TEST(ListedPortNameTest, NamesStayTheSameFromRunToRun) {
    struct Case {
        const char* service;
        const char* port;
        const char* listed;
    };
    // ALSA names lose a trailing client:port pair such as 14:0; a last word that is not two
    // numbers, as in 1:x, stays.
    const Case cases[] = {
        {"ALSA", "Midi Through:Midi Through Port-0 14:0", "ALSA: Midi Through:Midi Through Port-0"},
        {"ALSA", "USB Synth:USB Synth MIDI 1 128:0", "ALSA: USB Synth:USB Synth MIDI 1"},
        {"ALSA", "Odd:Port 1:x", "ALSA: Odd:Port 1:x"},
        {"ALSA", "Plain", "ALSA: Plain"},
        // JACK names hold no changing numbers and are kept whole.
        {"JACK", "orvex-dump:input", "JACK: orvex-dump:input"},
        {"JACK", "synth:in 1:2", "JACK: synth:in 1:2"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ListedPortName(c.service, c.port), c.listed) << c.port;
    }
}

// No JACK server of that name runs; the ALSA sequencer may or may not.
TEST(RtMidiBackendTest, AMissingServiceListsNothingAndStaysQuiet) {
    ::setenv("JACK_DEFAULT_SERVER", "orvex-no-such-server", 1);
    ::setenv("JACK_NO_START_SERVER", "1", 1);
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    {
        MidiPort port(std::make_unique<RtMidiBackend>());
        const auto names = port.EnumerateMidiOutputs();
        for (const auto& name : names) EXPECT_EQ(name.rfind("ALSA: ", 0), 0u) << name;
        // names.size() is one past the last listed output, so the open fails and the send, reset
        // and close that follow run on a closed port.
        EXPECT_FALSE(port.Open(static_cast<int>(names.size())));
        EXPECT_FALSE(port.IsOpen());
        EXPECT_FALSE(SendNoteOn(&port, 0, 60, 100));
        port.Reset();
        port.Close();
    }
    // Neither the failed connection nor the closed-port calls may print anything.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
}  // namespace orvex
