#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "midi/MidiPort.h"

namespace orvex {

class TrackingState;

// What the status bar says, gathered in one place so that any part of the
// program with something to tell the performer adds a field here and a
// phrase to FormatStatusLine, and the window and a headless run say it alike.
struct StatusLine {
    // The camera's name or the video file's; "" when there is no source.
    std::string source;
    double framesPerSecond = 0;
    int objects = 0;
    // The open MIDI output's name; "" when none is open.
    std::string midiOutput;
    // Messages that actually went out (not those Send Changes Only held back).
    double messagesPerSecond = 0;
    // "X Axis row 2" while that row alone sends for a MIDI learn; "" otherwise.
    std::string learning;
    // The camera stopped giving frames and is being opened again.
    bool cameraLost = false;
    // OSC datagrams that could not be sent since the output was set up.
    std::uint64_t oscSendFailures = 0;
};

// "Camera 0 | 30 fps | 1 object | MIDI output: JACK: synth | 90 messages/s",
// then what needs the performer's attention: a camera being reopened, OSC
// datagrams that could not be sent.
std::string FormatStatusLine(const StatusLine& line);

// Turns the worker's running counts into rates between two samples.
class StatusRates {
public:
    using Clock = std::chrono::steady_clock;
    // The status bar changes at most four times a second.
    static constexpr std::chrono::milliseconds interval{250};

    // Whether interval has passed since the last Sample (always true before
    // the first).
    bool Due(Clock::time_point now) const;
    // Takes the counts; the line gets the rates since the previous sample
    // (0 on the first).
    void Sample(Clock::time_point now, std::uint64_t framesProcessed, std::uint64_t messagesSent,
                StatusLine& line);

private:
    bool sampled = false;
    Clock::time_point last{};
    std::uint64_t lastFrames = 0;
    std::uint64_t lastMessages = 0;
};

// The fields the shared state knows: rates, objects and the MIDI output. The
// caller adds the source and what else it knows. GUI thread (or the thread
// that runs the commands).
StatusLine ReadStatusLine(const TrackingState& state, StatusRates& rates,
                          StatusRates::Clock::time_point now);

// How long the activity light stays lit after a message went out.
constexpr std::chrono::milliseconds midiActivityTime{100};
bool MidiActive(const MidiTraffic& traffic, std::chrono::steady_clock::time_point now);

}  // namespace orvex
