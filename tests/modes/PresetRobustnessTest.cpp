// Malformed and random preset lines thrown at both readers, then many frames:
// nothing may crash, and only well-formed channel messages may reach the
// wire, every Note Off releasing a note that sounds.

#include <random>
#include <utility>

#include <gtest/gtest.h>

#include "ModeRig.h"
#include "WireChecks.h"
#include "modes/IncrementalMode.h"
#include "modes/NoteMode.h"

namespace orvex::test {
namespace {

// Makes preset-like lines from a seeded std::mt19937, so each seed always gives the same lines; it
// mixes both modes' keys with odd values, cut-off lines and raw bytes.
class LineMaker {
public:
    explicit LineMaker(unsigned seed) : random(seed) {}

    // Pick(5) makes each of five kinds equally likely: cut-off incremental, cut-off note, whole
    // incremental, whole note, and noise.
    std::string Next() {
        switch (Pick(5)) {
            case 0:
                return Truncated(IncrementalKey() + ":" + Value());
            case 1:
                return Truncated(NoteKey() + ":" + Value());
            case 2:
                return IncrementalKey() + ":" + Value();
            case 3:
                return NoteKey() + ":" + Value();
            default:
                return Noise();
        }
    }

private:
    // Returns a value from 0 to count - 1, so count must be at least 1.
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); }
    // Any of the 256 byte values, NUL, CR and LF included; an LF in noise splits that line in two
    // once it joins the text.
    char AnyChar() { return static_cast<char>(Pick(256)); }
    // A digit most of the time, sometimes anything.
    char Digit(int low, int high) {
        // One time in eight this is any byte; otherwise a digit from low to high, so Digit(0, 6)
        // gives '0' to '6', which covers the indices the readers refuse (0, 5 and 6) as well as 1
        // to 4.
        return Pick(8) == 0 ? AnyChar() : static_cast<char>('0' + low + Pick(high - low + 1));
    }

    std::string IncrementalKey() {
        // The lower-case 'x' adds a key the reader ignores, like "zAxisEnabled" in the section
        // tests.
        std::string key = std::string(1, "XYZx"[Pick(4)]) + "Axis";
        // One key in five is the axis switch.
        if (Pick(5) == 0) return key + "Enabled";
        static const char* words[] = {"Enabled", "Channel", "Control", "Reverse", "Other", ""};
        // The words include an unknown "Other" and an empty suffix, which no row field matches.
        return key + "Control" + Digit(0, 6) + words[Pick(6)];
    }

    std::string NoteKey() {
        static const char* words[] = {"Enabled", "Channel", "Note", "Seq", ""};
        return std::string("Quadrant") + Digit(0, 6) + "Seq" + Digit(0, 6) + words[Pick(5)];
    }

    std::string Value() {
        static const char* odd[] = {"",    "x",           "1 ",          " 1",         "-",
                                    "+5",  "99999999999", "-2147483648", "2147483647", "0x10",
                                    "1e3", "\r",          "1:2"};
        switch (Pick(4)) {
            case 0:
                return std::to_string(Pick(2));
            case 1:
                // Pick(40) - 5 gives -5 to 34, values around the channel range.
                return std::to_string(Pick(40) - 5);  // channels, mostly
            case 2:
                return std::to_string(Pick(300) - 100);  // numbers around the range
            default:
                return odd[Pick(13)];
        }
    }

    // The length runs from 0 to the full size, so both empty and whole lines come out.
    std::string Truncated(const std::string& line) { return line.substr(0, Pick(line.size() + 1)); }

    std::string Noise() {
        std::string line(Pick(30), ' ');
        for (char& c : line) c = AnyChar();
        return line;
    }

    std::mt19937 random;
};

TEST(PresetRobustness, RandomLinesThenManyFramesSendOnlyWellFormedMessages) {
    // For each of 40 seeds, 20 rounds apply 40 random lines to both modes, with 50 random frames
    // after each round.
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        ModeRig rig;
        IncrementalMode incremental(&rig.port, rig.directory.Prefix());
        NoteMode note(&rig.port, rig.directory.Prefix());
        LineMaker lines(seed);
        std::mt19937 frames(seed);
        auto pick = [&](int low, int high) {
            return std::uniform_int_distribution<int>(low, high)(frames);
        };

        for (int round = 0; round < 20; ++round) {
            std::string text;
            for (int i = 0; i < 40; ++i) {
                const std::string line = lines.Next();
                text += line + "\n";
            }
            // Each text is applied with named true and the right mode line in front, so every line
            // reaches the field reader without a file.
            ASSERT_TRUE(incremental.ApplyPreset("random", {true, "Mode:Incremental\n" + text}));
            ASSERT_TRUE(note.ApplyPreset("random", {true, "Mode:Note\n" + text}));
            for (int frame = 0; frame < 50; ++frame) {
                // z is -1 about one frame in five; otherwise it ranges from -3 to 200, beyond both
                // ends of 0 to 127.
                const int z = pick(0, 4) == 0 ? -1 : pick(-3, 200);
                incremental.Process(1, pick(-3, 200), pick(-3, 200), z);
                note.Process(pick(0, 5), 0, 0, pick(0, 2) == 0 ? -1 : 10);
            }
            // Stops and z -1 frames at fixed rounds mix in mid-run, and the run always ends with
            // both before the wire check.
            if (round % 7 == 6) note.StopNotes();
            if (round % 9 == 8) incremental.Process(1, 0, 0, -1);
        }
        incremental.Process(1, 0, 0, -1);
        note.StopNotes();
        ExpectOnlyWellFormedMessages(*rig.recording, true);
    }
}

// Each seed writes a 300-line random file for each mode, then checks that it loads, saves and
// loads back after that save.
TEST(PresetRobustness, RandomFilesLoadWithoutHarm) {
    for (unsigned seed = 100; seed < 120; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        ModeRig rig;
        IncrementalMode incremental(&rig.port, rig.directory.Prefix());
        NoteMode note(&rig.port, rig.directory.Prefix());
        LineMaker lines(seed);
        for (Mode* mode : {static_cast<Mode*>(&incremental), static_cast<Mode*>(&note)}) {
            // The text opens with CR LF and a blank line, and the mode line ends in CR LF on odd
            // seeds.
            std::string text = "\r\n\nMode:" + mode->GetName() + (seed % 2 ? "\r\n" : "\n");
            for (int i = 0; i < 300; ++i) text += lines.Next() + (i % 3 ? "\n" : "\r\n");
            ASSERT_TRUE(mode->EnsurePresetDirectories());
            WriteFile(mode->GetPresetDirectory() + "random.vxp", text);
            EXPECT_TRUE(mode->LoadPreset("random"));
            // Saving what was read and loading it again shows that the written text is readable
            // too.
            EXPECT_TRUE(mode->SavePreset("saved"));
            EXPECT_TRUE(mode->LoadPreset("saved"));
        }
        for (int frame = 0; frame < 200; ++frame) {
            incremental.Process(1, frame % 130, (frame * 7) % 130, frame % 5 ? frame % 128 : -1);
            note.Process(1 + frame % 4, 0, 0, frame % 3 ? 10 : -1);
        }
        incremental.Process(1, 0, 0, -1);
        note.StopNotes();
        ExpectOnlyWellFormedMessages(*rig.recording, true);
    }
}

}  // namespace
}  // namespace orvex::test
