#include "midi/MidiPort.h"

namespace orvex {

namespace {
constexpr int noteOffStatus = 0x80;
constexpr int noteOnStatus = 0x90;
constexpr int controlChangeStatus = 0xB0;
constexpr int notSent = 1;

bool IsChannelStatus(int statusBase) {
    return statusBase >= 0x80 && statusBase < 0xF0 && (statusBase & 0x0F) == 0;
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

int MidiPort::Send(int statusBase, int channel, int data1, int data2) {
    // A value out of range would turn into a different message on the wire
    // (another status, or a data byte read as status), so it is not sent.
    if (!IsChannelStatus(statusBase) || !IsMidiChannel(channel) || !IsMidiData(data1) ||
        !IsMidiData(data2)) {
        return notSent;
    }
    std::lock_guard lock(mutex);
    if (!backend->IsOpen()) return notSent;
    const bool sent =
        backend->Send(static_cast<std::uint8_t>(statusBase + channel),
                      static_cast<std::uint8_t>(data1), static_cast<std::uint8_t>(data2));
    return sent ? 0 : notSent;
}

int SendNoteOn(MidiPort* port, int channel, int note, int velocity) {
    return port ? port->Send(noteOnStatus, channel, note, velocity) : notSent;
}

int SendNoteOff(MidiPort* port, int channel, int note, int velocity) {
    return port ? port->Send(noteOffStatus, channel, note, velocity) : notSent;
}

int SendControlChange(MidiPort* port, int channel, int controller, int value) {
    return port ? port->Send(controlChangeStatus, channel, controller, value) : notSent;
}

}  // namespace orvex
