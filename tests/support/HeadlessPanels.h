#pragma once

// Window-free stand-ins for the mode panels, the "*" marker and the axis
// range fields. They behave like the real panels towards the modes: the
// controls keep their own state, a user edit writes the entry and shows the
// marker, UpdateControls copies the entries into the controls without
// showing it, and the accessors answer from the controls.
//
//   orvex::test::HeadlessPanelFactory panels;
//   orvex::test::HeadlessMarker marker;
//   orvex::IncrementalMode mode(panels, &port, &marker, directory.Prefix());
//   panels.Incremental().Axis(orvex::AxisX).EditRow(0, true, 0, 7, false);
//
// IsAxisEnabled is the only accessor the worker thread calls; it reads an
// atomic. Everything else belongs to the thread playing the GUI.

#include <atomic>
#include <memory>
#include <optional>
#include <vector>

#include "modes/PanelViews.h"

namespace orvex::test {

using HeadlessMarker = PlainMarker;

// The number that makes an incremental row play "Note Range" instead of a
// controller.
inline constexpr int noteRange = -1;

// The range fields of one axis: remembers what was put into them.
class HeadlessAxisRange : public AxisRangeTarget {
public:
    void SetMinimum(int value) override { minimum = value; }
    void SetMaximum(int value) override { maximum = value; }

    std::optional<int> minimum;
    std::optional<int> maximum;
};

// What one row's (or step's) controls show.
struct RowControls {
    bool enabled = false;
    int channel = 0;
    int number = 0;
    bool reverse = false;
    bool operator==(const RowControls&) const = default;
};

inline RowControls ShownBy(const ControlEntry& entry) {
    return {entry.enabled, entry.channel, entry.number, entry.reverse};
}

class HeadlessIncrementalAxis : public IncrementalAxisView {
public:
    HeadlessIncrementalAxis(EntryList* entries, ModifiedMarker* marker)
        : entries(entries), marker(marker) {
        for (const auto& entry : *entries) rows.push_back(ShownBy(*entry));
    }

    bool IsAxisEnabled() const override { return axisSwitch; }
    bool IsEntryEnabled(int row) const override { return rows.at(row).enabled; }
    int GetEntryChannel(int row) const override { return rows.at(row).channel; }
    int GetEntryNumber(int row) const override { return rows.at(row).number; }
    bool IsEntryReversed(int row) const override { return rows.at(row).reverse; }

    void UpdateControls(bool axisEnabled, const EntryList& shown) {
        axisSwitch = axisEnabled;
        for (std::size_t row = 0; row < rows.size() && row < shown.size(); ++row) {
            rows[row] = ShownBy(*shown[row]);
        }
    }

    // The user clicks the axis switch: the entries stay as they are.
    void ClickAxisSwitch(bool on) {
        marker->Show(true);
        axisSwitch = on;
    }

    // The user sets all four controls of a row (number -1: "Note Range").
    void EditRow(int row, bool enabled, int channel, int number, bool reverse) {
        marker->Show(true);
        rows.at(row) = {enabled, channel, number, reverse};
        entries->at(row)->Set(enabled, channel, number, reverse);
    }

    const RowControls& Row(int row) const { return rows.at(row); }

private:
    EntryList* entries;
    ModifiedMarker* marker;
    std::atomic<bool> axisSwitch{true};
    std::vector<RowControls> rows;
};

class HeadlessIncrementalPanel : public IncrementalPanelView {
public:
    HeadlessIncrementalPanel(EntryList* entries[3], ModifiedMarker* marker) {
        for (int axis = 0; axis < 3; ++axis) {
            axes.push_back(std::make_unique<HeadlessIncrementalAxis>(entries[axis], marker));
        }
    }

    void Show(bool show) override { shown = show; }
    void Move(int newX, int newY) override {
        x = newX;
        y = newY;
    }
    bool UpdateControls(const bool axisEnabled[3], const EntryList* entries[3]) override {
        for (int axis = 0; axis < 3; ++axis)
            axes[axis]->UpdateControls(axisEnabled[axis], *entries[axis]);
        ++updateCount;
        return true;
    }
    IncrementalAxisView& GetAxisPanel(int axis) override { return *axes.at(axis); }

    HeadlessIncrementalAxis& Axis(int axis) { return *axes.at(axis); }

    bool shown = true;
    int x = 390;
    int y = 100;
    int updateCount = 0;

private:
    std::vector<std::unique_ptr<HeadlessIncrementalAxis>> axes;
};

class HeadlessNoteQuadrant : public NoteQuadrantView {
public:
    HeadlessNoteQuadrant(EntryList* entries, ModifiedMarker* marker)
        : entries(entries), marker(marker) {
        for (const auto& entry : *entries) steps.push_back(ShownBy(*entry));
    }

    bool IsEntryEnabled(int step) const override { return steps.at(step).enabled; }
    int GetEntryChannel(int step) const override { return steps.at(step).channel; }
    int GetEntryNumber(int step) const override { return steps.at(step).number; }

    void UpdateControls(const EntryList& shown) {
        for (std::size_t step = 0; step < steps.size() && step < shown.size(); ++step) {
            steps[step] = ShownBy(*shown[step]);
            steps[step].reverse = false;  // no control for it
        }
    }

    // The user sets the switch, channel and note of a step.
    void EditStep(int step, bool enabled, int channel, int note) {
        marker->Show(true);
        steps.at(step) = {enabled, channel, note, false};
        entries->at(step)->Set(enabled, channel, note, false);
    }

    const RowControls& Step(int step) const { return steps.at(step); }

private:
    EntryList* entries;
    ModifiedMarker* marker;
    std::vector<RowControls> steps;
};

class HeadlessNotePanel : public NotePanelView {
public:
    HeadlessNotePanel(const std::vector<EntryList*>& sequences, ModifiedMarker* marker) {
        for (EntryList* steps : sequences) {
            quadrants.push_back(std::make_unique<HeadlessNoteQuadrant>(steps, marker));
        }
    }

    void Show(bool show) override { shown = show; }
    void Move(int newX, int newY) override {
        x = newX;
        y = newY;
    }
    bool UpdateControls(const std::vector<const EntryList*>& sequences) override {
        for (std::size_t q = 0; q < quadrants.size() && q < sequences.size(); ++q) {
            quadrants[q]->UpdateControls(*sequences[q]);
        }
        ++updateCount;
        return true;
    }
    NoteQuadrantView& GetQuadrantPanel(int quadrant) override { return *quadrants.at(quadrant); }

    HeadlessNoteQuadrant& Quadrant(int quadrant) { return *quadrants.at(quadrant); }

    bool shown = true;
    int x = 390;
    int y = 100;
    int updateCount = 0;

private:
    std::vector<std::unique_ptr<HeadlessNoteQuadrant>> quadrants;
};

// Makes the panels and keeps them, as the window hierarchy would.
class HeadlessPanelFactory : public ModePanelFactory {
public:
    IncrementalPanelView* CreateIncrementalPanel(EntryList* entries[3],
                                                 ModifiedMarker* marker) override {
        incrementalPanels.push_back(std::make_unique<HeadlessIncrementalPanel>(entries, marker));
        return incrementalPanels.back().get();
    }
    NotePanelView* CreateNotePanel(int quadrantCount, std::vector<EntryList*> sequences,
                                   ModifiedMarker* marker) override {
        if (quadrantCount >= 0 && static_cast<std::size_t>(quadrantCount) < sequences.size()) {
            sequences.resize(static_cast<std::size_t>(quadrantCount));
        }
        notePanels.push_back(std::make_unique<HeadlessNotePanel>(sequences, marker));
        return notePanels.back().get();
    }

    // The panel made last of each kind.
    HeadlessIncrementalPanel& Incremental() { return *incrementalPanels.back(); }
    HeadlessNotePanel& Note() { return *notePanels.back(); }

private:
    std::vector<std::unique_ptr<HeadlessIncrementalPanel>> incrementalPanels;
    std::vector<std::unique_ptr<HeadlessNotePanel>> notePanels;
};

}  // namespace orvex::test
