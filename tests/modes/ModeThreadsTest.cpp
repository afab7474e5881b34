// The worker's Process against the GUI thread's edits, resets, loads and
// saves, as the program runs them. Run under ThreadSanitizer to see races;
// in any build the wire must stay well-formed.

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "ModeRig.h"
#include "WireChecks.h"
#include "modes/IncrementalMode.h"
#include "modes/NoteMode.h"

namespace orvex::test {
namespace {

TEST(ModeThreads, ProcessRunsWhileTheGuiThreadChangesTheMode) {
    ModeRig rig;
    IncrementalMode incremental(&rig.port, rig.directory.Prefix());
    NoteMode note(&rig.port, rig.directory.Prefix());

    std::thread worker([&] {
        for (int frame = 0; frame < 20000; ++frame) {
            const int value = frame % 128;
            incremental.Process(1, value, 127 - value, frame % 11 == 0 ? -1 : value);
            note.Process(1 + frame % 4, 0, 0, frame % 3 == 0 ? -1 : 10);
        }
    });

    for (int round = 0; round < 200; ++round) {
        const int row = round % 4;
        incremental.SetRow(round % 3, row, {true, round % 16, round % 3 - 1, round % 2 == 1});
        incremental.SetAxisOn(AxisY, round % 5 != 0);
        incremental.SetRangeEnd(round % 6, round % 128);
        note.SetStep(round % 4, row, {round % 3 != 0, round % 16, round % 128});
        switch (round % 10) {
            case 3:
                incremental.Reset();
                note.Reset();
                break;
            case 5:
                ASSERT_TRUE(incremental.SavePreset("live"));
                ASSERT_TRUE(note.SavePreset("live"));
                break;
            case 7:
                ASSERT_TRUE(incremental.LoadPreset("live"));
                ASSERT_TRUE(note.LoadPreset("live"));
                break;
            case 9:
                note.StopNotes();
                break;
        }
    }
    worker.join();
    incremental.Process(1, 0, 0, -1);
    note.StopNotes();
    ExpectOnlyWellFormedMessages(*rig.recording, true);
}

// A row the GUI thread rewrites while the worker plays it is read whole: the
// controller always goes out on the channel, and with the reverse switch,
// of the same edit. Rows a hand-edited preset gave values no wire carries
// interleave and send nothing.
TEST(ModeThreads, ARowOrStepIsReadWhole) {
    ModeRig rig;
    IncrementalMode incremental(&rig.port, rig.directory.Prefix());
    NoteMode note(&rig.port, rig.directory.Prefix());
    const ControlEntry edits[] = {{true, 1, 20, false}, {true, 2, 21, true}, {true, 99, 300, true}};
    std::atomic<bool> done{false};
    std::thread gui([&] {
        for (int round = 0; round < 20000; ++round) {
            incremental.SetRow(AxisX, 0, edits[round % 3]);
            note.SetStep(0, 0, edits[round % 3]);
        }
        done = true;
    });
    int seen = 0;
    while (!done || seen == 0) {
        incremental.Process(1, 10, 0, 0);
        const ControlEntry step = note.Step(0, 0);
        // Before the first edit, the step is as the mode began.
        EXPECT_TRUE(step == ControlEntry{} || step == (ControlEntry{true, 1, 20, false}) ||
                    step == (ControlEntry{true, 2, 21, false}) ||
                    step == (ControlEntry{true, 99, 300, false}));
        ++seen;
    }
    gui.join();
    const Bytes bytes = rig.TakeBytes();
    ASSERT_EQ(bytes.size() % 3, 0u);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const Bytes message(bytes.begin() + i, bytes.begin() + i + 3);
        EXPECT_TRUE(message == (Bytes{0xB1, 20, 10}) || message == (Bytes{0xB2, 21, 117}))
            << int(message[0]) << " " << int(message[1]) << " " << int(message[2]);
    }
}

}  // namespace
}  // namespace orvex::test
