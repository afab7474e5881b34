#pragma once

#include <array>
#include <memory>
#include <vector>

#include "base/SharedValue.h"
#include "modes/PanelViews.h"
#include "settings/Ranges.h"

namespace orvex {

// The modes' panels without a window: they keep what a preset or Init puts
// into them and answer the worker from it, as the real panels' controls do.
class HeadlessPanelFactory : public ModePanelFactory {
public:
    HeadlessPanelFactory();
    ~HeadlessPanelFactory() override;
    IncrementalPanelView* CreateIncrementalPanel(EntryList* entries[3],
                                                 ModifiedMarker* marker) override;
    NotePanelView* CreateNotePanel(int quadrantCount, std::vector<EntryList*> sequences,
                                   ModifiedMarker* marker) override;

private:
    std::vector<std::unique_ptr<ModePanelView>> panels;
};

// No "*" to show: nobody edits a preset without a window.
using HeadlessMarker = PlainMarker;

// The range fields of one axis: a preset's ranges go straight into the live
// ranges the worker reads.
class LiveRangeTarget : public AxisRangeTarget {
public:
    LiveRangeTarget(SharedValue<Ranges>& ranges, Axis axis) : ranges(ranges), axis(axis) {}
    void SetMinimum(int value) override { Store(0, value); }
    void SetMaximum(int value) override { Store(1, value); }

private:
    void Store(int end, int value) {
        Ranges changed = ranges.Get();
        changed[2 * axis + end] = value;
        ranges.Set(changed);
    }
    SharedValue<Ranges>& ranges;
    const Axis axis;
};

}  // namespace orvex
