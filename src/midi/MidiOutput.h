#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "midi/MidiPort.h"

namespace orvex {

// midiDeviceIndex at start-up: the first device named exactly savedName,
// else 0 (also for an empty list).
int ChooseMidiDevice(const std::vector<std::string>& deviceNames, const std::string& savedName);

// The window's MIDI output: the device list, the chosen device and the port
// every mode sends through. All members but the flags and the index belong to
// the GUI thread, except CloseMidiOutput and ChosenDeviceName, which the
// worker runs at shutdown; the list and the wanted name change only on the
// GUI thread and under namesMutex, which ChosenDeviceName takes.
class MidiOutput {
public:
    explicit MidiOutput(std::unique_ptr<MidiBackend> backend);
    MidiOutput(const MidiOutput&) = delete;
    MidiOutput& operator=(const MidiOutput&) = delete;

    // Fills midiDeviceNames from the back end; done once per run.
    const std::vector<std::string>& EnumerateMidiOutputs();

    // Start-up choice of midiDeviceIndex from the device name of the settings
    // file. A saved name that is not listed (a synth or a JACK server not yet
    // running) is kept for the settings file, see ChosenDeviceName.
    void ChooseSavedDevice(const std::string& savedName);

    // The user chose an output in this run: the saved name that was not
    // found no longer outweighs it.
    void ForgetMissingSavedName();

    // Lists the outputs again: they may have come or gone since. The open
    // output keeps its place in the menu by its name. When it is no longer
    // listed (a synth closed, a JACK server restarted) it becomes the wanted
    // output that is missing, as a saved output not found at start-up is:
    // its name is kept for the settings file and it is opened again when it
    // comes back. Returns whether the list changed.
    bool RelistMidiOutputs();
    // The position of the wanted output that was missing, now that it is
    // listed again; -1 when none is missing or it is still not listed.
    int ReturnedDevice() const;
    // The name of the output at midiDeviceIndex; "" when there is none.
    std::string IndexedDeviceName() const;

    // Resets and closes the current port, then opens device index. Keeps
    // index in midiDeviceIndex even when the open fails; a failure calls the
    // failure handler and returns false.
    bool OpenMidiOutput(int index);

    // The reopen alone: sets midiDeviceIndex, then resets, closes and opens.
    // For a caller that reports the failure itself.
    bool ReopenPort(int index);
    // Calls the failure handler, if any.
    void ReportOpenFailure();

    // Shutdown: resets and closes the port when there are devices and one is open.
    void CloseMidiOutput();

    // The name stored in the settings file: the saved name when it was not
    // found at start-up and the user chose no other output, else the device
    // at midiDeviceIndex, or "" when there is none.
    std::string ChosenDeviceName() const;

    // Called on a failed open, on the thread that opens (the window shows
    // its error box).
    void SetOpenFailureHandler(std::function<void()> handler);

    // What the modes keep and send through; it lives as long as this object.
    MidiPort* Port() { return &midiOut; }

    std::vector<std::string> midiDeviceNames;
    std::atomic<int> midiDeviceIndex{0};

private:
    MidiPort midiOut;
    mutable std::mutex namesMutex;
    // Set before the worker starts and by a relisting on the GUI thread;
    // the flag is lowered on the GUI thread and read by the worker at
    // shutdown.
    std::string missingSavedName;
    std::atomic<bool> keepMissingSavedName{false};
    std::function<void()> openFailureHandler;
};

}  // namespace orvex
