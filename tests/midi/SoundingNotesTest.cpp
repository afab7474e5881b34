#include "midi/SoundingNotes.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

TEST(SoundingNotesTest, NoteOnWithVelocityZeroAndAllNotesOffReleaseToo) {
    SoundingNotes notes;
    notes.Track({0x90, 60, 100});
    notes.Track({0x90, 60, 0});  // release spelled as Note On
    notes.Track({0x93, 40, 100});
    notes.Track({0x93, 41, 100});
    notes.Track({0xB3, 123, 0});  // All Notes Off on channel 3
    notes.Track({0x95, 50, 100});
    notes.Track({0xB5, 7, 0});  // other controllers leave notes alone

    const auto messages = notes.TakeReleaseMessages();
    ASSERT_EQ(messages.size(), 1u + 16u);
    EXPECT_EQ(messages[0], (MidiMessage{0x85, 50, 0}));
    for (int channel = 0; channel < 16; ++channel) {
        EXPECT_EQ(messages[1 + channel],
                  (MidiMessage{static_cast<std::uint8_t>(0xB0 + channel), 123, 0}));
    }
}

}  // namespace
}  // namespace orvex
