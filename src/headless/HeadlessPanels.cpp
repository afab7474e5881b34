#include "headless/HeadlessPanels.h"

namespace orvex {

namespace {

// An axis as its panel shows it: only the switch is read by the worker.
class AxisSwitch : public IncrementalAxisView {
public:
    // Only the pointer is kept, so the list must outlive this axis.
    explicit AxisSwitch(const EntryList* entries) : entries(entries) {}
    bool IsAxisEnabled() const override { return enabled; }
    bool IsEntryEnabled(int row) const override { return Row(row).enabled; }
    int GetEntryChannel(int row) const override { return Row(row).channel; }
    int GetEntryNumber(int row) const override { return Row(row).number; }
    bool IsEntryReversed(int row) const override { return Row(row).reverse; }

    // Atomic because the worker reads it while UpdateControls may set it.
    std::atomic<bool> enabled{true};

private:
    // at() throws std::out_of_range for a row outside the list instead of reading past it.
    const ControlEntry& Row(int row) const { return *entries->at(static_cast<std::size_t>(row)); }
    const EntryList* entries;
};

class IncrementalPanel : public IncrementalPanelView {
public:
    // entries must hold three lists, one per axis, in axis order.
    explicit IncrementalPanel(EntryList* entries[3]) {
        for (int axis = 0; axis < 3; ++axis)
            axes[axis] = std::make_unique<AxisSwitch>(entries[axis]);
    }
    void Show(bool) override {}
    void Move(int, int) override {}
    // The lists passed here are ignored: the axes go on reading the lists given at construction,
    // so only the switches follow this call, and it always reports success.
    bool UpdateControls(const bool axisEnabled[3], const EntryList* [3]) override {
        for (int axis = 0; axis < 3; ++axis) axes[axis]->enabled = axisEnabled[axis];
        return true;
    }
    // at() throws for an axis outside 0 to 2.
    IncrementalAxisView& GetAxisPanel(int axis) override { return *axes.at(axis); }

private:
    std::array<std::unique_ptr<AxisSwitch>, 3> axes;
};

class NoteQuadrant : public NoteQuadrantView {
public:
    explicit NoteQuadrant(const EntryList* steps) : steps(steps) {}
    bool IsEntryEnabled(int step) const override { return Step(step).enabled; }
    int GetEntryChannel(int step) const override { return Step(step).channel; }
    int GetEntryNumber(int step) const override { return Step(step).number; }

private:
    const ControlEntry& Step(int step) const { return *steps->at(static_cast<std::size_t>(step)); }
    const EntryList* steps;
};

class NotePanel : public NotePanelView {
public:
    // One quadrant per sequence, in order, so quadrant i reads sequences[i].
    explicit NotePanel(const std::vector<EntryList*>& sequences) {
        for (const EntryList* steps : sequences)
            quadrants.push_back(std::make_unique<NoteQuadrant>(steps));
    }
    void Show(bool) override {}
    void Move(int, int) override {}
    // Ignored: the quadrants keep reading the lists given at construction.
    bool UpdateControls(const std::vector<const EntryList*>&) override { return true; }
    NoteQuadrantView& GetQuadrantPanel(int quadrant) override { return *quadrants.at(quadrant); }

private:
    std::vector<std::unique_ptr<NoteQuadrant>> quadrants;
};

}  // namespace

HeadlessPanelFactory::HeadlessPanelFactory() = default;
HeadlessPanelFactory::~HeadlessPanelFactory() = default;

IncrementalPanelView* HeadlessPanelFactory::CreateIncrementalPanel(EntryList* entries[3],
                                                                   ModifiedMarker*) {
    // The panel lives in panels until the factory is destroyed; the returned pointer is valid only
    // that long.
    panels.push_back(std::make_unique<IncrementalPanel>(entries));
    // The list holds the ModePanelView base, and the downcast holds because the object just stored
    // is an IncrementalPanel.
    return static_cast<IncrementalPanelView*>(panels.back().get());
}

// The quadrant count and the marker go unused: the panel has exactly as many quadrants as
// sequences has entries.
NotePanelView* HeadlessPanelFactory::CreateNotePanel(int, std::vector<EntryList*> sequences,
                                                     ModifiedMarker*) {
    panels.push_back(std::make_unique<NotePanel>(sequences));
    return static_cast<NotePanelView*>(panels.back().get());
}

}  // namespace orvex
