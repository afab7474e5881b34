/*
 * Checks that video inputs are listed from device nodes named video, in rising device number and
 * with non-empty names, and that the OpenCV camera provider reports as many cameras. Both
 * functions also take a path prefix, so a scratch directory can hold plain files, a directory and
 * a link to /dev/null under video names, none of which a camera may be made from.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/OpenCvCameraProvider.h"
#include "platform/V4l2Devices.h"
#include "support/ScratchDirectory.h"

namespace orvex {
namespace {

namespace fs = std::filesystem;

// The error_code overload keeps a missing or unreadable /dev from throwing; the loop then sees no
// entries and the answer is false.
bool MachineHasVideoNodes() {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/dev", error)) {
        if (entry.path().filename().string().starts_with("video")) {
            return true;
        }
    }
    return false;
}

TEST(VideoInputEnumerationTest, ListsThisMachinesCapturesInDeviceOrder) {
    const std::vector<VideoInput> inputs = EnumerateVideoInputs();
    // An empty list can only be demanded when no node exists, since existing nodes need not all be
    // capture devices.
    if (!MachineHasVideoNodes()) {
        EXPECT_TRUE(inputs.empty());
    }
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        EXPECT_FALSE(inputs[i].name.empty());
        if (i > 0) {
            // Strictly less, so device numbers must rise and never repeat.
            EXPECT_LT(inputs[i - 1].deviceNumber, inputs[i].deviceNumber);
        }
    }
    OpenCvCameraProvider provider;
    EXPECT_EQ(provider.ListCameras().size(), inputs.size());
}

TEST(VideoInputEnumerationTest, NodesThatAreNoCaptureDevicesAreLeftOut) {
    // Plain files and directories named like device nodes, and a missing
    // directory: nothing to list, nothing to open.
    test::ScratchDirectory scratch;
    std::ofstream(scratch.Prefix() + "video0") << "x";
    std::ofstream(scratch.Prefix() + "video1");
    fs::create_directory(scratch.Path() / "video2");
    // /dev/null is a real device node under a video name, yet it is still left out.
    fs::create_symlink("/dev/null", scratch.Path() / "video3");  // a character device
    EXPECT_TRUE(EnumerateVideoInputs(scratch.Prefix()).empty());
    EXPECT_TRUE(EnumerateVideoInputs(scratch.Prefix() + "missing").empty());

    OpenCvCameraProvider provider(scratch.Prefix());
    EXPECT_EQ(provider.Open(0), nullptr);  // before any listing
    // After an empty listing, index 0 and -1 are both out of range.
    EXPECT_TRUE(provider.ListCameras().empty());
    EXPECT_EQ(provider.Open(0), nullptr);
    EXPECT_EQ(provider.Open(-1), nullptr);
}

}  // namespace
}  // namespace orvex
