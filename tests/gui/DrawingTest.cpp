#include <algorithm>

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/slider.h>
#include <wx/stattext.h>

#include "MainWindowFixture.h"
#include "ui/panels/AxisPanel.h"
#include "ui/panels/IncrementalAxisPanel.h"

// What the window's controls draw, read from the screen: each control must
// keep to the row the fixed layout gives it.

namespace orvex::test {
namespace {

constexpr int RowHeight = 20;

class DrawingTest : public MainWindowTest {
protected:
    // Client rows inside area whose pixels change when control is hidden,
    // i.e. the rows that the control draws on.
    std::vector<int> RowsDrawnBy(wxWindow* control, const wxRect& area) {
        const wxImage shown = SettledClientArea();
        control->Hide();
        const wxImage hidden = SettledClientArea();
        control->Show();
        SettledClientArea();
        std::vector<int> rows;
        for (int y = area.GetTop(); y <= area.GetBottom(); ++y) {
            for (int x = area.GetLeft(); x <= area.GetRight(); ++x) {
                if (shown.GetRed(x, y) != hidden.GetRed(x, y) ||
                    shown.GetGreen(x, y) != hidden.GetGreen(x, y) ||
                    shown.GetBlue(x, y) != hidden.GetBlue(x, y)) {
                    rows.push_back(y);
                    break;
                }
            }
        }
        return rows;
    }

    wxImage SettledClientArea() {
        frame->Update();
        for (int n = 0; n < 5; ++n) Pump();
        return GrabClientArea();
    }

    wxRect ClientRect(wxWindow* control) const {
        return wxRect(frame->ScreenToClient(control->GetScreenPosition()), control->GetSize());
    }

    // The slider's drawing lies on its 20-px row, with the track in the
    // middle (the knob is centred on the track).
    void ExpectOnItsRow(wxSlider* slider, const char* name) {
        SCOPED_TRACE(name);
        const wxRect box = ClientRect(slider);
        const int rowTop = box.GetTop();
        const wxRect around(box.GetLeft(), rowTop - RowHeight, box.GetWidth(), 3 * RowHeight);
        const std::vector<int> rows = RowsDrawnBy(slider, around);
        ASSERT_FALSE(rows.empty()) << "nothing drawn";
        EXPECT_GE(rows.front(), rowTop);
        EXPECT_LT(rows.back(), rowTop + RowHeight);
        const int middle = (rows.front() + rows.back()) / 2;
        EXPECT_NEAR(middle, rowTop + RowHeight / 2, 3);
    }
};

TEST_F(DrawingTest, SliderAndGaugesKeepToTheirRows) {
    WindowOptions options;
    options.settings.showSettings = true;
    Open(options);
    // Values that put knob and fill in the middle of each track.
    for (const int id : {IdXAxisPanel, IdYAxisPanel, IdZAxisPanel}) {
        Control<AxisPanel>(id)->ShowValue(60);
    }
    Control<wxSlider>(IdThresholdSlider)->SetValue(120);

    ExpectOnItsRow(Control<wxSlider>(IdThresholdSlider), "threshold");
    const char* names[] = {"X gauge", "Y gauge", "Z gauge"};
    const int panels[] = {IdXAxisPanel, IdYAxisPanel, IdZAxisPanel};
    for (int axis = 0; axis < 3; ++axis) {
        AxisPanel* panel = Control<AxisPanel>(panels[axis]);
        wxSlider* gauge = nullptr;
        for (wxWindow* child : panel->GetChildren()) {
            if (auto* slider = dynamic_cast<wxSlider*>(child)) gauge = slider;
        }
        ASSERT_NE(gauge, nullptr);
        ExpectOnItsRow(gauge, names[axis]);
        // Within its panel.
        EXPECT_LE(gauge->GetPosition().y + gauge->GetSize().y, panel->GetSize().y) << names[axis];
    }
}

TEST_F(DrawingTest, ZIsAllBlackEndsAboveTheRecordingButtons) {
    Open();
    auto* check = Control<wxCheckBox>(IdZIsAllBlackCheck);
    auto* record = Control<wxBitmapButton>(IdRecordButton);
    auto* stop = Control<wxBitmapButton>(IdStopButton);
    const wxRect box = ClientRect(check);
    const int buttonsTop = ClientRect(record).GetTop();
    EXPECT_LE(box.GetBottom() + 1, buttonsTop);

    // With the buttons out of the way, nothing of the check box lies where
    // they would cover it.
    record->Hide();
    stop->Hide();
    const std::vector<int> rows =
        RowsDrawnBy(check, wxRect(box.GetLeft(), box.GetTop() - 5, 120, 2 * RowHeight));
    ASSERT_FALSE(rows.empty());
    EXPECT_LT(rows.back(), buttonsTop);
}

TEST_F(DrawingTest, ColumnHeadingsFitTheirPanels) {
    WindowOptions options;
    options.settings.showSettings = true;
    Open(options);
    int headings = 0;
    for (wxWindow* child : frame->GetChildren()) {
        for (wxWindow* page : child->GetChildren()) {
            auto* axis = dynamic_cast<IncrementalAxisPanel*>(page);
            if (axis == nullptr) continue;
            for (wxWindow* control : axis->GetChildren()) {
                auto* text = dynamic_cast<wxStaticText*>(control);
                if (text == nullptr) continue;
                SCOPED_TRACE(text->GetLabel());
                ++headings;
                const wxRect box(text->GetPosition(), text->GetSize());
                EXPECT_LE(box.GetRight() + 1, axis->GetSize().x);
                EXPECT_LE(box.GetBottom() + 1, axis->GetSize().y);
                EXPECT_LE(text->GetTextExtent(text->GetLabel()).x, box.width);
                // The page itself fits the mode panel holding it.
                EXPECT_LE(axis->GetPosition().x + axis->GetSize().x, child->GetSize().x);
            }
        }
    }
    EXPECT_GE(headings, 12);  // four per axis
}

}  // namespace
}  // namespace orvex::test
