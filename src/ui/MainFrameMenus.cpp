/*
 * Builds the menu bar of File, Camera, MIDI, Play and Help and shows the about box. The Camera and
 * MIDI menus start empty, and the finished bar goes to the device menus before SetMenuBar, so they
 * can fill them in.
 */
#include <wx/menu.h>

#include "ui/DeviceMenus.h"
#include "ui/Dialogs.h"
#include "ui/MainFrame.h"

// The menu bar: File, the device menus, Play and Help.

namespace orvex {

namespace {

const char* const AboutText =
    "Orvex (ORVEX)\n"
    "Version 0.6\n"
    "by Kestrane\n\n"
    "Special thanks to: everyone who tried the early versions";

}  // namespace

void MainFrame::CreateMenus() {
    auto* fileMenu = new wxMenu;
    auto* cameraMenu = new wxMenu;
    auto* midiMenu = new wxMenu;
    wxMenu* playMenu = CreatePlayMenu();
    auto* helpMenu = new wxMenu;

    // Alt-X is also caught in OnCharHook, for keyboard maps where GTK leaves this accelerator
    // unmatched.
    fileMenu->Append(wxID_EXIT, "E&xit\tAlt-X", "Quit this program");

    playMenu->Append(IdSmoothingWindow, "Steady...",
                     "Smooth the values of a noisy camera and watch them");
    Bind(wxEVT_MENU, &MainFrame::OnSmoothingWindow, this, IdSmoothingWindow);
    playMenu->Append(IdOscOutput, "OSC Output...", "Send the values over OSC or TUIO");
    Bind(wxEVT_MENU, &MainFrame::OnOscOutput, this, IdOscOutput);

    helpMenu->Append(wxID_ABOUT, "&About...\tF1", "Show about dialog");

    menuBar = new wxMenuBar;
    menuBar->Append(fileMenu, "&File");
    // Camera and MIDI must stay second and third, because CameraMenuPosition and MidiMenuPosition
    // find them at positions 1 and 2.
    menuBar->Append(cameraMenu, "&Camera");
    menuBar->Append(midiMenu, "&MIDI");
    menuBar->Append(playMenu, "&Play");
    menuBar->Append(helpMenu, "&Help");
    devices->Create(menuBar);
    SetMenuBar(menuBar);
}

void MainFrame::OnAbout(wxCommandEvent&) { ShowAboutBox(this, AboutText, "About ORVEX"); }

}  // namespace orvex
