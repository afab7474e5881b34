#include <wx/button.h>
#include <wx/image.h>

#include <opencv2/videoio.hpp>

#include "MainWindowFixture.h"

namespace orvex::test {
namespace {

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
        [this] { return FramesDelivered() >= frameLimit && !frame->State().HandOff().Pending(); }));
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
    ASSERT_TRUE(shot.SaveFile(ORVEX_CAMERA_SCREENSHOT_PATH, wxBITMAP_TYPE_PNG));
}

// Dark pixels of a row of the picture area, which is 352 x 288 at (10, 10)
// without a camera.
int DarkPixelsInRow(const wxImage& screen, int y, int right = 362) {
    int count = 0;
    for (int x = 10; x < right; ++x) {
        if (screen.GetRed(x, y) < 100 && screen.GetGreen(x, y) < 100) ++count;
    }
    return count;
}

// Rows 130 to 180 of the screen: those the centred hint crosses.
bool HintShown(const wxImage& screen) {
    int rowsWithText = 0;
    for (int y = 130; y < 180; ++y) rowsWithText += DarkPixelsInRow(screen, y) > 0 ? 1 : 0;
    return rowsWithText >= 10;
}

TEST_F(MainWindowTest, FirstViewWithoutACameraSaysWhereAPictureComesFrom) {
    WindowOptions options;
    options.cameras = {};
    options.settings.showSettings = true;
    Open(options);
    StartWorker();
    ASSERT_TRUE(PumpUntil([this] { return HintShown(GrabClientArea()); }))
        << "no hint in the empty picture area";
    // Centred: the rows near the top of the area stay empty.
    const wxImage view = GrabClientArea();
    for (const int y : {20, 60, 250, 290}) EXPECT_EQ(DarkPixelsInRow(view, y), 0) << y;
    const wxImage shot = GrabScreen(frame->GetScreenRect());
    ASSERT_TRUE(shot.SaveFile(ORVEX_SCREENSHOT_PATH, wxBITMAP_TYPE_PNG));

    // The first picture takes the hint away, also where a small picture
    // leaves part of the area empty.
    const std::string path = directory.Prefix() + "small.avi";
    {
        cv::VideoWriter writer(path, cv::CAP_FFMPEG, cv::VideoWriter::fourcc('M', 'J', 'P', 'G'),
                               25, cv::Size(160, 120));
        ASSERT_TRUE(writer.isOpened());
        for (int n = 0; n < 5; ++n) writer.write(cv::Mat(120, 160, CV_8UC3, cv::Scalar(255, 0, 0)));
    }
    hook.fileChooser = [&](const wxString&, const wxString&, wxString& chosen) {
        chosen = wxString::FromUTF8(path);
        return true;
    };
    wxCommandEvent open(wxEVT_MENU, IdOpenVideoFile);
    frame->GetEventHandler()->ProcessEvent(open);
    ASSERT_TRUE(PumpUntil([this] {
        const wxImage screen = GrabClientArea();
        return IsBlue(screen, 12, 12) && !HintShown(screen);
    })) << "the hint stays after the first picture";
}

}  // namespace
}  // namespace orvex::test
