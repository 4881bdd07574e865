/*
 * Steps a chat channel caption on each press, and lets the player pick a month or a day from a
 * painted grid. The channel names are chosen once, when the button is made, while each press asks
 * the services and the connection again where the cycle ends. Both pickers share two templates
 * that go through the same EntryRect: one paints the labels, the other turns the pointer's place
 * into the id, so the highlighted entry is the one a press takes.
 */
#include "ui/zor_dlgbutton.h"

#include "base/global.h"
#include "base/gbk.h"
#include "net/zor_comm.h"
#include "ui/zor_menuhandler.h"

namespace {
// A yes-or-no service that was never wired counts as no.
template <class H> bool Ask(const H& f) { return f && f(); }

// " 7" below 10: the labels line up in their cells.
std::string EntryLabel(int32_t n) { return (n < 10 ? " " : "") + std::to_string(n); }

// The picker's background, its labels (highlighted under the pointer) and its own pointer test.
template <class Picker>
void DrawPicker(Picker& picker, int32_t count, Tzor_MenuHandler& manager) {
    Painter().DrawPic(picker.picture, picker.left, picker.top, false);
    for (int32_t i = 1; i <= count; ++i) {
        const UiRect r = picker.EntryRect(i);
        const bool hover = r.Holds(manager.pointerX, manager.pointerY);
        Painter().DrawText(0, r.left, r.top, 0, hover ? 0x07E0 : 0x0841, hover ? 0xF800 : 0, 20, 15, EntryLabel(i), !hover);
    }
    if (UiRect{picker.left, picker.top, picker.left + picker.width, picker.top + picker.height}.Holds(manager.pointerX, manager.pointerY))
        manager.SetUnderPointer(&picker);
}

// The first entry under the manager's pointer becomes the id; a press between entries keeps it.
template <class Picker>
void PickUnderPointer(Picker& picker, int32_t count) {
    // The manager's pointer is used rather than the press's own coordinates, because DrawPicker
    // highlights by it too.
    auto* manager = find<Tzor_MenuHandler>();
    if (!manager) return;
    for (int32_t i = 1; i <= count; ++i) {
        if (picker.EntryRect(i).Holds(manager->pointerX, manager->pointerY)) {
            picker.id = i;
            return;
        }
    }
}
}  // namespace

ChannelButtonServices Tzor_DlgButton::services;

bool Tzor_DlgButton::AfterHandOver() const {
    // Without a connection object the answer is no, which gives the full channel set.
    const auto* commute = find<Tzor_Commute>();
    // The server's restricted-mode announcement (type 169) brings the full set back.
    return commute && (commute->HandOverPending() || commute->OnSecondLink()) && !commute->RestrictedMode();
}

Tzor_DlgButton::Tzor_DlgButton(Tzor_GrBasic* parent) : Tzor_Button(parent) {
    SetBounds(182, -20, 76, 20);
    fontColor = 0xFFE0;
    // Three names fill slots 0 to 2 here and the rest stay empty, so MouseDown must wrap the
    // channel at 3 in this state.
    if (AfterHandOver()) {
        names[0] = "千里传音"_gbk;
        names[1] = "桌频交谈"_gbk;
        names[2] = "队伍交谈"_gbk;
    } else {
        const std::string* standard[] = {&"千里传音"_gbk, &"传音入密"_gbk, &"轻声细语"_gbk, &"门派交谈"_gbk,
                                         &"组织交谈"_gbk, &"队伍交谈"_gbk, &"好友交谈"_gbk, &"客服中心"_gbk};
        for (size_t i = 0; i < 8; ++i) names[i] = *standard[i];
        if (Ask(services.gameMaster)) names[8] = "天外飞仙"_gbk;
    }
    SetCaption(names[0]);
}

void Tzor_DlgButton::MouseDown(uint8_t, int32_t, int32_t) {
    ++channel;
    // Each test wraps to channel 0 instead of stopping at its last channel: stepping from 6 gives
    // 7, which stands in the full cycle but becomes 0 under the edition limit.
    if (channel >= (Ask(services.gameMaster) ? 9 : 8)) channel = 0;
    if (AfterHandOver() && channel >= 3) channel = 0;
    if (Ask(services.editionLimit) && channel >= 7) channel = 0;
    if (channel < 0 || channel >= NameCount) channel = 0;  // the owner may have set anything
    SetCaption(names[static_cast<size_t>(channel)]);
    if (services.focusChatLine) services.focusChatLine();
}

void Tzor_DlgButton::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    EndPressedFrame();
    if (!caption.empty()) DrawCaption();
    RecordWhenUnderPointer(manager);
}

// ---- month and day pickers ----------------------------------------------------------------------------

Tzor_MonthPop::Tzor_MonthPop() {
    SetBounds(194, 187, 40, 220);
    picture = Painter().FindPic("new011");
    id = 1;
}

UiRect Tzor_MonthPop::EntryRect(int32_t m) const {
    // Rows are 18 pixels apart and 15 high: month 3 spans top + 40 to top + 55.
    const int32_t y = top + 18 * (m - 1);
    return {left + 12, y + 4, left + 28, y + 19};
}

void Tzor_MonthPop::MouseDown(uint8_t, int32_t, int32_t) { PickUnderPointer(*this, 12); }

void Tzor_MonthPop::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    DrawPicker(*this, 12, manager);
    UpdateChildren(manager);
}

Tzor_DatePop::Tzor_DatePop() {
    SetBounds(313, 187, 130, 150);
    picture = Painter().FindPic("new012");
    id = 1;
}

UiRect Tzor_DatePop::EntryRect(int32_t d) const {
    // Day 7 gives column 1 and row 1, so its cell starts at left + 35, top + 37.
    const int32_t c = (d - 1) % 5, r = (d - 1) / 5;
    return {left + 15 + 20 * c, top + 17 + 20 * r, left + 31 + 20 * c, top + 30 + 20 * r};
}

void Tzor_DatePop::MouseDown(uint8_t, int32_t, int32_t) { PickUnderPointer(*this, 30); }

void Tzor_DatePop::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    DrawPicker(*this, 30, manager);
    UpdateChildren(manager);
}
