/*
 * Tests video and CSV output from the main window: the record and stop buttons, numbered video
 * files from video000.avi on, and error boxes for no camera, an uncreatable writer, no free name
 * and a file removed mid-recording. Recorded files are read back with OpenCV to check that they
 * open, hold at least five frames and match the camera's size. FramesWritten reads the recorder
 * through the state's command queue. RecordSomeFrames waits on that count before it returns the
 * file label.
 */
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <opencv2/videoio.hpp>

#include "MainWindowFixture.h"
#include "outputs/CsvLog.h"
#include "outputs/VideoRecorder.h"
#include "support/FileLines.h"

namespace orvex::test {
namespace {

struct VideoFacts {
    bool opened = false;
    // Size of the last frame read; it stays 0 x 0 when nothing could be read.
    cv::Size frameSize;
    int framesRead = 0;
};

VideoFacts ReadVideo(const std::filesystem::path& path) {
    VideoFacts facts;
    cv::VideoCapture capture(path.string());
    facts.opened = capture.isOpened();
    cv::Mat picture;
    // read returns false at the end of the file, which ends the count.
    while (facts.opened && capture.read(picture)) {
        facts.frameSize = picture.size();
        ++facts.framesRead;
    }
    return facts;
}

class RecordingTest : public MainWindowTest {
protected:
    wxBitmapButton* RecordButton() { return Control<wxBitmapButton>(IdRecordButton); }
    wxBitmapButton* StopButton() { return Control<wxBitmapButton>(IdStopButton); }

    std::uint64_t FramesWritten() {
        // Asked between two frames, as a command would.
        std::uint64_t written = 0;
        frame->State().Commands().Call([&] {
            const auto& recorder = frame->State().RecorderSlot();
            // An empty slot counts as zero, so a poll that starts before the recorder exists
            // simply waits.
            written = recorder ? recorder->FramesWritten() : 0;
        });
        return written;
    }

    // Record, let the worker write a few frames; the name the label shows.
    wxString RecordSomeFrames() {
        Click(RecordButton());
        EXPECT_FALSE(RecordButton()->IsEnabled());
        EXPECT_TRUE(StopButton()->IsEnabled());
        EXPECT_TRUE(frame->State().Recording());
        // Five frames, so the read-back checks of framesRead >= 5 can hold once the file is
        // closed.
        EXPECT_TRUE(PumpUntil([this] { return FramesWritten() >= 5; }));
        return VideoFileLabel()->GetLabel();
    }

    void ExpectIdleButtons() {
        EXPECT_TRUE(RecordButton()->IsEnabled());
        EXPECT_FALSE(StopButton()->IsEnabled());
        EXPECT_FALSE(frame->State().Recording());
        // Idle also means that no recorder object is left in the state.
        EXPECT_EQ(frame->State().RecorderSlot(), nullptr);
    }
};

TEST_F(RecordingTest, RecordWithoutCameraDoesNothing) {
    WindowOptions options;
    options.cameras = {};
    Open(options);
    // Without a camera, both buttons start disabled, and the click below must not change that.
    EXPECT_FALSE(RecordButton()->IsEnabled());
    EXPECT_FALSE(StopButton()->IsEnabled());

    Click(RecordButton());
    EXPECT_FALSE(RecordButton()->IsEnabled());
    EXPECT_FALSE(StopButton()->IsEnabled());
    EXPECT_FALSE(frame->State().Recording());
    EXPECT_EQ(VideoFileLabel()->GetLabel(), "");
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(std::filesystem::exists(directory.Path() / "video000.avi"));
}

TEST_F(RecordingTest, TwoRecordingsGetNumberedFilesOfTheCameraSize) {
    WindowOptions options;
    options.cameras = {{320, 240}};
    options.settings.videoSavePath = directory.Prefix();
    Open(options);
    StartWorker();

    EXPECT_EQ(RecordSomeFrames(), "video000.avi");
    Click(StopButton());
    ExpectIdleButtons();
    // Stopping clears the label until the next recording shows its own name.
    EXPECT_EQ(VideoFileLabel()->GetLabel(), "");

    EXPECT_EQ(RecordSomeFrames(), "video001.avi");
    Click(StopButton());
    ExpectIdleButtons();

    // Both files are read only after both recordings have stopped.
    for (const char* name : {"video000.avi", "video001.avi"}) {
        SCOPED_TRACE(name);
        const VideoFacts video = ReadVideo(directory.Path() / name);
        EXPECT_TRUE(video.opened);
        EXPECT_GE(video.framesRead, 5);
        EXPECT_EQ(video.frameSize, cv::Size(320, 240));
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(RecordingTest, ClosingWhileRecordingCompletesTheFile) {
    WindowOptions options;
    options.cameras = {{640, 480}};
    Open(options);
    StartWorker();
    EXPECT_EQ(RecordSomeFrames(), "video000.avi");

    // The file is read only after the window has gone, so closing alone must have finished it.
    ASSERT_TRUE(CloseAndWait());
    const VideoFacts video = ReadVideo(directory.Path() / "video000.avi");
    EXPECT_TRUE(video.opened);
    EXPECT_GE(video.framesRead, 5);
    EXPECT_EQ(video.frameSize, cv::Size(640, 480));
}

TEST_F(RecordingTest, WriterThatCannotBeCreatedIsReportedAndNothingRecords) {
    WindowOptions options;
    // A folder that does not exist, so the writer cannot be created there.
    options.settings.videoSavePath = directory.Prefix() + "missing/folder/";
    Open(options);

    Click(RecordButton());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "Error");
    EXPECT_TRUE(messages[0].style & wxICON_ERROR);
    ExpectIdleButtons();
    EXPECT_EQ(VideoFileLabel()->GetLabel(), "");
}

TEST_F(RecordingTest, NoFreeNameShowsTheErrorUntilStop) {
    // Fills all 1000 names that the three-digit pattern allows, video000 to video999, so no name
    // is free.
    for (int n = 0; n < 1000; ++n) {
        std::ofstream(directory.Path() / wxString::Format("video%03d.avi", n).ToStdString());
    }
    Open();

    Click(RecordButton());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Unable to generate a valid filename!");
    EXPECT_EQ(messages[0].caption, "Error");
    EXPECT_TRUE(messages[0].style & wxICON_ERROR);
    // After this error the buttons show a recording although none runs; Stop is what returns them
    // to idle.
    EXPECT_FALSE(RecordButton()->IsEnabled());
    EXPECT_TRUE(StopButton()->IsEnabled());
    EXPECT_FALSE(frame->State().Recording());

    Click(StopButton());
    ExpectIdleButtons();
}

std::uint32_t TickOf(const std::string& row) {
    // Everything before the first comma, parsed as a number; with no comma the whole row is
    // parsed, and stoul throws on text that is not a number.
    return static_cast<std::uint32_t>(std::stoul(row.substr(0, row.find(','))));
}

TEST_F(RecordingTest, CheckingOutputCsvAgainStartsAnEmptyFile) {
    Open();
    StartWorker();
    auto* box = Control<wxCheckBox>(IdOutputCsvCheck);
    const auto csv = directory.Path() / "result.csv";

    Click(box);
    ASSERT_TRUE(frame->State().OutputCsv());
    ASSERT_TRUE(PumpUntil([&] { return ReadLines(csv).size() >= 3; }));
    Click(box);
    EXPECT_FALSE(frame->State().OutputCsv());
    // Row count at the moment of unchecking; three more frames must not add to it.
    const std::size_t rowsKept = ReadLines(csv).size();
    WaitForFrames(3);
    EXPECT_EQ(ReadLines(csv).size(), rowsKept) << "rows written while unchecked";

    // Taken before the second check, so a row older than this can only have come from the earlier
    // file.
    const std::uint32_t recheck = SystemTickCount();
    Click(box);
    ASSERT_TRUE(PumpUntil([&] { return !ReadLines(csv).empty(); }));
    // Every row of the new file is younger than the second check.
    for (const std::string& row : ReadLines(csv)) EXPECT_GE(TickOf(row), recheck) << row;
}

// The file vanishes while recording (removed, or its disk gone): stopping
// tells the user which file could not be written.
TEST_F(RecordingTest, RecordingThatCouldNotBeWrittenIsReportedAtStop) {
    WindowOptions options;
    options.settings.videoSavePath = directory.Prefix();
    Open(options);
    StartWorker();
    EXPECT_EQ(RecordSomeFrames(), "video000.avi");
    // Removed while the recorder still writes, so stopping finds the file missing and reports it
    // by name.
    std::filesystem::remove(directory.Path() / "video000.avi");
    Click(StopButton());
    ExpectIdleButtons();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Unable to write the video file video000.avi!");
    EXPECT_EQ(messages[0].caption, "Error");
    EXPECT_TRUE(messages[0].style & wxICON_ERROR);
}

}  // namespace
}  // namespace orvex::test
