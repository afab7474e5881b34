/*
 * Tests the settings helpers that turn text into values. ConvertToInt reads an int the way stream
 * extraction does: blanks first, an optional sign, then digits up to the first non-digit. It
 * throws InvalidConversion, whose message quotes the text, when no int can be read or the number
 * is out of range. ReadIntValue, ReadBoolValue and ReadStringValue take a key and a "Key:value"
 * line and return the given default when the value cannot be used.
 */
#include "settings/KeyValue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvex {
namespace {

TEST(ConvertToIntTest, ReadsLikeStreamExtraction) {
    struct Case {
        std::string text;
        int expected;
    };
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
        EXPECT_EQ(ConvertToInt(c.text), c.expected) << '"' << c.text << '"';
    }
}

TEST(ConvertToIntTest, ThrowsWhenNoIntegerCanBeRead) {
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
        EXPECT_THROW(ConvertToInt(text), InvalidConversion) << '"' << text << '"';
    }
}

TEST(ConvertToIntTest, MessageQuotesTheText) {
    try {
        ConvertToInt("abc");
        FAIL() << "no exception";
    } catch (const InvalidConversion& error) {
        EXPECT_STREQ(error.what(), "ConvertToInt(\"abc\")");
    }
    try {
        ConvertToInt("");
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "ConvertToInt(\"\")");
    }
}

TEST(ReadIntValueTest, FallsBackToTheDefault) {
    struct Case {
        std::string line;
        int expected;
    };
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
    // The value is split at the first colon and not trimmed, so blanks and later colons are kept.
    EXPECT_EQ(ReadStringValue("Path", "Path: a b ", "x"), " a b ");
    EXPECT_EQ(ReadStringValue("Path", "Path:/tmp/clips/", "x"), "/tmp/clips/");
    EXPECT_EQ(ReadStringValue("Path", "Path:a:b", "x"), "a:b");
    EXPECT_EQ(ReadStringValue("Path", "Path:", "x"), "");
    // With no colon the default is returned, while "Path:" gives an empty string.
    EXPECT_EQ(ReadStringValue("Path", "Path", "x"), "x");
}

// Keys are matched with starts_with: only at the start, case and all.
TEST(StartsWithTest, MatchesOnlyAtTheStart) {
    // std::string::starts_with is standard C++20, compared byte for byte.
    EXPECT_TRUE(std::string("Threshold:1").starts_with("Threshold:"));
    EXPECT_TRUE(std::string("abc").starts_with(""));
    EXPECT_FALSE(std::string("ShowThresholdImage:1").starts_with("Threshold:"));
    EXPECT_FALSE(std::string("Thresh").starts_with("Threshold:"));
    EXPECT_FALSE(std::string("threshold:1").starts_with("Threshold:"));
}

}  // namespace
}  // namespace orvex
