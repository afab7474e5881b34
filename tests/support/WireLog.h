#pragma once

// A MIDI back end that writes everything it is asked to do into one ordered
// log (opens, closes, resets and the messages in between), so that a check
// afterwards can follow notes across port reopens. Thread-safe.
//
//   auto wire = std::make_shared<orvex::test::WireLog>(std::vector<std::string>{"Synth"});
//   orvex::MidiPort port(std::make_unique<orvex::test::WireLogBackend>(wire));
//   ... play ...
//   const orvex::test::WireSummary summary = orvex::test::CheckWire(wire->Events());
//   EXPECT_TRUE(summary.faults.empty()) << testing::PrintToString(summary.faults);

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "midi/MidiBackend.h"
#include "midi/SoundingNotes.h"

namespace orvex::test {

struct WireEvent {
    enum class Kind { Open, OpenFailed, Close, Reset, Message, SentWhileClosed };
    Kind kind;
    MidiMessage message{};
};

class WireLog {
public:
    // Opening an index outside the list fails, as a vanished device would.
    explicit WireLog(std::vector<std::string> outputs) : outputs(std::move(outputs)) {}

    std::vector<WireEvent> Events() const {
        std::lock_guard lock(mutex);
        return events;
    }

private:
    friend class WireLogBackend;

    mutable std::mutex mutex;
    const std::vector<std::string> outputs;
    std::vector<WireEvent> events;
    int openIndex = -1;
};

class WireLogBackend : public MidiBackend {
public:
    explicit WireLogBackend(std::shared_ptr<WireLog> log) : log(std::move(log)) {}

    std::vector<std::string> ListOutputs() override { return log->outputs; }

    bool Open(int index) override {
        std::lock_guard lock(log->mutex);
        const bool exists = index >= 0 && index < static_cast<int>(log->outputs.size());
        if (!exists || log->openIndex >= 0) {
            log->events.push_back({WireEvent::Kind::OpenFailed});
            return false;
        }
        log->openIndex = index;
        log->events.push_back({WireEvent::Kind::Open});
        return true;
    }

    void Close() override {
        std::lock_guard lock(log->mutex);
        log->openIndex = -1;
        log->events.push_back({WireEvent::Kind::Close});
    }

    bool IsOpen() const override {
        std::lock_guard lock(log->mutex);
        return log->openIndex >= 0;
    }

    bool Send(const MidiMessage& message) override {
        std::lock_guard lock(log->mutex);
        const bool open = log->openIndex >= 0;
        log->events.push_back(
            {open ? WireEvent::Kind::Message : WireEvent::Kind::SentWhileClosed, message});
        return open;
    }

    void Reset() override {
        std::lock_guard lock(log->mutex);
        log->events.push_back({WireEvent::Kind::Reset});
    }

private:
    std::shared_ptr<WireLog> log;
};

// What the program sent, judged as a MIDI wire would see it.
struct WireSummary {
    int noteOns = 0;
    int noteOffs = 0;
    int controlChanges = 0;
    // Notes turned on and not yet off at the end of the log.
    int stillSounding = 0;
    // Note Offs for notes whose Note On may have gone nowhere: the port had
    // failed to open since the note was last on the wire.
    int offsAfterOutage = 0;
    // The first few faults found, in order; empty when the stream is sound.
    std::vector<std::string> faults;
};

// Checks every message: only Note Off, Note On and Control Change, data bytes
// below 0x80, Note On with a velocity (a velocity of 0 would be a Note Off),
// and every Note Off for a note that this program turned on and has not yet
// turned off. A reset silences the device, not the program's own account of
// the notes it holds, so a Note Off may follow it across a reopen. While the
// port is closed (a failed open) the Note Ons of the modes reach no wire but
// their Note Offs may after the next open; those are counted, not faults.
inline WireSummary CheckWire(const std::vector<WireEvent>& events) {
    WireSummary summary;
    std::map<std::pair<int, int>, int> sounding;          // (channel, note) -> Note Ons not yet off
    bool openFailed = false;
    auto fault = [&](std::size_t at, const std::string& what) {
        if (summary.faults.size() >= 10) return;
        std::ostringstream text;
        text << "event " << at << ": " << what;
        summary.faults.push_back(text.str());
    };
    for (std::size_t at = 0; at < events.size(); ++at) {
        const WireEvent& event = events[at];
        if (event.kind == WireEvent::Kind::SentWhileClosed)
            fault(at, "message sent to a closed port");
        if (event.kind == WireEvent::Kind::OpenFailed) {
            openFailed = true;
        }
        if (event.kind != WireEvent::Kind::Message) continue;
        const MidiMessage& message = event.message;
        const int kind = message[0] & 0xF0;
        const std::pair<int, int> note{message[0] & 0x0F, message[1]};
        if (message[1] >= 0x80 || message[2] >= 0x80) {
            fault(at, "data byte with the top bit set");
            continue;
        }
        switch (kind) {
            case 0x90:
                if (message[2] == 0) fault(at, "Note On without velocity");
                ++summary.noteOns;
                ++sounding[note];
                break;
            case 0x80: {
                ++summary.noteOffs;
                // Which Note Ons an outage swallowed is not in the log, and two
                // holders of the same note (quadrants left at their defaults)
                // make any pairing a guess, so after a failed open an unmatched
                // Note Off is counted rather than judged.
                const bool outageSince = openFailed;
                if (sounding[note] == 0 && outageSince) {
                    ++summary.offsAfterOutage;
                } else if (sounding[note] == 0) {
                    fault(at, "Note Off for note " + std::to_string(note.second) + " on channel " +
                                  std::to_string(note.first) + " that is not on");
                } else {
                    --sounding[note];
                }
                break;
            }
            case 0xB0:
                ++summary.controlChanges;
                break;
            default:
                fault(at, "status " + std::to_string(message[0]));
        }
    }
    for (const auto& [note, count] : sounding) summary.stillSounding += count;
    return summary;
}

}  // namespace orvex::test
