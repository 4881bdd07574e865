/*
 * Runs the full-screen window in which players gather in three camps before a match. The match
 * itself lives in the event lobby and is reached through Match(); the window adds the player's own
 * camp choice and a blink timer. On each frame Update takes the focus, then Draw sets the buttons
 * by role, opener or member, and paints the camps, countdown and battlefield from that shared
 * record. Clicks go the other way: they queue short messages starting with 0x31, and their effect
 * on the match shows once the record changes.
 */
#include "events/windows/rald_famousfight.h"

#include "account/zor_dialogs.h"
#include "base/bytes.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "events/event_lobby.h"
#include "hud/hud_button.h"
#include "media/zor_tpu_chin.h"
#include "net/zor_comm.h"
#include "ui/form_instance.h"
#include "ui/uipaint.h"
#include "ui/zor_button.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_manmanager.h"

namespace {

constexpr uint8_t EventRequest = 0x31;
constexpr int32_t Bold = 1, BigFont = 2;

// Gives 0 when there is no man manager, so callers must read 0 as "unknown" and not as a player.
int32_t OwnId() {
    const auto* men = find<Tzor_ManManager>();
    return men ? men->ownId : 0;
}

// A hidden button also gives up its place, so that nothing under it is covered.
void ShowButton(Tzor_Button* b, bool on, int32_t x, int32_t y, int32_t w, int32_t h) {
    b->visible = b->enabled = on;
    if (on) b->SetBounds(x, y, w, h);
    else b->SetBounds(0, 0, 0, 0);
}

// The camps lie 107 pixels apart: camp 1 at 130, camp 2 at 237, camp 3 at 344. The constructor and
// SetForm share this rule, so a hidden button comes back to the place it was made at.
int32_t CampButtonTop(int32_t camp) { return 23 + 107 * camp; }

}  // namespace

Trald_FamousFight::Trald_FamousFight() {
    SetBounds(0, 0, 500, 400);
    visible = enabled = true;
    // The blink phase counts from here, so the camp names are lit for the first two seconds.
    blinkStart = FrameTick;
    // The earliest-added control lies on top: the join and start buttons share a place, one form each.
    joinButton = MakeHudButton(this, 300, 450, 48, 20, "amuse04", [this] { JoinClick(); });
    leaveButton = MakeHudButton(this, 480, 450, 48, 20, "amuse06", [this] { LeaveClick(); });
    startButton = MakeHudButton(this, 300, 450, 48, 20, "amuse07", [this] { StartClick(); });
    fieldButtons[0] = MakeHudButton(this, 137, 428, 10, 11, "seaf25", [this] { FieldClick(1); });
    fieldButtons[1] = MakeHudButton(this, 137, 465, 10, 11, "seaf26", [this] { FieldClick(2); });
    for (int32_t c = 1; c <= 3; ++c) {
        // c is captured by value, so each button keeps its own camp number after the loop has
        // moved on. Camp c sits in slot c - 1.
        Tzor_Button* b = MakeHudButton(this, 15, CampButtonTop(c), 29, 29, "seaf74", [this, c] { ChooseCamp(c); });
        b->cursorId = 8;
        campButtons[c - 1] = b;
    }
    // The marker has no click action and no size yet; SetForm places it at the chosen camp.
    campMarker = MakeHudButton(this, 0, 0, 0, 0, "seaf75");
    campMarker->visible = false;
    closeButton = MakeHudButton<Tzor_CloseButton>(this, 765, 10, 16, 16, "cls002", [this] { Leave(); });
}

Trald_FamousFight::~Trald_FamousFight() {
    forget<Trald_FamousFight>(this);
    // The match messages ask for the window while the match is open: the two go together.
    TheEventLobby().matchOpen = false;
}

Trald_FamousFight& Trald_FamousFight::OpenMatch() {
    Trald_FamousFight& w = FormInstance<Trald_FamousFight>();
    w.BringToFront();
    return w;
}

// Hands out the lobby's own record, not a copy: DrawCountdown counts down inside it.
FamousMatch& Trald_FamousFight::Match() const { return TheEventLobby().match; }

void Trald_FamousFight::BringToFront() {
    visible = true;
    if (auto* m = find<Tzor_MenuHandler>()) {
        m->SetFocus(this);
        m->SetModal(true, this);
    }
}

bool Trald_FamousFight::IsOpener() const {
    const int32_t opener = Match().openerId;
    // The test for 0 is needed because OwnId also gives 0 for an unknown player; without it, a
    // match with no opener would show that player the opener form.
    return opener != 0 && opener == OwnId();
}

void Trald_FamousFight::ChooseCamp(int32_t camp) {
    // A number out of range leaves the earlier choice in place. The choice stays local until
    // JoinClick sends it.
    if (camp >= 1 && camp <= FamousMatch::Camps) chosenCamp = static_cast<uint8_t>(camp);
}

void Trald_FamousFight::Send(std::string bytes) const {
    // With no network link the message is dropped without a notice.
    if (auto* link = find<Tzor_Commute>()) link->QueueMessage(std::move(bytes));
}

void Trald_FamousFight::JoinClick() {
    Send({char(EventRequest), char(0x18), static_cast<char>(Match().matchNumber), static_cast<char>(chosenCamp)});
}

void Trald_FamousFight::StartClick() {
    if (!IsOpener()) return;
    const FamousMatch& match = Match();
    bool others = false;
    // The search starts at camp 2 because the opener himself counts as camp 1. One filled place in
    // camp 2 or 3 is enough to start.
    for (int32_t camp = 2; camp <= FamousMatch::Camps; ++camp)
        for (const FamousPlace& p : match.camps[static_cast<size_t>(camp - 1)]) others = others || p.id != 0;
    if (!others) return notices::Notice("其他阵营人数不足"_gbk);
    // The last byte tells the two uses of 0x1B apart: 2 starts the match here, 1 cancels it in
    // Leave.
    Send({char(EventRequest), char(0x1B), static_cast<char>(match.matchNumber), char(2)});
    CloseFormLater(this);
}

void Trald_FamousFight::FieldClick(int32_t field) {
    // A click on the battlefield already in force sends nothing. The record is not changed here
    // either: the new field shows when the match state brings it.
    if (!IsOpener() || (field != 1 && field != 2) || Match().battlefield == field) return;
    std::string m{char(EventRequest), char(0x1A), static_cast<char>(Match().matchNumber)};
    // Field 1 travels as 1750 and field 2 as 1751, the same numbers as in the scene picture names
    // of DrawBattlefield.
    bytes::PutU16(m, static_cast<uint16_t>(1749 + field));
    Send(std::move(m));
}

void Trald_FamousFight::Leave() {
    const uint8_t number = Match().matchNumber;
    // The opener must be tested first: SetForm gives him camp 1, so the second test would take him
    // for a member. A member who chose no camp leaves without a message.
    if (IsOpener()) Send({char(EventRequest), char(0x1B), static_cast<char>(number), char(1)});
    else if (chosenCamp != 0) Send({char(EventRequest), char(0x19), static_cast<char>(number)});
    CloseFormLater(this);
    // Cleared at once, not left to the destructor, because the window is closed later than this
    // call.
    TheEventLobby().matchOpen = false;
}

std::string Trald_FamousFight::CountdownText(int32_t seconds) {
    // The seconds are not padded: 125 gives 2 minutes and 5 seconds, 60 gives 1 minute and 0
    // seconds.
    return "离开战时间剩余:"_gbk + std::to_string(seconds / 60) + "分"_gbk + std::to_string(seconds % 60) + "秒"_gbk;
}

// Which buttons the form shows: the opener starts and picks the battlefield and always counts as camp 1;
// a member joins a camp, and once the server placed him only his own camp's button stays.
void Trald_FamousFight::SetForm() {
    const FamousMatch& match = Match();
    const bool opener = IsOpener();
    // Set again on each frame and before DrawCamps, so the opener gets the marker on camp 1 and is
    // not asked to choose a camp.
    if (opener) chosenCamp = 1;
    ShowButton(joinButton, !opener && match.commonButton, 300, 450, 48, 20);
    ShowButton(startButton, opener, 300, 450, 48, 20);
    ShowButton(leaveButton, true, 480, 450, 48, 20);
    ShowButton(fieldButtons[0], opener, 137, 428, 10, 11);
    ShowButton(fieldButtons[1], opener, 137, 465, 10, 11);
    for (int32_t c = 1; c <= 3; ++c) {
        // The opener can have no camp button but the first; a member gets those that the match
        // record allows.
        const bool on = (opener ? c == 1 : true) && match.joinButtons[static_cast<size_t>(c - 1)];
        ShowButton(campButtons[c - 1], on, 15, CampButtonTop(c), 29, 29);
    }
    ShowButton(closeButton, true, 765, 10, 16, 16);
    // The marker lies 5 pixels right of and 6 below the corner of its camp button: for camp 2 at
    // (20, 243) against (15, 237).
    if (chosenCamp != 0) ShowButton(campMarker, true, 20, 29 + 107 * chosenCamp, 18, 18);
    else ShowButton(campMarker, false, 0, 0, 0, 0);
    // ShowButton enables whatever it shows, so the marker has to be switched off again afterwards
    // to stay a mere picture.
    campMarker->enabled = false;
}

void Trald_FamousFight::DrawBackground() {
    UiPainter& paint = Painter();
    const int32_t pic = paint.FindPic("ash005");
    // The picture is laid four times, overlapping, to fill 800 x 500 from a 500 x 400 picture.
    paint.DrawPic(pic, left, top, false);
    // With width 500 this takes columns 100..500 and lays them at 400..800. The lower pieces take
    // rows 200..400 and lay them at 300..500.
    paint.DrawPicRect(pic, left + 400, top, UiRect{width - 400, 0, width, height}, false);
    paint.DrawPicRect(pic, left, top + 300, UiRect{0, 200, width, height}, false);
    paint.DrawPicRect(pic, left + 400, top + 300, UiRect{width - 400, 200, width, height}, false);
    // These ornaments use fixed screen positions, which fit because the window sits at (0, 0).
    paint.DrawPic(paint.FindPic("bullet01"), 0, 0, true);
    paint.DrawPic(paint.FindPic("bullet02"), 767, 0, true);
    paint.DrawPic(paint.FindPic("bullet03"), 0, 464, true);
    paint.DrawPic(paint.FindPic("bullet04"), 767, 464, true);
    paint.DrawPic(paint.FindPic("god001"), 45, 130, true);
    paint.DrawPic(paint.FindPic("god002"), 45, 230, true);
    paint.DrawPic(paint.FindPic("god003"), 45, 336, true);
    const bool simplified = IsSimplifiedChinese(false);
    for (int32_t i = 1; i <= 4; ++i) {
        const std::string name = "Famous" + std::to_string(i) + (simplified ? "s" : "");
        paint.DrawPic(paint.FindPic(name), 30 + 130 * i, 30, true);
    }
    // Two rows of four plates for each camp, one for each of its eight places.
    const int32_t plate = paint.FindPic("market06");
    for (int32_t c = 0; c < 3; ++c)
        for (int32_t r = 0; r < 2; ++r)
            for (int32_t p = 0; p < 4; ++p) paint.DrawPic(plate, left + 80 + 180 * p, top + 135 + 40 * r + 105 * c, true);
}

void Trald_FamousFight::DrawCamps(FamousMatch& match) {
    UiPainter& paint = Painter();
    for (int32_t c = 1; c <= FamousMatch::Camps; ++c)
        for (int32_t place = 1; place <= FamousMatch::PlacesPerCamp; ++place) {
            const std::string& name = match.camps[static_cast<size_t>(c - 1)][static_cast<size_t>(place - 1)].name;
            if (name.empty()) continue;
            // Places fill a row of four from left to right. Place 6 gives column 1, row 1, so in
            // camp 2 its name is drawn at left + 270, top + 289.
            const int32_t col = (place - 1) % 4, row = (place - 1) / 4;
            paint.DrawText(0, left + 90 + 180 * col, top + 37 + 40 * row + 106 * c, Bold, 0xF800, 0, 200, 24, name, true);
        }
    // The names of the players are drawn in any case; the prompt below is for a player without a
    // camp.
    if (chosenCamp != 0) return;
    paint.DrawText(BigFont, 80, 106, 0, 0xFFFF, 0xF800, 260, 24, "请选择欲加入阵营"_gbk, false);
    // The camp names show for 2000 ticks and stay dark until more than 3000 have passed; then the
    // cycle starts again.
    if (FrameTick - blinkStart <= 2000) {
        const std::string names[3] = {"《阵营一》"_gbk, "《阵营二》"_gbk, "《阵营三》"_gbk};
        for (int32_t c = 1; c <= 3; ++c) paint.DrawText(0, 5, 60 + 105 * c, 0, 0x001F, 0x07E0, 300, 12, names[c - 1], false);
    } else if (FrameTick - blinkStart > 3000) {
        blinkStart = FrameTick;
    }
}

void Trald_FamousFight::DrawCountdown(FamousMatch& match) {
    // The count stops at 0 and the window waits there: the server starts or closes the match.
    if (match.countdownSeconds > 0 && FrameTick - match.countdownTick > 1000) {
        --match.countdownSeconds;
        match.countdownTick = FrameTick;
    }
    // The colours change below one minute: 60 is still drawn normally, 59 as late.
    const bool late = match.countdownSeconds < 60;
    Painter().DrawText(0, 550, 450, 0, late ? 0xFFFF : 0x001F, late ? 0xF800 : 0x07E0, 360, 12,
                       CountdownText(match.countdownSeconds), false);
}

void Trald_FamousFight::DrawBattlefield(const FamousMatch& match) {
    // Any other value means that no battlefield is chosen yet, and the area stays empty.
    if (match.battlefield != 1 && match.battlefield != 2) return;
    UiPainter& paint = Painter();
    const std::string& name = match.battlefield == 1 ? "三叉林"_gbk : "冰 原"_gbk;
    paint.DrawText(0, left + 150, top + 435, Bold, 0xFC00, 0, 200, 12, "战场名称:"_gbk, true);
    paint.DrawText(0, left + 170, top + 455, Bold, 0xFC00, 0, 200, 12, name, true);
    paint.DrawPic(paint.FindPic(match.battlefield == 1 ? "Scene1750" : "Scene1751"), left + 40, top + 418, true);
}

void Trald_FamousFight::Draw() {
    FamousMatch& match = Match();
    // Must come first: it settles chosenCamp, which DrawCamps reads. The background follows before
    // the texts, or it would cover them.
    SetForm();
    DrawBackground();
    DrawCamps(match);
    DrawCountdown(match);
    DrawBattlefield(match);
}

void Trald_FamousFight::Update(Tzor_MenuHandler& manager) {
    // The window holds the screen while the match gathers: shown, focused and modal every frame. Focus
    // first: taking it back shows every child, and the form then hides what it does not use.
    BringToFront();
    Draw();
    RecordWhenUnderPointer(manager);
    // The children come last, so they work with the positions that SetForm has just given them.
    UpdateChildren(manager);
}
