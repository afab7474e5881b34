#pragma once

// The headless rig with rows that send on every frame and a MIDI back end that
// keeps no messages, only their count and the time of the last.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "support/HeadlessRig.h"
#include "support/LoopOver.h"
#include "tracking/TrackingLoop.h"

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
    bool Send(const MidiMessage&) override {
        clock->lastSend = Clock::now().time_since_epoch().count();
        ++clock->messages;
        return open;
    }
    void Reset() override {}

private:
    std::shared_ptr<SendClock> clock;
    bool open = false;
};

struct LoopRig : test::HeadlessRig {
    explicit LoopRig(int modeIndex) {
        Wire(std::make_unique<StampingMidiBackend>(sends));
        // X plays a note, Y and Z drive controllers.
        incrementalMode->SetRow(AxisX, 0, {true, 0, -1, false});
        incrementalMode->SetRow(AxisY, 0, {true, 0, 1, false});
        incrementalMode->SetRow(AxisZ, 0, {true, 0, 2, false});
        for (int quadrant = 0; quadrant < 4; ++quadrant) {
            noteMode->SetStep(quadrant, 0, {true, quadrant, 60 + quadrant});
        }
        state.SetCurrentModeIndex(modeIndex);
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

    std::shared_ptr<SendClock> sends = std::make_shared<SendClock>();
};

}  // namespace orvex::bench
