/*
 * Checks how ChooseProgramFolders picks the settings, data and recordings folders from the
 * program's folder and an environment lookup passed in as a function. This lets each case set
 * variables without touching the real environment.
 */
#include "startup/ProgramFolders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "support/ScratchDirectory.h"

namespace orvex {
namespace {

namespace fs = std::filesystem;

TEST(ChooseProgramFoldersTest, BesideAWritableProgramElseInTheXdgFoldersOfTheUser) {
    test::ScratchDirectory scratch;
    const std::string writable = scratch.Prefix();
    // Root may write anywhere; a folder that does not exist is written by nobody.
    const std::string unwritable = scratch.Prefix() + "missing/bin/";
    // Installed: bin/ beside share/applications/orvex.desktop, writable or not.
    const std::string installed = scratch.Prefix() + "prefix/bin/";
    // This folder exists and is writable, yet the desktop file under the prefix makes it count as
    // installed, so the home folders are used.
    fs::create_directories(installed);
    fs::create_directories(scratch.Prefix() + "prefix/share/applications");
    std::ofstream(scratch.Prefix() + "prefix/share/applications/orvex.desktop")
        << "[Desktop Entry]\n";
    struct Case {
        std::string program;
        std::map<std::string, std::string> environment;
        ProgramFolders folders;
    };
    // A writable, not installed program folder holds all three. Otherwise HOME gives
    // .config/orvex/, .local/share/orvex/ and HOME itself, and absolute XDG values replace them.
    // Every result ends in one slash, whether or not the source value had one.
    const std::vector<Case> cases = {
        {writable, {{"HOME", "/home/ana"}}, {writable, writable, writable}},
        {unwritable,
         {{"HOME", "/home/ana"}},
         {"/home/ana/.config/orvex/", "/home/ana/.local/share/orvex/", "/home/ana/"}},
        {installed,
         {{"HOME", "/root"}},
         {"/root/.config/orvex/", "/root/.local/share/orvex/", "/root/"}},
        {unwritable,
         {{"HOME", "/home/ana/"},
          {"XDG_CONFIG_HOME", "/etc/piece"},
          {"XDG_DATA_HOME", "/srv/piece/"},
          {"XDG_VIDEOS_DIR", "/media/videos"}},
         {"/etc/piece/orvex/", "/srv/piece/orvex/", "/media/videos/"}},
        // Relative values are ignored, as the XDG base directories ask.
        {unwritable,
         {{"HOME", "/home/ana"}, {"XDG_CONFIG_HOME", "conf"}, {"XDG_VIDEOS_DIR", ""}},
         {"/home/ana/.config/orvex/", "/home/ana/.local/share/orvex/", "/home/ana/"}},
    };
    for (const Case& c : cases) {
        const ProgramFolders folders =
            ChooseProgramFolders(c.program, [&](const char* name) -> const char* {
                // Names missing from the case's map give nullptr, as getenv does for unset
                // variables.
                const auto found = c.environment.find(name);
                return found == c.environment.end() ? nullptr : found->second.c_str();
            });
        EXPECT_EQ(folders.settings, c.folders.settings) << c.program;
        EXPECT_EQ(folders.data, c.folders.data) << c.program;
        EXPECT_EQ(folders.recordings, c.folders.recordings) << c.program;
    }
}

}  // namespace
}  // namespace orvex
