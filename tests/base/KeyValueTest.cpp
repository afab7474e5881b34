/*
 * Checks the key-value line helpers against tables of inputs: reading an int, a bool or a string
 * after a key and colon, whether a line starts with a key, and splitting text into lines. Each
 * table case runs in a loop with its input in the failure message. A distinct default such as -99
 * shows when the reader gave up.
 */
#include "base/KeyValue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvex {
namespace {

// The value after the colon is read as a stream reads an int.
TEST(ReadIntValueTest, ReadsLikeStreamExtraction) {
    struct Case {
        std::string text;
        int expected;
    };
    // Leading whitespace and one sign are accepted, and reading stops at the first character that
    // cannot extend the number, so "127.5" gives 127 and "1 2" gives 1.
    const std::vector<Case> cases = {
        {"0", 0},
        {"224", 224},
        {" 12", 12},
        {"\t 7", 7},
        {"-3", -3},
        {"+5", 5},
        {"12abc", 12},
        {"127.5", 127},
        {"1 2", 1},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
    };
    for (const Case& c : cases) {
        // The key and colon are prepended so only the value text varies.
        EXPECT_EQ(ReadIntValue("K", "K:" + c.text, -99), c.expected) << '"' << c.text << '"';
    }
}

TEST(ReadIntValueTest, GivesTheDefaultWhenNoIntegerCanBeRead) {
    // No digit after whitespace and sign, or a value past the int range, gives the default; "- 1"
    // fails because a space may not follow the sign.
    const std::vector<std::string> texts = {
        "",
        " ",
        "abc",
        "x12",
        "+",
        "-",
        "- 1",
        ".5",
        "2147483648",
        "-2147483649",
        "99999999999999999999",
    };
    for (const std::string& text : texts) {
        EXPECT_EQ(ReadIntValue("K", "K:" + text, -99), -99) << '"' << text << '"';
    }
}

TEST(ReadIntValueTest, FallsBackToTheDefault) {
    struct Case {
        std::string line;
        int expected;
    };
    // An empty value, a missing colon or a word gives -1; "1e99" gives 1 because reading stops at
    // e; a number past the int range gives -1.
    const std::vector<Case> cases = {
        {"Threshold:12", 12},  {"Threshold: 12", 12}, {"Threshold:-4", -4},
        {"Threshold:3x", 3},   {"Threshold:", -1},    {"Threshold", -1},
        {"Threshold:abc", -1}, {"Threshold:1e99", 1}, {"Threshold:99999999999", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadIntValue("Threshold", c.line, -1), c.expected) << c.line;
    }
}

TEST(ReadBoolValueTest, OnlyASingleZeroOrOneCounts) {
    struct Case {
        std::string line;
        bool defaultValue;
        bool expected;
    };
    // Only exactly "0" or "1" after the colon counts; a space on either side, a word, "2", "10" or
    // a missing colon gives the default.
    const std::vector<Case> cases = {
        {"InvertImage:0", true, false},    {"InvertImage:1", false, true},
        {"InvertImage:0 ", true, true},    {"InvertImage: 0", true, true},
        {"InvertImage:false", true, true}, {"InvertImage:", true, true},
        {"InvertImage:", false, false},    {"InvertImage:2", false, false},
        {"InvertImage:10", false, false},  {"InvertImage", true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadBoolValue("InvertImage", c.line, c.defaultValue), c.expected) << c.line;
    }
}

TEST(ReadStringValueTest, TakesEverythingAfterTheColonUnchanged) {
    // Spaces on both sides and later colons stay in the value; an empty value is the empty string,
    // and only a missing colon gives the default.
    EXPECT_EQ(ReadStringValue("Path", "Path: a b ", "x"), " a b ");
    EXPECT_EQ(ReadStringValue("Path", "Path:/tmp/clips/", "x"), "/tmp/clips/");
    EXPECT_EQ(ReadStringValue("Path", "Path:a:b", "x"), "a:b");
    EXPECT_EQ(ReadStringValue("Path", "Path:", "x"), "");
    EXPECT_EQ(ReadStringValue("Path", "Path", "x"), "x");
}

// A key matches only at the start, case and all, and only with its colon.
TEST(HasKeyTest, MatchesOnlyAtTheStartWithTheColon) {
    EXPECT_TRUE(HasKey("Threshold:1", "Threshold"));
    EXPECT_TRUE(HasKey("Threshold:", "Threshold"));
    // The colon is part of the match, so a bare key, a longer key and a key inside another all
    // fail, as does different case.
    EXPECT_FALSE(HasKey("Threshold", "Threshold"));
    EXPECT_FALSE(HasKey("ShowThresholdImage:1", "Threshold"));
    EXPECT_FALSE(HasKey("Thresholds:1", "Threshold"));
    EXPECT_FALSE(HasKey("Thresh", "Threshold"));
    EXPECT_FALSE(HasKey("threshold:1", "Threshold"));
}

TEST(KeyValueLinesTest, SplitsOnLfAndDropsTheCrBeforeIt) {
    using Lines = std::vector<std::string>;
    // Empty text gives no lines, and a final LF adds no empty line after it.
    EXPECT_EQ(KeyValueLines(""), Lines{});
    EXPECT_EQ(KeyValueLines("A:1"), Lines{"A:1"});
    EXPECT_EQ(KeyValueLines("A:1\n"), Lines{"A:1"});
    EXPECT_EQ(KeyValueLines("A:1\r\nB:2\r\n"), (Lines{"A:1", "B:2"}));
    // Empty lines between LFs are kept, including one at the start.
    EXPECT_EQ(KeyValueLines("\nA:1\n\nB:2"), (Lines{"", "A:1", "", "B:2"}));
    // Only the one CR right before the line's end goes.
    EXPECT_EQ(KeyValueLines("A:1\r\r\nB:\r2"), (Lines{"A:1\r", "B:\r2"}));
}

}  // namespace
}  // namespace orvex
