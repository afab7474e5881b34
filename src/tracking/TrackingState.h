#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/SharedValue.h"
#include "image/FrameSettings.h"
#include "settings/Ranges.h"
#include "settings/SettingsFile.h"
#include "tracking/Camera.h"
#include "tracking/CameraOpener.h"
#include "tracking/CameraReader.h"
#include "tracking/CommandQueue.h"
#include "tracking/FrameHandOff.h"
#include "tracking/ModeHandOver.h"

namespace orvex {

class CsvLog;
class MidiOutput;
class Mode;
class OscOutput;
class VideoRecorder;

// Everything the GUI thread and the worker both touch. TrackingSession owns
// it and is the only way to replace what the worker uses; the worker never
// sees a window.
//
// Rules:
// - Single values are atomics: either thread reads or writes them at any time.
// - filterColour is read and written whole.
// - The device slots (camera and its reader, videoRecorder, csvLog,
//   midiOutput, oscOutput, modes and the current mode index) belong to the
//   worker. Other threads change them only through commands, which the
//   worker runs between two frames; they open the new thing before and
//   finish the old one after, on their own thread.
// - lastZ belongs to the worker.
class TrackingState {
public:
    TrackingState();
    ~TrackingState();
    TrackingState(const TrackingState&) = delete;
    TrackingState& operator=(const TrackingState&) = delete;

    // Copies the persisted values of a settings record into the live fields.
    // The MIDI device name and the mode index are the window's to resolve.
    void ApplySettings(const Settings& settings);

    // The record the settings file is written from at shutdown.
    Settings CurrentSettings() const;

    // All the values one frame's image work depends on, read in one go; the
    // counts and ranges are the current mode's.
    FrameSettings Snapshot() const;
    // The mode the worker plays, null before the modes are made.
    Mode* CurrentModeOrNull() const;

    // Forgets the last Z of every region; the worker's, or a command's.
    void ResetLastValues() { lastZ = FreshLastZ(); }

    // Makes recorder (already started) the one the worker writes to and turns
    // recording on. Returns the recorder it replaces, for the caller to stop
    // outside the worker's frame.
    std::unique_ptr<VideoRecorder> InstallRecorder(std::unique_ptr<VideoRecorder> recorder);

    // Turns recording off and hands out the recorder (null if none) to be
    // stopped, which completes the file, outside the worker's frame.
    std::unique_ptr<VideoRecorder> TakeRecorder();

    // The commands for the worker, and its request to end the run. Declared
    // before the device slots, which the worker's reader calls it from.
    CommandQueue commands;

    // Switches the GUI thread sets and the worker reads every frame.
    std::atomic<bool> recording{false};
    std::atomic<bool> outputMidi{true};
    std::atomic<bool> outputCsv{false};
    // Raised by the worker once when a row of the open CSV log could not be
    // written; the GUI thread says so, unticks Output CSV and lowers it.
    std::atomic<bool> csvWriteFailed{false};
    // The persisted ones start at the settings file's defaults.
    std::atomic<bool> showThresholdImage{ImageSettings{}.showThresholdImage};
    std::atomic<bool> invertImage{ImageSettings{}.invertImage};
    std::atomic<bool> filterImage{ImageSettings{}.filterImage};
    std::atomic<bool> zIsAllBlack{ImageSettings{}.zIsAllBlack};
    std::atomic<int> threshold{ImageSettings{}.threshold};
    std::atomic<int> currentModeIndex{Settings{}.currentModeIndex};
    // The camera stopped giving frames and was released; the worker tries to
    // open its source again until it is back or another source is chosen.
    std::atomic<bool> cameraLost{false};
    // The open camera's frame size, 0 x 0 without a camera.
    std::atomic<int> imageWidth{0};
    std::atomic<int> imageHeight{0};
    SharedValue<FilterColour> filterColour;
    // The Play menu's switches, persisted beside orvex.cfg.
    SharedValue<PlaySettings> play;

    // What the worker counts for the status bar and the picture's hints; the
    // GUI thread's timer reads them.
    std::atomic<std::uint64_t> framesProcessed{0};
    std::atomic<int> objectsSeen{0};
    // The one object found takes nearly the whole picture (see WholePicture.h).
    std::atomic<bool> objectCoversPicture{false};

    // Persisted at shutdown but not used by the frame work.
    std::atomic<bool> showSettings{Settings{}.showSettings};
    SharedValue<std::string> videoSavePath;

    // Worker only (see ResetLastValues).
    LastZ lastZ = FreshLastZ();

    // Device slots, declared so that the modes go before the MIDI output
    // their Process sends through.
    std::unique_ptr<MidiOutput> midiOutput;
    // Shared with the camera's reader for the length of one read: a camera
    // replaced meanwhile lives on until that read returns and is released
    // by whichever thread lets go of it last.
    std::shared_ptr<Camera> camera;
    // Reads camera for the worker, which makes it for the camera in use.
    std::unique_ptr<CameraReader> cameraReader;
    // Opens the camera's source again after it was lost; empty for a source
    // that is not opened again (a camera handed over whole). Replaced with
    // the camera.
    CameraReopener reopenCamera;
    // Opening reopenCamera's source while the camera is lost.
    std::unique_ptr<CameraOpener> cameraOpener;
    std::unique_ptr<VideoRecorder> videoRecorder;
    std::unique_ptr<CsvLog> csvLog;
    // Null while OSC is off: then no socket is open.
    std::unique_ptr<OscOutput> oscOutput;
    std::vector<std::unique_ptr<Mode>> modes;

    // OSC datagrams that could not be sent since the output was last set up.
    std::atomic<std::uint64_t> oscSendFailures{0};

    // The newest picture and axis values for the GUI thread.
    FrameHandOff handOff;
};

}  // namespace orvex
