/*
 * Drives the tournament windows: the one that shows a new contest account, the query windows for
 * schedules, results and past editions, and two pickers for a playable character. In a query
 * window a click picks a menu entry, which may first ask for a name or an edition number and then
 * sends a small byte payload through Contest. The answer arrives separately through the Show
 * methods, which decode its bytes with Fields and rebuild Lines for the next Draw. The pickers
 * work per frame: their Update draws and animates, MouseDown changes page or choice, and closing
 * goes through CloseSingle. Global objects are looked up with find at each use and may be absent,
 * so the code tests each result before using it.
 */
#include "events/windows/tournament_forms.h"

#include <algorithm>
#include <bit>
#include <cstdio>

#include "account/zor_textinput.h"
#include "base/errors.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "events/windows/figure_draw.h"
#include "features/events/npc_hero_roles.h"
#include "media/zor_tpu_chin.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "player/sect_names.h"
#include "player/zor_role.h"
#include "text/display.h"
#include "ui/zor_button.h"
#include "ui/zor_label.h"
#include "ui/zor_menuhandler.h"
#include "ui/uipaint.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

// The hero-role choices stop the own character where it stands.
void StopOwnCharacter() {
    auto* men = find<Tzor_ManManager>();
    if (Tzor_Man* own = men ? men->OwnCharacter() : nullptr) own->StopAndSnap();
}

}  // namespace


// An empty name from TournamentSectName falls back to a generic wording, so headings built from
// this never start blank.
std::string SectTitle(int32_t sect) {
    const std::string name = TournamentSectName(sect);
    return name.empty() ? "本门"_gbk : name;
}

namespace {

// Closing a single-instance window: it leaves the manager and its global at once, and is freed at the
// next queue pass.
template <class W> void CloseSingle(W* self) {
    // The global is dropped first, so from here on a find for this window type no longer returns
    // the closing window.
    forget<W>(self);
    self->SetVisible(false);
    if (auto* manager = find<Tzor_MenuHandler>()) {
        // The modal state is released only if this window holds it; another window that has become
        // modal meanwhile keeps it.
        if (manager->modalWindow == self) manager->SetModal(false, self);
        manager->RemoveForm(self);
        // Freeing is queued rather than done here because the call usually comes from a button
        // that belongs to this window. Deleting at once would destroy the button and its handler
        // while they are still running.
        manager->QueueFree(self);
    }
}

// Makes the window modal before its show is queued, then gives it the focus. Without a manager
// there is no queue to show it, so it is made visible directly.
void ShowModal(Tzor_Form* w) {
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->SetModal(true, w);
        manager->QueueShow(w);
        manager->SetFocus(w);
    } else {
        w->SetVisible(true);
    }
}

// Gives the pointer in screen coordinates. Without a manager it gives (-1, -1), a point off the
// screen, so no row lights up.
UiPoint Pointer() {
    if (auto* manager = find<Tzor_MenuHandler>()) return {manager->pointerX, manager->pointerY};
    return {-1, -1};
}

// The query windows and the hero-role picker send through here. The first argument selects the
// kind of request, the payload is raw bytes, and without a sender the request is dropped silently.
void Contest(uint8_t sub, std::string_view payload) {
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendContestCommand(sub, payload);
}

// The callback gets a flag telling whether the entry was confirmed, and the text. Without an input
// form nothing is asked and the callback never runs.
void AskName(std::function<void(bool, const std::string&)> then) {
    if (auto* input = find<Tzor_TextInputForm>()) input->AskText("请输入玩家姓名"_gbk, std::move(then));
}

// Packs the value low byte first, so 0x0102 becomes the bytes 02 01. The result has an explicit
// length of two, which keeps a zero byte that a C string would end at.
std::string Word(uint16_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }

// The answers' fields, read leniently: a name cut by the end takes what is there, a missing date or
// count reads as absent.
struct Fields {
    // Only a view: the answer's bytes must outlive the reader. Name, Date, Rest and Bytes each
    // continue at pos, so their call order has to follow the layout of the answer.
    std::string_view d;
    size_t pos = 0;
    // A position at or past the end counts as nothing left, which keeps the unsigned subtraction
    // from wrapping around.
    size_t Left() const { return pos < d.size() ? d.size() - pos : 0; }
    // Reads one length byte and then that many bytes. The bytes 03 41 42 give "AB", since only two
    // of the three announced bytes are there.
    std::string Name() {
        if (Left() == 0) return {};
        const size_t n = std::min<size_t>(static_cast<uint8_t>(d[pos++]), Left());
        std::string s(d.substr(pos, n));
        pos += n;
        return s;
    }
    // Assembles a double from eight bytes, lowest first, independent of the host's byte order.
    // With fewer than eight left it changes neither v nor the position, so the caller's initial
    // value stands.
    bool Date(double& v) {
        if (Left() < 8) return false;
        uint64_t bits = 0;
        for (size_t i = 0; i < 8; ++i) bits |= uint64_t{static_cast<uint8_t>(d[pos + i])} << (8 * i);
        pos += 8;
        v = std::bit_cast<double>(bits);
        return true;
    }
    // Takes all that remains as one text without a length byte, so it fits only the last field of
    // an answer.
    std::string Rest() {
        std::string s(Left() ? d.substr(pos) : std::string_view{});
        pos = d.size();
        return s;
    }
    std::vector<int> Bytes() {
        std::vector<int> b;
        while (Left()) b.push_back(static_cast<uint8_t>(d[pos++]));
        return b;
    }
};

// For 3 and 1 this gives "  3 胜 1 负", that is wins first and losses second.
std::string Record(int w, int l) { return "  "_gbk + std::to_string(w) + " 胜 "_gbk + std::to_string(l) + " 负"_gbk; }

const std::string& AskPrompt() { return "请点选查询项目"_gbk; }

// A text that answers a click.
class ClickLabel : public TDask_Label {
public:
    using TDask_Label::TDask_Label;
    // The enabled test is needed here because this label handles the click itself; a label without
    // a handler ignores it.
    void MouseDown(uint8_t, int32_t, int32_t) override {
        if (enabled && OnClick) OnClick();
    }
    Event OnClick;
};

// Overwrites the bytes before dropping them, so no copy of a secret stays in the freed buffer.
void WipeText(std::string& s) {
    std::fill(s.begin(), s.end(), '\0');
    s.clear();
    s.shrink_to_fit();
}

}  // namespace

// ---- Tzor_JoinRaceForm ---------------------------------------------------------------------------------

Tzor_JoinRaceForm::Tzor_JoinRaceForm() {
    SetBounds(300, 200, 196, 144);
    SetBorderWidth(8);
    UseFrameStyle3();
    picture = Painter().FindPic("add004");
    // The two labels that get the account and the password share this look. Their tops of 54 and
    // 76 are 8 less than the 62 and 84 of the matching captions in Draw, the same 8 as the border
    // width, so a change to one belongs in the other.
    auto label = [this](int32_t y) {
        auto* l = new Tzor_FixedLabel(this);
        l->SetBounds(84, y, 128, 15);
        l->SetFontColor(0x0841);
        l->SetBackColor(0);
        return l;
    };
    accountLabel = label(54);
    passwordLabel = label(76);
    auto* ok = new Tzor_DoCloseButton(this);
    ok->SetBounds(64, 100, 48, 20);
    ok->picture = Painter().FindPic("yes001");
    ok->OnClick = [this] { OkClick(); };
    okButton = ok;
    auto* reveal = new ClickLabel(this);
    reveal->SetBounds(124, 102, 32, 15);
    reveal->SetFontColor(0x0841);
    reveal->SetCaption("显示"_gbk);
    reveal->SetEnabled(true);
    // The handler captures this, which holds because the label is created as a child of this
    // window.
    reveal->OnClick = [this] { ToggleReveal(); };
    revealButton = reveal;
}

// Wipes in the destructor body, before the base class is torn down, so a window destroyed while
// still showing its texts overwrites them too.
Tzor_JoinRaceForm::~Tzor_JoinRaceForm() {
    Wipe();
    forget<Tzor_JoinRaceForm>(this);
}

void Tzor_JoinRaceForm::Draw() {
    Painter().DrawPic(picture, left, top, true);
    Painter().DrawText(0, left + 30, top + 18, 0, 0x0841, 0, 142, 18, "报名成功！请记好帐号密码"_gbk, true);
    Painter().DrawText(0, left + 20, top + 62, 0, 0x0841, 0, 160, 18, "比赛帐号 "_gbk, true);
    Painter().DrawText(0, left + 20, top + 84, 0, 0x0841, 0, 160, 18, "比赛密码 "_gbk, true);
}

void Tzor_JoinRaceForm::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    if (GetBoundsRect().Holds(manager.pointerX, manager.pointerY)) manager.SetUnderPointer(this);
    UpdateChildren(manager);
}

void Tzor_JoinRaceForm::SetVisible(bool on) {
    Tzor_Form::SetVisible(on);
    // Hidden by any means (OK, the manager's hide queue): the texts go with it.
    if (!on) Wipe();
}

// The mask has one star per byte, so a password of six bytes shows as "******". The labels get
// their text from here, which makes revealed_ the single switch between mask and plain text.
std::string Tzor_JoinRaceForm::PasswordShown() const {
    return revealed_ ? password_ : std::string(password_.size(), '*');
}

void Tzor_JoinRaceForm::ShowAccount(std::string account, std::string password) {
    // Clears what an earlier account left in the members and in the labels before the new texts
    // are moved in.
    Wipe();
    account_ = std::move(account);
    password_ = std::move(password);
    // Each account starts masked, whatever the previous one was left at; the button caption set
    // below has to agree with this flag.
    revealed_ = false;
    accountLabel->SetCaption(account_);
    passwordLabel->SetCaption(PasswordShown());
    revealButton->SetCaption("显示"_gbk);
    ShowModal(this);
}

// The flag flips first because PasswordShown and the button caption both read it afterwards.
void Tzor_JoinRaceForm::ToggleReveal() {
    revealed_ = !revealed_;
    // The label's own copy of a shown password is overwritten by the mask, not just replaced.
    WipeText(passwordLabel->caption);
    passwordLabel->SetCaption(PasswordShown());
    revealButton->SetCaption(revealed_ ? "隐藏"_gbk : "显示"_gbk);
}

void Tzor_JoinRaceForm::OkClick() {
    // Goes through the override above, so hiding also wipes the texts. Modal state and focus are
    // released only afterwards, and neither step needs the account any more.
    SetVisible(false);
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->SetModal(false, this);
        manager->SetFocus(nullptr);
    }
}

// Can run repeatedly, since wiping an empty string changes nothing. It covers both copies of each
// text, the member and the label's caption.
void Tzor_JoinRaceForm::Wipe() {
    WipeText(account_);
    WipeText(password_);
    revealed_ = false;
    if (accountLabel) WipeText(accountLabel->caption);
    if (passwordLabel) WipeText(passwordLabel->caption);
}

// ---- the query windows ---------------------------------------------------------------------------------

namespace {
// The entries sit in the order in which the windows use them: the individual window takes 0 to 3,
// the sect window 0 to 2 and the history windows only 4. The index is not checked.
const std::string& MenuText(int i) {
    static const std::string texts[] = {"本身赛程预定时间"_gbk, "玩家下一场比赛对手及时间"_gbk, "玩家比赛成绩"_gbk,
                                        "晋级前八强名单"_gbk, "查询历届成绩"_gbk};
    return texts[i];
}
}  // namespace

TournamentQueryForm::TournamentQueryForm() {
    SetBounds(250, 80, 300, 400);
    picture = Painter().FindPic("ash004");
    // Closing only hides the window; it keeps its state for the next opening.
    auto* close = new Tzor_DoCloseButton(this);
    close->SetBounds(264, 16, 16, 16);
    close->picture = Painter().FindPic("cls002");
}

void TournamentQueryForm::Draw() {
    UiPainter& p = Painter();
    p.DrawPic(picture, left, top, true);
    for (const Title& t : titles) p.DrawText(2, left + t.x, top + t.y, 0, 0xF800, 0, 192, 18, t.text, true);
    const UiPoint at = Pointer();
    // The pointer is turned into window coordinates and tested with EntryAt, the same test a click
    // uses, so the lit entry is the one a click would take.
    const int32_t hot = EntryAt(at.x - left, at.y - top);
    for (size_t i = 0; i < menu.size(); ++i) {
        const bool lit = hot == static_cast<int32_t>(i);
        // Text is measured at 8 pixels per byte, so a GBK character of two bytes takes 16. An
        // entry of six such characters is 12 bytes and gets 8 * 12 + 2 = 98 pixels.
        p.DrawText(0, left + 60, top + menuTop + 20 * static_cast<int32_t>(i), 0, lit ? 0x001F : 0x0841,
                   lit ? 0x07E0 : 0, 8 * static_cast<int32_t>(menu[i].size()) + 2, 18, menu[i], !lit);
    }
    const std::vector<int32_t> tops = LineTops(Lines, linesTop);
    for (size_t k = 0; k < Lines.size(); ++k) p.DrawText(0, left + 60, top + tops[k], 0, 0x001F, 0, 256, 18, Lines[k], true);
}

void TournamentQueryForm::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    // Tests the picture's pixels instead of the bounding rectangle, so see-through parts of the
    // window do not claim the pointer.
    if (Painter().IsOpaqueAt(picture, manager.pointerX - left, manager.pointerY - top)) manager.SetUnderPointer(this);
    UpdateChildren(manager);
}

// Takes window coordinates and returns the entry's index, or -1. Rows are 20 pixels apart but only
// 16 high, so a point in the gap hits nothing. The right edge of 62 + 8 * size equals the drawn
// left of 60 plus the drawn width.
int32_t TournamentQueryForm::EntryAt(int32_t x, int32_t y) const {
    for (size_t i = 0; i < menu.size(); ++i) {
        const int32_t t = menuTop + 20 * static_cast<int32_t>(i);
        if (UiRect{60, t, 62 + 8 * static_cast<int32_t>(menu[i].size()), t + 16}.Holds(x, y)) return static_cast<int32_t>(i);
    }
    return -1;
}

// Gives each line its top, counting the rows it wraps to at 26 bytes per row and 18 pixels per
// row. A line of 26 bytes takes one row, one of 27 takes two and pushes the next line down by 36.
// An empty line takes no row, so the next one would land on the same top.
std::vector<int32_t> TournamentQueryForm::LineTops(const std::vector<std::string>& lines, int32_t first) {
    std::vector<int32_t> tops;
    int32_t y = first;
    for (const std::string& line : lines) {
        tops.push_back(y);
        y += 18 * static_cast<int32_t>((line.size() + 25) / 26);
    }
    return tops;
}

// Ignores the passed position and reads the manager's pointer, the same source Draw uses for the
// highlight.
void TournamentQueryForm::MouseDown(uint8_t, int32_t, int32_t) {
    const UiPoint at = Pointer();
    const int32_t entry = EntryAt(at.x - left, at.y - top);
    if (entry >= 0) MenuClicked(entry);
}

// Shows the window without making it modal. A window that wants to be modal sets that itself, as
// the hero-role window does in its Open.
void TournamentQueryForm::Bring() {
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->QueueShow(this);
        manager->SetFocus(this);
    } else {
        SetVisible(true);
    }
}

// The individual tournament.

Tzor_WugonRaceForm::Tzor_WugonRaceForm() {
    titles = {{AskPrompt(), 40, 40}};
    for (int i = 0; i < 4; ++i) menu.push_back(MenuText(i));
}
Tzor_WugonRaceForm::~Tzor_WugonRaceForm() { forget<Tzor_WugonRaceForm>(this); }

void Tzor_WugonRaceForm::Open(uint8_t aDivision) {
    // Keeps the division within 1 to 3, so 0 becomes 1 and 9 becomes 3. The requests below send it
    // unchecked.
    division = std::clamp<uint8_t>(aDivision, 1, 3);
    // The window is kept between openings, so the last answer has to go before it is shown again.
    Lines.clear();
    Bring();
}

void Tzor_WugonRaceForm::MenuClicked(int32_t entry) {
    switch (entry) {
        case 0: return AskOwnSchedule();
        // The callback holds this, so the window must still exist when the name prompt is
        // answered.
        case 1: return AskName([this](bool ok, const std::string& n) { PlayerScheduleEntered(ok, n); });
        case 2: return AskName([this](bool ok, const std::string& n) { PlayerResultsEntered(ok, n); });
        case 3: return AskTopEight();
        default: return;
    }
}

// The payload is the division and then a byte for the question. The braces matter: with
// parentheses the string constructor would read the two values as a count and a fill character.
void Tzor_WugonRaceForm::AskOwnSchedule() { Contest(3, std::string{static_cast<char>(division), 1}); }
void Tzor_WugonRaceForm::AskTopEight() { Contest(3, std::string{static_cast<char>(division), 3}); }
void Tzor_WugonRaceForm::PlayerScheduleEntered(bool ok, const std::string& name) {
    // A cancelled or empty entry sends nothing. The name goes last and without a length byte, so
    // it runs to the end of the payload.
    if (ok && !name.empty()) Contest(3, std::string{static_cast<char>(division), 2} + name);
}
void Tzor_WugonRaceForm::PlayerResultsEntered(bool ok, const std::string& name) {
    if (ok && !name.empty()) Contest(3, std::string{static_cast<char>(division), 4} + name);
}

void Tzor_WugonRaceForm::ShowOwnSchedule(std::string_view d) {
    Fields f{d};
    Lines = {"个人预定赛程"_gbk, "对手 "_gbk + f.Name()};
    // Reads dates until fewer than eight bytes remain, so an answer may carry several, or none at
    // all. A date of zero stands for no match and gets its own line.
    for (double date = 0; f.Date(date);) {
        if (date != 0) {
            Lines.push_back("预计比赛时间"_gbk);
            Lines.push_back("  " + DateTimeToDisplayText(date));
        } else {
            Lines.push_back("已无赛程"_gbk);
        }
    }
}

void Tzor_WugonRaceForm::ShowPlayerSchedule(std::string_view d) {
    Fields f{d};
    Lines = {"玩家赛程"_gbk, "选手 "_gbk + f.Name()};
    double date = 0;
    // The return value can be ignored: a missing date leaves the 0 set above, which then reads as
    // no schedule.
    f.Date(date);
    if (date != 0) {
        // The opponent follows the date and fills the rest of the answer, unlike the player's own
        // name, which has a length byte.
        Lines.push_back("对手 "_gbk + f.Rest());
        Lines.push_back("预计比赛时间"_gbk);
        Lines.push_back("  " + DateTimeToDisplayText(date));
    } else {
        Lines.push_back("已无赛程"_gbk);
    }
}

void Tzor_WugonRaceForm::ShowTopEight(std::string_view d) {
    Fields f{d};
    Lines = {"前八强名单"_gbk};
    while (f.Left()) Lines.push_back("  " + f.Name());
}

void Tzor_WugonRaceForm::ShowResults(std::string_view d) {
    Fields f{d};
    Lines = {"比赛成绩"_gbk, "选手 "_gbk + f.Name(), "初赛"_gbk};
    std::vector<int> n = f.Bytes();
    // The real count is taken before the padding, which would otherwise make a short answer look
    // like one with four values.
    const size_t counted = n.size();
    // Padding with zeros lets n[0] to n[3] be read for any answer. The bytes 3 1 give one record
    // of 3 wins and 1 loss, while 3 1 2 0 add a final with 2 wins and 0 losses.
    n.resize(std::max<size_t>(n.size(), 4), 0);
    Lines.push_back(Record(n[0], n[1]));
    if (counted == 4) {
        Lines.push_back("决赛"_gbk);
        Lines.push_back(Record(n[2], n[3]));
    }
}

// The sect competition.

Tzor_FactionRaceForm::Tzor_FactionRaceForm() {
    // This window has two title lines, the second at 70, so menu and answers start lower. Its
    // three entries at 110, 130 and 150 end at 166, above the lines at 200.
    menuTop = 110;
    linesTop = 200;
    for (int i = 0; i < 3; ++i) menu.push_back(MenuText(i));
}
Tzor_FactionRaceForm::~Tzor_FactionRaceForm() { forget<Tzor_FactionRaceForm>(this); }

void Tzor_FactionRaceForm::Open(uint16_t sect) {
    ContestId = sect;
    sectName = SectTitle(sect);
    // The titles are rebuilt at each opening because the sect, and with it the heading, can
    // change.
    titles = {{sectName + "门派竞技"_gbk, 40, 40}, {AskPrompt(), 40, 70}};
    Lines.clear();
    Bring();
}

void Tzor_FactionRaceForm::MenuClicked(int32_t entry) {
    switch (entry) {
        case 0: return AskOwnSchedule();
        case 1: return AskName([this](bool ok, const std::string& n) { PlayerScheduleEntered(ok, n); });
        case 2: return AskName([this](bool ok, const std::string& n) { PlayerResultsEntered(ok, n); });
        default: return;
    }
}

// Only a member of the displayed sect may ask for an own schedule. A missing role is refused with
// the same notice, and nothing is sent in either case.
void Tzor_FactionRaceForm::AskOwnSchedule() {
    const auto* role = find<Tzor_Role>();
    if (!role || role->GetSect() != ContestId) return notices::Notice("门派不符合"_gbk, 0);
    // The sect number goes first as two bytes, then the byte for the question. For sect 23 the
    // payload is 17 00 01 in hex.
    Contest(7, Word(ContestId) + '\1');
}
void Tzor_FactionRaceForm::PlayerScheduleEntered(bool ok, const std::string& name) {
    if (ok && !name.empty()) Contest(7, Word(ContestId) + '\2' + name);
}
void Tzor_FactionRaceForm::PlayerResultsEntered(bool ok, const std::string& name) {
    if (ok && !name.empty()) Contest(7, Word(ContestId) + '\3' + name);
}

namespace {
const std::string& NoSectSchedule() { return "比赛正在进行或已无赛程"_gbk; }
}  // namespace

void Tzor_FactionRaceForm::ShowOwnSchedule(std::string_view d) {
    Fields f{d};
    Lines = {"个人预定赛程"_gbk, "对手 "_gbk + f.Name()};
    for (double date = 0; f.Date(date);) {
        // Only a positive date counts as a match here, so a negative one is treated like zero. The
        // individual tournament's window tests for nonzero instead.
        if (date > 0) {
            Lines.push_back("预计比赛时间"_gbk);
            Lines.push_back("  " + DateTimeToDisplayText(date));
        } else {
            Lines.push_back(NoSectSchedule());
        }
    }
}

void Tzor_FactionRaceForm::ShowPlayerSchedule(std::string_view d) {
    Fields f{d};
    Lines = {"玩家赛程"_gbk, "选手 "_gbk + f.Name()};
    double date = 0;
    f.Date(date);
    if (date > 0) {
        Lines.push_back("对手 "_gbk + f.Rest());
        Lines.push_back("预计比赛时间"_gbk);
        Lines.push_back("  " + DateTimeToDisplayText(date));
    } else {
        Lines.push_back(NoSectSchedule());
    }
}

void Tzor_FactionRaceForm::ShowResults(std::string_view d) {
    Fields f{d};
    Lines = {"比赛成绩"_gbk, "选手 "_gbk + f.Name()};
    std::vector<int> n = f.Bytes();
    const size_t counted = n.size();
    // Pads as in the individual window, but the rounds are then merged: the bytes 3 1 2 0 give 3 +
    // 2 = 5 wins and 1 + 0 = 1 loss on one line.
    n.resize(std::max<size_t>(n.size(), 4), 0);
    // Four bytes are the two rounds summed; any other count takes the first two.
    Lines.push_back(counted == 4 ? Record(n[0] + n[2], n[1] + n[3]) : Record(n[0], n[1]));
}

// The hero-role tournament.

Trald_NpcRaceForm::Trald_NpcRaceForm() {
    titles = {{AskPrompt(), 50, 40}};
    menu = {"查询自己团队的比赛成员"_gbk, "查询其他团队的比赛成员"_gbk};
}
Trald_NpcRaceForm::~Trald_NpcRaceForm() { forget<Trald_NpcRaceForm>(this); }

void Trald_NpcRaceForm::Open() {
    Lines.clear();
    StopOwnCharacter();
    // Made modal here because Bring does not do it; the override of SetVisible below takes it
    // back.
    if (auto* manager = find<Tzor_MenuHandler>()) manager->SetModal(true, this);
    Bring();
}

// Releases the modal state however the window gets hidden, since the close button has no handler
// of its own here. The comparison leaves another window's modal state alone.
void Trald_NpcRaceForm::SetVisible(bool on) {
    Tzor_Form::SetVisible(on);
    if (on) return;
    if (auto* manager = find<Tzor_MenuHandler>(); manager && manager->modalWindow == this) manager->SetModal(false, this);
}

void Trald_NpcRaceForm::MenuClicked(int32_t entry) {
    if (entry == 0) return Contest(13, "\5");
    if (entry == 1)
        if (auto* input = find<Tzor_TextInputForm>())
            input->AskText("请输入玩家姓名"_gbk, [this](bool ok, const std::string& n) { OtherTeamEntered(ok, n); });
}

void Trald_NpcRaceForm::OtherTeamEntered(bool ok, const std::string& name) {
    // Stops the character even when the prompt was cancelled, because it comes before the check of
    // the entry.
    StopOwnCharacter();
    if (ok && !name.empty()) Contest(13, "\6" + name);
}

namespace {
// Team name, an optional date (present when eight bytes follow the name) and the members.
std::vector<std::string> TeamSchedule(std::string_view d, const std::string& heading, bool blankAfterDate) {
    Fields f{d};
    std::vector<std::string> lines = {heading, "比赛队伍"_gbk + f.Name()};
    // When at least eight bytes follow the name, the first eight are taken as the date and the
    // members start after them. Without a date no schedule line appears, while a date of zero
    // gives the line for no schedule.
    if (double date = 0; f.Date(date)) {
        if (date != 0) {
            lines.push_back("预计比赛时间"_gbk);
            lines.push_back("  " + DateTimeToDisplayText(date));
            // A single space, not an empty string: LineTops gives an empty line no height, so only
            // the space leaves a visible gap.
            if (blankAfterDate) lines.push_back(" ");
        } else {
            lines.push_back("已无赛程"_gbk);
        }
    }
    while (f.Left()) lines.push_back("队员: "_gbk + f.Name());
    return lines;
}

// Appends each length-prefixed name to the given lines, which arrive holding the heading. An empty
// answer leaves just that heading.
std::vector<std::string> NameList(std::string_view d, std::vector<std::string> lines, const std::string& prefix) {
    Fields f{d};
    while (f.Left()) lines.push_back(prefix + f.Name());
    return lines;
}
}  // namespace

void Trald_NpcRaceForm::ShowOwnSchedule(std::string_view d) { Lines = TeamSchedule(d, "个人预定赛程"_gbk, false); }
void Trald_NpcRaceForm::ShowOtherSchedules(std::string_view d) { Lines = TeamSchedule(d, "其他玩家赛程"_gbk, true); }
void Trald_NpcRaceForm::ShowTopEight(std::string_view d) { Lines = NameList(d, {"前八强名单"_gbk}, "  "); }
void Trald_NpcRaceForm::ShowTeamMembers(std::string_view d) { Lines = NameList(d, {"团队的成员"_gbk}, "队员: "_gbk); }
void Trald_NpcRaceForm::ShowTeamNames(std::string_view d) { Lines = NameList(d, {"队伍名称"_gbk}, "队员: "_gbk); }

void Trald_NpcRaceForm::ShowResults(std::string_view d) {
    Fields f{d};
    Lines = {"比赛成绩"_gbk, "队伍名称"_gbk + f.Name(), "初赛"_gbk};
    std::vector<int> n = f.Bytes();
    const size_t counted = n.size();
    n.resize(std::max<size_t>(n.size(), 4), 0);
    Lines.push_back(Record(n[0], n[1]));
    if (counted == 4) {
        Lines.push_back("决赛"_gbk);
        Lines.push_back(Record(n[2], n[3]));
    }
}

// Past editions.

namespace {
// Numbers the names from 1 in the order received and stops at the end of the bytes or after the
// given maximum, whichever comes first.
std::vector<std::string> EditionLines(uint16_t held, uint16_t asked, std::string_view names, size_t most) {
    std::vector<std::string> lines = {"比赛已举办 "_gbk + std::to_string(held) + " 届"_gbk,
                                      " 第 "_gbk + std::to_string(asked) + " 届 比赛成绩"_gbk};
    Fields f{names};
    for (size_t k = 1; f.Left() && k <= most; ++k) lines.push_back("   " + std::to_string(k) + " " + f.Name());
    return lines;
}

void AskEdition(std::function<void(bool, int32_t)> then) {
    if (auto* input = find<Tzor_TextInputForm>()) input->AskNumber("请输入查询届数"_gbk, 0, std::move(then));
}
}  // namespace

Tzor_WugonHistoryForm::Tzor_WugonHistoryForm() {
    titles = {{AskPrompt(), 40, 40}};
    menu = {MenuText(4)};
}
Tzor_WugonHistoryForm::~Tzor_WugonHistoryForm() { forget<Tzor_WugonHistoryForm>(this); }

// The menu has a single entry, so the index needs no check.
void Tzor_WugonHistoryForm::MenuClicked(int32_t) {
    AskEdition([this](bool ok, int32_t n) { EditionEntered(ok, n); });
}

void Tzor_WugonHistoryForm::EditionEntered(bool ok, int32_t number) {
    // The number travels as 16 bits, so anything above 65535 is refused; otherwise 65537 would be
    // sent as 1.
    if (!ok || number <= 0 || number > 0xFFFF) return;
    std::string payload = Word(static_cast<uint16_t>(number));
    // A division of 0 is left out altogether, so the payload is two bytes long without a division
    // and three with one.
    if (const uint8_t division = ConferenceDivision(); division != 0) payload += static_cast<char>(division);
    Contest(4, payload);
}

void Tzor_WugonHistoryForm::ShowEdition(uint16_t held, uint16_t asked, std::string_view names) {
    heldCount = held;
    editionAsked = asked;
    // Passing SIZE_MAX lifts the limit, so all names in the answer are listed.
    Lines = EditionLines(held, asked, names, SIZE_MAX);
    Bring();
}

Tzor_FactionHistoryForm::Tzor_FactionHistoryForm() {
    menuTop = 110;
    linesTop = 200;
    menu = {MenuText(4)};
}
Tzor_FactionHistoryForm::~Tzor_FactionHistoryForm() { forget<Tzor_FactionHistoryForm>(this); }

void Tzor_FactionHistoryForm::MenuClicked(int32_t) {
    AskEdition([this](bool ok, int32_t n) { EditionEntered(ok, n); });
}

void Tzor_FactionHistoryForm::EditionEntered(bool ok, int32_t number) {
    if (!ok || number <= 0 || number > 0xFFFF) return;
    // The sect comes from the last ShowEdition, which must have set contestId before this request
    // makes sense. Both numbers go out low byte first.
    Contest(8, Word(contestId) + Word(static_cast<uint16_t>(number)));
}

void Tzor_FactionHistoryForm::ShowEdition(uint16_t sect, uint16_t held, uint16_t asked, std::string_view names) {
    // Remembered for later questions from the same window, which ask about this sect without
    // naming it again.
    contestId = sect;
    heldCount = held;
    editionAsked = asked;
    titles = {{SectTitle(sect) + "英雄榜"_gbk, 40, 40}, {AskPrompt(), 40, 70}};
    // The sect 23 hall lists seven heroes, every other sect its champion.
    Lines = EditionLines(held, asked, names, sect == 23 ? 7 : 1);
    Bring();
}

// ---- Trald_SelectNpcRole -------------------------------------------------------------------------------

namespace {
// Indexed by role number minus 1, like NpcHeroRoleNames and NpcHeroRoleSkills, so a change to the
// order of one needs the same change in the others.
constexpr uint16_t HeroFigures[NpcHeroRoleCount] = {
    10178, 10369, 10534, 10177, 10071, 10101, 10328, 10515, 10114, 10330, 10366, 10021,
    10390, 10533, 10102, 10009, 10086, 10532, 10233, 10506, 10241, 10066, 10398, 10066,
    10140, 10416, 10240, 10216, 10217, 10171, 10359, 10155, 10411, 10134, 10157, 10358,
};

// The row band of row k (1..9) of a role or character list: the name's bytes at 16 pixels each.
UiRect RowBand(const Tzor_Form& w, int32_t k, size_t nameBytes) {
    const int32_t y = w.top + 80 + 25 * k;
    return {w.left + 80, y, w.left + 80 + 16 * static_cast<int32_t>(nameBytes), y + 16};
}

// Tests a 25 by 25 box at a screen position, the size at which the page arrows are drawn.
bool In(int32_t x, int32_t y, int32_t l, int32_t t) { return UiRect{l, t, l + 25, t + 25}.Holds(x, y); }

// Pads to at least two digits, so 7 shows as "07".
std::string TwoDigits(int32_t n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.2d", n);
    return buf;
}
}  // namespace

Trald_SelectNpcRole::Trald_SelectNpcRole() {
    SetBounds(100, 60, 599, 422);
    picture = Painter().FindPic("merc02");
    prevArrow_ = Painter().FindPic("map013");
    nextArrow_ = Painter().FindPic("map014");
    auto* ok = new Tzor_Button(this);
    ok->SetBounds(165, 350, 56, 30);
    ok->picture = Painter().FindPic("saf001");
    ok->OnClick = [this] { OkClick(); };
    auto* close = new Tzor_Button(this);
    close->SetBounds(365, 350, 56, 30);
    close->picture = Painter().FindPic("saf002");
    close->OnClick = [this] { Close(); };
    // The countdown starts when the window is built, not when Open is called.
    startTick = animTick = FrameTick;
}
Trald_SelectNpcRole::~Trald_SelectNpcRole() { forget<Trald_SelectNpcRole>(this); }

void Trald_SelectNpcRole::Open(int32_t single) {
    // Exactly 1 means the individual contest; any other value allows the full list of roles.
    individual = single == 1;
    ShowModal(this);
}

void Trald_SelectNpcRole::Close() {
    // Lets the closing message and the removal happen once, even if Close is called again before
    // the queued free takes effect.
    if (closed_) return;
    closed_ = true;
    Contest(19, {});
    CloseSingle(this);
}

int32_t Trald_SelectNpcRole::Remaining() const {
    const uint32_t elapsed = (FrameTick - startTick) / 1000;
    // The comparison comes before the subtraction because the values are unsigned, so an overrun
    // shows 0 instead of a huge number.
    return elapsed >= ChoiceSeconds ? 0 : static_cast<int32_t>(ChoiceSeconds - elapsed);
}

void Trald_SelectNpcRole::Draw() {
    UiPainter& p = Painter();
    p.DrawPic(picture, left, top, true);
    // The arrows and the page number use fixed screen positions, while the background and the rows
    // follow left and top. MouseDown tests the arrows at the same numbers, so these values must
    // change together with the window's bounds.
    p.DrawPicRect(prevArrow_, 640, 140, {0, 0, 25, 25}, true);
    p.DrawPicRect(nextArrow_, 640, 380, {0, 0, 25, 25}, true);
    p.DrawText(0, 586, 155, 0, 0xFFFF, 0, 40, 12, std::to_string(page) + "/4", true);
}

void Trald_SelectNpcRole::Update(Tzor_MenuHandler& manager) {
    // Runs hidden or not: the countdown closes the window in any case.
    Draw();
    DrawStatus();
    // The countdown inside DrawStatus can close the window; a closed one must neither claim the
    // pointer nor update its children.
    if (closed_) return;
    if (GetBoundsRect().Holds(manager.pointerX, manager.pointerY)) manager.SetUnderPointer(this);
    UpdateChildren(manager);
}

void Trald_SelectNpcRole::DrawStatus() {
    UiPainter& p = Painter();
    p.DrawText(2, left + 240, top + 50, 0, 0xFFE0, 0, 168, 20, "青岚英侠大对决"_gbk, true);
    const uint32_t elapsed = (FrameTick - startTick) / 1000;
    if (selectedRole >= 1 && selectedRole <= NpcHeroRoleCount) {
        p.DrawText(2, 390, 170, 0, 0x07E0, 0, 192, 24, NpcHeroRoleNames[selectedRole - 1], true);
        p.DrawText(2, 460, 340, 0, 0xFD55, 0, 192, 24, NpcHeroRoleSkills[selectedRole - 1], true);
        p.DrawText(0, 400, 320, 0, 0xFD55, 0, 96, 18, "比武特技"_gbk, true);
    }
    p.DrawText(0, 570, 410, 0, 0xFFE0, 0, 200, 18, "剩余: "_gbk + TwoDigits(Remaining()) + "秒"_gbk, true);
    // Waits one second beyond the limit, so the display stays at 00 for that second before the
    // choice is confirmed without a click.
    if (elapsed < ChoiceSeconds + 1) DrawRoleList();
    else OkClick();
}

// Rebuilds takenRoles from the scene's slots and, if asked, writes each entrant's name beside the
// role. The list is cleared before the early return, so it is empty rather than stale when the
// scene or the manager is missing.
void Trald_SelectNpcRole::CollectTaken(bool draw) {
    takenRoles.clear();
    auto* scene = find<Tzor_SceneCtrl>();
    auto* men = find<Tzor_ManManager>();
    if (!scene || !men) return;
    const int32_t own = men->ownId;
    for (size_t i = 0; i < 5; ++i) {
        const auto& slot = scene->HeroRoleSlots[i];
        // Skips empty slots and role numbers beyond the tables; an entrant who cannot be found
        // among the characters is skipped below.
        if (slot.role == 0 || slot.role > NpcHeroRoleCount) continue;
        Tzor_Man* entrant = men->FindMan(slot.playerId);
        if (!entrant) continue;
        const std::string name = entrant->GetName();
        // The player's own slot does not count as taken, otherwise choosing one's current role
        // again would raise the notice. Its name is still drawn.
        if (slot.playerId != own) takenRoles.push_back(slot.role);
        // Turns a role into its row on the current page: role 20 on page 3 is 20 - 18 = row 2,
        // while on page 2 it gives 11 and is not drawn.
        const int32_t row = slot.role - 9 * (page - 1);
        if (draw && row >= 1 && row <= 9)
            Painter().DrawText(0, 250, top + 80 + 25 * row, 0, 0x001F, 0xFFFF, 192, 12, name, false);
    }
}

void Trald_SelectNpcRole::DrawRoleList() {
    UiPainter& p = Painter();
    CollectTaken(true);
    const UiPoint at = Pointer();
    for (int32_t k = 1; k <= 9; ++k) {
        // Row k on page p is role k + 9 * (p - 1), and one less is the index. The last row of page
        // 4 is role 36, the end of the list.
        const std::string& name = NpcHeroRoleNames[k + 9 * (page - 1) - 1];
        const UiRect band = RowBand(*this, k, name.size());
        p.DrawText(0, band.left, band.top, 0, band.Holds(at.x, at.y) ? 0xF800 : 0xFFE0, 0,
                   16 * static_cast<int32_t>(name.size()), 12, name, true);
    }
    // Everything below indexes tables by the chosen role, so no choice, or one out of range, ends
    // here.
    if (selectedRole == 0 || selectedRole > NpcHeroRoleCount) return;
    // The chosen role is marked on its own page only.
    if (const int32_t row = selectedRole - 9 * (page - 1); row >= 1 && row <= 9) {
        const std::string& name = NpcHeroRoleNames[selectedRole - 1];
        p.DrawText(0, left + 80, top + 80 + 25 * row, 0, 0xF800, 0, 16 * static_cast<int32_t>(name.size()), 12, name, true);
    }
    // Moves the figure on by one of its seven frames once more than 150 ticks have passed, however
    // often the window is drawn.
    if (FrameTick - animTick > 150) {
        animFrame = static_cast<uint8_t>((animFrame + 1) % 7);
        animTick = FrameTick;
    }
    DrawEventFigure(HeroFigures[selectedRole - 1], 525, 300, animFrame);
}

// Takes screen coordinates and returns the role under them on the current page, or 0 for none;
// numbering from 1 leaves 0 free for that.
uint8_t Trald_SelectNpcRole::RoleAt(int32_t x, int32_t y) const {
    for (int32_t k = 1; k <= 9; ++k) {
        const int32_t role = k + 9 * (page - 1);
        if (RowBand(*this, k, NpcHeroRoleNames[role - 1].size()).Holds(x, y)) return static_cast<uint8_t>(role);
    }
    return 0;
}

void Trald_SelectNpcRole::MouseDown(uint8_t, int32_t x, int32_t y) {
    // The arrows are tested first and wrap around, page 4 to 1 and back. A click that hits neither
    // an arrow nor a row keeps the earlier choice.
    if (In(x, y, 640, 380)) page = page >= 4 ? 1 : page + 1;
    else if (In(x, y, 640, 140)) page = page <= 1 ? 4 : page - 1;
    else if (const uint8_t role = RoleAt(x, y)) selectedRole = role;
    // Roles from 34 up are barred in the individual contest, and the return comes before anything
    // is sent.
    if (individual && selectedRole >= 34) return notices::Notice("个人赛不能使用此角色"_gbk, 0);
    Contest(15, std::string(1, static_cast<char>(selectedRole)));
    // Refreshes the list without drawing, as this runs on a click and not while a frame is being
    // painted. The notice below is only a warning, because the choice has already been sent.
    CollectTaken(false);
    if (selectedRole != 0 && std::find(takenRoles.begin(), takenRoles.end(), selectedRole) != takenRoles.end())
        notices::Notice("此角色已有人使用"_gbk, 0);
}

// ---- TEminentFight_SelectNpc ---------------------------------------------------------------------------

namespace {
constexpr const char* EminentNames[EminentRoleCount] = {
    "顾长风", "沈青岩", "陆行舟", "周子衡", "白启明", "唐远山", "孟秋声", "钱守拙", "霍铁衣", "叶飞霜", "温如玉", "苏晚晴", "萧断云", "柯寒星", "任啸天", "邵千钧", "方如晦", "石坚", "屠烈", "墨影", "墨痕", "石峻", "韩牧之",
};
constexpr const char* EminentSkills[EminentRoleCount] = {
    "长风破浪", "青岩剑气", "逆水行舟", "衡山断岳", "启明刀", "远山掌", "秋声剑", "守拙功", "铁衣护体", "漫天飞霜", "如玉回春", "晚晴妙手", "断云刀", "寒星枪", "啸天拳", "千钧锤", "晦明剑", "磐石身", "烈焰斩", "墨影毒针", "墨痕毒镖", "峻岭千重", "牧云剑",
};
// Both text tables are read with character numbers from 1, while EminentRoles is a plain array
// from 0 and goes through EminentRole. The rows of all three belong together by position.
const ConstTextTable EminentNameTable(EminentNames, EminentRoleCount, 1);
const ConstTextTable EminentSkillTable(EminentSkills, EminentRoleCount, 1);
constexpr EminentRoleRecord EminentRoles[EminentRoleCount] = {
    {10023, 1, 4, 30000, 5},
    {10051, 1, 4, 30000, 5},
    {10534, 1, 4, 30000, 5},
    {10114, 1, 4, 30000, 5},
    {10015, 1, 4, 30000, 5},
    {10390, 1, 4, 30000, 5},
    {10102, 1, 4, 30000, 5},
    {10086, 2, 5, 30000, 5},
    {10532, 2, 5, 30000, 5},
    {10416, 5, 6, 15000, 4},
    {10134, 6, 3, 30000, 5},
    {10254, 6, 3, 30000, 5},
    {10558, 1, 4, 30000, 5},
    {10049, 1, 4, 30000, 6},
    {10178, 1, 4, 30000, 6},
    {10300, 1, 4, 30000, 5},
    {10162, 1, 4, 30000, 5},
    {10271, 2, 5, 30000, 5},
    {10166, 1, 4, 30000, 6},
    {10216, 4, 6, 15000, 4},
    {10217, 4, 6, 15000, 4},
    {10369, 1, 6, 90000, 7},
    {10368, 1, 6, 90000, 7},
};
}  // namespace

// Takes the character's number from 1 and throws for anything outside the table, so callers check
// their value first.
const EminentRoleRecord& EminentRole(int32_t n) {
    if (n < 1 || n > EminentRoleCount) throw RangeError();
    return EminentRoles[n - 1];
}

// Unlike EminentRole this does not throw: an unknown type gives an empty text, which is simply
// drawn as nothing.
std::string EminentTypeName(int32_t type) {
    static const std::string names[] = {"攻击型"_gbk, "防御型"_gbk, "暗器攻击型"_gbk, "暗器含毒型"_gbk, "暗器范围型"_gbk, "医疗型"_gbk};
    return type >= 1 && type <= 6 ? names[type - 1] : std::string();
}

TEminentFight_SelectNpc::TEminentFight_SelectNpc() {
    SetBounds(100, 60, 599, 422);
    picture = Painter().FindPic("merc02");
    prevArrow_ = Painter().FindPic("map013");
    nextArrow_ = Painter().FindPic("map014");
    auto* ok = new Tzor_Button(this);
    ok->SetBounds(165, 350, 56, 30);
    ok->picture = Painter().FindPic("saf001");
    ok->OnClick = [this] { ConfirmClick(); };
    auto* close = new Tzor_Button(this);
    close->SetBounds(365, 350, 56, 30);
    close->picture = Painter().FindPic("saf002");
    close->OnClick = [this] { Close(); };
    animTick = FrameTick;
}
TEminentFight_SelectNpc::~TEminentFight_SelectNpc() { forget<TEminentFight_SelectNpc>(this); }

void TEminentFight_SelectNpc::Open(int32_t aSide, int32_t kind) {
    side = static_cast<uint8_t>(aSide);
    eventKind = static_cast<uint8_t>(kind);
    // Starts on the first page, since a page left over from before could belong to a longer list
    // than the one now shown.
    page = 1;
    ShowModal(this);
}

void TEminentFight_SelectNpc::Close() { CloseSingle(this); }

void TEminentFight_SelectNpc::ConfirmClick() {
    // A chosen character outside the scenario's own is not sent.
    const bool sides = eventKind == 0 && eventValue >= 1 && eventValue <= 21 && (side == 1 || side == 2);
    const bool bride = eventKind == 1 && (eventValue == 22 || eventValue == 23);
    if (sides) {
        if (auto* commute = find<Tzor_Commute>())
            commute->QueueMessage({char(0x9B), char(0x1A), static_cast<char>(eventValue), static_cast<char>(side), 1});
        notices::Notice(side == 1 ? "加入了《澄湖七杰》"_gbk : "加入了《墨岭双刃》"_gbk, 0);
    } else if (bride) {
        // These two go out shifted by 19, so 22 is sent as 41 and 23 as 42. The last byte also
        // differs from the team fight's, 2 instead of 1.
        if (auto* commute = find<Tzor_Commute>())
            commute->QueueMessage({char(0x9B), char(0x1A), static_cast<char>(eventValue + 19), 1, 2});
        notices::Notice(eventValue == 22 ? "您扮演 石峻"_gbk : "您扮演 韩牧之"_gbk, 0);
    }
    // Closes in every case, also when the choice matched neither event and nothing was sent.
    Close();
}

// Maps a row to a character number, with 0 for a row that holds none. In event 1 rows 1 and 2 are
// 22 and 23 whatever the page. Otherwise page 3 ends with row 3, which is 3 + 18 = 21, and row 4
// would be 22 and gives 0.
int32_t TEminentFight_SelectNpc::RowCharacter(int32_t row) const {
    if (eventKind == 1) return row >= 1 && row <= 2 ? row + 21 : 0;
    const int32_t n = row + 9 * (page - 1);
    return row >= 1 && row <= 9 && n <= 21 ? n : 0;
}

// Runs through all rows without stopping at a hit; the bands do not overlap, so at most one can
// match.
int32_t TEminentFight_SelectNpc::CharacterAt(int32_t x, int32_t y) const {
    int32_t hit = 0;
    for (int32_t r = 1; r <= 9; ++r)
        if (const int32_t n = RowCharacter(r); n && RowBand(*this, r, EminentNameTable[n].size()).Holds(x, y))
            hit = n;
    return hit;
}

void TEminentFight_SelectNpc::MouseDown(uint8_t, int32_t x, int32_t y) {
    // This event has a single page, so its clicks skip the arrows and keep the page at 1. The team
    // fight turns through three pages for its 21 characters, and any other kind ignores the click.
    if (eventKind == 1) {
        page = 1;
    } else if (eventKind == 0) {
        if (In(x, y, 640, 380)) page = page >= 3 ? 1 : page + 1;
        else if (In(x, y, 640, 140)) page = page <= 1 ? 3 : page - 1;
    } else {
        return;
    }
    // A click beside the names gives 0 and leaves the earlier choice standing.
    if (const int32_t n = CharacterAt(x, y)) eventValue = n;
}

void TEminentFight_SelectNpc::Draw() {
    UiPainter& p = Painter();
    p.DrawPic(picture, left, top, true);
    p.DrawPicRect(prevArrow_, 640, 140, {0, 0, 25, 25}, true);
    p.DrawPicRect(nextArrow_, 640, 380, {0, 0, 25, 25}, true);
    p.DrawText(0, 586, 155, 0, 0xFFFF, 0, 40, 12, std::to_string(page) + "/" + std::to_string(PageCount()), true);
}

void TEminentFight_SelectNpc::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    UiPainter& p = Painter();
    Draw();
    if (eventKind == 0) p.DrawText(2, left + 180, top + 50, 0, 0xFFE0, 0, 240, 20, "澄湖七杰 VS 墨岭双刃"_gbk, true);
    else p.DrawText(2, left + 120, top + 35, 0, 0xFFE0, 0, 384, 20, "比武招亲 - 石峻,韩牧之 vs 柳绮云"_gbk, true);
    p.DrawText(0, left + 420, top + 60, 0, 0x07E0, 0, 240, 20, "(请选择欲扮演的角色)"_gbk, true);
    // Guards the table lookups here and EminentRole below, which would throw for a value of 0.
    const bool chosen = eventValue >= 1 && eventValue <= EminentRoleCount;
    if (chosen) {
        p.DrawText(2, 390, 170, 0, 0x07E0, 0, 192, 20, EminentNameTable[eventValue], true);
        p.DrawText(2, 460, 340, 0, 0xFD55, 0, 192, 20, EminentSkillTable[eventValue], true);
        p.DrawText(0, 400, 320, 0, 0xFD55, 0, 96, 20, "比武特技"_gbk, true);
    }
    const UiPoint at = Pointer();
    p.DrawText(0, left + 182, top + 90, 0, 0xFD55, 0, 128, 20, "人物类型"_gbk, true);
    for (int32_t r = 1; r <= 9; ++r) {
        const int32_t n = RowCharacter(r);
        if (!n) continue;
        const std::string& name = EminentNameTable[n];
        const UiRect band = RowBand(*this, r, name.size());
        // The chosen character stays lit without the pointer over it. Since RowCharacter follows
        // the page, that shows only on the character's own page.
        const bool lit = band.Holds(at.x, at.y) || n == eventValue;
        p.DrawText(0, band.left, band.top, 0, lit ? 0xF800 : 0xFFE0, 0, 16 * static_cast<int32_t>(name.size()), 12, name, true);
        p.DrawText(0, left + 190, band.top, 0, 0xFFFF, 0, 100, 12, EminentTypeName(EminentRole(n).type), true);
    }
    if (chosen) {
        // The same pace as in the hero-role window, but it advances only while a character is
        // chosen.
        if (FrameTick - animTick > 150) {
            animFrame = static_cast<uint8_t>((animFrame + 1) % 7);
            animTick = FrameTick;
        }
        const EminentRoleRecord& r = EminentRole(eventValue);
        DrawEventFigure(r.figure, 525, 300, animFrame);
        p.DrawText(0, 460, 370, 0, 0xFFFF, 0, 200, 20, "HP:" + std::to_string(r.hitPoints), true);
        p.DrawText(0, 530, 370, 0, 0x07E0, 0, 200, 20,
                   "攻距:"_gbk + std::to_string(r.range) + "速度:"_gbk + std::to_string(r.speed), true);
    }
    if (GetBoundsRect().Holds(manager.pointerX, manager.pointerY)) manager.SetUnderPointer(this);
    UpdateChildren(manager);
}
