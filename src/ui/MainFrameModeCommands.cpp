// Temporary stubs so the program links until the mode and preset commands land.
#include "ui/MainFrame.h"

namespace orvex {

void ZirozeZOREVoreraroriFrame::OnModeSelected(wxCommandEvent&) {}
void ZirozeZOREVoreraroriFrame::FillPresetChooser() {}
void ZirozeZOREVoreraroriFrame::LoadChosenPreset() {}
void ZirozeZOREVoreraroriFrame::OnPresetSelected(wxCommandEvent&) {}
void ZirozeZOREVoreraroriFrame::OnInitButton(wxCommandEvent&) {}
void ZirozeZOREVoreraroriFrame::OnReload(wxCommandEvent&) {}
void ZirozeZOREVoreraroriFrame::OnDelete(wxCommandEvent&) {}
void ZirozeZOREVoreraroriFrame::OnSave(wxCommandEvent&) {}
void ZirozeZOREVoreraroriFrame::OnSaveAs(wxCommandEvent&) {}

}  // namespace orvex
