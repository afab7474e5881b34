#pragma once

#include <map>
#include <utility>

#include <gtest/gtest.h>

#include "support/RecordingMidiBackend.h"

namespace orvex::test {

// Checks the recorded messages: channel messages of the three kinds, data
// below 0x80, Note Offs only for sounding notes; with allReleased, no note
// left sounding at the end.
inline void ExpectOnlyWellFormedMessages(const MidiRecording& recording, bool allReleased = false) {
    std::map<std::pair<int, int>, int> sounding;
    for (const MidiMessage& message : recording.Messages()) {
        const int kind = message[0] & 0xF0;
        ASSERT_TRUE(kind == 0x80 || kind == 0x90 || kind == 0xB0) << int(message[0]);
        ASSERT_LT(message[1], 0x80);
        ASSERT_LT(message[2], 0x80);
        const std::pair<int, int> note{message[0] & 0x0F, message[1]};
        if (kind == 0x90) {
            ASSERT_EQ(message[2], 100);
            ++sounding[note];
        } else if (kind == 0x80) {
            ASSERT_EQ(message[2], 0);
            ASSERT_GT(sounding[note], 0) << "Note Off for a silent note " << note.second;
            --sounding[note];
        }
    }
    if (!allReleased) return;
    for (const auto& [note, count] : sounding) {
        EXPECT_EQ(count, 0) << "still sounding: channel " << note.first << " note " << note.second;
    }
}

}  // namespace orvex::test
