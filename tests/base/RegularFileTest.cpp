/*
 * Checks the helpers that open, test and read files so that only regular files, or symbolic links
 * to them, are used. The fixture fills a scratch directory with a FIFO, a directory, a link to
 * /dev/zero, a bound Unix socket, a missing name, a plain file, a link to it, and two files one
 * byte over and exactly at smallFileLimit. Each test passes these paths to
 * OpenRegularFileForReading, OpenRegularFileForWriting, FileExists, ReadSmallRegularFile or
 * LoadSettingsFile and compares the results with each file's kind.
 */
#include "base/RegularFile.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/Paths.h"
#include "settings/SettingsFile.h"
#include "support/ScratchDirectory.h"

namespace orvex {
namespace {

namespace fs = std::filesystem;

// What may stand where the program expects one of its files. Every check
// below returns at once: a FIFO without a writer or reader would block a
// plain open() for good, and /dev/zero never ends.
class OddFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here ends SetUp, and gtest then skips the test body, so no test runs on
        // a half-built directory.
        ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0644), 0);
        fs::create_directory(Path("directory"));
        fs::create_symlink("/dev/zero", Path("zero"));
        std::ofstream(Path("plain")) << "Threshold:12\n";
        fs::create_symlink(Path("plain"), Path("link"));
        // smallFileLimit + 1 bytes, one past the limit, against the next file's smallFileLimit
        // bytes, to show that the limit itself is still accepted.
        std::ofstream(Path("big")) << std::string(smallFileLimit + 1, '\n');
        std::ofstream(Path("limit")) << std::string(smallFileLimit, '\n');
        socketDescriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string socketPath = Path("socket");
        // sun_path needs room for the path and a terminating NUL. The address is zero-initialised,
        // so copying exactly size() characters leaves that NUL in place.
        ASSERT_LT(socketPath.size(), sizeof address.sun_path);
        socketPath.copy(address.sun_path, socketPath.size());
        ASSERT_EQ(::bind(socketDescriptor, reinterpret_cast<sockaddr*>(&address), sizeof address),
                  0);
    }
    // Closes the socket created in SetUp. The bound socket file stays in the scratch directory.
    void TearDown() override { ::close(socketDescriptor); }

    // Plain concatenation of the scratch prefix and the name, with no separator added.
    std::string Path(const std::string& name) const { return scratch.Prefix() + name; }

    test::ScratchDirectory scratch;
    int socketDescriptor = -1;
};

TEST_F(OddFiles, OnlyRegularFilesAndLinksToThemAreOpened) {
    struct Case {
        const char* name;
        bool regular;
    };
    // "missing" is never created, so it checks that an absent path is refused just as the special
    // files are.
    for (const Case& c :
         {Case{"fifo", false}, Case{"directory", false}, Case{"zero", false}, Case{"socket", false},
          Case{"missing", false}, Case{"plain", true}, Case{"link", true}}) {
        const int reading = OpenRegularFileForReading(Path(c.name));
        EXPECT_EQ(reading >= 0, c.regular) << c.name;
        // Only a successful open holds a descriptor to close, so no descriptor leaks into the next
        // case.
        if (reading >= 0) ::close(reading);
        EXPECT_EQ(FileExists(Path(c.name)), c.regular) << c.name;
        EXPECT_EQ(ReadSmallRegularFile(Path(c.name)).has_value(), c.regular) << c.name;
    }
    // Reading through the link returns the target's text.
    EXPECT_EQ(ReadSmallRegularFile(Path("link")), "Threshold:12\n");
}

TEST_F(OddFiles, WritingRefusesWhatIsNoRegularFileAndCreatesWhatIsMissing) {
    for (const char* name : {"fifo", "directory", "zero", "socket"}) {
        // The second argument asks for truncation. Each call must still fail on the special files,
        // even though truncation was asked for.
        EXPECT_LT(OpenRegularFileForWriting(Path(name), true), 0) << name;
    }
    // The failed open neither removed nor replaced the FIFO.
    EXPECT_TRUE(fs::is_fifo(Path("fifo")));

    const int created = OpenRegularFileForWriting(Path("new.csv"), false);
    ASSERT_GE(created, 0);
    ::close(created);
    EXPECT_TRUE(fs::is_regular_file(Path("new.csv")));

    // Through the link, emptied only when asked.
    const int kept = OpenRegularFileForWriting(Path("link"), false);
    ASSERT_GE(kept, 0);
    ::close(kept);
    // 13 bytes is the length of "Threshold:12\n". Opening through the link without truncation left
    // the target untouched.
    EXPECT_EQ(fs::file_size(Path("plain")), 13u);
    const int emptied = OpenRegularFileForWriting(Path("link"), true);
    ASSERT_GE(emptied, 0);
    ::close(emptied);
    EXPECT_EQ(fs::file_size(Path("plain")), 0u);
    // Truncation goes through to the target. The link itself stays a link.
    EXPECT_TRUE(fs::is_symlink(Path("link")));
}

TEST_F(OddFiles, FilesOverTheLimitAreUnreadable) {
    EXPECT_FALSE(ReadSmallRegularFile(Path("big")).has_value());
    EXPECT_EQ(ReadSmallRegularFile(Path("limit"))->size(), smallFileLimit);
    // An explicit limit of 5 replaces smallFileLimit, so the 13-byte plain file is too big.
    EXPECT_FALSE(ReadSmallRegularFile(Path("plain"), 5).has_value());
}

// orvex.cfg as a FIFO, a device, a directory or a 2 MiB file: the defaults,
// at once; as a link to a plain file: its values.
TEST_F(OddFiles, SettingsFileThatIsNoSmallRegularFileGivesTheDefaults) {
    // A default-constructed Settings supplies the threshold each refused case must give.
    const Settings defaults;
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
        int threshold;
    };
    const std::vector<Case> cases = {
        {"FIFO", [](const std::string& p) { ::mkfifo(p.c_str(), 0644); }, defaults.threshold},
        {"device", [](const std::string& p) { fs::create_symlink("/dev/zero", p); },
         defaults.threshold},
        {"directory", [](const std::string& p) { fs::create_directory(p); }, defaults.threshold},
        {"2 MiB",
         [](const std::string& p) {
             // The valid first line shows that the size alone makes the file be ignored.
             std::ofstream(p) << "Threshold:12\n" << std::string(2 * 1024 * 1024, '\n');
         },
         defaults.threshold},
        {"link to a plain file",
         [this](const std::string& p) { fs::create_symlink(Path("plain"), p); }, 12},
    };
    for (const Case& c : cases) {
        // A fresh directory for each case, so no orvex.cfg from an earlier case is seen.
        test::ScratchDirectory program;
        c.make(program.Prefix() + "orvex.cfg");
        EXPECT_EQ(LoadSettingsFile(program.Prefix()).threshold, c.threshold) << c.what;
    }
}

}  // namespace
}  // namespace orvex
