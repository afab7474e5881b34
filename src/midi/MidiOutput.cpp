#include "midi/MidiOutput.h"

namespace orvex {

int ChooseMidiDevice(const std::vector<std::string>& deviceNames, const std::string& savedName) {
    for (std::size_t i = 0; i < deviceNames.size(); ++i) {
        if (deviceNames[i] == savedName) return static_cast<int>(i);
    }
    return 0;
}

MidiOutput::MidiOutput(std::unique_ptr<MidiBackend> backend) : midiOut(std::move(backend)) {}

const std::vector<std::string>& MidiOutput::EnumerateMidiOutputs() {
    midiDeviceNames = midiOut.EnumerateMidiOutputs();
    return midiDeviceNames;
}

void MidiOutput::ChooseSavedDevice(const std::string& savedName) {
    midiDeviceIndex = ChooseMidiDevice(midiDeviceNames, savedName);
    // A device that was late must not cost the user the saved choice.
    const bool listed = midiDeviceIndex < static_cast<int>(midiDeviceNames.size()) &&
                        midiDeviceNames[midiDeviceIndex] == savedName;
    missingSavedName = savedName;
    keepMissingSavedName = !savedName.empty() && !listed;
}

void MidiOutput::ForgetMissingSavedName() { keepMissingSavedName = false; }

bool MidiOutput::OpenMidiOutput(int index) {
    midiReopening = true;
    const bool opened = ReopenPort(index);
    if (!opened) ReportOpenFailure();
    midiReopening = false;
    return opened;
}

bool MidiOutput::ReopenPort(int index) {
    midiDeviceIndex = index;
    // Every note stops on a reopen, even of the device already open.
    return midiOut.Reopen(index);
}

void MidiOutput::ReportOpenFailure() {
    if (openFailureHandler) openFailureHandler();
}

void MidiOutput::CloseMidiOutput() {
    if (midiDeviceNames.empty()) return;
    midiOut.ResetAndClose();
}

std::string MidiOutput::ChosenDeviceName() const {
    if (keepMissingSavedName) return missingSavedName;
    const int index = midiDeviceIndex;
    if (index < 0 || index >= static_cast<int>(midiDeviceNames.size())) return "";
    return midiDeviceNames[index];
}

void MidiOutput::SetOpenFailureHandler(std::function<void()> handler) {
    openFailureHandler = std::move(handler);
}

}  // namespace orvex
