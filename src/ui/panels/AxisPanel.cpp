#include "ui/panels/AxisPanel.h"

#include <algorithm>

#include "ui/CompactControls.h"

namespace orvex {

namespace {

constexpr int fieldCharacters = 3;
constexpr int largestFieldNumber = 999;
constexpr int smallestFieldNumber = -99;

// An optional sign followed by digits only; the empty text and a lone sign
// read as 0. Anything else is not a number.
bool ParseFieldText(const wxString& text, int& result) {
    std::size_t position = 0;
    bool negative = false;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        position = 1;
    }
    long long value = 0;
    for (; position < text.length(); ++position) {
        const wxUniChar c = text[position];
        if (c < '0' || c > '9') return false;
        value = std::min<long long>(value * 10 + (c - '0'), 1000000);
    }
    result = static_cast<int>(negative ? -value : value);
    return true;
}

}  // namespace

AxisPanel::AxisPanel(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                     Mode& mode, int axis, bool showHeadings)
    : wxPanel(parent, id, pos, wxSize(250, 41), wxTAB_TRAVERSAL | wxNO_BORDER, "panel"),
      showHeadings(showHeadings),
      mode(&mode),
      minimumIndex(2 * axis),
      maximumIndex(2 * axis + 1) {
    building = true;
    Bind(wxEVT_TEXT, &AxisPanel::OnMinimumText, this, minimumFieldId);
    Bind(wxEVT_TEXT, &AxisPanel::OnMaximumText, this, maximumFieldId);

    const Ranges current = mode.GetRanges();
    const long labelStyle = wxALIGN_CENTRE | wxST_NO_AUTORESIZE;
    if (showHeadings) {
        new wxStaticText(this, wxID_ANY, "Min", wxPoint(40, 0), wxSize(50, 19), labelStyle);
    }
    valueLabel = new wxStaticText(this, wxID_ANY, wxEmptyString, wxPoint(90, 4), wxSize(100, 14),
                                  labelStyle);
    if (showHeadings) {
        new wxStaticText(this, wxID_ANY, "Max", wxPoint(190, 0), wxSize(50, 19), labelStyle);
    }
    new wxStaticText(this, wxID_ANY, label, wxPoint(0, 24), wxSize(35, 20), wxALIGN_LEFT);
    minimumField =
        new wxTextCtrl(this, minimumFieldId, wxString::Format("%d", current[minimumIndex]),
                       wxPoint(40, 20), wxSize(50, 19));
    minimumField->SetMaxLength(fieldCharacters);
    gauge =
        new wxSlider(this, wxID_ANY, 0, 0, 127, wxPoint(90, 20), wxSize(100, 20), wxSL_HORIZONTAL);
    FitSliderToRow(gauge);
    maximumField =
        new wxTextCtrl(this, maximumFieldId, wxString::Format("%d", current[maximumIndex]),
                       wxPoint(190, 20), wxSize(50, 19));
    maximumField->SetMaxLength(fieldCharacters);
    building = false;
}

void AxisPanel::UseMode(Mode& newMode) {
    mode = &newMode;
    SetLocked(newMode.RangeFixed()[static_cast<std::size_t>(minimumIndex / 2)]);
    const Ranges current = newMode.GetRanges();
    SetRange(current[minimumIndex], current[maximumIndex]);
}

void AxisPanel::SetLocked(bool locked) {
    minimumField->Enable(!locked);
    maximumField->Enable(!locked);
}

void AxisPanel::SetMinimum(int value) { SetFieldNumber(minimumField, value); }

void AxisPanel::SetMaximum(int value) { SetFieldNumber(maximumField, value); }

void AxisPanel::SetRange(int minimum, int maximum) {
    SetMinimum(minimum);
    SetMaximum(maximum);
}

void AxisPanel::ShowValue(int value) {
    gauge->SetValue(value);
    valueLabel->SetLabel(wxString::Format("%d", value));
}

void AxisPanel::SetFieldNumber(wxTextCtrl* field, int value) {
    // The field refuses a fourth character, so a number that does not fit
    // (only a hand-edited preset holds one) is written as the nearest that
    // does; otherwise the field would keep no text and the range would differ
    // from what is shown.
    // SetValue, unlike ChangeValue, notifies even for an unchanged text, which
    // is what stores the number.
    field->SetValue(
        wxString::Format("%d", std::clamp(value, smallestFieldNumber, largestFieldNumber)));
}

void AxisPanel::OnMinimumText(wxCommandEvent&) { ApplyText(minimumField, minimumIndex); }

void AxisPanel::OnMaximumText(wxCommandEvent&) { ApplyText(maximumField, maximumIndex); }

void AxisPanel::ApplyText(wxTextCtrl* field, int targetIndex) {
    if (building) return;
    int value = 0;
    if (ParseFieldText(field->GetValue(), value)) {
        if (value < 0) {
            value = 0;
            // Notifies again: the nested call stores the 0 first.
            field->SetValue("0");
        }
    } else {
        value = 0;
        field->SetValue("0");
    }
    mode->SetRangeEnd(targetIndex, value);

    const Ranges current = mode->GetRanges();
    // The gauge needs its lower end first; a reversed range is shown the
    // right way round.
    const int minimum = current[minimumIndex];
    const int maximum = current[maximumIndex];
    gauge->SetRange(std::min(minimum, maximum), std::max(minimum, maximum));
}

}  // namespace orvex
