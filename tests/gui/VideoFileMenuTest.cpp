#include <wx/bmpbuttn.h>
#include <wx/menu.h>

#include <fstream>

#include <opencv2/videoio.hpp>

#include "MainWindowFixture.h"
#include "platform/VideoFileCamera.h"

namespace orvex::test {
namespace {

// Label and check mark of each Camera menu item, in order.
std::vector<std::pair<wxString, bool>> CameraMenu(wxFrame* frame) {
    wxMenu* menu = frame->GetMenuBar()->GetMenu(1);
    std::vector<std::pair<wxString, bool>> items;
    for (wxMenuItem* item : menu->GetMenuItems()) {
        items.emplace_back(item->GetItemLabelText(), item->IsCheckable() && item->IsChecked());
    }
    return items;
}

// A blue 400 x 300 MJPEG AVI, larger than the smallest picture area.
void WriteBlueVideo(const std::string& path) {
    cv::VideoWriter writer(path, cv::CAP_FFMPEG, cv::VideoWriter::fourcc('M', 'J', 'P', 'G'), 25,
                           cv::Size(400, 300));
    ASSERT_TRUE(writer.isOpened());
    for (int n = 0; n < 10; ++n) writer.write(cv::Mat(300, 400, CV_8UC3, cv::Scalar(255, 0, 0)));
}

class VideoFileMenuTest : public MainWindowTest {
protected:
    // Answers the file chooser with path; empty: Cancel.
    void AnswerFileChooser(const std::string& path) {
        hook.fileChooser = [path, this](const wxString& directory, const wxString& wildcard,
                                        wxString& chosen) {
            chooserDirectory = directory;
            chooserWildcard = wildcard;
            if (path.empty()) return false;
            chosen = wxString::FromUTF8(path);
            return true;
        };
    }
    wxString chooserDirectory;
    wxString chooserWildcard;
};

TEST_F(VideoFileMenuTest, AVideoPlaysAsTheCameraUntilACameraIsChosen) {
    const std::string path = directory.Prefix() + "stage.avi";
    WriteBlueVideo(path);
    WindowOptions options;
    options.cameras = {{320, 240}};
    Open(options);
    StartWorker();

    AnswerFileChooser(path);
    ChooseMenu(frame, IdOpenVideoFile);
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(chooserWildcard.Contains("*.avi;*.mp4;*.mkv;*.mov;*.webm"));
    EXPECT_TRUE(chooserWildcard.Contains("|*"));
    // Where the recordings go: here the program's directory.
    EXPECT_EQ(chooserDirectory, wxString::FromUTF8(directory.Prefix()));
    // Its own frame size: the window lays itself out as for such a camera.
    EXPECT_EQ(frame->State().ImageWidth(), 400);
    EXPECT_EQ(frame->State().ImageHeight(), 300);
    EXPECT_EQ(ClientSize(), wxSize(420, 465));
    const std::vector<std::pair<wxString, bool>> withVideo{{"Refresh", false},
                                                           {"Open Video File...", false},
                                                           {"Synthetic Camera 0", false},
                                                           {"Video: stage.avi", true}};
    EXPECT_EQ(CameraMenu(frame), withVideo);
    ASSERT_TRUE(PumpUntil([this] {
        const wxImage screen = GrabClientArea();
        return IsBlue(screen, 12, 12) && IsBlue(screen, 405, 305);
    })) << "the video's frames are not shown";

    // Recording works as with a camera, and the recording plays back.
    Click(Control<wxBitmapButton>(IdRecordButton));
    ASSERT_TRUE(frame->State().Recording());
    const auto recorded = std::chrono::steady_clock::now() + std::chrono::milliseconds(400);
    PumpUntil([&] { return std::chrono::steady_clock::now() > recorded; });
    Click(Control<wxBitmapButton>(IdStopButton));
    EXPECT_NE(VideoFileCamera::Open(directory.Prefix() + "video000.avi"), nullptr);

    // Refresh renews the camera list and leaves the video playing.
    ChooseMenu(frame, IdRefreshCameras);
    EXPECT_EQ(CameraMenu(frame), withVideo);
    EXPECT_EQ(frame->State().ImageWidth(), 400);
    EXPECT_NE(dynamic_cast<VideoFileCamera*>(frame->State().CameraSlot().get()), nullptr);

    // Another video takes the place of the first, item and all.
    const std::string second = directory.Prefix() + "rehearsal.avi";
    WriteBlueVideo(second);
    AnswerFileChooser(second);
    ChooseMenu(frame, IdOpenVideoFile);
    std::vector<std::pair<wxString, bool>> withSecond = withVideo;
    withSecond.back().first = "Video: rehearsal.avi";
    EXPECT_EQ(CameraMenu(frame), withSecond);

    // Choosing a camera replaces the video.
    ChooseMenu(frame, IdFirstCamera);
    EXPECT_EQ(frame->State().ImageWidth(), 320);
    EXPECT_EQ(ClientSize(), wxSize(372, 453));
    const std::vector<std::pair<wxString, bool>> camerasOnly{
        {"Refresh", false}, {"Open Video File...", false}, {"Synthetic Camera 0", true}};
    EXPECT_EQ(CameraMenu(frame), camerasOnly);
    EXPECT_TRUE(WaitForFrames(3));
}

TEST_F(VideoFileMenuTest, AFileThatDoesNotPlayLeavesTheSourceAsItWas) {
    const std::string good = directory.Prefix() + "stage.avi";
    WriteBlueVideo(good);
    const std::string text = directory.Prefix() + "notes.avi";
    std::ofstream(text) << "no video in here\n";
    Open();

    // From a camera, and from a video already playing.
    for (const bool videoFirst : {false, true}) {
        SCOPED_TRACE(videoFirst);
        if (videoFirst) {
            AnswerFileChooser(good);
            ChooseMenu(frame, IdOpenVideoFile);
        }
        const auto menuBefore = CameraMenu(frame);
        Camera* sourceBefore = frame->State().CameraSlot().get();
        messages.clear();

        AnswerFileChooser(text);
        ChooseMenu(frame, IdOpenVideoFile);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, "Unable to open the video file notes.avi!");
        EXPECT_EQ(messages[0].caption, "Error");
        EXPECT_TRUE(messages[0].style & wxICON_ERROR);
        EXPECT_EQ(frame->State().CameraSlot().get(), sourceBefore);
        EXPECT_EQ(CameraMenu(frame), menuBefore);

        // Cancel changes nothing and says nothing.
        AnswerFileChooser("");
        ChooseMenu(frame, IdOpenVideoFile);
        EXPECT_EQ(messages.size(), 1u);
        EXPECT_EQ(frame->State().CameraSlot().get(), sourceBefore);
    }
}

}  // namespace
}  // namespace orvex::test
