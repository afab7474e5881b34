/*
 * A read-only combo control whose popup is a virtual list, PresetList, that holds the names.
 * PresetChooser's count, lookup and selection methods forward to the list. The list keeps the
 * chosen index apart from the row it highlights, and SetItems clears both the value and the
 * choice. A click, Return or Enter in the popup chooses the highlighted row, sets the combo's text
 * and sends a wxEVT_COMBOBOX with the row and name through the combo's handler; Escape only closes
 * the popup.
 */
#include "ui/PresetChooser.h"

#include <algorithm>

#include <wx/dc.h>
#include <wx/settings.h>
#include <wx/vlbox.h>

namespace orvex {

// The popup: a list box that asks for the rows it draws, so that opening it
// costs the same for ten names as for a hundred thousand.
class PresetList : public wxVListBox, public wxComboPopup {
public:
    bool Create(wxWindow* parent) override {
        if (!wxVListBox::Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                wxBORDER_SIMPLE)) {
            return false;
        }
        // Names given through SetNames before Create are counted here.
        SetItemCount(names.size());
        Bind(wxEVT_MOTION, &PresetList::OnMotion, this);
        Bind(wxEVT_LEFT_UP, &PresetList::OnLeftUp, this);
        Bind(wxEVT_KEY_DOWN, &PresetList::OnKey, this);
        return true;
    }
    wxWindow* GetControl() override { return this; }

    void SetStringValue(const wxString& value) override {
        // A value that is not in the list leaves nothing chosen.
        const int index = Find(value, true);
        SetChosen(index);
    }
    // The combo's text is derived from the chosen index, so nothing chosen reads as "".
    wxString GetStringValue() const override { return NameAt(chosen); }

    void OnPopup() override {
        if (chosen != wxNOT_FOUND) {
            wxVListBox::SetSelection(chosen);
            // The chosen row is shown with up to three rows above it; for example, choice 10
            // scrolls to row 7, and choice 1 scrolls to row 0.
            ScrollToRow(std::max(0, chosen - 3));
        } else {
            wxVListBox::SetSelection(wxNOT_FOUND);
            ScrollToRow(0);
        }
    }

    // Never taller than the room the combo control offers (the screen's
    // work area above or below it), nor than the rows need.
    wxSize GetAdjustedSize(int minWidth, int preferredHeight, int maxHeight) override {
        // Even an empty list is given one row of height.
        const int rows = static_cast<int>(std::max<std::size_t>(names.size(), 1));
        // With 5 names and 20-pixel rows, needed is 102. That is capped by preferredHeight, or by
        // 16 rows when preferredHeight is not positive, then by maxHeight, but never below one row
        // (22).
        const long needed = static_cast<long>(rows) * RowHeight() + 2;
        int height = static_cast<int>(
            std::min<long>(needed, preferredHeight > 0 ? preferredHeight : 16L * RowHeight() + 2));
        height = std::max(std::min(height, maxHeight), RowHeight() + 2);
        return {minWidth, height};
    }

    void SetNames(const wxArrayString& items) {
        names = items;
        chosen = wxNOT_FOUND;
        // With no parent, Create has not run yet; it sets the count from names then.
        if (GetParent() != nullptr) {
            SetItemCount(names.size());
            wxVListBox::SetSelection(wxNOT_FOUND);
        }
    }
    const wxArrayString& Names() const { return names; }
    int Find(const wxString& text, bool caseSensitive) const {
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (names[i].IsSameAs(text, caseSensitive)) return static_cast<int>(i);
        }
        return wxNOT_FOUND;
    }
    void SetChosen(int index) {
        // Any out-of-range index, including -1, becomes wxNOT_FOUND.
        chosen = index >= 0 && index < static_cast<int>(names.size()) ? index : wxNOT_FOUND;
    }
    int Chosen() const { return chosen; }
    wxString NameAt(int index) const {
        return index >= 0 && index < static_cast<int>(names.size()) ? names[index] : wxString();
    }

private:
    int RowHeight() const {
        if (rowHeight == 0) {
            // Before Create the list has no window of its own, so the combo control is measured
            // instead. The result is cached in the mutable rowHeight.
            const wxWindow* measured =
                GetParent() != nullptr ? static_cast<const wxWindow*>(this) : m_combo;
            rowHeight = measured->GetCharHeight() + 4;
        }
        return rowHeight;
    }

    void OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const override {
        dc.SetTextForeground(wxSystemSettings::GetColour(IsSelected(n) ? wxSYS_COLOUR_HIGHLIGHTTEXT
                                                                       : wxSYS_COLOUR_LISTBOXTEXT));
        // The text sits 3 pixels in from the row's left and 2 down from its top.
        dc.DrawText(names[n], rect.x + 3, rect.y + 2);
    }
    wxCoord OnMeasureItem(size_t) const override { return RowHeight(); }

    void OnMotion(wxMouseEvent& event) {
        const int row = VirtualHitTest(event.GetY());
        // Hovering moves only the highlight; nothing is chosen until a click or Return.
        if (row != wxNOT_FOUND) wxVListBox::SetSelection(row);
    }
    // A release below the last row gives wxNOT_FOUND, which Choose ignores.
    void OnLeftUp(wxMouseEvent& event) { Choose(VirtualHitTest(event.GetY())); }
    void OnKey(wxKeyEvent& event) {
        switch (event.GetKeyCode()) {
            case WXK_RETURN:
            case WXK_NUMPAD_ENTER:
                Choose(wxVListBox::GetSelection());
                return;
            case WXK_ESCAPE:
                Dismiss();
                return;
            default:
                event.Skip();  // the list box moves the highlight
        }
    }

    // As a read-only combo box does on a choice from its list.
    void Choose(int row) {
        // With no highlighted row, Return does nothing.
        if (row == wxNOT_FOUND) return;
        SetChosen(row);
        Dismiss();
        // The popup is closed before the value changes and the event is sent.
        m_combo->SetValue(NameAt(row));
        wxCommandEvent chosenEvent(wxEVT_COMBOBOX, m_combo->GetId());
        chosenEvent.SetEventObject(m_combo);
        chosenEvent.SetInt(row);
        chosenEvent.SetString(NameAt(row));
        // The event is processed at once through the combo's handler, so the frame's binding runs
        // before Choose returns.
        m_combo->GetEventHandler()->ProcessEvent(chosenEvent);
    }

    wxArrayString names;
    int chosen = wxNOT_FOUND;
    mutable int rowHeight = 0;
};

PresetChooser::PresetChooser(wxWindow* parent, wxWindowID id, const wxPoint& position,
                             const wxSize& size)
    : wxComboCtrl(parent, id, "", position, size, wxCB_READONLY, wxDefaultValidator, "comboBox"),
      list(new PresetList) {
    // Made at once rather than at the first popup, so that the list's rows
    // are known before anything asks for them.
    UseAltPopupWindow(false);
    SetPopupControl(list);
}

void PresetChooser::SetItems(const wxArrayString& items) {
    list->SetNames(items);
    // The choice is cleared again after SetValue, so it stays empty whatever SetValue did.
    SetValue("");
    list->SetChosen(wxNOT_FOUND);
}

unsigned PresetChooser::GetCount() const { return static_cast<unsigned>(list->Names().size()); }

wxString PresetChooser::GetString(unsigned index) const {
    return list->NameAt(static_cast<int>(index));
}

int PresetChooser::FindString(const wxString& text, bool caseSensitive) const {
    return list->Find(text, caseSensitive);
}

void PresetChooser::SetSelection(int index) {
    // An out-of-range index sets the text to "" and clears the choice.
    SetValue(list->NameAt(index));
    list->SetChosen(index);  // the index itself, should a name come twice
}

int PresetChooser::GetSelection() const { return list->Chosen(); }

}  // namespace orvex
