/*
 * Tests CsvLog, which writes result.csv in a given directory: each accepted WriteRow adds one line
 * with the clock's tick, then the last three fields of up to three tracked objects. A list without
 * an object writes nothing and WriteRow gives false; Open truncates the file even when it is
 * already open, Close ends the rows, and each row is on disk at once. A worker writing while the
 * main thread opens and closes must leave only whole rows. SystemTickCount is compared with
 * /proc/uptime.
 */
#include "outputs/CsvLog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "base/Paths.h"
#include "support/ScratchDirectory.h"

namespace orvex {
namespace {

// Binary mode, so the text is compared byte for byte as written.
std::string ReadText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class CsvLogTest : public ::testing::Test {
protected:
    test::ScratchDirectory scratch;
    // The lambda reads this member on each row, so a test can change the tick between rows.
    std::uint32_t tick = 980;
    // Members are built in declaration order: scratch exists before the log takes its prefix.
    CsvLog log{scratch.Prefix(), [this] { return tick; }};
};

TEST_F(CsvLogTest, RowsFollowTheResultList) {
    struct Case {
        const char* what;
        std::vector<TrackedObject> objects;
        std::string expected;  // file contents after one WriteRow
    };
    const std::vector<Case> cases = {
        {"one object", {{1, 64, 30, 12}}, "980,64,30,12\n"},
        {"two objects", {{1, 1, 2, 3}, {2, 4, 5, 6}}, "980,1,2,3,4,5,6\n"},
        {"entries past the third are left out",
         {{1, 1, 2, 3}, {2, 4, 5, 6}, {3, 7, 8, 9}, {4, 10, 11, 12}},
         "980,1,2,3,4,5,6,7,8,9\n"},
        {"note mode: object in region 3, empty regions after it",
         {{3, 100, 20, 7}, {1, 0, 0, -1}, {2, 0, 0, -1}, {4, 0, 0, -1}},
         "980,100,20,7,0,0,-1,0,0,-1\n"},
        {"a frame without objects in the incremental mode", {{1, 0, 0, -1}}, ""},
        {"an empty list", {}, ""},
        {"negative values are plain decimal", {{1, -5, 0, -2}}, "980,-5,0,-2\n"},
    };
    for (const Case& c : cases) {
        // Each case reopens the log, which empties the file, so the comparison sees this case's
        // row alone.
        ASSERT_TRUE(log.Open());
        // WriteRow gives true exactly when a row was written, hence the comparison with a
        // non-empty expectation.
        EXPECT_EQ(log.WriteRow(c.objects), !c.expected.empty()) << c.what;
        EXPECT_EQ(ReadText(log.Path()), c.expected) << c.what;
    }
}

TEST_F(CsvLogTest, TickIsWrittenAsUnsigned) {
    ASSERT_TRUE(log.Open());
    // The largest 32-bit value must come out as 4294967295, not as a negative number.
    tick = 4294967295u;
    log.WriteRow(std::vector<TrackedObject>{{1, 1, 1, 1}});
    tick = 0;
    log.WriteRow(std::vector<TrackedObject>{{1, 2, 2, 2}});
    EXPECT_EQ(ReadText(log.Path()), "4294967295,1,1,1\n0,2,2,2\n");
}

TEST_F(CsvLogTest, ReopeningStartsAnEmptyFileAndClosedLogWritesNothing) {
    const std::vector<TrackedObject> objects = {{1, 64, 30, 12}};
    ASSERT_TRUE(log.Open());
    EXPECT_TRUE(log.IsOpen());
    log.WriteRow(objects);
    log.WriteRow(objects);
    EXPECT_EQ(ReadText(log.Path()), "980,64,30,12\n980,64,30,12\n");  // flushed at once

    log.Close();  // unchecked
    EXPECT_FALSE(log.IsOpen());
    EXPECT_FALSE(log.WriteRow(objects));
    EXPECT_EQ(ReadText(log.Path()), "980,64,30,12\n980,64,30,12\n");

    ASSERT_TRUE(log.Open());  // checked again
    EXPECT_EQ(ReadText(log.Path()), "");
    log.WriteRow(objects);
    // Opening while open also truncates, so the row just written is gone.
    ASSERT_TRUE(log.Open());  // opened while open
    EXPECT_EQ(ReadText(log.Path()), "");
}

TEST(CsvLogPlaceTest, UnopenableFileWritesNoRows) {
    test::ScratchDirectory scratch;
    // The missing subdirectory keeps the file from being created.
    CsvLog log(scratch.Prefix() + "missing/", [] { return 1u; });
    EXPECT_FALSE(log.Open());
    EXPECT_FALSE(log.IsOpen());
    EXPECT_FALSE(log.WriteRow(std::vector<TrackedObject>{{1, 1, 1, 1}}));
}

TEST(CsvLogPlaceTest, TheLogIsResultCsvInTheDirectoryGiven) {
    // The path is the given directory string followed by result.csv; the one-argument constructor
    // uses the default clock.
    EXPECT_EQ(CsvLog(ProgramDirectory()).Path(), ProgramDirectory() + "result.csv");
}

TEST(SystemTickCountTest, CountsMillisecondsSinceBoot) {
    // /proc/uptime gives seconds since boot on the same clock.
    double uptimeSeconds = 0;
    std::ifstream("/proc/uptime") >> uptimeSeconds;
    ASSERT_GT(uptimeSeconds, 0);
    const auto expected =
        static_cast<std::uint32_t>(static_cast<std::uint64_t>(uptimeSeconds * 1000));
    const std::uint32_t tick = SystemTickCount();
    // Same clock, read a moment apart; a unit or clock mix-up is far off.
    EXPECT_LT(static_cast<std::uint32_t>(tick - expected), 60000u);
}

TEST(CsvLogConcurrencyTest, OpeningAndClosingNeverMeetsAHalfWrittenRow) {
    test::ScratchDirectory scratch;
    // A fixed tick makes every row identical, so one expected line checks them all.
    CsvLog log(scratch.Prefix(), [] { return 123456u; });
    std::atomic<bool> done{false};
    std::thread worker([&] {
        const std::vector<TrackedObject> objects = {{3, 100, 20, 7}, {1, 0, 0, -1}};
        while (!done) {
            // The result is ignored; rows only land while the log is open.
            log.WriteRow(objects);
        }
    });
    for (int round = 0; round < 50; ++round) {
        log.Open();
        std::this_thread::yield();
        log.Close();
    }
    log.Open();
    for (int row = 0; row < 50; ++row) {
        std::this_thread::yield();
    }
    done = true;
    worker.join();
    log.Close();

    std::istringstream rows(ReadText(log.Path()));
    std::string row;
    while (std::getline(rows, row)) {
        // A row torn by an Open or Close would show up as a shorter or mixed line.
        EXPECT_EQ(row, "123456,100,20,7,0,0,-1");
    }
}

}  // namespace
}  // namespace orvex
