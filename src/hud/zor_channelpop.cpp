/*
 * Holds the control panel's channel pop-up and its mail pigeon. The pop-up works out its mode
 * afresh from the connection and the scene on each call, so drawing, hit test and selection agree
 * on the rows, and a press passes the row number on as a channel. The pigeon is driven by its
 * frame counter: Draw advances it through Animate, and once frame 12 is reached Update lets the
 * pointer find it. What a click then does depends on mailAnnounced and mailWindowState.
 */
#include "base/notices.h"
#include "hud/zor_channelpop.h"

#include <array>

#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "hud/vosk_editmailform.h"
#include "hud/zor_controlform.h"
#include "hud/zor_noteform.h"
#include "hud/zor_noteform2.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "ui/uipaint.h"
#include "ui/zor_menuhandler.h"
#include "world/event_services.h"
#include "world/zor_scene.h"


Tzor_ChannelPop::Tzor_ChannelPop() {
    SetBounds(160, 412, 90, 170);
    SetBorderWidth(8);
    UseFrameStyle3();
    picture = Painter().FindPic("add016");
}

Tzor_ChannelPop::~Tzor_ChannelPop() { forget<Tzor_ChannelPop>(this); }

// Without a scene the map counts as 0, which lies outside the excluded range 17334..17336, so the
// connection alone decides.
bool Tzor_ChannelPop::HandOverList() const {
    const auto* link = find<Tzor_Commute>();
    const auto* scene = find<Tzor_SceneCtrl>();
    const int32_t map = scene ? scene->sceneNumber : 0;
    return link && link->OnSecondLink() && !link->RestrictedMode() && !(map >= 17334 && map <= 17336);
}

// The three hand-over rows start 100 pixels lower than the full list, matching the offset at which
// Update draws the shorter frame. Row 2 then covers top + 150 to top + 168; in the full list it
// covers top + 50 to top + 68.
UiRect Tzor_ChannelPop::RowRect(int32_t i) const {
    const int32_t y = top + (HandOverList() ? 114 : 14) + 18 * i;
    return {left + 12, y, left + 76, y + 18};
}

int32_t Tzor_ChannelPop::RowAt(int32_t x, int32_t y) const {
    for (int32_t i = 0; i < RowCount(); ++i)
        if (RowRect(i).Holds(x, y)) return i;
    return -1;
}

void Tzor_ChannelPop::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    UiPainter& paint = Painter();
    const bool handOver = HandOverList();
    if (handOver) {
        // The frame is put together from two cuts of one picture, head first and then foot. With
        // the height of 170 the foot starts at top + 115 and paints over the end of the head, so
        // the order of the two calls matters.
        paint.DrawPicRect(picture, left, top + 100, {0, 0, width, height - 100}, false);
        paint.DrawPicRect(picture, left, top + height - 55, {0, height - 80, width, height}, false);
    } else {
        paint.DrawPicRect(picture, left, top, {0, 0, width, height - 40}, false);
        paint.DrawPicRect(picture, left, top + height - 40, {0, height - 60, width, height}, false);
    }
    for (int32_t i = 0; i < RowCount(); ++i) {
        const UiRect r = RowRect(i);
        const bool lit = r.Holds(manager.pointerX, manager.pointerY);
        // Only hand-over rows 1 and 2 have names of their own; row 0 shares the caption of channel
        // 0 with the full list.
        const std::string name = handOver && i == 1 ? "桌频交谈"_gbk
                                 : handOver && i == 2 ? "队伍交谈"_gbk
                                                      : Tzor_ControlForm::ChannelCaption(handOver ? 0 : i);
        paint.DrawText(0, r.left, r.top, 0, lit ? 0x07E0 : 0x0841, lit ? 0xF800 : 0x0000, 200, 15, name, !lit);
    }
    if (GetBoundsRect().Holds(manager.pointerX, manager.pointerY)) manager.SetUnderPointer(this);
    UpdateChildren(manager);
}

void Tzor_ChannelPop::MouseDown(uint8_t, int32_t x, int32_t y) {
    const int32_t row = RowAt(x, y);
    if (row < 0) return;
    auto* panel = find<Tzor_ControlForm>();
    // With the control panel hidden the team battle's window (its chat line) takes the channel.
    if (!HandOverList() && (!panel || !panel->visible) && TheEventServices().TakeTeamBattleChannel(row)) return;
    // The row number is the channel in the numbering of the current mode: row 2 is team talk in
    // the hand-over list but channel 2 otherwise.
    if (panel) panel->SelectChannel(row);
}

// ---- the pigeon -------------------------------------------------------------------------------------

Tzor_BirdButton::Tzor_BirdButton(Tzor_GrBasic* parent) : Tzor_GrBasic(parent) {
    SetBounds(0, 0, 132, 158);
    visible = true;
    enabled = true;
}

// An announcement restarts the fly-in from frame 0. Withdrawing it only changes the strip;
// animation and frame stay as they are, so the pigeon does not vanish.
void Tzor_BirdButton::SetMailAnnounced(uint8_t value) {
    mailAnnounced = value;
    if (value) {
        announceTime = FrameTick;
        strip = "yu029";
        animation = 1;
        frame = 0;
    } else {
        strip = "yu030";
    }
}

void Tzor_BirdButton::Replay() {
    if (animation == 1) {
        animation = 2;
        strip = "yu030";
    } else if (animation == 0 || animation == 2) {
        animation = 1;
        strip = "yu029";
    } else {
        return;
    }
    frame = 0;
}

// Takes at most one step per call, and only after more than 120 ms, so a long pause is not caught
// up. The unsigned difference stays right when the tick counter wraps. The open list takes
// precedence over both end frames: from 12 the step to 13 is turned back to 6.
void Tzor_BirdButton::Animate(uint32_t now) {
    if (animation == 0 || now - frameTime <= FrameMs) return;
    frameTime = now;
    ++frame;
    if (mailWindowState == 1) {
        if (frame >= 10) frame = 6;  // frames 6..9 loop while the list is open
    } else if (animation == 1 && frame > 12) {
        frame = 12;
    } else if (animation == 2 && frame > 7) {
        frame = 7;
    }
}

namespace {
int32_t PanelLayout() {
    const auto* panel = find<Tzor_ControlForm>();
    return panel ? panel->layoutState : 0;
}
int32_t SecondWindowTop() {
    const auto* notes = find<Tzor_NoteForm2>();
    return notes ? notes->top : 492;
}
}  // namespace

// Layouts 1 and 2 have a fixed place; otherwise the pigeon follows the second message window,
// whose top counts as 492 when it does not exist, giving 300.
UiPoint Tzor_BirdButton::DrawPlace() const {
    const int32_t layout = PanelLayout();
    return {668, layout == 1 || layout == 2 ? 408 : SecondWindowTop() - 192};
}

UiRect Tzor_BirdButton::ClickRect() const {
    const int32_t layout = PanelLayout();
    // Lies 117 pixels below DrawPlace in both cases (525 against 408, and 75 against 192 above the
    // window's top), so the two methods must be changed together.
    const int32_t y = layout == 1 || layout == 2 ? 525 : SecondWindowTop() - 75;
    return {680, y, 680 + 42, y + 23};
}

void Tzor_BirdButton::Draw() {
    if (animation == 0) return;
    Animate(FrameTick);
    std::string shown = strip;
    int32_t cell = frame;
    // Frame 12 is the resting frame and depends on allRead: either cell 12 of the fly-in strip, at
    // x 1584, or the first cell of another picture. The short animation ends at 7 and does not
    // come here.
    if (frame == 12) {
        shown = allRead ? "yu029" : "yu058";
        if (!allRead) cell = 0;
    }
    const UiPoint at = DrawPlace();
    Painter().DrawPicRect(Painter().FindPic(shown), at.x, at.y, {132 * cell, 0, 132 * cell + 132, 158}, true);
}

void Tzor_BirdButton::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    // Draw has already advanced the frame, so the pigeon can be clicked in the same update in
    // which it lands.
    if (frame == 12 && ClickRect().Holds(manager.pointerX, manager.pointerY)) manager.SetUnderPointer(this);
}

void Tzor_BirdButton::MouseDown(uint8_t, int32_t, int32_t) {
    const auto* panel = find<Tzor_ControlForm>();
    // The ban on talking is tested before everything else, so it blocks reading announced mail as
    // well as writing.
    if (panel && (!panel->talkAllowed || !panel->publicTalkAllowed)) {
        notices::Notice("您已经被禁言了"_gbk, 0);
        return;
    }
    if (mailWindowState != 0) return;
    if (mailAnnounced) {
        if (auto* sender = find<Tzor_MsgSender>()) sender->SendBirdRequest();
        // The request leaves mailWindowState unchanged here; only the new letter below sets it at
        // once, to 3.
        return;
    }
    if (!find<Tzor_MenuHandler>()) return;
    OpenNewLetter();
    mailWindowState = 3;
}
