#pragma once

namespace orvex {

// Window ids of the main window's own controls and panels.
enum MainFrameId : int {
    IdThresholdSlider = 5015,
    IdShowThresholdCheck = 5016,
    IdInvertCheck = 5017,
    IdFilterCheck = 5018,
    IdFilterColourButton = 5019,
    IdOutputMidiCheck = 5020,
    IdOutputCsvCheck = 5021,
    IdZIsAllBlackCheck = 5022,
    IdSettingsToggle = 5023,
    IdRecordButton = 5024,
    IdStopButton = 5025,
    IdModeCombo = 5026,
    IdPresetCombo = 5027,
    IdInitButton = 5028,
    IdReloadButton = 5029,
    IdDeleteButton = 5030,
    IdSaveButton = 5031,
    IdSaveAsButton = 5032,
    IdXAxisPanel = 5033,
    IdYAxisPanel = 5034,
    IdZAxisPanel = 5035,
};

// Menu items made at run time, one id per device.
enum MainMenuId : int {
    IdRefreshCameras = 99,
    IdFirstCamera = 100,
    IdFirstMidiOutput = 150,
    IdLastMidiOutput = 4999,
    // Kept clear of the device ranges above and of the toolkit's own ids.
    IdOpenVideoFile = 6000,
    IdVideoFileItem = 6001,
    // MIDI > Refresh, below the outputs.
    IdRefreshMidiOutputs = 6012,
    // The Play menu.
    IdRecordInRealTime = 6010,
    IdSendChangesOnly = 6020,
    IdMidiMap = 6021,
    // The light beside Output MIDI and the MIDI Map window.
    IdMidiActivityLight = 6022,
    IdMidiMapWindow = 6023,
    // Play > Smoothing...
    IdSmoothingWindow = 6030,
    IdOscOutput = 6040,
};

// Where the menus filled at run time stand in the menu bar.
enum MainMenuPosition : int {
    CameraMenuPosition = 1,
    MidiMenuPosition = 2,
};

}  // namespace orvex
