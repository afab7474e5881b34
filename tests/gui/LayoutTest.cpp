/*
 * Checks where the main window puts its controls, how large its client area is, and what its paint
 * handler draws, for several camera sizes. Every expected position is derived from the picture
 * area, which is the camera size but at least 352 x 288. Each parameterised case carries the
 * derived strip and zone origins, and the tests compare control positions, client sizes before and
 * after the settings toggle, and dark pixels grabbed from the screen. Other tests cover sources
 * larger than the screen, settings shown at start, controls reflecting the settings file, and the
 * Z checkbox depending on the mode.
 */
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/display.h>
#include <wx/stattext.h>

#include "MainWindowFixture.h"
#include "ui/PresetChooser.h"
#include "ui/panels/AxisPanel.h"
#include "ui/panels/IncrementalModePanel.h"
#include "ui/panels/NoteModePanel.h"

namespace orvex::test {
namespace {

struct LayoutCase {
    const char* name;
    std::vector<cv::Size> cameras;
    wxSize settingsHidden;
    wxSize settingsShown;
    int stripY;    // top of the control strip
    int zoneX;     // left of the settings zone
    int pictureW;  // the picture area: camera size, at least 352 x 288
    int pictureH;
};

// For a picture w x h, the hidden client size is (w+20, h+165), the shown size adds 420 to the
// width, stripY is h+30 and zoneX is w+35. For example, 640x480 gives 660x645, 1080x645, 510 and
// 675, and smaller cameras are padded to 352x288, giving 372x453.
const LayoutCase layoutCases[] = {
    {"Camera320x240", {{320, 240}}, {372, 453}, {792, 453}, 318, 387, 352, 288},
    {"Camera352x288", {{352, 288}}, {372, 453}, {792, 453}, 318, 387, 352, 288},
    {"Camera640x480", {{640, 480}}, {660, 645}, {1080, 645}, 510, 675, 640, 480},
    {"NoCamera", {}, {372, 453}, {792, 453}, 318, 387, 352, 288},
};

// The settings page of whichever mode is current.
wxWindow* VisibleModePanel(wxWindow* frame) {
    // Only the frame's direct children are searched; the first mode panel that is shown is taken,
    // and nullptr means no mode page is visible.
    for (wxWindow* child : frame->GetChildren()) {
        const bool modePanel = dynamic_cast<IncrementalModePanel*>(child) != nullptr ||
                               dynamic_cast<NoteModePanel*>(child) != nullptr;
        if (modePanel && child->IsShown()) return child;
    }
    return nullptr;
}

bool IsDark(const wxImage& image, int x, int y) {
    // A pixel counts as dark when all three channels are below 80, which tolerates anti-aliasing
    // and theme tints along the drawn frame lines.
    return image.GetRed(x, y) < 80 && image.GetGreen(x, y) < 80 && image.GetBlue(x, y) < 80;
}

class LayoutTest : public MainWindowTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutTest, ZonesAndClientSizeFollowThePictureSize) {
    const LayoutCase& layout = GetParam();
    WindowOptions options;
    options.cameras = layout.cameras;
    Open(options);

    auto* toggle = Control<wxButton>(IdSettingsToggle);
    EXPECT_EQ(ClientSize(), layout.settingsHidden);
    EXPECT_EQ(toggle->GetLabel(), ">>");

    // Control strip under the picture.
    const int y = layout.stripY;
    // The toggle sits 30 pixels in from the picture's right edge, for example x = 322 for the
    // 352-wide padded picture.
    EXPECT_EQ(toggle->GetPosition(), wxPoint(layout.pictureW - 30, y));
    EXPECT_EQ(Control<wxCheckBox>(IdOutputMidiCheck)->GetPosition(), wxPoint(230, y));
    EXPECT_EQ(Control<wxCheckBox>(IdOutputCsvCheck)->GetPosition(), wxPoint(230, y + 20));
    EXPECT_EQ(Control<wxSlider>(IdThresholdSlider)->GetPosition(), wxPoint(80, y + 60));
    EXPECT_EQ(Control<wxCheckBox>(IdInvertCheck)->GetPosition(), wxPoint(20, y + 100));
    EXPECT_EQ(Control<wxButton>(IdFilterColourButton)->GetPosition(), wxPoint(320, y + 95));
    EXPECT_EQ(Control<wxBitmapButton>(IdRecordButton)->GetPosition(), wxPoint(230, y + 55));
    EXPECT_EQ(Control<wxBitmapButton>(IdStopButton)->GetPosition(), wxPoint(256, y + 55));

    // Settings zone right of the picture; the axis panels keep their heights.
    const int x = layout.zoneX;
    EXPECT_EQ(Control<wxComboBox>(IdModeCombo)->GetPosition(), wxPoint(x + 50, 20));
    EXPECT_EQ(Control<PresetChooser>(IdPresetCombo)->GetPosition(), wxPoint(x + 50, 40));
    EXPECT_EQ(Control<wxButton>(IdInitButton)->GetPosition(), wxPoint(x + 180, 20));
    EXPECT_EQ(Control<wxButton>(IdSaveAsButton)->GetPosition(), wxPoint(x + 330, 40));
    EXPECT_EQ(Control<AxisPanel>(IdXAxisPanel)->GetPosition(), wxPoint(x + 60, 280));
    EXPECT_EQ(Control<AxisPanel>(IdYAxisPanel)->GetPosition(), wxPoint(x + 60, 325));
    EXPECT_EQ(Control<AxisPanel>(IdZAxisPanel)->GetPosition(), wxPoint(x + 60, 370));
    wxWindow* modePanel = VisibleModePanel(frame);
    ASSERT_NE(modePanel, nullptr);
    // The mode page is placed relative to the picture width, 5 pixels right of zoneX, and not
    // relative to the zone's own origin.
    EXPECT_EQ(modePanel->GetPosition(), wxPoint(layout.pictureW + 40, 100));

    // The toggle only widens the client area; nothing moves.
    Click(toggle);
    // The client area grows by exactly 420 pixels in width while the height stays the same, as in
    // 372x453 becoming 792x453.
    EXPECT_EQ(ClientSize(), layout.settingsShown);
    EXPECT_EQ(toggle->GetLabel(), "<<");
    EXPECT_TRUE(frame->State().ShowSettings());
    EXPECT_EQ(Control<wxComboBox>(IdModeCombo)->GetPosition(), wxPoint(x + 50, 20));

    // The paint handler frames the control strip and the settings zone.
    const int w = layout.pictureW;
    const int h = layout.pictureH;
    // Painting happens asynchronously, so the screen is grabbed repeatedly until every sample
    // lands on a dark frame line. The point at x = w+429 only falls inside the client area while
    // the settings zone is shown, which is why this runs after the first click.
    ASSERT_TRUE(PumpUntil([&] {
        const wxImage screen = GrabClientArea();
        return IsDark(screen, 10, h + 80) && IsDark(screen, w + 9, h + 80) &&
               IsDark(screen, 200, h + 20) && IsDark(screen, 200, h + 154) &&
               IsDark(screen, w + 20, 200) && IsDark(screen, w + 429, 15) &&
               IsDark(screen, w + 25, 10) && IsDark(screen, w + 25, h + 154);
    })) << "zone frames not drawn where expected";

    Click(toggle);
    EXPECT_EQ(ClientSize(), layout.settingsHidden);
    EXPECT_EQ(toggle->GetLabel(), ">>");
    EXPECT_FALSE(frame->State().ShowSettings());
}

// Each case's name becomes the instance suffix, for example
// PictureSizes/LayoutTest.ZonesAndClientSizeFollowThePictureSize/Camera640x480.
INSTANTIATE_TEST_SUITE_P(PictureSizes, LayoutTest, ::testing::ValuesIn(layoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A source larger than the screen: the window and its picture fit the work
// area, the picture keeps its proportions, and the worker still sees the
// source's full size.
TEST_F(MainWindowTest, APictureLargerThanTheScreenIsShownScaledToFit) {
    for (const cv::Size source : {cv::Size(3840, 2160), cv::Size(7680, 4320)}) {
        WindowOptions options;
        options.cameras = {source};
        options.settings.showSettings = true;
        Open(options);
        // The work area of display 0 excludes panels and docks, so the frame must fit inside it
        // when placed at the origin.
        const wxRect workArea = wxDisplay(0u).GetClientArea();
        EXPECT_TRUE(workArea.Contains(wxRect(wxPoint(0, 0), frame->GetSize())))
            << frame->GetSize().x << "x" << frame->GetSize().y;
        const int stripY = Control<wxCheckBox>(IdOutputMidiCheck)->GetPosition().y;
        const int pictureH = stripY - 30;
        // With the settings shown, the client width is the picture width plus 20 plus 420, so 440
        // is subtracted; the strip is 30 below the picture, hence stripY minus 30.
        const int pictureW = ClientSize().x - 440;
        // Both sources are 16:9, so a scaled picture that keeps its proportions has a height
        // within one pixel of width times 9/16.
        EXPECT_NEAR(pictureW * 9.0 / 16.0, pictureH, 1.0);
        // The scaling is for display only; the tracking state keeps the source's full resolution.
        EXPECT_EQ(frame->State().ImageWidth(), source.width);
        EXPECT_EQ(frame->State().ImageHeight(), source.height);
        EXPECT_TRUE(CloseAndWait());
        // The pointer is cleared even if the close timed out, so that the next Open and the
        // fixture's TearDown do not act on the old window.
        frame = nullptr;
    }
}

TEST_F(MainWindowTest, SettingsShownAtStartWidenTheWindow) {
    WindowOptions options;
    options.settings.showSettings = true;
    Open(options);
    // The default 320x240 camera pads to a 352x288 picture, so the client size is 352+440 wide and
    // 288+165 high.
    EXPECT_EQ(ClientSize(), wxSize(792, 453));
    EXPECT_EQ(Control<wxButton>(IdSettingsToggle)->GetLabel(), "<<");
}

TEST_F(MainWindowTest, ConstructionShowsTheSettingsOfTheFile) {
    WindowOptions options;
    options.settings.threshold = 100;
    options.settings.invertImage = false;
    options.settings.showThresholdImage = true;
    options.settings.filterImage = true;
    options.settings.filterColour = {10, 200, 30};
    Open(options);

    EXPECT_EQ(Control<wxSlider>(IdThresholdSlider)->GetValue(), 100);
    ASSERT_NE(ThresholdLabel(), nullptr);
    EXPECT_EQ(ThresholdLabel()->GetLabel(), "100");
    EXPECT_FALSE(Control<wxCheckBox>(IdInvertCheck)->GetValue());
    EXPECT_TRUE(Control<wxCheckBox>(IdShowThresholdCheck)->GetValue());
    EXPECT_TRUE(Control<wxCheckBox>(IdFilterCheck)->GetValue());
    // Output MIDI is ticked and Output CSV is not, even though these settings set neither, so both
    // come from the Settings defaults.
    EXPECT_TRUE(Control<wxCheckBox>(IdOutputMidiCheck)->GetValue());
    EXPECT_FALSE(Control<wxCheckBox>(IdOutputCsvCheck)->GetValue());
    EXPECT_EQ(Control<wxButton>(IdFilterColourButton)->GetBackgroundColour(),
              wxColour(10, 200, 30));
    EXPECT_EQ(frame->GetTitle(), "Kestrane: Orvex");

    // Preset buttons: only Init and Save As until a preset is chosen.
    EXPECT_TRUE(Control<wxButton>(IdInitButton)->IsEnabled());
    EXPECT_FALSE(Control<wxButton>(IdReloadButton)->IsEnabled());
    EXPECT_FALSE(Control<wxButton>(IdDeleteButton)->IsEnabled());
    EXPECT_FALSE(Control<wxButton>(IdSaveButton)->IsEnabled());
    EXPECT_TRUE(Control<wxButton>(IdSaveAsButton)->IsEnabled());
}

TEST_F(MainWindowTest, ZIsAllBlackOnlyWithOneObject) {
    for (const int modeIndex : {0, 1}) {
        SCOPED_TRACE(modeIndex);
        WindowOptions options;
        options.settings.currentModeIndex = modeIndex;
        Open(options);
        EXPECT_EQ(Control<wxComboBox>(IdModeCombo)->GetSelection(), modeIndex);
        // The Z-is-all-black checkbox is visible only in mode 0, which also tracks one object,
        // while mode 1 tracks four.
        EXPECT_EQ(Control<wxCheckBox>(IdZIsAllBlackCheck)->IsShown(), modeIndex == 0);
        EXPECT_EQ(frame->State().Snapshot().objectCount, modeIndex == 0 ? 1 : 4);
        EXPECT_TRUE(CloseAndWait());
    }
}

}  // namespace
}  // namespace orvex::test
