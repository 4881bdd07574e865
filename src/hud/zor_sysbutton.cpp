/*
 * Draws one button of a sliding column and reports its presses. Each Update first asks the Frozen
 * hook, then moves the offset, paints the current strip frame and claims the pointer; mouse events
 * only set the frame and hover fields that the next Draw reads. The buttons share no slide
 * position: each works out its own from the state and changedAt of its state_.
 */
#include "hud/zor_sysbutton.h"

#include <algorithm>
#include <cmath>

#include "base/frametick.h"
#include "hud/zor_controlform.h"
#include "ui/uipaint.h"
#include "ui/zor_menuhandler.h"

const std::array<Tzor_PanelSysButton::Place, Tzor_PanelSysButton::Count>& Tzor_PanelSysButton::Places() {
    static const std::array<Place, Count> places = {{{756, 0, 44, 61, "yu036", "yu031"},
                                                     {756, 61, 44, 61, "yu037", "yu032"},
                                                     {756, 122, 44, 61, "yu038", "yu033"},
                                                     {756, 183, 44, 61, "yu039", "yu034"},
                                                     {756, 244, 44, 65, "yu040", "yu035"},
                                                     {767, 315, 24, 24, "yu013", "yu013"}}};
    return places;
}

Hook<void(int32_t)>& Tzor_PanelSysButton::Press() {
    static Hook<void(int32_t)> hook{"Tzor_PanelSysButton.Press"};
    return hook;
}

Hook<bool()>& Tzor_PanelSysButton::Frozen() {
    static Hook<bool()> hook{"Tzor_PanelSysButton.Frozen"};
    return hook;
}

Tzor_PanelSysButton::Tzor_PanelSysButton(int32_t aIndex, Tzor_SysButton& state, bool simplified)
    : Tzor_Button(nullptr), index(aIndex), state_(state) {
    // Only the table lookup is clamped: index and id keep the value passed in.
    const Place& p = Places()[static_cast<size_t>(std::clamp(aIndex, 0, Count - 1))];
    SetBounds(p.left, p.top, p.width, p.height);
    picture = Painter().FindPic(simplified ? p.simplified : p.traditional);
    if (index == SlideButton) extraPicture = Painter().FindPic("yu012");
    id = index;
}

// The step is 0.08 pixel per millisecond since the toggle, added on each call, so the motion
// speeds up. From offset 0, a call at 50 ms moves 4 to -4 and one at 100 ms moves 8 more to -12.
// The max and min stop it exactly at -309 and 0.
void Tzor_PanelSysButton::Slide(uint32_t now) {
    const double step = 0.08 * static_cast<double>(now - state_.changedAt);
    if (state_.state != 0 && offset >= AwayOffset + 1)
        offset = std::max(AwayOffset, static_cast<int32_t>(std::trunc(offset - step)));
    else if (state_.state == 0 && offset < 0)
        offset = std::min(0, static_cast<int32_t>(std::trunc(offset + step)));
}

void Tzor_PanelSysButton::Draw() {
    // MouseDown zeroes the counter, so the pressed frame is painted by one Draw and the second
    // turns it to 1, or straight to 3 while hovering.
    if (frame == 2 && ++pressCounter >= 2) {
        frame = 1;
        pressCounter = 0;
    }
    if (hover) {
        if (frame < 2) {
            frame = 3;
            hoverTime = FrameTick;
        } else if (frame >= 3 && FrameTick - hoverTime >= HoverStepMs) {
            frame = frame >= 8 ? 3 : frame + 1;
            hoverTime = FrameTick;
        }
    }
    UiPainter& paint = Painter();
    if (index == SlideButton && extraPicture != -1) paint.DrawPic(extraPicture, left - 9, top + offset - 10, true);
    if (picture != -1) paint.DrawPicRect(picture, left, top + offset, {frame * width, 0, (frame + 1) * width, height}, true);
}

void Tzor_PanelSysButton::Update(Tzor_MenuHandler& manager) {
    if (const auto& frozen = Frozen(); frozen && frozen()) return;
    // Sliding comes before the visibility test, so a hidden button still keeps its offset up to
    // date.
    Slide(FrameTick);
    if (!visible) return;
    Draw();
    const int32_t lx = manager.pointerX - left, ly = manager.pointerY - top - offset;
    // The opacity test adds frame * width to read the same strip cell that Draw has just painted.
    if (picture != -1 && UiRect{0, 0, width, height}.Holds(lx, ly) && Painter().IsOpaqueAt(picture, lx + frame * width, ly))
        manager.SetUnderPointer(this);
}

void Tzor_PanelSysButton::MouseDown(uint8_t, int32_t, int32_t) {
    frame = 2;
    pressCounter = 0;
    if (const auto& press = Press()) press(index);
    // The slide button drops its pressed frame at once, so it is never painted pressed.
    if (index == SlideButton) frame = 0;
}

void Tzor_PanelSysButton::FireEnter() {
    if (index == SlideButton) {
        hover = false;
        frame = 1;
    } else {
        hover = true;
    }
}

void Tzor_PanelSysButton::FireLeave() {
    hover = false;
    frame = 0;
}
