#include "midi/MidiPort.h"

namespace orvex {

namespace {

bool SendIfValid(MidiPort* port, const std::optional<MidiMessage>& message) {
    return port != nullptr && message && port->Send(*message);
}
}  // namespace

MidiPort::MidiPort(std::unique_ptr<MidiBackend> backend) : backend(std::move(backend)) {}

std::vector<std::string> MidiPort::EnumerateMidiOutputs() {
    std::lock_guard lock(mutex);
    return backend->ListOutputs();
}

bool MidiPort::Open(int index) {
    std::lock_guard lock(mutex);
    const bool opened = backend->Open(index);
    openNow = backend->IsOpen();
    return opened;
}

void MidiPort::Reset() {
    std::lock_guard lock(mutex);
    if (backend->IsOpen()) backend->Reset();
}

void MidiPort::Close() {
    std::lock_guard lock(mutex);
    backend->Close();
    openNow = false;
    sent.Forget();
}

bool MidiPort::Reopen(int index) {
    std::lock_guard lock(mutex);
    if (backend->IsOpen()) backend->Reset();
    backend->Close();
    // Whatever listens now may never have heard a value.
    sent.Forget();
    const bool opened = backend->Open(index);
    openNow = backend->IsOpen();
    return opened;
}

void MidiPort::ResetAndClose() {
    std::lock_guard lock(mutex);
    if (!backend->IsOpen()) return;
    backend->Reset();
    backend->Close();
    openNow = false;
    sent.Forget();
}

bool MidiPort::IsOpen() const {
    std::lock_guard lock(mutex);
    return backend->IsOpen();
}

bool MidiPort::Send(const MidiMessage& message) {
    std::lock_guard lock(mutex);
    return SendLocked(message);
}

bool MidiPort::SendLocked(const MidiMessage& message) {
    if (!backend->IsOpen() || !backend->Send(message)) return false;
    sent.Track(message);
    messagesSent.fetch_add(1, std::memory_order_relaxed);
    lastSentTicks.store(std::chrono::steady_clock::now().time_since_epoch().count(),
                        std::memory_order_relaxed);
    return true;
}

bool MidiPort::SendControlValue(int channel, int controller, int value) {
    const std::optional<MidiMessage> message =
        MidiMessage::ControlChange(channel, controller, value);
    if (!message) return false;
    std::lock_guard lock(mutex);
    // Compared and sent under one lock, so that a reopen cannot fall between
    // and leave the new receiver without the value.
    if (sendChangesOnly && backend->IsOpen() && sent.Controller(channel, controller) == value) {
        return true;
    }
    return SendLocked(*message);
}

void MidiPort::ForgetSentValues() {
    // Without the lock, so that the window never waits for a send a frozen
    // MIDI service holds up. A send that compared before this goes out on
    // the next frame instead; one that went out after is rightly kept.
    sent.Forget();
}

MidiTraffic MidiPort::Traffic() const {
    MidiTraffic traffic;
    traffic.open = openNow;
    traffic.messagesSent = messagesSent.load(std::memory_order_relaxed);
    traffic.lastSent = std::chrono::steady_clock::time_point(
        std::chrono::steady_clock::duration(lastSentTicks.load(std::memory_order_relaxed)));
    return traffic;
}

bool MidiPort::Send(int statusBase, int channel, int data1, int data2) {
    return SendIfValid(this, MidiMessage::Make(statusBase, channel, data1, data2));
}

bool SendNoteOn(MidiPort* port, int channel, int note, int velocity) {
    return SendIfValid(port, MidiMessage::NoteOn(channel, note, velocity));
}

bool SendNoteOff(MidiPort* port, int channel, int note, int velocity) {
    return SendIfValid(port, MidiMessage::NoteOff(channel, note, velocity));
}

bool SendControlChange(MidiPort* port, int channel, int controller, int value) {
    return SendIfValid(port, MidiMessage::ControlChange(channel, controller, value));
}

bool SendControlValue(MidiPort* port, int channel, int controller, int value) {
    return port != nullptr ? port->SendControlValue(channel, controller, value) : false;
}

}  // namespace orvex
