/*
 * Checks the settings file as plain text of Key:value lines. Loading falls back to the defaults
 * for a missing, unreadable or malformed file or line. Saving writes a fixed order of lines,
 * replaces the whole file, and a saved record reads back equal. The fixture gives each test a
 * scratch directory, and its helpers write or read orvex.cfg under that prefix, so a test can feed
 * raw text to LoadSettingsFile or inspect what SaveSettingsFile produced. The randomised tests
 * feed arbitrary bytes and arbitrary key lines, and every loaded record must stay within the
 * ranges the loader enforces.
 */
#include "settings/SettingsFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "support/ScratchDirectory.h"

namespace orvex {
namespace {

namespace fs = std::filesystem;

}  // namespace

// Readable failure messages for whole records.
void PrintTo(const Settings& s, std::ostream* out) {
    *out << "{midiOutDevice \"" << s.midiOutDevice << "\", showThresholdImage "
         << s.showThresholdImage << ", threshold " << s.threshold << ", invertImage "
         << s.invertImage << ", filterImage " << s.filterImage << ", zIsAllBlack " << s.zIsAllBlack
         << ", filterColour " << s.filterColour.red << "/" << s.filterColour.green << "/"
         << s.filterColour.blue << ", showSettings " << s.showSettings << ", currentModeIndex "
         << s.currentModeIndex << ", videoSavePath \"" << s.videoSavePath << "\"}";
}

namespace {

// gtest builds a new fixture, and so a new ScratchDirectory, for each test. Its helpers all
// address orvex.cfg directly under Prefix(), the same name that LoadSettingsFile and
// SaveSettingsFile use.
class SettingsFileTest : public ::testing::Test {
protected:
    void WriteFile(const std::string& contents) {
        // Binary mode passes the bytes through unchanged, so CR, LF and random bytes reach the
        // loader as given. The temporary stream is flushed and closed at the end of the statement,
        // before any load reads the file.
        std::ofstream(scratch.Prefix() + "orvex.cfg", std::ios::binary) << contents;
    }

    std::string ReadFile() {
        std::ifstream file(scratch.Prefix() + "orvex.cfg", std::ios::binary);
        // Reads the whole file byte for byte; if the file cannot be opened, the stream yields no
        // characters and the result is an empty string.
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    // Replaces the file with exactly this text and then loads it, so nothing from an earlier Load
    // call survives.
    Settings Load(const std::string& contents) {
        WriteFile(contents);
        return LoadSettingsFile(scratch.Prefix());
    }

    test::ScratchDirectory scratch;
};

// The exact text saved for default settings with only the device name and the video path set. It
// holds twelve keys in a fixed order, each as Key:value plus LF, with booleans as 0 or 1. The C++
// escapes give single backslashes in the path.
const char* const exampleFile =
    "MIDIOutDevice:Synth\n"
    "ShowThresholdImage:0\n"
    "Threshold:224\n"
    "InvertImage:1\n"
    "FilterImage:0\n"
    "ZIsAllBlack:0\n"
    "FilterRed:0\n"
    "FilterGreen:0\n"
    "FilterBlue:0\n"
    "ShowSettings:0\n"
    "CurrentModeIndex:0\n"
    "VideoSavePath:D:\\clips\\\n";

// Besides comparing with Settings{}, this pins the default values themselves (threshold 224,
// invert on, everything else off or empty). A change to the defaults therefore fails here and not
// only in the tests built on them.
TEST_F(SettingsFileTest, MissingFileGivesDefaults) {
    const Settings settings = LoadSettingsFile(scratch.Prefix());
    EXPECT_EQ(settings, Settings{});
    EXPECT_EQ(settings.threshold, 224);
    EXPECT_TRUE(settings.invertImage);
    EXPECT_FALSE(settings.showThresholdImage || settings.filterImage || settings.zIsAllBlack ||
                 settings.showSettings);
    EXPECT_EQ(settings.filterColour, FilterColour{});
    EXPECT_EQ(settings.currentModeIndex, 0);
    EXPECT_EQ(settings.videoSavePath, "");
    EXPECT_EQ(settings.midiOutDevice, "");
}

// Opening fails both when the file name is a directory and when the folder does not exist. Each
// case must give the complete defaults without throwing.
TEST_F(SettingsFileTest, UnreadablePlacesGiveDefaults) {
    fs::create_directory(scratch.Path() / "orvex.cfg");  // a directory, not a file
    EXPECT_EQ(LoadSettingsFile(scratch.Prefix()), Settings{});
    EXPECT_EQ(LoadSettingsFile(scratch.Prefix() + "missing/"), Settings{});
}

// Defaults plus two strings must reproduce exampleFile exactly, so key order, spelling and number
// format are fixed by this comparison.
TEST_F(SettingsFileTest, SavesTheExampleFileByteForByte) {
    Settings settings;
    settings.midiOutDevice = "Synth";
    settings.videoSavePath = "D:\\clips\\";
    SaveSettingsFile(settings, scratch.Prefix());
    EXPECT_EQ(ReadFile(), exampleFile);
}

TEST_F(SettingsFileTest, ReadsTheExampleFile) {
    Settings expected;
    expected.midiOutDevice = "Synth";
    expected.videoSavePath = "D:\\clips\\";
    EXPECT_EQ(Load(exampleFile), expected);
}

// Every field is off its default. The strings hold colons, inner spaces and spaces at both ends,
// which shows the loader splits only at the first colon and does not trim the value.
TEST_F(SettingsFileTest, SavedValuesReadBack) {
    Settings settings;
    settings.midiOutDevice = "Midi Through:Midi Through Port-0 14:0";
    settings.showThresholdImage = true;
    settings.threshold = 0;
    settings.invertImage = false;
    settings.filterImage = true;
    settings.zIsAllBlack = true;
    settings.filterColour = {255, 1, 128};
    settings.showSettings = true;
    settings.currentModeIndex = 1;
    settings.videoSavePath = " /tmp/my clips/ ";
    SaveSettingsFile(settings, scratch.Prefix());
    EXPECT_EQ(LoadSettingsFile(scratch.Prefix()), settings);
}

TEST_F(SettingsFileTest, ColoursAreWrittenAsFloatsAndReadAsInts) {
    Settings settings;
    settings.filterColour = {127.5, 255, 0.25};
    SaveSettingsFile(settings, scratch.Prefix());
    const std::string text = ReadFile();
    EXPECT_NE(text.find("\nFilterRed:127.5\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nFilterGreen:255\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nFilterBlue:0.25\n"), std::string::npos) << text;
    EXPECT_EQ(LoadSettingsFile(scratch.Prefix()).filterColour, (FilterColour{127, 255, 0}));
}

// One line of a file and the settings it must give, starting from defaults.
struct LineCase {
    std::string line;
    Settings expected;
};

// Starts from a default Settings and applies one change, so each case states only what its line
// alters; a lambda without captures converts to this function pointer.
Settings With(void (*change)(Settings&)) {
    Settings settings;
    change(settings);
    return settings;
}

// Each case is one line plus LF in an otherwise empty file. Threshold accepts leading spaces and
// ignores text after the digits (" 12" and "12abc" give 12). Outside 0..255 it keeps its default.
// Booleans take only exactly "0" or "1", so even a trailing space falls back. Keys match
// case-sensitively, with no spaces around them and no comment syntax.
TEST_F(SettingsFileTest, SingleLinesFollowTheirKeysRules) {
    const std::vector<LineCase> cases = {
        {"Threshold:0", With([](Settings& s) { s.threshold = 0; })},
        {"Threshold:255", With([](Settings& s) { s.threshold = 255; })},
        {"Threshold: 12", With([](Settings& s) { s.threshold = 12; })},
        {"Threshold:12abc", With([](Settings& s) { s.threshold = 12; })},
        {"Threshold:300", Settings{}},
        {"Threshold:256", Settings{}},
        {"Threshold:-1", Settings{}},
        {"Threshold:abc", Settings{}},
        {"Threshold:", Settings{}},
        {"InvertImage:0", With([](Settings& s) { s.invertImage = false; })},
        {"InvertImage:0 ", Settings{}},
        {"InvertImage:false", Settings{}},
        {"ShowThresholdImage:1", With([](Settings& s) { s.showThresholdImage = true; })},
        {"FilterImage:1", With([](Settings& s) { s.filterImage = true; })},
        {"ZIsAllBlack:1", With([](Settings& s) { s.zIsAllBlack = true; })},
        {"ShowSettings:1", With([](Settings& s) { s.showSettings = true; })},
        {"ShowSettings:yes", Settings{}},
        {"FilterRed:127.5", With([](Settings& s) { s.filterColour.red = 127; })},
        {"FilterRed:-3", Settings{}},
        {"FilterGreen:255", With([](Settings& s) { s.filterColour.green = 255; })},
        {"FilterGreen:256", Settings{}},
        {"FilterBlue:9", With([](Settings& s) { s.filterColour.blue = 9; })},
        {"CurrentModeIndex:1", With([](Settings& s) { s.currentModeIndex = 1; })},
        {"CurrentModeIndex:2", Settings{}},
        {"CurrentModeIndex:-1", Settings{}},
        {"VideoSavePath:", Settings{}},
        {"VideoSavePath: /a b/ ", With([](Settings& s) { s.videoSavePath = " /a b/ "; })},
        {"MIDIOutDevice:Synth:1", With([](Settings& s) { s.midiOutDevice = "Synth:1"; })},
        {"# Threshold:10", Settings{}},
        {"threshold:10", Settings{}},
        {"Treshold:10", Settings{}},
        {" Threshold:10", Settings{}},
        {"Threshold :10", Settings{}},
        {"Threshold", Settings{}},
    };
    for (const LineCase& c : cases) {
        // All cases share one test, so the failing line is printed with the mismatch.
        EXPECT_EQ(Load(c.line + "\n"), c.expected) << c.line;
    }
}

TEST_F(SettingsFileTest, LastLineOfAKeyWins) {
    // A later line for the same key overwrites the value of an earlier one.
    EXPECT_EQ(Load("Threshold:10\nThreshold:20\n").threshold, 20);
    // A bad last line still decides: it gives the key's default.
    EXPECT_EQ(Load("Threshold:10\nThreshold:abc\n").threshold, 224);
    // An invalid last boolean gives the default true, not the 0 from the line before it.
    EXPECT_TRUE(Load("InvertImage:0\nInvertImage:x\n").invertImage);
    // An empty last path line clears the path set earlier.
    EXPECT_EQ(Load("VideoSavePath:/a/\nVideoSavePath:\n").videoSavePath, "");
}

// Turns every LF of the example into CRLF. The result must load exactly like the LF file, so one
// CR before each LF is stripped.
TEST_F(SettingsFileTest, CrLfLinesReadLikeLfLines) {
    std::string crlf;
    for (char c : std::string(exampleFile)) {
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    Settings expected;
    expected.midiOutDevice = "Synth";
    expected.videoSavePath = "D:\\clips\\";
    EXPECT_EQ(Load(crlf), expected);
    // After the CR is removed, the boolean is exactly "0" and is accepted.
    EXPECT_FALSE(Load("InvertImage:0\r\n").invertImage);
    // Only one carriage return belongs to the line end.
    EXPECT_EQ(Load("VideoSavePath:/a/\r\r\n").videoSavePath, "/a/\r");
}

TEST_F(SettingsFileTest, EmptyLinesAndAMissingLastLineBreakAreFine) {
    // Blank lines, including a lone CRLF, are skipped, and the last line counts even without a
    // closing line break.
    const Settings settings = Load("\n\nThreshold:5\n\n\r\nCurrentModeIndex:1");
    EXPECT_EQ(settings.threshold, 5);
    EXPECT_EQ(settings.currentModeIndex, 1);
}

TEST_F(SettingsFileTest, SavingReplacesTheWholeFile) {
    // A long old file followed by a short save shows whether leftover old bytes could remain after
    // the new content.
    WriteFile(std::string(5000, '#') + "\nThreshold:1\n");
    Settings settings;
    settings.threshold = 7;
    SaveSettingsFile(settings, scratch.Prefix());
    EXPECT_EQ(LoadSettingsFile(scratch.Prefix()), settings);
    // No '#' anywhere means the old text is gone entirely, not just overwritten at the start.
    EXPECT_EQ(ReadFile().find('#'), std::string::npos);
    // Nothing but the settings file is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch.Path()), fs::directory_iterator()), 1);
}

// Embedded line breaks must not become extra key lines on reload. The device name loads as the
// text before its LF and the path as the text before its CRLF. Threshold and mode index keep their
// defaults even though the strings carry their key lines.
TEST_F(SettingsFileTest, LineBreaksInsideStringsCannotAddLines) {
    Settings settings;
    settings.midiOutDevice = "Synth\nThreshold:3";
    settings.videoSavePath = "/clips/\r\nCurrentModeIndex:1";
    SaveSettingsFile(settings, scratch.Prefix());
    const Settings loaded = LoadSettingsFile(scratch.Prefix());
    EXPECT_EQ(loaded.midiOutDevice, "Synth");
    EXPECT_EQ(loaded.videoSavePath, "/clips/");
    EXPECT_EQ(loaded.threshold, 224);
    EXPECT_EQ(loaded.currentModeIndex, 0);
}

TEST_F(SettingsFileTest, UnwritablePlaceIsSkippedAndSaidInTheLog) {
    // A directory where the file belongs cannot be replaced: it stays, and
    // no temporary file is left beside it.
    fs::create_directory(scratch.Path() / "orvex.cfg");
    // Stderr is captured across both saves so the exact log lines can be compared at the end.
    testing::internal::CaptureStderr();
    EXPECT_NO_THROW(SaveSettingsFile(Settings{}, scratch.Prefix()));
    EXPECT_TRUE(fs::is_directory(scratch.Path() / "orvex.cfg"));
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch.Path()), fs::directory_iterator()), 1);

    Settings played;
    // With play.sendChangesOnly set, the save into the missing folder also reports orvex-play.cfg,
    // while the default save above reports only orvex.cfg.
    played.play.sendChangesOnly = true;
    EXPECT_NO_THROW(SaveSettingsFile(played, scratch.Prefix() + "missing/"));
    // A failed save must not create the missing folder.
    EXPECT_FALSE(fs::exists(scratch.Path() / "missing"));
    // One line per file that could not be written, in order, each naming the full path.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "orvex: settings not saved: cannot write " + scratch.Prefix() + "orvex.cfg\n" +
                  "orvex: settings not saved: cannot write " + scratch.Prefix() +
                  "missing/orvex.cfg\n" + "orvex: settings not saved: cannot write " +
                  scratch.Prefix() + "missing/orvex-play.cfg\n");
}

// Whatever the file holds, the result is a valid Settings.
void ExpectValid(const Settings& settings, const std::string& contents) {
    EXPECT_GE(settings.threshold, 0) << contents;
    EXPECT_LE(settings.threshold, 255) << contents;
    // The mode index may only be 0 or 1, as the single-line cases show.
    EXPECT_TRUE(settings.currentModeIndex == 0 || settings.currentModeIndex == 1) << contents;
    for (double colour :
         {settings.filterColour.red, settings.filterColour.green, settings.filterColour.blue}) {
        EXPECT_GE(colour, 0) << contents;
        EXPECT_LE(colour, 255) << contents;
        // Loaded colours are whole numbers because the loader drops the fraction.
        EXPECT_EQ(colour, std::floor(colour)) << contents;
    }
    // Loaded strings hold no LF, so a later save still writes one line per key.
    EXPECT_EQ(settings.midiOutDevice.find('\n'), std::string::npos);
    EXPECT_EQ(settings.videoSavePath.find('\n'), std::string::npos);
}

TEST_F(SettingsFileTest, AnyBytesGiveValidSettings) {
    // Fixed seeds give the same inputs on every run, so a failure can be repeated.
    std::mt19937 random(20261215);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> length(0, 400);
    for (int round = 0; round < 300; ++round) {
        // Lengths from 0 to 400 of uniform bytes, including NUL, CR and LF.
        std::string contents(length(random), '\0');
        for (char& c : contents) {
            c = static_cast<char>(byte(random));
        }
        ExpectValid(Load(contents), contents);
    }
}

// Real keys combined with edge values (signs, spaces, tabs, fractions, exponents, hex and numbers
// beyond int range) test range checks and overflow on every key.
TEST_F(SettingsFileTest, RandomKeyLinesGiveValidSettings) {
    const std::vector<std::string> keys = {
        "MIDIOutDevice:", "ShowThresholdImage:", "Threshold:",        "InvertImage:",
        "FilterImage:",   "ZIsAllBlack:",        "FilterRed:",        "FilterGreen:",
        "FilterBlue:",    "ShowSettings:",       "CurrentModeIndex:", "VideoSavePath:",
    };
    const std::vector<std::string> values = {
        "",    "0",   "1",   "-1",         "2",
        "255", "256", " 12", "12abc",      "-0",
        "+1",  "1.5", "abc", "2147483648", "-2147483649",
        "1 ",  "\t3", "1e3", "0x10",       "99999999999999999999999999",
    };
    std::mt19937 random(7);
    std::uniform_int_distribution<std::size_t> key(0, keys.size() - 1);
    std::uniform_int_distribution<std::size_t> value(0, values.size() - 1);
    std::uniform_int_distribution<int> lineCount(0, 30);
    for (int round = 0; round < 300; ++round) {
        std::string contents;
        for (int line = lineCount(random); line > 0; --line) {
            // Lines whose countdown value is a multiple of 3 end in CRLF; the others end in LF.
            contents += keys[key(random)] + values[value(random)] + (line % 3 ? "\n" : "\r\n");
        }
        const Settings loaded = Load(contents);
        ExpectValid(loaded, contents);
        // What was read saves and reads back unchanged.
        SaveSettingsFile(loaded, scratch.Prefix());
        EXPECT_EQ(LoadSettingsFile(scratch.Prefix()), loaded) << contents;
    }
}

}  // namespace
}  // namespace orvex
