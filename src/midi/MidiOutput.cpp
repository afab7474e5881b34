/*
 * Keeps the list of output names, the index of the chosen one and a wanted name that is not
 * listed, and drives the MidiPort. The start-up choice and relisting change the list, the index
 * and the missing name under namesMutex. ReturnedDevice and ChosenDeviceName read them. Opening
 * goes through ReopenPort, and OpenMidiOutput adds the failure handler on top.
 */
#include "midi/MidiOutput.h"

#include <algorithm>
#include <utility>

namespace orvex {

int ChooseMidiDevice(const std::vector<std::string>& deviceNames, const std::string& savedName) {
    for (std::size_t i = 0; i < deviceNames.size(); ++i) {
        if (deviceNames[i] == savedName) return static_cast<int>(i);
    }
    // No match falls back to 0, and so does an empty list, where 0 then points past the end.
    return 0;
}

MidiOutput::MidiOutput(std::unique_ptr<MidiBackend> backend) : midiOut(std::move(backend)) {}

const std::vector<std::string>& MidiOutput::EnumerateMidiOutputs() {
    std::vector<std::string> names = midiOut.EnumerateMidiOutputs();
    std::lock_guard lock(namesMutex);
    midiDeviceNames = std::move(names);
    return midiDeviceNames;
}

bool MidiOutput::RelistMidiOutputs() {
    std::vector<std::string> names = midiOut.EnumerateMidiOutputs();
    std::lock_guard lock(namesMutex);
    if (names == midiDeviceNames) return false;
    // The open output's name is read from the old list before that list is replaced, so it can be
    // found at its new place: with [A, B, C] and index 2, the new list [C, A] moves the index to
    // 0.
    const int index = midiDeviceIndex;
    const bool indexed = index >= 0 && index < static_cast<int>(midiDeviceNames.size());
    const std::string openName = indexed ? midiDeviceNames[index] : std::string();
    midiDeviceNames = std::move(names);
    const auto found = std::find(midiDeviceNames.begin(), midiDeviceNames.end(), openName);
    if (indexed && found != midiDeviceNames.end()) {
        midiDeviceIndex = static_cast<int>(found - midiDeviceNames.begin());
        return true;
    }
    // The output in use went away. Unless an earlier wanted output is still
    // missing (the first output stood in for it), it is the one to wait for.
    if (indexed && !keepMissingSavedName) {
        missingSavedName = openName;
        keepMissingSavedName = true;
    }
    // An index of -1 makes IndexedDeviceName return "" until an output is opened again.
    midiDeviceIndex = -1;
    return true;
}

int MidiOutput::ReturnedDevice() const {
    std::lock_guard lock(namesMutex);
    if (!keepMissingSavedName) return -1;
    const auto found = std::find(midiDeviceNames.begin(), midiDeviceNames.end(), missingSavedName);
    return found == midiDeviceNames.end() ? -1 : static_cast<int>(found - midiDeviceNames.begin());
}

std::string MidiOutput::IndexedDeviceName() const {
    std::lock_guard lock(namesMutex);
    const int index = midiDeviceIndex;
    if (index < 0 || index >= static_cast<int>(midiDeviceNames.size())) return "";
    return midiDeviceNames[index];
}

void MidiOutput::ChooseSavedDevice(const std::string& savedName) {
    std::lock_guard lock(namesMutex);
    midiDeviceIndex = ChooseMidiDevice(midiDeviceNames, savedName);
    // A device that was late must not cost the user the saved choice.
    const bool listed = midiDeviceIndex < static_cast<int>(midiDeviceNames.size()) &&
                        midiDeviceNames[midiDeviceIndex] == savedName;
    missingSavedName = savedName;
    // An empty saved name is never kept as missing.
    keepMissingSavedName = !savedName.empty() && !listed;
}

void MidiOutput::ForgetMissingSavedName() { keepMissingSavedName = false; }

bool MidiOutput::OpenMidiOutput(int index) {
    const bool opened = ReopenPort(index);
    if (!opened) ReportOpenFailure();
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
    {
        std::lock_guard lock(namesMutex);
        // While the flag is up, the missing name wins over the index. The lock is released before
        // IndexedDeviceName takes it again, because std::mutex is not recursive.
        if (keepMissingSavedName) return missingSavedName;
    }
    return IndexedDeviceName();
}

void MidiOutput::SetOpenFailureHandler(std::function<void()> handler) {
    openFailureHandler = std::move(handler);
}

}  // namespace orvex
