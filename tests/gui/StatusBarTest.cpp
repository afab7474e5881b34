#include <wx/statusbr.h>

#include "MainWindowFixture.h"

// The status bar follows the frames while they come and, when they stop,
// says so before it goes quiet.

namespace orvex::test {
namespace {

TEST_F(MainWindowTest, StatusBarShowsTheRateFallToZeroWhenFramesStop) {
    WindowOptions options;
    options.frameLimit = 30;
    Open(options);
    StartWorker();
    wxString status;
    auto statusSays = [&](const char* text) {
        return [&status, text, this] {
            status = frame->GetStatusBar()->GetStatusText();
            return status.Contains(text);
        };
    };
    ASSERT_TRUE(PumpUntil([&] {
        status = frame->GetStatusBar()->GetStatusText();
        return status.Contains(" fps |") && !status.Contains(" 0 fps |");
    })) << status;
    ASSERT_TRUE(PumpUntil(statusSays(" 0 fps |"))) << status;
    EXPECT_TRUE(status.StartsWith("Synthetic Camera 0 | ")) << status;
    EXPECT_TRUE(status.Contains("| 0 messages/s")) << status;
    wxWindow* light = frame->FindWindow(IdMidiActivityLight);
    ASSERT_NE(light, nullptr);
    EXPECT_TRUE(PumpUntil([&] { return light->GetBackgroundColour().Green() < 150; }));
}

}  // namespace
}  // namespace orvex::test
