#pragma once

#include <cstddef>

#include <wx/button.h>
#include <wx/panel.h>

namespace orvex {

// wxWindow already has Show(bool) returning bool and a non-virtual Move, so
// a panel cannot override the mode views' Show and Move directly. This layer
// overrides them and hands them on under other names.
template <typename View>
class ModeViewShim : public View {
public:
    void Show(bool show) override { ShowPage(show); }
    void Move(int x, int y) override { MovePage(x, y); }

protected:
    virtual void ShowPage(bool show) = 0;
    virtual void MovePage(int x, int y) = 0;
};

// A mode's settings page: a panel that is the mode's view, holding pages on
// one spot and a row of buttons, one per page, that choose the visible one.
template <typename View>
class ModeViewPanel : public wxPanel, public ModeViewShim<View> {
public:
    using wxPanel::Move;
    using wxPanel::Show;
    using wxPanel::wxPanel;

protected:
    // Shows the page of the button with this id alone and turns its button
    // white; an id without a button chooses the first page.
    template <typename Pages, typename Buttons>
    void ChoosePage(const Pages& pages, const Buttons& buttons, int buttonId) {
        const std::size_t chosen =
            (buttonId > 0 && static_cast<std::size_t>(buttonId) < buttons.size())
                ? static_cast<std::size_t>(buttonId)
                : 0;
        for (std::size_t page = 0; page < pages.size(); ++page) {
            pages[page]->Show(page == chosen);
            buttons[page]->SetBackgroundColour(page == chosen ? *wxWHITE : GetBackgroundColour());
        }
    }

private:
    void ShowPage(bool show) override { wxPanel::Show(show); }
    void MovePage(int x, int y) override { wxPanel::Move(x, y); }
};

}  // namespace orvex
