// The status bar's text, from the counts the worker keeps: the source, the
// frame and message rates, the objects and the MIDI output.

#include "tracking/StatusLine.h"

#include <gtest/gtest.h>

#include "LoopFixture.h"

namespace orvex::test {
namespace {

using namespace std::chrono_literals;

// Each case lists a StatusLine's fields in order with the exact text FormatStatusLine must give.
// Rates are rounded, so 29.6 gives 30 and 89.4 gives 89, and one object takes the singular. An
// empty source reads "No source" and an empty output "MIDI output: none". The messages part
// appears only when an output is named, even at 0. The learn text, the camera-lost flag and a
// nonzero OSC count each add one trailing field.
TEST(StatusLineText, NamesEveryFieldAndSaysNoneForAMissingOutput) {
    struct Case {
        StatusLine line;
        const char* text;
    };
    const Case cases[] = {
        {{"Camera 0", 29.6, 1, "JACK: synth", 89.4, ""},
         "Camera 0 | 30 fps | 1 object | MIDI output: JACK: synth | 89 messages/s"},
        {{"", 0, 0, "", 0, ""}, "No source | 0 fps | 0 objects | MIDI output: none"},
        {{"disc.avi", 25, 3, "Recorder", 0, "Y Axis row 1 alone sends"},
         "disc.avi | 25 fps | 3 objects | MIDI output: Recorder | 0 messages/s | Learn: Y Axis "
         "row 1 alone sends"},
        {{"Camera 1", 0, 0, "", 0, "", true, 0},
         "Camera 1 | 0 fps | 0 objects | MIDI output: none | Camera lost: retrying"},
        {{"Camera 0", 30, 1, "", 0, "", false, 12},
         "Camera 0 | 30 fps | 1 object | MIDI output: none | OSC: 12 not sent"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatStatusLine(c.line), c.text);
}

class StatusLineTest : public LoopFixture {};

TEST_F(StatusLineTest, RatesAreCountedBetweenSamplesAtMostFourTimesASecond) {
    incrementalMode->SetRow(AxisX, 0, {true, 0, 20, false});
    incrementalMode->SetRow(AxisY, 0, {true, 0, 21, false});
    UseCamera({Squares({SquareAt(160, 60)}), Squares({SquareAt(80, 60), SquareAt(240, 180)})});
    TrackingLoop loop = LoopOver(session, RecordingHooks());
    StatusRates rates;
    const auto start = StatusRates::Clock::now();
    // A fresh StatusRates is due at once. After the sample taken at start, the next one is due
    // only 250 ms later, so at most four samples fall in a second.
    EXPECT_TRUE(rates.Due(start));
    ReadStatusLine(state, rates, start);
    EXPECT_FALSE(rates.Due(start + 249ms));
    EXPECT_TRUE(rates.Due(start + 250ms));

    RunFrames(loop, 10);  // two rows on each frame
    // Ten frames in the 0.5 s since the last sample give 20 frames per second. Two rows per frame
    // make 20 messages, which is 40 per second.
    const StatusLine line = ReadStatusLine(state, rates, start + 500ms);
    EXPECT_DOUBLE_EQ(line.framesPerSecond, 20);
    EXPECT_DOUBLE_EQ(line.messagesPerSecond, 40);
    EXPECT_EQ(line.objects, 1);
    EXPECT_EQ(line.midiOutput, "Recorder");

    // With the output closed the name comes back empty, which FormatStatusLine turns into "none".
    session.CloseMidiOutput();
    EXPECT_EQ(ReadStatusLine(state, rates, start + 1s).midiOutput, "");
}

// A message 90 ms ago still lights the indicator and one 100 ms ago does not, so the lit window is
// under 100 ms. A default activity that is not open is never lit.
TEST(MidiActivity, LitForAboutATenthOfASecondAfterAMessage) {
    const auto now = std::chrono::steady_clock::now();
    EXPECT_FALSE(MidiActive({}, now));
    EXPECT_TRUE(MidiActive({.open = true, .messagesSent = 1, .lastSent = now - 90ms}, now));
    EXPECT_FALSE(MidiActive({.open = true, .messagesSent = 1, .lastSent = now - 100ms}, now));
}

}  // namespace
}  // namespace orvex::test
