/*
 * Draws and drives two windows over the stage's champion data, a team table and a prize box.
 * Neither keeps a copy of that data: each visible Update reads StageEvents again, and clicks
 * become short byte messages queued on Tzor_Commute. Where a password, name or number is needed,
 * the shared text input form asks for it and its answer comes back through a callback that checks
 * the value before sending. Scrolling joins three things, the scroll field, the rows drawn from it
 * and the thumb position, so a change to one must go through PlaceThumb or ThumbMoved. Closing
 * unregisters the window first and then leaves the freeing to the window manager.
 */
#include "featurewin/xan_king.h"

#include <algorithm>
#include <cstdio>

#include "account/zor_dialogs.h"
#include "account/zor_textinput.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "features/events/stage_events.h"
#include "net/zor_comm.h"
#include "ui/uipaint.h"
#include "ui/zor_button.h"
#include "ui/zor_edit.h"
#include "ui/zor_menuhandler.h"
#include "ui/zor_scroll.h"
#include "world/zor_scene.h"

// One instance is made on the first call and lives to the end of the program. Its hooks may be
// unset, so the code here tests a hook before calling it.
ChampionServices& TheChampionServices() {
    static ChampionServices s;
    return s;
}

namespace {

using Team = StageEvents::ChampionTeam;

// Points into the live stage data, null when no StageEvents is registered. Fetch it again on each
// use instead of storing it.
const std::array<Team, 20>* Teams() {
    auto* events = find<StageEvents>();
    return events ? &events->ChampionTeams : nullptr;
}

// An unset hook gives an empty name, which Lists treats as being in no team.
std::string OwnName() {
    auto& s = TheChampionServices();
    return s.ownName ? s.ownName() : std::string();
}

// Free member slots are empty strings, so without the first test an empty name would match a
// team's first free slot.
bool Lists(const Team& t, const std::string& name) {
    return !name.empty() && std::find(t.members.begin(), t.members.end(), name) != t.members.end();
}

// Counts filled slots and not the position of the last one, so gaps do not matter: a captain, an
// empty slot and two more names give 3.
int32_t MemberCount(const Team& t) {
    return static_cast<int32_t>(std::count_if(t.members.begin(), t.members.end(), [](const std::string& m) { return !m.empty(); }));
}

// With no Tzor_Commute registered the message is dropped without a notice.
void Queue(std::string m) {
    if (auto* commute = find<Tzor_Commute>()) commute->QueueMessage(std::move(m));
}

// The editor belongs to a form other prompts use too. A prompt that narrows it to 8 or 3 therefore
// has its answer handler set it back to 16.
void EditorLimit(int32_t n) {
    if (auto* input = find<Tzor_TextInputForm>(); input && input->editor) input->editor->SetMaxLength(n);
}

// Callers measure the filtered text, not the typed one, because the filtered text is what gets
// sent.
std::string Filtered(const std::string& text) {
    auto& s = TheChampionServices();
    return s.filterWords ? s.filterWords(text) : text;
}

// The modal state is given up before the form leaves the manager, and only if this form holds it.
// Freeing is queued because Close can run inside the form's own Update or its close button's
// click.
void Forget(Tzor_Form* self) {
    if (auto* manager = find<Tzor_MenuHandler>()) {
        if (manager->modalWindow == self) manager->SetModal(false, self);
        manager->RemoveForm(self);
        manager->QueueFree(self);
    }
}

// A template because Tzor_Form is not the type that supplies ScrollUp, ScrollDown, ThumbMoved and
// PlaceThumb; B is. The thumb travels from 42 to lowest, and the same two numbers stand in the
// window's ThumbMoved and PlaceThumb, so change them together.
template <class B> void AddScrollChildren(Tzor_Form* w, B* self, int32_t x, int32_t downY, int32_t thumbX, int32_t lowest,
                                          Tzor_ScrollButton*& thumb) {
    auto* up = new Tzor_Button(w);
    up->SetBounds(x, 32, 12, 12);
    up->picture = Painter().FindPic("scr007");
    up->OnClick = [self] { self->ScrollUp(); };
    auto* down = new Tzor_Button(w);
    down->SetBounds(x, downY, 12, 12);
    down->picture = Painter().FindPic("scr008");
    down->OnClick = [self] { self->ScrollDown(); };
    thumb = new Tzor_ScrollButton(w);
    thumb->orientation = Tzor_ScrollButton::Vertical;
    thumb->SetBounds(thumbX, 42, 15, 27);
    thumb->SetMinPos(42);
    thumb->SetMaxPos(lowest);
    thumb->picture = Painter().FindPic("cser_2");
    thumb->OnMove = [self] { self->ThumbMoved(); };
    thumb->OnRelease = [self] { self->PlaceThumb(); };
}

std::string Numbered(int32_t n) { return std::to_string(n) + "."; }
int32_t Digits(int32_t n) { return static_cast<int32_t>(std::to_string(n).size()); }

}  // namespace

// ---- the team table ----------------------------------------------------------------------------------

TXan_KingForm::TXan_KingForm() {
    // Draw and MouseDown place the four captions in screen coordinates that fit this position (332
    // is 280 + 52, 444 is 40 + 404). A new position here needs new numbers there.
    SetBounds(280, 40, 500, 450);
    SetBorderWidth(8);
    UseFrameStyle2();
    picture = Painter().FindPic("cser_1");
    list_ = Painter().FindPic("cser_3");
    underline_ = Painter().FindPic("Life07");
    lock_ = Painter().FindPic("seaf75");
    auto* close = new Tzor_Button(this);
    close->SetBounds(452, 5, 16, 16);
    close->picture = Painter().FindPic("cls002");
    close->OnClick = [this] { Close(); };
    AddScrollChildren(this, this, 455, 370, 453, 345, thumb);
}

TXan_KingForm::~TXan_KingForm() { forget<TXan_KingForm>(this); }

// Since scroll stays within 0..6, this gives 14: at scroll 6 the rows are teams 7 to 20.
int32_t TXan_KingForm::VisibleRows() const { return std::clamp(TeamCount - scroll, 0, Rows); }

void TXan_KingForm::Refresh() {
    ++refreshCount;
    scroll = std::clamp(scroll, 0, TeamCount - Rows);
    // With a manager the showing is queued and the focus moves here; without one the form is
    // simply made visible.
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->QueueShow(this);
        manager->SetFocus(this);
    } else {
        SetVisible(true);
    }
}

void TXan_KingForm::Close() {
    // Unregistering comes first, so that a lookup finds no window that is only waiting to be
    // freed. The destructor repeats it for a form destroyed by another route.
    forget<TXan_KingForm>(this);
    SetVisible(false);
    Forget(this);
}

void TXan_KingForm::Draw() {
    UiPainter& p = Painter();
    p.DrawPic(picture, left, top, true);
    p.DrawPic(list_, left + 24, top + 40, true);
    p.DrawText(2, 465, top + 15, 0, 0x07FF, 0, 320, 20, "冠军王报名选单"_gbk, true);
    static const std::string buttons[] = {"成立队伍"_gbk, "加入队伍"_gbk, "脱离队伍"_gbk, "队员查询"_gbk};
    // MouseDown tests the same origins, 332, 446, 560 and 674, and its switch follows this caption
    // order.
    for (int32_t j = 0; j < 4; ++j) {
        p.DrawText(0, 332 + 114 * j, 444, 1, 0x07E0, 0, 192, 20, buttons[j], true);
        p.DrawPicRect(underline_, 332 + 114 * j, 462, {0, 0, 80, 2}, true);
    }
    p.DrawText(0, left + 45, top + 55, 1, 0xFE04, 0, 192, 20, "密码"_gbk, true);
    p.DrawText(0, left + 110, top + 55, 1, 0xFE04, 0, 192, 20, "队长名称"_gbk, true);
    p.DrawText(0, left + 260, top + 55, 1, 0xFE04, 0, 192, 20, "队伍成员"_gbk, true);
    p.DrawText(0, left + 380, top + 55, 1, 0xFE04, 0, 192, 20, "目前人数"_gbk, true);
}

// Rows are 21 pixels apart but 16 high, so a point between two rows hits nothing. With top at 40,
// row 2 starts at 40 + 80 + 42 = 162, and y = 165 gives 2.
int32_t TXan_KingForm::RowAt(int32_t x, int32_t y) const {
    for (int32_t i = 0; i < VisibleRows(); ++i) {
        const int32_t ry = top + 80 + 21 * i;
        if (UiRect{left + 45, ry, left + 450, ry + 16}.Holds(x, y)) return i;
    }
    return -1;
}

void TXan_KingForm::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    const auto* teams = Teams();
    // A team counts as founded when its captain slot, members[0], is filled. FoundTeam relies on
    // the count left by the latest visible Update.
    foundedCount = 0;
    if (teams)
        for (const Team& t : *teams) foundedCount += t.members[0].empty() ? 0 : 1;
    UiPainter& p = Painter();
    const std::string own = OwnName();
    const int32_t hot = RowAt(manager.pointerX, manager.pointerY);
    for (int32_t i = 0; i < VisibleRows(); ++i) {
        // Team numbers start at 1 and array indexes at 0. The last row at full scroll gives 6 + 13
        // + 1 = 20, so n - 1 stays inside the array.
        const int32_t n = scroll + i + 1;
        const int32_t y = top + 80 + 21 * i;
        const bool lit = i == hot;
        const uint16_t fg = lit ? 0xFFE0 : 0xFFFF, bg = lit ? 0xF800 : 0;
        // Moving left 8 pixels per digit lines up the dots: "9." starts at left + 64 and "10." at
        // left + 56.
        p.DrawText(0, left + 72 - 8 * Digits(n), y, 0, fg, bg, 192, 20, Numbered(n), !lit);
        if (!teams || (*teams)[n - 1].members[0].empty()) continue;
        const Team& t = (*teams)[n - 1];
        const bool mine = Lists(t, own);
        // The own team has a background of its own, but the highlight under the pointer takes
        // precedence over it.
        const uint16_t nameFg = lit ? 0xFFE0 : 0xFFFF, nameBg = lit ? 0xF800 : mine ? 0x001F : 0;
        if (t.hasPassword) p.DrawPic(lock_, left + 36, y, true);
        p.DrawText(0, left + 91, y, 0, nameFg, nameBg, 192, 20, t.members[0], nameBg == 0);
        // The row under the pointer opens into the full list of members after the captain. k
        // counts names drawn, not slots, so empty slots leave no blank line; other rows show just
        // the first such slot and dots.
        if (lit) {
            int32_t k = 0;
            for (size_t m = 1; m < t.members.size(); ++m)
                if (!t.members[m].empty()) p.DrawText(0, left + 242, y + 21 * k++, 0, fg, bg, 170, 20, t.members[m], false);
        } else {
            p.DrawText(0, left + 242, y, 0, nameFg, nameBg, 170, 20, t.members[1] + "...", false);
        }
        const int32_t m = MemberCount(t);
        p.DrawText(0, left + 426 - 8 * Digits(m), y, 0, fg, bg, 192, 20, std::to_string(m) + "/10", !lit);
    }
    if (GetBoundsRect().Holds(manager.pointerX, manager.pointerY)) manager.SetUnderPointer(this);
    UpdateChildren(manager);
}

// Rows are tested before the captions. With scroll 2, a click on row 3 selects index 5 and asks to
// join team 6; JoinTeam then resets the selection to -1.
void TXan_KingForm::MouseDown(uint8_t, int32_t x, int32_t y) {
    selected = -1;
    if (const int32_t row = RowAt(x, y); row >= 0) {
        selected = scroll + row;
        return JoinTeam(scroll + row + 1);
    }
    for (int32_t j = 0; j < 4; ++j) {
        if (!UiRect{332 + 114 * j, 444, 407 + 114 * j, 464}.Holds(x, y)) continue;
        switch (j) {
            case 0: return FoundTeam();
            case 1: return JoinTeam(0);
            case 2: return LeaveTeam();
            default: return ShowMembers();
        }
    }
}

// Team 0 asks for a captain's name, and CaptainEntered comes back here with the number found, so
// the checks run again on the data of that moment. A number out of range or a team without a
// captain ends the call silently.
void TXan_KingForm::JoinTeam(int32_t team) {
    selected = -1;
    auto& s = TheChampionServices();
    // An unset hook counts as walking in no team and lets the request go on; FoundTeam treats it
    // the other way and refuses.
    if (s.walkingTeamId && s.walkingTeamId() != 0) return notices::Notice("组队状况下,不能使用此指令"_gbk, 0);
    const auto* teams = Teams();
    if (!teams || team < 0 || team > TeamCount) return;
    if (team > 0 && (*teams)[team - 1].members[0].empty()) return;
    const std::string own = OwnName();
    // One listing in any of the teams, as captain or member, blocks a further entry.
    for (const Team& t : *teams)
        if (Lists(t, own)) return notices::Notice("已报名过.."_gbk, 0);
    auto* input = find<Tzor_TextInputForm>();
    if (team == 0) {
        EditorLimit(16);
        if (input) input->AskText("请输入队长名称"_gbk, [this](bool ok, const std::string& n) { CaptainEntered(ok, n); });
        return;
    }
    const Team& t = (*teams)[team - 1];
    if (MemberCount(t) >= 10) return notices::Notice("队伍已满"_gbk, 0);
    // The team goes out as one byte counted from 1: team 7 without a password sends 31 67 07 in
    // hex.
    if (!t.hasPassword) return Queue(std::string{0x31, 0x67, static_cast<char>(team)});
    EditorLimit(8);
    // The prompt's answer carries just the text, so the team is kept here for JoinPasswordEntered.
    joinTeam = team;
    if (input) input->AskText("请输入密码"_gbk, [this](bool ok, const std::string& p) { JoinPasswordEntered(ok, p); });
}

void TXan_KingForm::CaptainEntered(bool ok, const std::string& name) {
    if (!ok) return;
    const auto* teams = Teams();
    // An empty name is ruled out because it would equal the empty captain slot of a team not yet
    // founded.
    if (teams && !name.empty())
        for (int32_t k = TeamCount; k >= 1; --k)
            if ((*teams)[k - 1].members[0] == name) return JoinTeam(k);
    notices::Notice("无此队伍,请输入正确的队长名称"_gbk, 0);
}

void TXan_KingForm::JoinPasswordEntered(bool ok, const std::string& text) {
    // Done before the tests so that a cancelled or refused entry also restores the editor.
    EditorLimit(16);
    const std::string password = Filtered(text);
    // joinTeam starts at 0, so the range test also stops an answer that no JoinTeam call prepared.
    if (!ok || password.size() > 8 || joinTeam < 1 || joinTeam > TeamCount) return;
    // The password follows the team byte with no length or end mark: team 3 with "ab" sends 31 67
    // 03 61 62 in hex.
    Queue(std::string{0x31, 0x67, static_cast<char>(joinTeam)} + password);
}

// Founding needs a free team, a walking team, its leadership and at least four in it, tested in
// that order. A character who does not lead gets no notice.
void TXan_KingForm::FoundTeam() {
    auto& s = TheChampionServices();
    if (foundedCount >= TeamCount) return notices::Notice("队伍已满"_gbk, 0);
    if (!s.walkingTeamId || s.walkingTeamId() == 0) return notices::Notice("你尚未组队无法报名"_gbk, 0);
    if (!s.leadsWalkingTeam || !s.leadsWalkingTeam()) return;
    if (!s.walkingGroupSize || s.walkingGroupSize() < 4) return notices::Notice("人数不对"_gbk, 0);
    const std::string own = OwnName();
    // Here the own name is compared with the captain slots alone, while JoinTeam searches all
    // member slots.
    if (const auto* teams = Teams())
        for (const Team& t : *teams)
            if (!own.empty() && t.members[0] == own) return notices::Notice("已报名过.."_gbk, 0);
    EditorLimit(8);
    if (auto* input = find<Tzor_TextInputForm>())
        input->AskText("请输入密码,(空白将不设定密码)"_gbk, [this](bool ok, const std::string& p) { PasswordEntered(ok, p); });
}

void TXan_KingForm::PasswordEntered(bool ok, const std::string& text) {
    EditorLimit(16);
    const std::string password = Filtered(text);
    if (!ok || password.size() > 8) return;
    // An empty password needs no confirmation: the founding message goes out at once as its two
    // leading bytes.
    if (password.empty()) return Queue(std::string{0x31, 0x66});
    auto* confirm = find<Tzor_OKCancelForm>();
    if (!confirm) return;
    // The table is hidden while the question stands, and PasswordConfirmed shows it again for yes
    // and no alike. The test for a missing dialog comes earlier, so the table cannot stay hidden
    // without a question.
    SetVisible(false);
    // The password travels through the dialog as its key and returns with the answer, so the
    // window needs no field for it.
    confirm->AskWithKey(password, "确定将密码设定为: 「"_gbk + password + "」？"_gbk,
                        [this](bool yes, const std::string& key) { PasswordConfirmed(yes, key); });
}

void TXan_KingForm::PasswordConfirmed(bool ok, const std::string& password) {
    SetVisible(true);
    selected = -1;
    if (ok && password.size() <= 8) Queue(std::string{0x31, 0x66} + password);
}

void TXan_KingForm::LeaveTeam() {
    const auto* teams = Teams();
    const std::string own = OwnName();
    if (!teams) return;
    // Sends the number of the first team that lists the own name, as captain or member; a
    // character in no team sends nothing.
    for (int32_t k = 1; k <= TeamCount; ++k)
        if (Lists((*teams)[k - 1], own)) return Queue(std::string{0x31, 0x68, static_cast<char>(k)});
}

void TXan_KingForm::ShowMembers() {
    const auto* teams = Teams();
    const std::string own = OwnName();
    if (teams)
        for (const Team& t : *teams) {
            if (!Lists(t, own)) continue;
            std::string names;
            for (const std::string& m : t.members) {
                if (m.empty()) continue;
                // "%-16s": padded with spaces to 16 bytes, a longer name kept whole.
                names += m + std::string(m.size() < 16 ? 16 - m.size() : 0, ' ');
            }
            // The names are handed over before the table closes, and it closes even when the hook
            // is unset.
            if (auto& s = TheChampionServices(); s.showMembers) s.showMembers(names);
            return Close();
        }
    notices::Notice("你尚未加入队伍"_gbk, 0);
}

void TXan_KingForm::ScrollUp() {
    if (scroll >= 1) --scroll;
    PlaceThumb();
}
void TXan_KingForm::ScrollDown() {
    if (scroll < TeamCount - Rows) ++scroll;
    PlaceThumb();
}
void TXan_KingForm::ThumbMoved() {
    // Multiplying before dividing keeps the fraction until the end. A thumb at 250 gives 6 * 208 /
    // 303 = 4, and scroll 6 is reached only at 345. The dragging test keeps other thumb moves from
    // changing the scroll.
    if (thumb && thumb->dragging) scroll = std::clamp((TeamCount - Rows) * (thumb->top - 42) / (345 - 42), 0, TeamCount - Rows);
}
void TXan_KingForm::PlaceThumb() {
    // The inverse of ThumbMoved, run on release to snap the thumb to a whole step: scroll 4 puts
    // it at 42 + 303 * 4 / 6 = 244.
    if (thumb) thumb->top = 42 + (345 - 42) * scroll / (TeamCount - Rows);
}

// ---- the prize box ------------------------------------------------------------------------------------

namespace {
// Gives null for an index outside the capacity or without stage data, so callers can pass an
// unchecked index and test the result.
const StageEvents::ChampionPrize* Prize(int32_t e) {
    auto* events = find<StageEvents>();
    if (!events || e < 0 || e >= static_cast<int32_t>(StageEvents::ChampionPrizeCapacity)) return nullptr;
    return &events->ChampionPrizes[static_cast<size_t>(e)];
}
}  // namespace

TXan_KingBox::TXan_KingBox() {
    SetBounds(280, 120, 290, 340);
    SetBorderWidth(8);
    picture = Painter().FindPic("child02");
    auto* close = new Tzor_Button(this);
    close->SetBounds(262, 5, 16, 16);
    close->picture = Painter().FindPic("cls002");
    close->OnClick = [this] { Close(); };
    AddScrollChildren(this, this, 260, 302, 260, 264, thumb);
    // Remembers the scene counter so that Update can notice a change; it stays 0 when no scene is
    // registered.
    if (const auto* scene = find<Tzor_SceneCtrl>()) sceneAtOpen_ = scene->sceneChanges;
}

TXan_KingBox::~TXan_KingBox() { forget<TXan_KingBox>(this); }

int32_t TXan_KingBox::VisibleRows() const { return std::clamp(shownCount - scroll, 0, Rows); }

void TXan_KingBox::ShowItems(int32_t count) {
    itemCount = count;
    shownCount = std::clamp<int32_t>(count, 0, static_cast<int32_t>(StageEvents::ChampionPrizeCapacity));
    // A shorter list pulls the scroll back so that its last rows fill the box.
    scroll = std::clamp(scroll, 0, std::max(0, shownCount - Rows));
    // The thumb position depends on both shownCount and scroll, so it is set after both are
    // settled.
    PlaceThumb();
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->QueueShow(this);
        manager->SetFocus(this);
    } else {
        SetVisible(true);
    }
}

void TXan_KingBox::Close() {
    // A closed box waits in the manager's queue to be freed. The flag keeps a second call in that
    // time from queuing it again.
    if (closed_) return;
    closed_ = true;
    forget<TXan_KingBox>(this);
    SetVisible(false);
    Forget(this);
}

void TXan_KingBox::Draw() {
    Painter().DrawPic(picture, left, top, true);
    Painter().DrawText(2, 330, top + 15, 0, 0xFC00, 0, 320, 20, "请选择欲提领物品"_gbk, true);
}

int32_t TXan_KingBox::RowAt(int32_t x, int32_t y) const {
    for (int32_t i = 0; i < VisibleRows(); ++i) {
        const int32_t ry = top + 80 + 21 * i;
        if (UiRect{left + 45, ry, left + 260, ry + 16}.Holds(x, y)) return i;
    }
    return -1;
}

// The scene test stands before the visibility test, so a hidden box closes on a scene change too.
void TXan_KingBox::Update(Tzor_MenuHandler& manager) {
    // The box belongs to the scene it was opened in: a scene change closes it.
    if (const auto* scene = find<Tzor_SceneCtrl>(); scene && scene->sceneChanges != sceneAtOpen_) return Close();
    if (!visible) return;
    Draw();
    UiPainter& p = Painter();
    const int32_t hot = RowAt(manager.pointerX, manager.pointerY);
    for (int32_t i = 0; i < VisibleRows(); ++i) {
        const int32_t e = scroll + i;
        const int32_t y = top + 80 + 21 * i;
        // The number shown starts at 1 while e indexes the prizes from 0.
        p.DrawText(0, left + 42 - 8 * Digits(e + 1), y, 0, 0x0841, 0, 192, 20, Numbered(e + 1), true);
        const auto* prize = Prize(e);
        if (!prize) continue;
        const bool lit = i == hot;
        const uint16_t fg = lit ? 0xFFE0 : 0x0841, bg = lit ? 0xF800 : 0;
        p.DrawText(0, left + 50, y, 0, fg, bg, 192, 20, prize->name, !lit);
        p.DrawText(0, left + 210, y, 0, fg, bg, 192, 20, "x" + std::to_string(prize->count), !lit);
    }
    if (GetBoundsRect().Holds(manager.pointerX, manager.pointerY)) manager.SetUnderPointer(this);
    UpdateChildren(manager);
}

void TXan_KingBox::MouseDown(uint8_t, int32_t x, int32_t y) {
    selected = -1;
    const int32_t row = RowAt(x, y);
    if (row < 0) return;
    selected = scroll + row;
    const auto* prize = Prize(selected);
    if (!prize || prize->item == 0) return;
    // The item is kept instead of the row, because the prizes may change while the number is being
    // typed. CountEntered looks the item up again.
    chosenItem = prize->item;
    EditorLimit(3);
    if (auto* input = find<Tzor_TextInputForm>())
        input->AskNumber("  请输入数量 1.."_gbk + std::to_string(prize->count), 0,
                         [this](bool ok, int32_t n) { CountEntered(ok, n); });
}

void TXan_KingBox::CountEntered(bool ok, int32_t number) {
    EditorLimit(16);
    const StageEvents::ChampionPrize* entry = nullptr;
    // The first prize with the chosen item wins; if it has gone by now, nothing is sent.
    for (int32_t e = 0; e < static_cast<int32_t>(StageEvents::ChampionPrizeCapacity) && !entry; ++e)
        if (const auto* p = Prize(e); p && p->item == chosenItem && chosenItem != 0) entry = p;
    if (!entry) return;
    // With 5 in stock, 1 to 5 pass while 0 and 6 bring the notice.
    if (number > entry->count || number <= 0) return notices::Notice("请输入正确数字"_gbk, 0);
    if (!ok) return;
    const auto n = static_cast<uint16_t>(number);
    // Item and count are two bytes each, low byte first: item 300 with count 5 ends in 2C 01 05
    // 00.
    Queue(std::string{0x31, 0x6A, 0x01, static_cast<char>(chosenItem & 0xFF), static_cast<char>(chosenItem >> 8),
                      static_cast<char>(n & 0xFF), static_cast<char>(n >> 8)});
}

void TXan_KingBox::ScrollUp() {
    if (scroll >= 1) --scroll;
    PlaceThumb();
}
void TXan_KingBox::ScrollDown() {
    // With 10 prizes or fewer the limit is zero or negative, so the list does not scroll.
    if (scroll < shownCount - Rows) ++scroll;
    PlaceThumb();
}
void TXan_KingBox::ThumbMoved() {
    // The shownCount test also keeps the clamp valid, since its upper bound would be negative for
    // a short list.
    if (thumb && thumb->dragging && shownCount > Rows)
        scroll = std::clamp((shownCount - Rows) * (thumb->top - 42) / (264 - 42), 0, shownCount - Rows);
}
void TXan_KingBox::PlaceThumb() {
    // A list that fits parks the thumb at the top, which also avoids dividing by zero at exactly
    // 10 prizes. With 15 prizes and scroll 2 the thumb goes to 42 + 222 * 2 / 5 = 130.
    if (thumb) thumb->top = shownCount <= Rows ? 42 : 42 + (264 - 42) * scroll / (shownCount - Rows);
}
