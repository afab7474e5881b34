#pragma once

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

}  // namespace orvex
