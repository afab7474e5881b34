#pragma once

// The tracking state as the window sets it up, without a window: both modes
// with headless panels and rows that send on every frame, a MIDI output on a
// back end that keeps no messages (only their count and the time of the
// last), and a scratch program directory.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "midi/MidiOutput.h"
#include "modes/IncrementalMode.h"
#include "modes/NoteMode.h"
#include "support/HeadlessPanels.h"
#include "support/ScratchDirectory.h"
#include "tracking/TrackingLoop.h"
#include "tracking/TrackingState.h"

namespace orvex::bench {

using Clock = std::chrono::steady_clock;

struct SendClock {
    std::atomic<std::uint64_t> messages{0};
    std::atomic<Clock::rep> lastSend{0};
};

class StampingMidiBackend : public MidiBackend {
public:
    explicit StampingMidiBackend(std::shared_ptr<SendClock> clock) : clock(std::move(clock)) {}
    std::vector<std::string> ListOutputs() override { return {"Bench"}; }
    bool Open(int) override { return open = true; }
    void Close() override { open = false; }
    bool IsOpen() const override { return open; }
    bool Send(std::uint8_t, std::uint8_t, std::uint8_t) override {
        clock->lastSend = Clock::now().time_since_epoch().count();
        ++clock->messages;
        return open;
    }
    void Reset() override {}

private:
    std::shared_ptr<SendClock> clock;
    bool open = false;
};

struct LoopRig {
    static constexpr int incremental = 0;
    static constexpr int note = 1;

    explicit LoopRig(int modeIndex) {
        state.midiOutput =
            std::make_unique<MidiOutput>(std::make_unique<StampingMidiBackend>(sends));
        state.midiOutput->SetIterationMutex(&state.iterationMutex);
        state.midiOutput->EnumerateMidiOutputs();
        state.midiOutput->OpenMidiOutput(0);
        MidiPort* port = state.midiOutput->Port();
        state.modes.push_back(
            std::make_unique<IncrementalMode>(panels, port, &marker, directory.Prefix()));
        // X plays a note, Y and Z drive controllers.
        test::HeadlessIncrementalPanel& rows = panels.Incremental();
        rows.Axis(AxisX).EditRow(0, true, 0, -1, false);
        rows.Axis(AxisY).EditRow(0, true, 0, 1, false);
        rows.Axis(AxisZ).EditRow(0, true, 0, 2, false);
        state.modes.push_back(
            std::make_unique<NoteMode>(panels, port, &marker, directory.Prefix()));
        for (int quadrant = 0; quadrant < 4; ++quadrant) {
            panels.Note().Quadrant(quadrant).EditStep(0, true, quadrant, 60 + quadrant);
        }
        Mode& mode = *state.modes[static_cast<std::size_t>(modeIndex)];
        state.currentModeIndex = modeIndex;
        state.regionCount = mode.regionCount;
        state.objectCount = mode.objectCount;
    }

    // Hooks for a worker thread: the settings go to the scratch directory.
    TrackingLoopHooks Hooks() {
        TrackingLoopHooks hooks;
        hooks.saveSettings = [this](const Settings& settings) {
            SaveSettingsFile(settings, directory.Prefix());
        };
        hooks.destroyWindow = [] {};
        return hooks;
    }

    test::ScratchDirectory directory;
    test::HeadlessPanelFactory panels;
    test::HeadlessMarker marker;
    std::shared_ptr<SendClock> sends = std::make_shared<SendClock>();
    TrackingState state;
};

}  // namespace orvex::bench
