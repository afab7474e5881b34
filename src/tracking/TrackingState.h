#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/SharedValue.h"
#include "image/FrameSettings.h"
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

// Everything the GUI thread and the worker both touch, behind accessors.
// TrackingSession owns it and is the only way to replace what the worker
// uses; the worker never sees a window.
//
// Rules:
// - Single values are atomics: either thread reads or writes them at any time.
// - Records (filter colour, play settings, video folder) are read and
//   written whole.
// - The device slots (camera and its reader, recorder, CSV log, MIDI output,
//   OSC output, modes) belong to the worker. Other threads change them only
//   through the session's commands, which the worker runs between two
//   frames; they open the new thing before and finish the old one after, on
//   their own thread.
// - The last values (LastValues) belong to the worker.
class TrackingState {
public:
    TrackingState();
    ~TrackingState();
    TrackingState(const TrackingState&) = delete;
    TrackingState& operator=(const TrackingState&) = delete;

    // Copies the persisted values of a settings record into the live values.
    // The MIDI device name and the mode index are the window's to resolve.
    void ApplySettings(const Settings& settings);

    // The record the settings file is written from at shutdown.
    Settings CurrentSettings() const;

    // All the values one frame's image work depends on, read in one go.
    FrameSettings Snapshot() const;

    // Forgets the last Z of every region; the worker's, or a command's.
    void ResetLastValues() { lastZ = FreshLastZ(); }

    // Makes recorder (already started) the one the worker writes to and turns
    // recording on. Returns the recorder it replaces, for the caller to stop
    // outside the worker's frame.
    std::unique_ptr<VideoRecorder> InstallRecorder(std::unique_ptr<VideoRecorder> recorder);

    // Turns recording off and hands out the recorder (null if none) to be
    // stopped, which completes the file, outside the worker's frame.
    std::unique_ptr<VideoRecorder> TakeRecorder();

    // The commands for the worker, and its request to end the run.
    CommandQueue& Commands() { return commands; }
    const CommandQueue& Commands() const { return commands; }

    // Switches the GUI thread sets and the worker reads every frame.
    bool Recording() const { return recording; }
    void SetRecording(bool on) { recording = on; }
    bool OutputMidi() const { return outputMidi; }
    void SetOutputMidi(bool on) { outputMidi = on; }
    bool OutputCsv() const { return outputCsv; }
    void SetOutputCsv(bool on) { outputCsv = on; }
    // Raised by the worker once when a row of the open CSV log could not be
    // written; the GUI thread takes it, says so and unticks Output CSV.
    void ReportCsvWriteFailure() { csvWriteFailed = true; }
    bool TakeCsvWriteFailure() { return csvWriteFailed.exchange(false); }

    // The image switches, persisted in the settings file.
    bool ShowThresholdImage() const { return showThresholdImage; }
    void SetShowThresholdImage(bool on) { showThresholdImage = on; }
    bool InvertImage() const { return invertImage; }
    void SetInvertImage(bool on) { invertImage = on; }
    bool FilterImage() const { return filterImage; }
    void SetFilterImage(bool on) { filterImage = on; }
    bool ZIsAllBlack() const { return zIsAllBlack; }
    void SetZIsAllBlack(bool on) { zIsAllBlack = on; }
    int Threshold() const { return threshold; }
    void SetThreshold(int value) { threshold = value; }
    FilterColour GetFilterColour() const { return filterColour.Get(); }
    void SetFilterColour(const FilterColour& colour) { filterColour.Set(colour); }

    // The mode the worker plays, by its index in Modes().
    int CurrentModeIndex() const { return currentModeIndex; }
    void SetCurrentModeIndex(int index) { currentModeIndex = index; }
    // The mode the worker plays, null before the modes are made.
    Mode* CurrentModeOrNull() const;

    // The camera stopped giving frames and was released; the worker tries to
    // open its source again until it is back or another source is chosen.
    bool CameraLost() const { return cameraLost; }
    void SetCameraLost(bool lost) { cameraLost = lost; }
    // The open camera's frame size, 0 x 0 without a camera.
    int ImageWidth() const { return imageWidth; }
    void SetImageWidth(int width) { imageWidth = width; }
    int ImageHeight() const { return imageHeight; }
    void SetImageHeight(int height) { imageHeight = height; }

    // The Play menu's switches, persisted beside orvex.cfg.
    PlaySettings GetPlay() const { return play.Get(); }
    void SetPlay(const PlaySettings& value) { play.Set(value); }
    template <typename Change>
    void UpdatePlay(Change&& change) {
        play.Update(std::forward<Change>(change));
    }

    // What the worker counts for the status bar and the picture's hints; the
    // GUI thread's timer reads them.
    std::uint64_t FramesProcessed() const { return framesProcessed; }
    void CountFrame() { ++framesProcessed; }
    int ObjectsSeen() const { return objectsSeen; }
    void SetObjectsSeen(int count) { objectsSeen = count; }
    // The one object found takes nearly the whole picture (see WholePicture.h).
    bool ObjectCoversPicture() const { return objectCoversPicture; }
    void SetObjectCoversPicture(bool covers) { objectCoversPicture = covers; }
    // OSC datagrams that could not be sent since the output was last set up.
    std::uint64_t OscSendFailures() const { return oscSendFailures; }
    void AddOscSendFailures(std::uint64_t count) { oscSendFailures += count; }
    void SetOscSendFailures(std::uint64_t count) { oscSendFailures = count; }

    // Persisted at shutdown but not used by the frame work.
    bool ShowSettings() const { return showSettings; }
    void SetShowSettings(bool shown) { showSettings = shown; }
    std::string GetVideoSavePath() const { return videoSavePath.Get(); }
    void SetVideoSavePath(const std::string& path) { videoSavePath.Set(path); }

    // The worker's (see ResetLastValues).
    LastZ& LastValues() { return lastZ; }

    // The device slots: the worker's, and the commands' it runs.
    std::unique_ptr<MidiOutput>& MidiSlot() { return midiOutput; }
    const std::unique_ptr<MidiOutput>& MidiSlot() const { return midiOutput; }
    std::shared_ptr<Camera>& CameraSlot() { return camera; }
    const std::shared_ptr<Camera>& CameraSlot() const { return camera; }
    std::unique_ptr<CameraReader>& ReaderSlot() { return cameraReader; }
    const std::unique_ptr<CameraReader>& ReaderSlot() const { return cameraReader; }
    CameraReopener& ReopenSlot() { return reopenCamera; }
    const CameraReopener& ReopenSlot() const { return reopenCamera; }
    std::unique_ptr<CameraOpener>& OpenerSlot() { return cameraOpener; }
    const std::unique_ptr<CameraOpener>& OpenerSlot() const { return cameraOpener; }
    std::unique_ptr<VideoRecorder>& RecorderSlot() { return videoRecorder; }
    const std::unique_ptr<VideoRecorder>& RecorderSlot() const { return videoRecorder; }
    std::unique_ptr<CsvLog>& CsvLogSlot() { return csvLog; }
    const std::unique_ptr<CsvLog>& CsvLogSlot() const { return csvLog; }
    std::unique_ptr<OscOutput>& OscSlot() { return oscOutput; }
    const std::unique_ptr<OscOutput>& OscSlot() const { return oscOutput; }
    std::vector<std::unique_ptr<Mode>>& Modes() { return modes; }
    const std::vector<std::unique_ptr<Mode>>& Modes() const { return modes; }

    // The newest picture and axis values for the GUI thread.
    FrameHandOff& HandOff() { return handOff; }

private:
    // Declared before the device slots, which the worker's reader calls it from.
    CommandQueue commands;

    std::atomic<bool> recording{false};
    std::atomic<bool> outputMidi{true};
    std::atomic<bool> outputCsv{false};
    std::atomic<bool> csvWriteFailed{false};
    // The persisted ones start at the settings file's defaults.
    std::atomic<bool> showThresholdImage{ImageSettings{}.showThresholdImage};
    std::atomic<bool> invertImage{ImageSettings{}.invertImage};
    std::atomic<bool> filterImage{ImageSettings{}.filterImage};
    std::atomic<bool> zIsAllBlack{ImageSettings{}.zIsAllBlack};
    std::atomic<int> threshold{ImageSettings{}.threshold};
    std::atomic<int> currentModeIndex{Settings{}.currentModeIndex};
    std::atomic<bool> cameraLost{false};
    std::atomic<int> imageWidth{0};
    std::atomic<int> imageHeight{0};
    SharedValue<FilterColour> filterColour;
    SharedValue<PlaySettings> play;
    std::atomic<std::uint64_t> framesProcessed{0};
    std::atomic<int> objectsSeen{0};
    std::atomic<bool> objectCoversPicture{false};
    std::atomic<bool> showSettings{Settings{}.showSettings};
    SharedValue<std::string> videoSavePath;
    std::atomic<std::uint64_t> oscSendFailures{0};

    LastZ lastZ = FreshLastZ();

    // Declared so that the modes go before the MIDI output their Process
    // sends through.
    std::unique_ptr<MidiOutput> midiOutput;
    // Shared with the camera's reader for the length of one read: a camera
    // replaced meanwhile lives on until that read returns and is released
    // by whichever thread lets go of it last.
    std::shared_ptr<Camera> camera;
    std::unique_ptr<CameraReader> cameraReader;
    // Opens the camera's source again after it was lost; empty for a source
    // that is not opened again (a camera handed over whole).
    CameraReopener reopenCamera;
    // Opening reopenCamera's source while the camera is lost.
    std::unique_ptr<CameraOpener> cameraOpener;
    std::unique_ptr<VideoRecorder> videoRecorder;
    std::unique_ptr<CsvLog> csvLog;
    // Null while OSC is off: then no socket is open.
    std::unique_ptr<OscOutput> oscOutput;
    std::vector<std::unique_ptr<Mode>> modes;

    FrameHandOff handOff;
};

}  // namespace orvex
