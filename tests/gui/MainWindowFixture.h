#pragma once

// A main window on a scratch program directory, with synthetic cameras, a
// recording MIDI back end and every modal box answered by the test.
//
//   Open({.cameras = {{640, 480}}});
//   StartWorker();
//   Click(Control<wxButton>(orvex::IdSettingsToggle));
//   EXPECT_EQ(ClientSize(), wxSize(1080, 645));
//
// TearDown closes the window the way the close box does and waits until the
// worker has asked for its destruction and the window is gone.

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>
#include <opencv2/core.hpp>

#include "settings/SettingsFile.h"
#include "support/RecordingMidiBackend.h"
#include "support/ScratchDirectory.h"
#include "support/SyntheticCamera.h"
#include "support/WxTestApp.h"
#include "tracking/TrackingState.h"
#include "ui/Dialogs.h"
#include "ui/MainFrame.h"

namespace orvex::test {

struct WindowOptions {
    // One synthetic camera per size, listed in this order; empty: none.
    std::vector<cv::Size> cameras{cv::Size(320, 240)};
    // Empty: a dark square circling the centre.
    SceneScript scene;
    // Frames each camera delivers before it falls silent; 0: no end.
    std::uint64_t frameLimit = 0;
    std::vector<std::string> midiOutputs{"Recorder"};
    // Outputs whose open fails.
    std::vector<int> failingMidiOutputs;
    // Outputs that come or go are watched for, as in the program.
    bool watchMidiOutputs = false;
    // Written to orvex.cfg before the window reads it.
    Settings settings;
    // Given each camera as it opens, to put another in front of it (one that
    // stalls, say); empty: the synthetic camera itself.
    std::function<std::unique_ptr<Camera>(std::unique_ptr<Camera>)> wrapCamera;
};

// Chooses a menu item as a click does: a check or radio item is checked
// first, then the menu event goes to the window.
inline void ChooseMenu(wxFrame* frame, int id) {
    wxMenuItem* item = frame->GetMenuBar()->FindItem(id);
    ASSERT_NE(item, nullptr) << "no menu item " << id;
    if (item->IsCheckable()) item->Check(true);
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(frame);
    frame->GetEventHandler()->ProcessEvent(event);
}

// Blue as the screen shows a camera's blue picture (BGR turned into RGB).
inline bool IsBlue(const wxImage& image, int x, int y) {
    return image.GetBlue(x, y) > 200 && image.GetRed(x, y) < 60 && image.GetGreen(x, y) < 60;
}

struct ShownMessage {
    wxString text;
    wxString caption;
    long style = 0;
};

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(directory.Path().empty());
        hook.messageBox = [this](const wxString& text, const wxString& caption, long style) {
            messages.push_back({text, caption, style});
            return wxOK;
        };
        hook.colourChooser = [this](wxColour& colour) {
            if (!chosenColour.IsOk()) return false;
            colour = chosenColour;
            return true;
        };
        SetDialogHook(&hook);
    }

    void TearDown() override {
        if (frame != nullptr) {
            EXPECT_TRUE(CloseAndWait());
        }
        SetDialogHook(nullptr);
    }

    MainFrame& Open(WindowOptions options = {}) {
        SaveSettingsFile(options.settings, directory.Prefix());

        std::vector<SyntheticCameraProvider::Entry> entries;
        for (std::size_t i = 0; i < options.cameras.size(); ++i) {
            const cv::Size size = options.cameras[i];
            SceneScript scene =
                options.scene ? options.scene : CirclingObject(size.width, size.height);
            const std::uint64_t frameLimit = options.frameLimit;
            entries.push_back(
                {"Synthetic Camera " + std::to_string(i),
                 [size, scene, frameLimit, wrap = options.wrapCamera]() -> std::unique_ptr<Camera> {
                     SyntheticCameraOptions cameraOptions;
                     cameraOptions.frameLimit = frameLimit;
                     cameraOptions.width = size.width;
                     cameraOptions.height = size.height;
                     cameraOptions.framesPerSecond = 30;
                     auto camera = std::make_unique<SyntheticCamera>(cameraOptions, scene);
                     if (wrap) return wrap(std::move(camera));
                     return camera;
                 }});
        }
        auto provider = std::make_unique<SyntheticCameraProvider>(std::move(entries));
        cameras = provider.get();

        midi = std::make_shared<MidiRecording>(options.midiOutputs);
        for (const int index : options.failingMidiOutputs) midi->FailOpen(index);
        MainFrameServices services;
        services.cameras = std::move(provider);
        services.midiBackend = std::make_unique<RecordingMidiBackend>(midi);
        if (options.watchMidiOutputs) {
            services.midiLister = std::make_unique<RecordingMidiBackend>(midi);
        }
        services.programDirectory = directory.Prefix();

        frame = new MainFrame("Kestrane: Orvex", std::move(services));
        frame->Show();
        Pump();
        return *frame;
    }

    void StartWorker() { ASSERT_TRUE(frame->StartTrackingThread()); }

    // Runs the GUI thread's events until done() holds; false after 20 s.
    static bool PumpUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    // Pending events, repaints and deferred deletions.
    static void Pump() {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
        wxTheApp->ProcessIdle();
    }

    // Destroyed, not just on its way: a top-level window leaves the list of
    // windows at once but is deleted when the application is next idle.
    static bool WindowGone(wxWindow* window) {
        return wxTopLevelWindows.Find(window) == nullptr && !wxPendingDelete.Member(window);
    }

    // The close box: only asks the worker to stop; true once the window is gone.
    bool CloseAndWait() {
        frame->Close();
        const bool gone = PumpUntil([this] { return WindowGone(frame); });
        if (gone) frame = nullptr;
        return gone;
    }

    template <typename T>
    T* Control(int id) {
        T* control = FindChild<T>(frame, id);
        EXPECT_NE(control, nullptr) << "no control with id " << id;
        return control;
    }

    // The static text placed at position, e.g. the threshold's value.
    wxStaticText* StaticTextAt(const wxPoint& position) const {
        for (wxWindow* child : frame->GetChildren()) {
            auto* text = dynamic_cast<wxStaticText*>(child);
            if (text != nullptr && text->GetPosition() == position) return text;
        }
        return nullptr;
    }

    // The value label above the threshold slider, and the recording's file name.
    wxStaticText* ThresholdLabel() const {
        const wxPoint slider = FindChild<wxWindow>(frame, IdThresholdSlider)->GetPosition();
        return StaticTextAt(slider - wxPoint(0, 20));
    }
    wxStaticText* VideoFileLabel() const {
        const wxPoint record = FindChild<wxWindow>(frame, IdRecordButton)->GetPosition();
        return StaticTextAt(record + wxPoint(54, 5));
    }

    wxSize ClientSize() const { return frame->GetClientSize(); }

    // Frames the open camera has delivered to the worker so far.
    std::uint64_t FramesDelivered() const {
        auto* camera = dynamic_cast<SyntheticCamera*>(frame->State().CameraSlot().get());
        return camera != nullptr ? camera->FramesDelivered() : 0;
    }

    // Runs the GUI thread until the worker has taken count more frames.
    bool WaitForFrames(std::uint64_t count) {
        const std::uint64_t target = FramesDelivered() + count;
        return PumpUntil([&] { return FramesDelivered() >= target; });
    }

    // What the screen shows of the window's client area.
    wxImage GrabClientArea() const {
        const wxSize size = frame->GetClientSize();
        const wxPoint origin = frame->ClientToScreen(wxPoint(0, 0));
        return GrabScreen(wxRect(origin, size));
    }

    // Reads the screen through the X server itself. (Reading it through
    // wxScreenDC gives the first picture ever read again and again: the
    // graphics library keeps that copy of the screen.)
    wxImage GrabScreen(const wxRect& area) const {
        if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) wxInitAllImageHandlers();
        const std::string file = directory.Prefix() + "screen.png";
        const std::string command = "import -window root -crop " + std::to_string(area.width) +
                                    "x" + std::to_string(area.height) + "+" +
                                    std::to_string(area.x) + "+" + std::to_string(area.y) +
                                    " +repage png24:'" + file + "'";
        if (std::system(command.c_str()) != 0) return wxImage();
        return wxImage(file, wxBITMAP_TYPE_PNG);
    }

    ScratchDirectory directory;
    DialogHook hook;
    std::vector<ShownMessage> messages;
    wxColour chosenColour;  // what the colour chooser answers; not Ok: Cancel
    std::shared_ptr<MidiRecording> midi;
    SyntheticCameraProvider* cameras = nullptr;  // owned by the window
    MainFrame* frame = nullptr;
};

}  // namespace orvex::test
