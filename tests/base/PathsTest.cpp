/*
 * Tests the path helpers on the real file system, each inside a fresh scratch directory whose
 * Prefix() is its path with a trailing slash. The checks cover this program's own directory,
 * testing for a file, making nested directories and replacing a file's whole content. Most
 * replacement checks count the directory's entries afterwards, so a temporary left behind would
 * show. Two local helpers read a file back whole and count a directory's entries.
 */
#include "base/Paths.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "support/ScratchDirectory.h"

namespace orvex {
namespace {

namespace fs = std::filesystem;

TEST(ProgramDirectoryTest, IsTheDirectoryOfThisTestProgram) {
    const std::string directory = ProgramDirectory();
    ASSERT_FALSE(directory.empty());
    EXPECT_EQ(directory.back(), '/');
    // Compares through /proc/self/exe, so the test needs procfs and a binary named
    // orvex_base_tests.
    EXPECT_TRUE(fs::equivalent(fs::path(directory) / "orvex_base_tests", "/proc/self/exe"));
}

TEST(FileExistsTest, TellsWhetherAFileCanBeOpened) {
    test::ScratchDirectory scratch;
    const std::string path = scratch.Prefix() + "present.txt";
    EXPECT_FALSE(FileExists(path));
    // The temporary stream closes at the end of the statement, so the file holds "x" on the next
    // line.
    std::ofstream(path) << "x";
    EXPECT_TRUE(FileExists(path));
    // A path under a missing directory counts as absent.
    EXPECT_FALSE(FileExists(scratch.Prefix() + "missing/present.txt"));
}

TEST(EnsureDirectoryTest, CreatesMissingDirectoriesWithoutMovingTheWorkingDirectory) {
    test::ScratchDirectory scratch;
    const fs::path before = fs::current_path();

    // The scratch directory exists already, so this checks that an existing directory counts as
    // success.
    EXPECT_TRUE(EnsureDirectory(scratch.Prefix()));
    const std::string nested = scratch.Prefix() + "presets/incremental/";
    // Two levels are made in one call.
    EXPECT_TRUE(EnsureDirectory(nested));
    EXPECT_TRUE(fs::is_directory(nested));
    EXPECT_TRUE(EnsureDirectory(nested));  // already there

    // Making the directories must leave the process's working directory where it was.
    EXPECT_EQ(fs::current_path(), before);
}

TEST(EnsureDirectoryTest, FailsWhereAFileStands) {
    test::ScratchDirectory scratch;
    const std::string path = scratch.Prefix() + "taken";
    std::ofstream(path) << "x";
    EXPECT_FALSE(EnsureDirectory(path));
    // A path below a regular file fails as well, as does the empty path.
    EXPECT_FALSE(EnsureDirectory(path + "/below"));
    EXPECT_FALSE(EnsureDirectory(""));
}

// Reads in binary mode so the bytes come back exactly as written.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Counts the directory's immediate entries without recursing.
std::ptrdiff_t EntryCount(const fs::path& directory) {
    return std::distance(fs::directory_iterator(directory), fs::directory_iterator());
}

TEST(ReplaceFileContentsTest, ReplacesTheWholeFileAndLeavesNothingBeside) {
    test::ScratchDirectory scratch;
    const std::string path = scratch.Prefix() + "file.cfg";
    std::ofstream(path) << "a longer previous content\n";
    EXPECT_TRUE(ReplaceFileContents(path, "new\n"));
    EXPECT_EQ(ReadAll(path), "new\n");
    // One entry means no temporary file is left beside the result.
    EXPECT_EQ(EntryCount(scratch.Path()), 1);

    // The temporary name does not grow with the file's: the longest name the
    // file system allows still works.
    const std::string longest = scratch.Prefix() + std::string(255, 'n');
    // 255 characters plus any suffix would pass the usual per-name limit, so this succeeds only
    // with a shorter temporary name.
    EXPECT_TRUE(ReplaceFileContents(longest, "x"));
    EXPECT_EQ(ReadAll(longest), "x");
    // Two entries: the first file and this one, again with no temporary.
    EXPECT_EQ(EntryCount(scratch.Path()), 2);
}

TEST(ReplaceFileContentsTest, FailureKeepsWhatWasThereAndLeavesNoTemporary) {
    test::ScratchDirectory scratch;
    const std::string blocked = scratch.Prefix() + "blocked";
    fs::create_directory(blocked);
    std::ofstream(blocked + "/inside") << "x";
    // A non-empty directory under the name is not replaced; it and its content stay.
    EXPECT_FALSE(ReplaceFileContents(blocked, "text"));
    EXPECT_TRUE(fs::is_directory(blocked));
    // Only the directory itself remains in the scratch directory: no temporary was left.
    EXPECT_EQ(EntryCount(scratch.Path()), 1);

    EXPECT_FALSE(ReplaceFileContents(scratch.Prefix() + "missing/file.cfg", "text"));
    // The missing parent directory is not created.
    EXPECT_FALSE(fs::exists(scratch.Prefix() + "missing"));
}

// Dotfiles kept elsewhere: the link stays, the file it points to (through a
// relative link and a chain of two) gets the content and keeps its mode.
TEST(ReplaceFileContentsTest, LinksStayAndTheFileBehindKeepsItsPermissionBits) {
    test::ScratchDirectory scratch;
    fs::create_directory(scratch.Path() / "dotfiles");
    const fs::path target = scratch.Path() / "dotfiles" / "orvex.cfg";
    std::ofstream(target) << "old\n";
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
    // The relative target resolves against the link's own directory and leads into dotfiles; the
    // second link reaches middle by absolute path.
    fs::create_symlink("dotfiles/orvex.cfg", scratch.Path() / "middle");
    fs::create_symlink(scratch.Path() / "middle", scratch.Path() / "orvex.cfg");

    ASSERT_TRUE(ReplaceFileContents(scratch.Prefix() + "orvex.cfg", "new\n"));
    EXPECT_TRUE(fs::is_symlink(scratch.Path() / "orvex.cfg"));
    EXPECT_TRUE(fs::is_symlink(scratch.Path() / "middle"));
    EXPECT_EQ(ReadAll(target.string()), "new\n");
    // The mode narrowed to owner read and write before the call survives it.
    EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    // No temporary is left beside the target either.
    EXPECT_EQ(EntryCount(scratch.Path() / "dotfiles"), 1);

    // A plain file keeps its bits too, and a link to nothing names the file to make.
    const std::string plain = scratch.Prefix() + "preset.vxp";
    std::ofstream(plain) << "x";
    // owner_all plus group_read is mode 0740.
    fs::permissions(plain, fs::perms::owner_all | fs::perms::group_read);
    ASSERT_TRUE(ReplaceFileContents(plain, "y"));
    EXPECT_EQ(fs::status(plain).permissions(), fs::perms::owner_all | fs::perms::group_read);
    // The link names a file that does not exist yet; replacing through it creates that file and
    // keeps the link.
    fs::create_symlink("dotfiles/later.cfg", scratch.Path() / "dangling");
    ASSERT_TRUE(ReplaceFileContents(scratch.Prefix() + "dangling", "z"));
    EXPECT_TRUE(fs::is_symlink(scratch.Path() / "dangling"));
    EXPECT_EQ(ReadAll(scratch.Prefix() + "dotfiles/later.cfg"), "z");
}

// A FIFO or a device behind the name is never replaced and never waited on.
TEST(ReplaceFileContentsTest, WhatIsNoRegularFileIsLeftAlone) {
    test::ScratchDirectory scratch;
    const std::string fifo = scratch.Prefix() + "orvex.cfg";
    // Opening a FIFO for writing blocks until a reader comes, so returning at all shows it was not
    // waited on.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    EXPECT_FALSE(ReplaceFileContents(fifo, "text"));
    EXPECT_TRUE(fs::is_fifo(fifo));
    // /dev/null is a character device, reached here through a link that must stay.
    fs::create_symlink("/dev/null", scratch.Path() / "null.vxp");
    EXPECT_FALSE(ReplaceFileContents(scratch.Prefix() + "null.vxp", "text"));
    EXPECT_TRUE(fs::is_symlink(scratch.Path() / "null.vxp"));
    // Only the FIFO and the link remain.
    EXPECT_EQ(EntryCount(scratch.Path()), 2);
}

}  // namespace
}  // namespace orvex
