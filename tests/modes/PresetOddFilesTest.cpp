// Presets that are no small regular files: a FIFO, a directory or a 2 MiB file
// in a mode's folder fails to load at once (notes stopped, nothing changed),
// and Save As's existence check never waits on them. A preset kept as a link
// loads and saves through the link.

#include <sys/stat.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "ModeRig.h"
#include "modes/NoteMode.h"

namespace orvex::test {
namespace {

namespace fs = std::filesystem;

class PresetOddFiles : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(note.EnsurePresetDirectories()); }
    std::string Path(const std::string& name) const {
        return note.GetPresetDirectory() + name + ".vxp";
    }

    ModeRig rig;
    NoteMode note{&rig.port, rig.directory.Prefix()};
};

TEST_F(PresetOddFiles, UnreadablePresetsFailAfterStoppingTheNotes) {
    ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0644), 0);
    fs::create_directory(Path("directory"));
    WriteFile(Path("big"), "Mode:Note\nQuadrant1Seq1Note:5\n" + std::string(2 << 20, '\n'));

    note.SetStep(0, 0, {true, 0, 60});
    for (const char* name : {"fifo", "directory", "big"}) {
        SCOPED_TRACE(name);
        note.Process(1, 0, 0, 50);
        rig.TakeBytes();
        // Only the plain file counts for the overwrite question.
        EXPECT_EQ((note.Presets().Check(name) == PresetNameCheck::Exists),
                  std::string(name) == "big");
        EXPECT_FALSE(note.LoadPreset(name));
        EXPECT_EQ(rig.TakeBytes(), (Bytes{0x80, 0x3C, 0x00}));
        EXPECT_EQ(note.Step(0, 0).number, 60);
    }
    // Saving over them fails and leaves them as they are.
    EXPECT_FALSE(note.SavePreset("fifo"));
    EXPECT_TRUE(fs::is_fifo(Path("fifo")));
    EXPECT_FALSE(note.SavePreset("directory"));
}

TEST_F(PresetOddFiles, PresetKeptAsALinkLoadsAndSavesThroughIt) {
    const fs::path kept = rig.directory.Path() / "kept.vxp";
    WriteFile(kept.string(), "Mode:Note\nQuadrant1Seq1Note:5\n");
    fs::permissions(kept, fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink(kept, Path("linked"));

    EXPECT_TRUE((note.Presets().Check("linked") == PresetNameCheck::Exists));
    ASSERT_TRUE(note.LoadPreset("linked"));
    EXPECT_EQ(note.Step(0, 0).number, 5);
    ASSERT_TRUE(note.SavePreset("linked"));
    EXPECT_TRUE(fs::is_symlink(Path("linked")));
    EXPECT_EQ(fs::status(kept).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_GT(fs::file_size(kept), 100u);  // the whole note section
}

}  // namespace
}  // namespace orvex::test
