#include <wx/button.h>
#include <wx/image.h>

#include "MainWindowFixture.h"

namespace orvex::test {
namespace {

bool IsBlue(const wxImage& image, int x, int y) {
    return image.GetBlue(x, y) > 200 && image.GetRed(x, y) < 60 && image.GetGreen(x, y) < 60;
}

// A blue picture (the camera's BGR order must turn into the screen's RGB).
SceneScript BluePicture() {
    SyntheticScene scene;
    scene.background = cv::Scalar(255, 0, 0);
    return StillScene(scene);
}

TEST_F(MainWindowTest, WorkerPicturesAppearAtTenTenUntilARepaintClearsThem) {
    constexpr std::uint64_t frameLimit = 45;
    WindowOptions options;
    options.cameras = {{320, 240}};
    options.scene = BluePicture();
    // The camera stops delivering after a second and a half.
    options.frameLimit = frameLimit;
    Open(options);
    StartWorker();

    // The picture covers (10, 10) to (329, 249).
    auto pictureShown = [this] {
        const wxImage screen = GrabClientArea();
        return IsBlue(screen, 12, 12) && IsBlue(screen, 327, 247) && IsBlue(screen, 170, 130) &&
               !IsBlue(screen, 331, 130) && !IsBlue(screen, 170, 251);
    };
    ASSERT_TRUE(PumpUntil(pictureShown));

    // Once the camera has stopped, a repaint wipes the picture for good.
    ASSERT_TRUE(PumpUntil(
        [this] { return FramesDelivered() >= frameLimit && !frame->State().handOff.Pending(); }));
    frame->Refresh();
    frame->Update();
    ASSERT_TRUE(PumpUntil([this] { return !IsBlue(GrabClientArea(), 170, 130); }));
}

TEST_F(MainWindowTest, Screenshot) {
    WindowOptions options;
    options.settings.showSettings = true;
    Open(options);
    StartWorker();
    ASSERT_TRUE(WaitForFrames(20));
    // The picture's black border at its top left corner shows it is drawn.
    ASSERT_TRUE(PumpUntil([this] {
        const wxImage screen = GrabClientArea();
        return screen.GetRed(10, 10) < 40 && screen.GetRed(30, 30) > 200;
    }));
    const wxImage shot = GrabScreen(frame->GetScreenRect());
    ASSERT_TRUE(shot.SaveFile(ORVEX_SCREENSHOT_PATH, wxBITMAP_TYPE_PNG));
}

}  // namespace
}  // namespace orvex::test
