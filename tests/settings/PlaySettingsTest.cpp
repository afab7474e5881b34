/*
 * Tests how the play settings are written to and read from orvex-play.cfg beside orvex.cfg. The
 * file holds one Key:value line per field, and bools are written as 0 or 1. With default settings
 * the file is not created. Once it exists it is rewritten, even with defaults. Loading skips
 * unknown keys, accepts CRLF line ends, and turns a bad value into the default.
 */
#include "settings/PlaySettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "settings/SettingsFile.h"
#include "support/ScratchDirectory.h"

namespace orvex {
namespace {

std::string ReadText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    // Read in binary mode so the bytes, line ends included, come back as written.
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(PlaySettingsFile, DefaultsLeaveTheFolderAsItWasAndOrvexCfgKeepsTwelveLines) {
    test::ScratchDirectory scratch;
    SaveSettingsFile(Settings{}, scratch.Prefix());
    EXPECT_FALSE(std::filesystem::exists(scratch.Prefix() + "orvex-play.cfg"));
    const std::string cfg = ReadText(scratch.Prefix() + "orvex.cfg");
    // orvex.cfg keeps twelve lines, so the play settings must not be added to it.
    EXPECT_EQ(std::count(cfg.begin(), cfg.end(), '\n'), 12);
}

TEST(PlaySettingsFile, RoundTripsBesideOrvexCfgAndIsRewrittenOnceItExists) {
    test::ScratchDirectory scratch;
    Settings settings;
    settings.play.sendChangesOnly = true;
    SaveSettingsFile(settings, scratch.Prefix());
    // Every field is written, not only the changed one, in this fixed order.
    EXPECT_EQ(ReadText(scratch.Prefix() + "orvex-play.cfg"),
              "SendChangesOnly:1\nRecordInRealTime:0\nOscOutput:0\nOscHost:127.0.0.1\n"
              "OscPort:9000\nOscFormat:0\n");
    EXPECT_EQ(LoadSettingsFile(scratch.Prefix()).play, settings.play);

    // Switched off again: the file says so instead of keeping the old value.
    SaveSettingsFile(Settings{}, scratch.Prefix());
    EXPECT_EQ(LoadPlaySettingsFile(scratch.Prefix()), PlaySettings{});
    EXPECT_TRUE(std::filesystem::exists(scratch.Prefix() + "orvex-play.cfg"));
}

TEST(PlaySettingsFile, ReadsBadValuesUnknownKeysAndCrLfAsTheDefaultsWouldBe) {
    test::ScratchDirectory scratch;
    // CRLF endings, an unknown key and a bad bool: only the valid RecordInRealTime line has any
    // effect.
    std::ofstream(scratch.Prefix() + "orvex-play.cfg", std::ios::binary)
        << "Unknown:1\r\nSendChangesOnly:x\r\nRecordInRealTime:1\r\n";
    PlaySettings expected;
    expected.recordInRealTime = true;
    EXPECT_EQ(LoadPlaySettingsFile(scratch.Prefix()), expected);
}

TEST(PlaySettingsFile, KeepsTheOscDestinationAndReadsABadPortOrFormatAsTheDefault) {
    test::ScratchDirectory scratch;
    PlaySettings settings;
    settings.oscOutput = true;
    settings.oscHost = "stage-pc.local";
    settings.oscPort = 3334;
    settings.oscFormat = OscFormat::TuioWithBlobs;
    ASSERT_TRUE(SavePlaySettingsFile(settings, scratch.Prefix()));
    EXPECT_EQ(LoadPlaySettingsFile(scratch.Prefix()), settings);

    std::ofstream(scratch.Prefix() + "orvex-play.cfg", std::ios::binary)
        << "OscOutput:1\nOscHost:10.0.0.2\nOscPort:70000\nOscFormat:1\n";
    PlaySettings tuio;
    tuio.oscOutput = true;
    tuio.oscHost = "10.0.0.2";
    tuio.oscFormat = OscFormat::Tuio;
    tuio.oscPort = 3333;  // the format's own port
    EXPECT_EQ(LoadPlaySettingsFile(scratch.Prefix()), tuio);

    std::ofstream(scratch.Prefix() + "orvex-play.cfg", std::ios::binary)
        << "OscPort:x\nOscFormat:7\n";
    EXPECT_EQ(LoadPlaySettingsFile(scratch.Prefix()), PlaySettings{});
}

}  // namespace
}  // namespace orvex
