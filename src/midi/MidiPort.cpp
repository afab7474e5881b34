#include "midi/MidiPort.h"

namespace orvex {

namespace {
constexpr int notSent = 1;

int SendIfValid(MidiPort* port, const std::optional<MidiMessage>& message) {
    return port != nullptr && message ? port->Send(*message) : notSent;
}
}  // namespace

MidiPort::MidiPort(std::unique_ptr<MidiBackend> backend) : backend(std::move(backend)) {}

std::vector<std::string> MidiPort::EnumerateMidiOutputs() {
    std::lock_guard lock(mutex);
    return backend->ListOutputs();
}

bool MidiPort::Open(int index) {
    std::lock_guard lock(mutex);
    return backend->Open(index);
}

void MidiPort::Reset() {
    std::lock_guard lock(mutex);
    if (backend->IsOpen()) backend->Reset();
}

void MidiPort::Close() {
    std::lock_guard lock(mutex);
    backend->Close();
}

bool MidiPort::Reopen(int index) {
    std::lock_guard lock(mutex);
    if (backend->IsOpen()) backend->Reset();
    backend->Close();
    return backend->Open(index);
}

void MidiPort::ResetAndClose() {
    std::lock_guard lock(mutex);
    if (!backend->IsOpen()) return;
    backend->Reset();
    backend->Close();
}

bool MidiPort::IsOpen() const {
    std::lock_guard lock(mutex);
    return backend->IsOpen();
}

int MidiPort::Send(const MidiMessage& message) {
    std::lock_guard lock(mutex);
    if (!backend->IsOpen() || !backend->Send(message)) return notSent;
    ++sent;
    return 0;
}

int MidiPort::Send(int statusBase, int channel, int data1, int data2) {
    return SendIfValid(this, MidiMessage::Make(statusBase, channel, data1, data2));
}

int SendNoteOn(MidiPort* port, int channel, int note, int velocity) {
    return SendIfValid(port, MidiMessage::NoteOn(channel, note, velocity));
}

int SendNoteOff(MidiPort* port, int channel, int note, int velocity) {
    return SendIfValid(port, MidiMessage::NoteOff(channel, note, velocity));
}

int SendControlChange(MidiPort* port, int channel, int controller, int value) {
    return SendIfValid(port, MidiMessage::ControlChange(channel, controller, value));
}

}  // namespace orvex
