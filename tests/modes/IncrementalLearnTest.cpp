// MIDI learn on an incremental row: only the learning row sends until the
// learn is ended, times out or the mode stops; the other rows keep their
// settings and, after the learn, go out again at once.

#include <gtest/gtest.h>

#include "ModeRig.h"
#include "modes/IncrementalMode.h"

namespace orvex::test {
namespace {

class IncrementalLearn : public ::testing::Test {
protected:
    IncrementalLearn() {
        // X, Y, Z to controllers 20, 21, 22 on channel 1; X also plays a note.
        for (int axis : {AxisX, AxisY, AxisZ}) mode.SetRow(axis, 0, {true, 0, 20 + axis, false});
        mode.SetRow(AxisX, 1, {true, 0, -1, false});
    }
    Bytes Frame(int x, int y, int z) {
        mode.Process(1, x, y, z);
        return rig.TakeBytes();
    }

    ModeRig rig;
    IncrementalMode mode{&rig.port, rig.directory.Prefix()};
};

TEST_F(IncrementalLearn, OnlyTheLearningRowSendsUntilTheLearnEnds) {
    EXPECT_EQ(Frame(10, 20, 30), (Bytes{0xB0, 20, 10, 0x90, 10, 100, 0xB0, 21, 20, 0xB0, 22, 30}));
    mode.StartLearn(AxisY, 0);
    EXPECT_EQ(mode.Learning(), (IncrementalMode::LearnRow{AxisY, 0}));
    // The X note stays as it was: muted, not released or replayed.
    for (int x : {11, 12, 13})
        EXPECT_EQ(Frame(x, 40 + x, 50), (Bytes{0xB0, 21, static_cast<std::uint8_t>(40 + x)})) << x;

    mode.EndLearn();
    EXPECT_EQ(mode.Learning().axis, -1);
    EXPECT_EQ(Frame(14, 54, 50),
              (Bytes{0xB0, 20, 14, 0x80, 10, 0, 0x90, 14, 100, 0xB0, 21, 54, 0xB0, 22, 50}));
    // The muted rows' settings are untouched.
    EXPECT_TRUE(mode.Row(AxisX, 0).enabled);
    EXPECT_TRUE(mode.Row(AxisZ, 0).enabled);
}

TEST_F(IncrementalLearn, ALearnEndsByItselfAfterTenSeconds) {
    const auto start = IncrementalMode::Clock::now();
    mode.StartLearn(AxisZ, 0, start);
    EXPECT_EQ(mode.Learning(start + std::chrono::milliseconds(9990)).axis, AxisZ);
    EXPECT_EQ(mode.Learning(start + IncrementalMode::learnTime).axis, -1);

    // Begun ten seconds ago: the next frame sends every row.
    mode.StartLearn(AxisZ, 0, start - IncrementalMode::learnTime);
    EXPECT_EQ(Frame(1, 2, 3), (Bytes{0xB0, 20, 1, 0x90, 1, 100, 0xB0, 21, 2, 0xB0, 22, 3}));
    EXPECT_EQ(mode.Learning().axis, -1);
}

TEST_F(IncrementalLearn, WithChangesOnlyTheLearningRowGoesOutAtOnceAndEveryRowAfterwards) {
    rig.port.SetSendChangesOnly(true);
    EXPECT_EQ(Frame(10, 20, 30).size(), 12u);
    EXPECT_TRUE(Frame(10, 20, 30).empty());
    mode.StartLearn(AxisY, 0);
    EXPECT_EQ(Frame(10, 20, 30), (Bytes{0xB0, 21, 20}));
    EXPECT_TRUE(Frame(10, 20, 30).empty());
    mode.EndLearn();
    EXPECT_EQ(Frame(10, 20, 30), (Bytes{0xB0, 20, 10, 0xB0, 21, 20, 0xB0, 22, 30}));
}

}  // namespace
}  // namespace orvex::test
