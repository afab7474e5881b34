/*
 * Builds the window's status text. ReadStatusLine gathers counters from the tracking state,
 * StatusRates turns counter differences between calls into per-second rates, and FormatStatusLine
 * joins everything into one line. The caller keeps one StatusRates across calls.
 */
#include "tracking/StatusLine.h"

#include <cmath>
#include <locale>
#include <sstream>

#include "midi/MidiOutput.h"
#include "tracking/TrackingState.h"

namespace orvex {

std::string FormatStatusLine(const StatusLine& line) {
    std::ostringstream text;
    // The classic locale keeps numbers free of grouping separators whatever the user's locale.
    text.imbue(std::locale::classic());
    // Source "Cam", 29.6 fps, one object and no MIDI gives "Cam | 30 fps | 1 object | MIDI output:
    // none".
    text << (line.source.empty() ? std::string("No source") : line.source) << " | "
         << std::lround(line.framesPerSecond) << " fps | " << line.objects
         << (line.objects == 1 ? " object" : " objects")
         << " | MIDI output: " << (line.midiOutput.empty() ? std::string("none") : line.midiOutput);
    if (!line.midiOutput.empty()) {
        text << " | " << std::lround(line.messagesPerSecond) << " messages/s";
    }
    if (!line.learning.empty()) text << " | Learn: " << line.learning;
    if (line.cameraLost) text << " | Camera lost: retrying";
    if (line.oscSendFailures > 0) text << " | OSC: " << line.oscSendFailures << " not sent";
    return text.str();
}

// The first call is always due.
bool StatusRates::Due(Clock::time_point now) const { return !sampled || now - last >= interval; }

void StatusRates::Sample(Clock::time_point now, std::uint64_t framesProcessed,
                         std::uint64_t messagesSent, StatusLine& line) {
    const double seconds = std::chrono::duration<double>(now - last).count();
    // The first sample only records the baselines. From 300 frames to 330 in 0.5 s gives 60 fps; a
    // zero interval is skipped to avoid dividing by zero.
    if (sampled && seconds > 0) {
        line.framesPerSecond = static_cast<double>(framesProcessed - lastFrames) / seconds;
        line.messagesPerSecond = static_cast<double>(messagesSent - lastMessages) / seconds;
    }
    sampled = true;
    last = now;
    lastFrames = framesProcessed;
    lastMessages = messagesSent;
}

StatusLine ReadStatusLine(const TrackingState& state, StatusRates& rates,
                          StatusRates::Clock::time_point now) {
    StatusLine line;
    std::uint64_t messages = 0;
    if (state.MidiSlot()) {
        // Never the port's lock: a send that a frozen MIDI service holds up
        // must not freeze the window.
        const MidiTraffic traffic = state.MidiSlot()->Port()->Traffic();
        messages = traffic.messagesSent;
        // Messages are counted even from a closed port, but the name appears only while it is
        // open.
        if (traffic.open) line.midiOutput = state.MidiSlot()->IndexedDeviceName();
    }
    line.objects = state.ObjectsSeen();
    line.cameraLost = state.CameraLost();
    line.oscSendFailures = state.OscSendFailures();
    rates.Sample(now, state.FramesProcessed(), messages, line);
    return line;
}

bool MidiActive(const MidiTraffic& traffic, std::chrono::steady_clock::time_point now) {
    // Active once any message was sent and the last one is younger than midiActivityTime.
    return traffic.messagesSent > 0 && now - traffic.lastSent < midiActivityTime;
}

}  // namespace orvex
