#pragma once

// A MIDI back end for tests: it offers a list of made-up outputs and records
// every message that would reach the wire, byte by byte, plus the order of
// open, reset and close calls.
//
//   auto recording = std::make_shared<orvex::MidiRecording>();
//   orvex::MidiPort port(std::make_unique<orvex::RecordingMidiBackend>(recording));
//   port.Open(0);
//   orvex::SendNoteOn(&port, 15, 60, 100);
//   EXPECT_EQ(recording->Bytes(), (std::vector<std::uint8_t>{0x9F, 0x3C, 0x64}));
//
// The recording is shared so that it outlives the port and can be read
// while another thread sends; every member function is thread-safe.

#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "midi/MidiBackend.h"
#include "midi/SoundingNotes.h"

namespace orvex {

class MidiRecording {
public:
    explicit MidiRecording(std::vector<std::string> outputs = {"Recorder"})
        : outputs(std::move(outputs)) {}

    // Outputs that come or go: the next listing gives these.
    void SetOutputs(std::vector<std::string> newOutputs) {
        std::lock_guard lock(mutex);
        outputs = std::move(newOutputs);
        failingOutputs.clear();
    }

    // Open(index) fails for this output from now on.
    void FailOpen(int index) {
        std::lock_guard lock(mutex);
        failingOutputs.insert(index);
    }

    // Every message that reached the wire in order: the sends while a port
    // was open, and the releases a reset sent (as the RtMidi back end does).
    std::vector<MidiMessage> Messages() const {
        std::lock_guard lock(mutex);
        return messages;
    }

    // The same messages as one byte stream.
    std::vector<std::uint8_t> Bytes() const {
        std::lock_guard lock(mutex);
        std::vector<std::uint8_t> bytes;
        for (const auto& message : messages)
            bytes.insert(bytes.end(), message.begin(), message.end());
        return bytes;
    }

    // The calls into the back end that change its state, e.g.
    // {"open 1", "reset", "close", "open 1"}; a failed open is "open 2 failed".
    std::vector<std::string> Calls() const {
        std::lock_guard lock(mutex);
        return calls;
    }

    // The output that is open now, -1 when none.
    int OpenIndex() const {
        std::lock_guard lock(mutex);
        return openIndex;
    }

    // Forgets the messages and calls recorded so far (not the open port).
    void Clear() {
        std::lock_guard lock(mutex);
        messages.clear();
        calls.clear();
    }

private:
    friend class RecordingMidiBackend;

    mutable std::mutex mutex;
    std::vector<std::string> outputs;
    std::set<int> failingOutputs;
    std::vector<MidiMessage> messages;
    std::vector<std::string> calls;
    int openIndex = -1;
    SoundingNotes sounding;
};

class RecordingMidiBackend : public MidiBackend {
public:
    explicit RecordingMidiBackend(std::shared_ptr<MidiRecording> recording)
        : recording(std::move(recording)) {}

    std::vector<std::string> ListOutputs() override {
        std::lock_guard lock(recording->mutex);
        return recording->outputs;
    }

    bool Open(int index) override {
        std::lock_guard lock(recording->mutex);
        const bool exists = index >= 0 && index < static_cast<int>(recording->outputs.size());
        if (!exists || recording->failingOutputs.count(index) > 0 || recording->openIndex >= 0) {
            recording->calls.push_back("open " + std::to_string(index) + " failed");
            return false;
        }
        recording->calls.push_back("open " + std::to_string(index));
        recording->openIndex = index;
        return true;
    }

    void Close() override {
        std::lock_guard lock(recording->mutex);
        recording->calls.push_back("close");
        recording->openIndex = -1;
        recording->sounding.Clear();
    }

    bool IsOpen() const override {
        std::lock_guard lock(recording->mutex);
        return recording->openIndex >= 0;
    }

    bool Send(const MidiMessage& message) override {
        std::lock_guard lock(recording->mutex);
        if (recording->openIndex < 0) return false;
        recording->messages.push_back(message);
        recording->sounding.Track(message);
        return true;
    }

    void Reset() override {
        std::lock_guard lock(recording->mutex);
        recording->calls.push_back("reset");
        if (recording->openIndex < 0) return;
        for (const auto& message : recording->sounding.TakeReleaseMessages()) {
            recording->messages.push_back(message);
        }
    }

private:
    std::shared_ptr<MidiRecording> recording;
};

}  // namespace orvex
