#pragma once

#include <atomic>
#include <vector>

#include "modes/ControlEntry.h"

namespace orvex {

// What the modes need of the windows. The real panels implement these with
// the toolkit; tests use plain stand-ins. Panels are owned by whoever created
// them (the window hierarchy), never by the mode.

// The "*" label of unsaved edits.
class ModifiedMarker {
public:
    virtual ~ModifiedMarker() = default;
    virtual void Show(bool show) = 0;
    virtual bool IsShown() const = 0;
};

// A marker with nothing to draw, for a run without a window: it only
// remembers whether it is shown. Read by any thread.
class PlainMarker : public ModifiedMarker {
public:
    void Show(bool show) override { shown = show; }
    bool IsShown() const override { return shown; }

private:
    std::atomic<bool> shown{false};
};

// Range fields of one axis; setting a value stores it into the live ranges.
class AxisRangeTarget {
public:
    virtual ~AxisRangeTarget() = default;
    virtual void SetMinimum(int value) = 0;
    virtual void SetMaximum(int value) = 0;
};

class ModePanelView {
public:
    virtual ~ModePanelView() = default;
    virtual void Show(bool show) = 0;
    virtual void Move(int x, int y) = 0;
};

// IsAxisEnabled is read by the worker on every frame: implementations must
// answer it race-free (an atomic copy of the check box, not the control).
class IncrementalAxisView {
public:
    virtual ~IncrementalAxisView() = default;
    virtual bool IsAxisEnabled() const = 0;
    virtual bool IsEntryEnabled(int row) const = 0;
    virtual int GetEntryChannel(int row) const = 0;
    virtual int GetEntryNumber(int row) const = 0;
    virtual bool IsEntryReversed(int row) const = 0;
};

class IncrementalPanelView : public ModePanelView {
public:
    virtual bool UpdateControls(const bool axisEnabled[3], const EntryList* entries[3]) = 0;
    virtual IncrementalAxisView& GetAxisPanel(int axis) = 0;
};

class NoteQuadrantView {
public:
    virtual ~NoteQuadrantView() = default;
    virtual bool IsEntryEnabled(int step) const = 0;
    virtual int GetEntryChannel(int step) const = 0;
    virtual int GetEntryNumber(int step) const = 0;
};

class NotePanelView : public ModePanelView {
public:
    virtual bool UpdateControls(const std::vector<const EntryList*>& sequences) = 0;
    virtual NoteQuadrantView& GetQuadrantPanel(int quadrant) = 0;
};

// Creates a mode's panel at (390, 100), hidden, editing the given entries.
class ModePanelFactory {
public:
    virtual ~ModePanelFactory() = default;
    virtual IncrementalPanelView* CreateIncrementalPanel(EntryList* entries[3],
                                                         ModifiedMarker* marker) = 0;
    virtual NotePanelView* CreateNotePanel(int quadrantCount, std::vector<EntryList*> sequences,
                                           ModifiedMarker* marker) = 0;
};

}  // namespace orvex
