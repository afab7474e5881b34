#include "midi/MidiOutput.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "support/RecordingMidiBackend.h"

namespace orvex {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Calls = std::vector<std::string>;

Bytes AllNotesOffOnEveryChannel() {
    Bytes bytes;
    for (int channel = 0; channel < 16; ++channel) {
        bytes.insert(bytes.end(), {static_cast<std::uint8_t>(0xB0 + channel), 123, 0});
    }
    return bytes;
}

TEST(ChooseMidiDeviceTest, FirstExactMatchElseZero) {
    const std::vector<std::string> names{"ALSA: Synth", "JACK: dump:input", "ALSA: Synth",
                                         "ALSA: Synth 2"};
    struct Case {
        std::string saved;
        int expected;
    };
    const Case cases[] = {
        {"ALSA: Synth", 0},       // duplicates: the first one
        {"JACK: dump:input", 1},  //
        {"ALSA: Synth 2", 3},     //
        {"alsa: synth", 0},       // case matters
        {"ALSA: Synt", 0},        // whole names only
        {"Missing", 0},           //
        {"", 0},                  //
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ChooseMidiDevice(names, c.saved), c.expected) << c.saved;
    }
    EXPECT_EQ(ChooseMidiDevice({}, "ALSA: Synth"), 0);
}

class MidiOutputTest : public ::testing::Test {
protected:
    std::shared_ptr<MidiRecording> recording =
        std::make_shared<MidiRecording>(std::vector<std::string>{"Synth", "Dump", "Synth"});
    MidiOutput output{std::make_unique<RecordingMidiBackend>(recording)};
    int failures = 0;

    void SetUp() override {
        output.SetOpenFailureHandler([this] { ++failures; });
        output.EnumerateMidiOutputs();
    }
};

TEST_F(MidiOutputTest, StartUpChoosesTheSavedDeviceAndOpensIt) {
    EXPECT_EQ(output.midiDeviceNames, (std::vector<std::string>{"Synth", "Dump", "Synth"}));
    output.ChooseSavedDevice("Synth");
    EXPECT_EQ(output.midiDeviceIndex, 0);
    output.ChooseSavedDevice("Gone");
    EXPECT_EQ(output.midiDeviceIndex, 0);
    output.ChooseSavedDevice("Dump");
    ASSERT_EQ(output.midiDeviceIndex, 1);

    EXPECT_TRUE(output.OpenMidiOutput(output.midiDeviceIndex));
    EXPECT_EQ(recording->OpenIndex(), 1);
    EXPECT_EQ(output.ChosenDeviceName(), "Dump");
    SendControlChange(output.Port(), 0, 7, 64);
    EXPECT_EQ(recording->Bytes(), (Bytes{0xB0, 0x07, 0x40}));
}

TEST_F(MidiOutputTest, ReopeningTheOpenDeviceStopsEverySoundingNote) {
    ASSERT_TRUE(output.OpenMidiOutput(2));
    SendNoteOn(output.Port(), 15, 60, 100);
    recording->Clear();

    EXPECT_TRUE(output.OpenMidiOutput(2));

    EXPECT_EQ(recording->Calls(), (Calls{"reset", "close", "open 2"}));
    Bytes expected{0x8F, 0x3C, 0x00};
    const Bytes allOff = AllNotesOffOnEveryChannel();
    expected.insert(expected.end(), allOff.begin(), allOff.end());
    EXPECT_EQ(recording->Bytes(), expected);
    EXPECT_EQ(recording->OpenIndex(), 2);
}

TEST_F(MidiOutputTest, FailedOpenReportsOnceKeepsTheIndexAndDropsSends) {
    ASSERT_TRUE(output.OpenMidiOutput(0));
    recording->FailOpen(1);

    EXPECT_FALSE(output.OpenMidiOutput(1));

    EXPECT_EQ(failures, 1);
    EXPECT_EQ(output.midiDeviceIndex, 1);
    EXPECT_EQ(output.ChosenDeviceName(), "Dump");
    EXPECT_FALSE(output.Port()->IsOpen());
    recording->Clear();
    EXPECT_FALSE(SendNoteOn(output.Port(), 0, 60, 100));
    EXPECT_TRUE(recording->Bytes().empty());

    // Another device still opens afterwards.
    EXPECT_TRUE(output.OpenMidiOutput(2));
    EXPECT_EQ(failures, 1);
}

TEST_F(MidiOutputTest, ShutdownResetsAndClosesAnOpenPortOnly) {
    output.CloseMidiOutput();  // nothing open yet
    EXPECT_TRUE(recording->Calls().empty());

    ASSERT_TRUE(output.OpenMidiOutput(0));
    SendNoteOn(output.Port(), 3, 64, 100);
    recording->Clear();
    output.CloseMidiOutput();
    EXPECT_EQ(recording->Calls(), (Calls{"reset", "close"}));
    EXPECT_EQ(recording->Messages().front(), (MidiMessage{0x83, 64, 0}));
    EXPECT_EQ(recording->OpenIndex(), -1);
}

// A saved output missing at start-up is written back unless the user chose
// another in the run; a listed or empty saved name changes nothing.
TEST_F(MidiOutputTest, ASavedOutputMissingAtStartUpIsKeptUntilTheUserChooses) {
    output.ChooseSavedDevice("Late Synth");
    EXPECT_EQ(output.midiDeviceIndex, 0);
    EXPECT_TRUE(output.OpenMidiOutput(output.midiDeviceIndex));  // start-up opens the first
    EXPECT_EQ(output.ChosenDeviceName(), "Late Synth");
    output.ForgetMissingSavedName();
    EXPECT_TRUE(output.OpenMidiOutput(1));
    EXPECT_EQ(output.ChosenDeviceName(), "Dump");

    output.ChooseSavedDevice("");
    EXPECT_EQ(output.ChosenDeviceName(), "Synth");
    output.ChooseSavedDevice("Dump");
    EXPECT_EQ(output.ChosenDeviceName(), "Dump");
}

// Outputs come and go during a run: the open one keeps its place by name;
// one that goes away is waited for, and so is a saved one that was missing,
// until the user chooses another.
TEST_F(MidiOutputTest, RelistingFollowsTheOpenOutputByNameAndWaitsForAMissingOne) {
    output.ChooseSavedDevice("Dump");
    ASSERT_TRUE(output.OpenMidiOutput(output.midiDeviceIndex));

    recording->SetOutputs({"New", "Synth", "Dump"});
    EXPECT_TRUE(output.RelistMidiOutputs());
    EXPECT_EQ(output.midiDeviceIndex, 2);
    EXPECT_EQ(output.ReturnedDevice(), -1);
    EXPECT_FALSE(output.RelistMidiOutputs());  // nothing came or went

    recording->SetOutputs({"New", "Synth"});  // the open one went away
    EXPECT_TRUE(output.RelistMidiOutputs());
    EXPECT_EQ(output.midiDeviceIndex, -1);
    EXPECT_EQ(output.IndexedDeviceName(), "");
    EXPECT_EQ(output.ChosenDeviceName(), "Dump");
    EXPECT_EQ(output.ReturnedDevice(), -1);
    recording->SetOutputs({"Dump", "New", "Synth"});
    output.RelistMidiOutputs();
    EXPECT_EQ(output.ReturnedDevice(), 0);

    // A saved output missing at start-up: the first output stands in for it,
    // and when it comes its place is told, until the user chooses another.
    recording->SetOutputs({"Synth"});
    output.EnumerateMidiOutputs();
    output.ChooseSavedDevice("Late Synth");
    recording->SetOutputs({"Synth", "Late Synth"});
    output.RelistMidiOutputs();
    EXPECT_EQ(output.midiDeviceIndex, 0);
    EXPECT_EQ(output.ReturnedDevice(), 1);
    output.ForgetMissingSavedName();
    EXPECT_EQ(output.ReturnedDevice(), -1);
    EXPECT_EQ(output.ChosenDeviceName(), "Synth");
}

TEST(MidiOutputWithoutDevicesTest, NothingOpensAndNothingFails) {
    auto recording = std::make_shared<MidiRecording>(std::vector<std::string>{});
    MidiOutput output(std::make_unique<RecordingMidiBackend>(recording));
    EXPECT_TRUE(output.EnumerateMidiOutputs().empty());
    output.ChooseSavedDevice("Synth");
    EXPECT_EQ(output.midiDeviceIndex, 0);
    // The saved output that is missing stays the saved one.
    EXPECT_EQ(output.ChosenDeviceName(), "Synth");
    EXPECT_FALSE(SendNoteOn(output.Port(), 0, 60, 100));
    output.CloseMidiOutput();
    EXPECT_TRUE(recording->Calls().empty());
}

}  // namespace
}  // namespace orvex
