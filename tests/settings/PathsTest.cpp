/*
 * Tests the path helpers. ProgramDirectory should be the running test program's directory with a
 * trailing slash. FileExists reports whether a file is there. EnsureDirectory creates missing
 * directories, reports failure, and leaves the working directory as it was. Each test works inside
 * its own scratch directory.
 */
#include "settings/Paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/ScratchDirectory.h"

namespace orvex {
namespace {

namespace fs = std::filesystem;

TEST(ProgramDirectoryTest, IsTheDirectoryOfThisTestProgram) {
    const std::string directory = ProgramDirectory();
    ASSERT_FALSE(directory.empty());
    EXPECT_EQ(directory.back(), '/');
    // /proc/self/exe is Linux's link to the running program, so this holds only where the test
    // binary is named orvex_settings_tests.
    EXPECT_TRUE(fs::equivalent(fs::path(directory) / "orvex_settings_tests", "/proc/self/exe"));
}

TEST(FileExistsTest, TellsWhetherAFileCanBeOpened) {
    test::ScratchDirectory scratch;
    const std::string path = scratch.Prefix() + "present.txt";
    EXPECT_FALSE(FileExists(path));
    std::ofstream(path) << "x";
    EXPECT_TRUE(FileExists(path));
    EXPECT_FALSE(FileExists(scratch.Prefix() + "missing/present.txt"));
}

TEST(EnsureDirectoryTest, CreatesMissingDirectoriesWithoutMovingTheWorkingDirectory) {
    test::ScratchDirectory scratch;
    // Saved so the test can show EnsureDirectory never changes the current directory.
    const fs::path before = fs::current_path();

    EXPECT_TRUE(EnsureDirectory(scratch.Prefix()));
    const std::string nested = scratch.Prefix() + "presets/incremental/";
    EXPECT_TRUE(EnsureDirectory(nested));
    EXPECT_TRUE(fs::is_directory(nested));
    // Calling it again on a directory that already exists still succeeds.
    EXPECT_TRUE(EnsureDirectory(nested));  // already there

    EXPECT_EQ(fs::current_path(), before);
}

TEST(EnsureDirectoryTest, FailsWhereAFileStands) {
    test::ScratchDirectory scratch;
    const std::string path = scratch.Prefix() + "taken";
    std::ofstream(path) << "x";
    EXPECT_FALSE(EnsureDirectory(path));
    // A path under a file, or an empty path, cannot be made a directory, and the result says so.
    EXPECT_FALSE(EnsureDirectory(path + "/below"));
    EXPECT_FALSE(EnsureDirectory(""));
}

}  // namespace
}  // namespace orvex
