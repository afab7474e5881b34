#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/string.h>

#include "tracking/TrackingSession.h"

class wxCommandEvent;
class wxFrame;
class wxMenu;
class wxMenuBar;

namespace orvex {

class Camera;
struct StartChoices;
struct StartPlan;

// The Camera and MIDI menus: the cameras, a video file played as the camera
// and the MIDI outputs, each item opening what it names through the session.
class DeviceMenus {
public:
    struct Peers {
        // The window's part once the session changed the source (buttons,
        // hint, layout); true when there is a source now.
        std::function<bool(const TrackingSession::CameraChange&)> showCameraChange;
        // What the status bar says may have changed.
        std::function<void()> statusChanged;
    };

    DeviceMenus(wxFrame* frame, TrackingSession& session, Peers peers);
    DeviceMenus(const DeviceMenus&) = delete;
    DeviceMenus& operator=(const DeviceMenus&) = delete;

    // Fills the Camera and MIDI menus of bar, which holds them at
    // CameraMenuPosition and MidiMenuPosition.
    void Create(wxMenuBar* bar);
    // The cameras listed anew, none open and no video.
    void ResetCameras();
    bool HasCameras() const { return !cameraNames.empty(); }
    // The command line's camera or video file, or else the first camera;
    // the chosen output.
    void OpenStartDevices(StartPlan& plan, const StartChoices& choices);
    // Camera > Refresh (Alt+R).
    void RefreshCameras();
    // Outputs that came or went (the status presenter asks the session).
    void FollowMidiOutputs();
    // The camera's name or the video file's, "" without a source.
    std::string SourceName() const;

private:
    void BuildCameraMenu();
    bool OpenCamera(int index);
    // Makes camera (nullptr: none) the worker's source and lays the window
    // out for its picture size; true when there is a source now. Every change
    // of source goes through here.
    bool InstallCamera(std::unique_ptr<Camera> camera, CameraReopener reopen = {});
    void OpenSelectedCamera();
    void OnRefreshCameras(wxCommandEvent& event);
    void OnCameraMenu(wxCommandEvent& event);
    void OnMidiMenu(wxCommandEvent& event);
    // The outputs, the chosen one checked, then Refresh.
    void BuildMidiMenu();
    void OnRefreshMidiOutputs(wxCommandEvent& event);
    bool OpenMidiOutput(int index);
    // A video file as the camera (defined in DeviceMenusVideo.cpp).
    void OnOpenVideoFile(wxCommandEvent& event);
    void AppendVideoItem(wxMenu* cameraMenu);
    void RemoveVideoItem();

    wxFrame* const frame;
    TrackingSession* const session;
    Peers peers;
    wxMenuBar* menuBar = nullptr;

    std::vector<std::string> cameraNames;
    int selectedCamera = 0;
    // The name of the video file playing as the camera; empty while the
    // source is a camera or nothing.
    wxString videoName;
};

}  // namespace orvex
