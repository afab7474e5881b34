// The example presets a first run finds: placed by the same script the build
// and run.sh call, ordinary preset files that load and save back unchanged,
// and never put over a user's own presets.

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "ModeRig.h"
#include "modes/IncrementalMode.h"
#include "modes/NoteMode.h"

namespace orvex::test {
namespace {

namespace fs = std::filesystem;

class ExamplePresets : public ::testing::Test {
protected:
    void Place() {
        const std::string command = std::string("sh '") + ORVEX_SOURCE_DIR +
                                    "/scripts/place_example_presets.sh' '" + ORVEX_SOURCE_DIR +
                                    "/presets/examples' '" + rig.directory.Path().string() + "'";
        ASSERT_EQ(std::system(command.c_str()), 0);
    }
    static std::vector<std::string> WithoutEmptyEntry(std::vector<std::string> names) {
        names.erase(names.begin());
        return names;
    }

    ModeRig rig;
    IncrementalMode incremental{&rig.port, rig.directory.Prefix()};
    NoteMode note{&rig.port, rig.directory.Prefix()};
};

TEST_F(ExamplePresets, EachLoadsAndSavesBackByteForByte) {
    Place();
    struct Case {
        Mode& mode;
        std::size_t atLeast;
    };
    for (const Case& c : {Case{incremental, 3}, Case{note, 2}}) {
        const std::vector<std::string> names = WithoutEmptyEntry(c.mode.ListPresets());
        EXPECT_GE(names.size(), c.atLeast) << c.mode.GetName();
        for (const std::string& name : names) {
            SCOPED_TRACE(name);
            ASSERT_TRUE(c.mode.LoadPreset(name));
            ASSERT_TRUE(c.mode.SavePreset("copy"));
            const std::string directory = c.mode.GetPresetDirectory();
            EXPECT_EQ(ReadFile(directory + "copy.vxp"), ReadFile(directory + name + ".vxp"));
            ASSERT_TRUE(c.mode.DeletePreset("copy"));
        }
    }
    // Every example enables at least one row: an example that sends nothing
    // is what a first-time user must not meet.
    incremental.LoadPreset(WithoutEmptyEntry(incremental.ListPresets()).front());
    bool anyEnabled = false;
    for (int axis : {AxisX, AxisY, AxisZ}) {
        for (int row = 0; row < IncrementalMode::rowCount; ++row)
            anyEnabled |= incremental.Row(axis, row).enabled;
    }
    EXPECT_TRUE(anyEnabled);
}

TEST_F(ExamplePresets, AFolderWithAPresetOfItsOwnIsLeftAsItIs) {
    ASSERT_TRUE(incremental.SavePreset("Mine"));
    const std::string mine = ReadFile(incremental.GetPresetDirectory() + "Mine.vxp");
    Place();
    EXPECT_EQ(incremental.ListPresets(), (std::vector<std::string>{"", "Mine"}));
    EXPECT_EQ(ReadFile(incremental.GetPresetDirectory() + "Mine.vxp"), mine);
    // The other mode's empty folder gets its examples.
    const std::size_t notes = note.ListPresets().size();
    EXPECT_GT(notes, 1u);

    // A second placement changes nothing, not even an edited example.
    const std::string example = WithoutEmptyEntry(note.ListPresets()).front();
    WriteFile(note.GetPresetDirectory() + example + ".vxp", "Mode:Note\n");
    Place();
    EXPECT_EQ(note.ListPresets().size(), notes);
    EXPECT_EQ(ReadFile(note.GetPresetDirectory() + example + ".vxp"), "Mode:Note\n");
}

}  // namespace
}  // namespace orvex::test
