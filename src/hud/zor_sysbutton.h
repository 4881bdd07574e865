#pragma once
// The column of six panel buttons on the right edge of the game screen: martial arts, character, bag,
// command panel, system menu, and the small button that slides the column away and back. Each is a
// top-level window of its own. The slid flag and its time are the control panel's (its sysButtons
// state, which the saved layout and Esc also flip); the button keeps its frame, hover and offset.
//
// Edges: a press goes to the `press` hook (index 0..5), which app/ wires to the windows it opens; the
// `frozen` hook says when the column neither moves, draws nor takes the pointer (battles, some maps).
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include "base/hook.h"

#include "ui/zor_button.h"

class Tzor_SysButton;

class Tzor_PanelSysButton : public Tzor_Button {
public:
    bool DrawsThroughPainterOnly() const override { return OnlyKind<Tzor_PanelSysButton>(*this); }
    static constexpr int32_t Count = 6;
    static constexpr int32_t SlideButton = 5;
    static constexpr int32_t AwayOffset = -309;
    static constexpr uint32_t HoverStepMs = 150;

    struct Place {
        int32_t left, top, width, height;
        const char* simplified;  // picture in the simplified display
        const char* traditional;
    };
    static const std::array<Place, Count>& Places();

    // `state` is the panel's slid flag of this button (it outlives the button).
    Tzor_PanelSysButton(int32_t index, Tzor_SysButton& state, bool simplified);

    static Hook<void(int32_t index)>& Press();
    static Hook<bool()>& Frozen();

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    void FireEnter() override;
    void FireLeave() override;

    // One slide step at `now`: away while slid (to -309), back while not (to 0), faster the longer
    // since the toggle.
    void Slide(uint32_t now);

    int32_t index = 0;
    int32_t frame = 0;  // 0 normal, 1 rest after a press, 2 pressed, 3..8 hover
    int32_t pressCounter = 0;
    bool hover = false;
    uint32_t hoverTime = 0;
    int32_t offset = 0;
    int32_t extraPicture = -1;  // the slide button's "yu012"

private:
    Tzor_SysButton& state_;
};
