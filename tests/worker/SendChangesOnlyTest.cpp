// Send Changes Only, frame by frame through the loop: a still object sends
// each enabled row once, a move sends only what changed, and every event
// after which a receiver may not know the state makes the next frame send
// every row once more.

#include <functional>

#include <gtest/gtest.h>

#include "LoopFixture.h"
#include "tracking/TrackingSession.h"

namespace orvex::test {
namespace {

class SendChangesOnlyTest : public LoopFixture {
protected:
    SendChangesOnlyTest() {
        // X to controller 20, Y to 21, Z to 22, all on channel 1.
        for (int axis : {AxisX, AxisY, AxisZ}) {
            incrementalMode->SetRow(axis, 0, {true, 0, 20 + axis, false});
        }
    }

    void ChangesOnly(bool on) {
        state.UpdatePlay([on](PlaySettings& play) { play.sendChangesOnly = on; });
    }

    // What the next frames send.
    std::vector<MidiMessage> Play(TrackingLoop& loop, int frames) {
        midi->Clear();
        RunFrames(loop, frames);
        return midi->Messages();
    }
};

TEST_F(SendChangesOnlyTest, AStillObjectSendsEachRowOnceAndAMoveOnlyWhatChanged) {
    ChangesOnly(true);
    UseCamera({Squares({SquareAt(160, 60)})}, 10);
    TrackingLoop loop = LoopOver(session, RecordingHooks());
    const std::vector<MidiMessage> first = Play(loop, 10);
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0], (MidiMessage{0xB0, 20, 64}));
    EXPECT_EQ(first[1], (MidiMessage{0xB0, 21, 32}));
    EXPECT_EQ(first[2].Data1(), 22);

    // Moved right only: X alone changes.
    UseCamera({Squares({SquareAt(240, 60)})});
    EXPECT_EQ(Play(loop, 5), (std::vector<MidiMessage>{{0xB0, 20, 96}}));
}

TEST_F(SendChangesOnlyTest, EveryRowGoesOutAgainAfterAReopenAPresetLoadAndAModeSwitch) {
    ChangesOnly(true);
    UseCamera({Squares({SquareAt(160, 60)})});
    TrackingLoop loop = LoopOver(session, RecordingHooks());
    const std::vector<MidiMessage> all = Play(loop, 3);
    ASSERT_EQ(all.size(), 3u);

    struct Case {
        const char* name;
        std::function<void()> command;
    };
    const Case cases[] = {
        {"reopen", [this] { session.OpenMidiOutput(0); }},
        {"preset load", [&] { session.LoadPreset(""); }},
        {"mode switch",
         [this] {
             session.SwitchMode(note);
             session.SwitchMode(incremental);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Play(loop, 2).empty());
        c.command();
        EXPECT_EQ(Play(loop, 3), all);
    }
}

TEST_F(SendChangesOnlyTest, OffSendsEveryRowOnEveryFrame) {
    UseCamera({Squares({SquareAt(160, 60)})});
    TrackingLoop loop = LoopOver(session, RecordingHooks());
    const std::vector<MidiMessage> once = Play(loop, 1);
    ASSERT_EQ(once.size(), 3u);
    std::vector<MidiMessage> thrice;
    for (int i = 0; i < 3; ++i) thrice.insert(thrice.end(), once.begin(), once.end());
    EXPECT_EQ(Play(loop, 3), thrice);

    // Switched on in the middle of a run: the receiver has the values already.
    ChangesOnly(true);
    EXPECT_TRUE(Play(loop, 3).empty());
}

}  // namespace
}  // namespace orvex::test
