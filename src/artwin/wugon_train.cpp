/*
 * Lets a master choose which martial arts he teaches and at what level, and shows another player
 * what a master offers. The master's window edits the manager's ownTeachEdit, while ownTeachList
 * holds the last saved state; Changed marks rows to be sent by Save or put back by Revert. Open
 * has to run before the window is used, because it builds or corrects the list and clears those
 * marks. The viewer's window comes from OfferView, is loaded by Fill and ends through Accept,
 * Decline or CloseInstance, which answer an inviting master. Callbacks reach both windows through
 * the global registry, so a closed window is simply not found.
 */
#include "artwin/wugon_train.h"

#include <algorithm>
#include <cstdio>

#include "account/zor_textinput.h"
#include "artwin/self_art_codec.h"
#include "artwin/self_art_common.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "base/texthelpers.h"
#include "hud/hud_button.h"
#include "hud/zor_commandform.h"
#include "martial/quen_kf_unit.h"
#include "media/zor_tpu_chin.h"
#include "net/msgsender.h"
#include "platform/codepage.h"
#include "player/zor_role.h"
#include "ui/dask_memo.h"
#include "ui/uipaint.h"
#include "ui/zor_scroll.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_man.h"

namespace {

using TeachEntry = TQuen_KFManager::TeachEntry;
constexpr int32_t RowTop = 201, RowStep = 21, RowHeight = 16;
constexpr size_t TeachNameBytes = 18;

void Notice(const std::string& text, uint8_t colour) { notices::Notice(text, colour); }

TQuen_KFManager* Kf() { return find<TQuen_KFManager>(); }

bool HasSect() {
    // Without a role the player counts as having no sect, which selects the stricter 85 percent
    // limits in TeachLimits and SetTeachLevel.
    const auto* role = find<Tzor_Role>();
    return role && role->GetSect() != 0;
}

// The own level of a martial art over all 50 slots; -1 when no slot holds it.
int32_t OwnArtLevel(int32_t number) {
    const auto* role = find<Tzor_Role>();
    // Empty slots hold skill 0, so without the second test a query for 0 would return an unused
    // slot's level. The result -1 keeps an art that is not learnt apart from one held at level 0.
    if (!role || number == 0) return -1;
    for (const SkillSlot& s : role->skills)
        if (s.skill == number) return s.level;
    return -1;
}

int64_t CombatExperience() {
    const auto* role = find<Tzor_Role>();
    return role ? role->GetTotalCombatExperience() : 0;
}

std::string PadRow(const std::string& name, int32_t level) {
    // The name is padded to 28 bytes and the level right-aligned in three, so the levels form a
    // column in a fixed-width font: an 8-byte name (four Chinese characters in GBK) at level 85
    // gets 20 blanks and then " 85". snprintf cuts whatever goes beyond 63 bytes.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%-28s%3d", name.c_str(), level);
    return buffer;
}

void SendEntries(const std::string& payload) {
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendTeachingRequest12(payload);
}

// An entry travels as the art's number followed by its level. Save appends several of these back
// to back, with no separator or count between them.
std::string EntryBytes(const TeachEntry& e) { return WugonPackWord(e.art) + WugonPackWord(e.level); }

// Both windows' lists scroll by the same bar: buttons at 167 and 342, the thumb below the upper one,
// seven rows.
TDask_ScrollBar* MakeListBar(Tzor_GrBasic* parent, int32_t x) {
    auto* bar = new TDask_ScrollBar(parent);
    bar->SetBounds(x, 169, 27, 148);
    bar->SetUpButtonPicture("scr001");
    bar->SetDownButtonPicture("scr002");
    bar->SetThumbPicture("scr003");
    bar->trackPicture = bar->heldPicture = -1;  // the window's background carries the track
    bar->thumb->SetBounds(x, 189, 24, 20);
    bar->SetUpButtonBounds(x, 167, 18, 20);
    bar->SetDownButtonBounds(x, 342, 18, 20);
    bar->rowsShown = 7;
    return bar;
}

}  // namespace

double SelfCreatedStrength(int32_t number) {
    const auto* kf = Kf();
    if (!kf) return 0;
    // The test for 0 keeps an empty table row from answering a query for number 0. The first
    // matching row wins.
    for (const auto& limit : kf->artLimits)
        if (limit.art != 0 && limit.art == number) return limit.value;
    return 0;
}

// ---- the master's window ----

Tmirv_WuGonTrain::Tmirv_WuGonTrain() {
    SetBounds(25, 52, 750, 408);
    UiPainter& paint = Painter();
    BackgroundPicture = paint.FindPic("teach01");
    const char* names[4] = {"teach02", "teach02s", "teach04", "teach07"};
    for (int32_t i = 0; i < 4; ++i) Pictures[i] = paint.FindPic(names[i]);
    Memo = new TDask_Memo(this);
    Memo->SetBounds(312, 77, 260, 108);
    Memo->SetMaxLength(static_cast<int32_t>(IntroBytes));
    Memo->SetFontColor(0x001F);
    MakeHudButton(this, 58, 140, 88, 20, "teach08", [this] { SelectTab(1); });
    MakeHudButton(this, 146, 140, 88, 20, "teach03", [this] { SelectTab(2); });
    // This button captures nothing, because CloseInstance looks the window up itself; the others
    // hold this and must not outlive the window.
    MakeHudButton(this, 685, 43, 16, 16, "cls002", [] { CloseInstance(); });
    MakeHudButton(this, 595, 60, 74, 30, "pad020", [this] { Save(); });
    MakeHudButton(this, 595, 110, 74, 30, "pad021", [this] { Revert(); });
    LeftBar = MakeListBar(this, 329);
    RightBar = MakeListBar(this, 658);
    // Tab starts at 1, so the bar is sized for the 15 basic arts; SelectTab resizes it when the
    // other list is chosen.
    LeftBar->SetItemCount(15);
    // The names are cached once in slot order, so ArtNames[i] belongs to LearntArts()[i] as the
    // slots stood at construction. Without the manager the cache stays empty and Update draws no
    // rows on the second tab.
    if (const auto* kf = Kf())
        for (uint16_t art : LearntArts()) ArtNames.push_back(kf->GetSkillName(art));
}

int32_t Tmirv_WuGonTrain::TeachingCount() const {
    const auto* kf = Kf();
    if (!kf) return 0;
    // The result is the position after the last used row, not the number of used rows, so a gap
    // does not cut off what follows it: entries at 0, 1 and 3 give 4.
    int32_t count = 0;
    for (size_t i = 0; i < kf->ownTeachEdit.size() && i < Rows; ++i)
        if (kf->ownTeachEdit[i].art != 0) count = static_cast<int32_t>(i) + 1;
    return count;
}

Tmirv_WuGonTrain::~Tmirv_WuGonTrain() { forget<Tmirv_WuGonTrain>(this); }

std::vector<uint16_t> Tmirv_WuGonTrain::LearntArts() const {
    std::vector<uint16_t> arts;
    if (const auto* role = find<Tzor_Role>())
        for (const SkillSlot& s : role->skills)
            if (s.skill != 0) arts.push_back(s.skill);
    return arts;
}

std::pair<int32_t, int32_t> Tmirv_WuGonTrain::TeachLimits(int32_t number) {
    // For a basic art at own level 100 the result is {50, 100} with a sect and {50, 85} without
    // one. A learnt art at level 100 has no lower bound and gives {0, 100} or {0, 85}.
    // SetTeachLevel computes the same bounds again to choose its notices, so a change here has to
    // be made there too.
    const bool sect = HasSect();
    const int32_t basic = BasicOfTeachNumber(number);
    if (basic >= 0) {
        const int32_t level = BasicArtLevel(basic);
        return {level / 2, sect ? level : RoundHalfEven(level * 0.85)};
    }
    const int32_t level = OwnArtLevel(number);
    if (level < 0) return {-1, -1};
    return {0, sect ? level : RoundHalfEven(level * 0.85)};
}

void Tmirv_WuGonTrain::Open() {
    auto* kf = Kf();
    if (!kf) return;
    // The manager's flag says the list and introduction came from the server or were built here.
    if (kf->teachChanged) {
        if (!kf->sectDescription.empty()) Memo->SetText(kf->sectDescription);
    } else {
        // The first list offers the basic arts above level 2 at half the master's own level, the
        // lowest that TeachLimits permits: level 41 is offered at 20.
        kf->ownTeachEdit.clear();
        for (int32_t code = 0; code < 15; ++code) {
            const int32_t level = BasicArtLevel(code);
            if (level > 2)
                kf->ownTeachEdit.push_back({static_cast<uint16_t>(TeachNumberOfBasic(code)), static_cast<uint16_t>(level / 2),
                                            BasicArtName(code)});
        }
        // Both lists start out equal, so the default list counts as saved. Setting the flag makes
        // later calls keep it instead of building it anew.
        kf->ownTeachList = kf->ownTeachEdit;
        kf->teachChanged = true;
    }
    // The loop below writes ownTeachList[i] for positions of the edited list, so the saved list
    // must be at least as long. It is never shortened here.
    kf->ownTeachList.resize(std::max(kf->ownTeachList.size(), kf->ownTeachEdit.size()));
    for (size_t i = 0; i < kf->ownTeachEdit.size(); ++i) {
        TeachEntry& e = kf->ownTeachEdit[i];
        if (e.art == 0) continue;
        // The master's own levels may have moved since the list was saved, so taught levels are
        // pulled back into range. A basic art taught at 30 whose own level is now 100 rises to 50;
        // a learnt art is corrected downwards only. An art he no longer has gives -1 and keeps its
        // entry as it is.
        const auto [low, high] = TeachLimits(e.art);
        if (high < 0) continue;
        int32_t level = e.level;
        if (level > high) level = high;
        else if (BasicOfTeachNumber(e.art) >= 0 && level < low) level = low;
        if (level == e.level) continue;
        e.level = static_cast<uint16_t>(level);
        // A correction goes into the saved list and to the server at once, one request per entry.
        // It therefore needs no Changed mark, and Revert cannot bring the old level back.
        kf->ownTeachList[i] = e;
        SendEntries(EntryBytes(e));
    }
    Changed.fill(0);
    Selected.fill(0);
    Saved = true;
    RightBar->SetItemCount(TeachingCount());
    SetVisible(true);
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->SetFocus(this);
        manager->SetModal(true, this);
    }
}

void Tmirv_WuGonTrain::SelectTab(int32_t tab) {
    // A number other than 2 selects the first tab.
    Tab = tab == 2 ? 2 : 1;
    LeftBar->SetItemCount(Tab == 1 ? 15 : static_cast<int32_t>(LearntArts().size()));
    // The two lists differ in length, so a scroll position kept from the longer one could point
    // past the end of the shorter.
    LeftBar->ScrollToTop();
}

int32_t Tmirv_WuGonTrain::RowAt(int32_t x, int32_t y, int32_t xFrom, int32_t xTo) const {
    // The point is made relative to the window and to the top of the first row. Rows are 21 apart
    // but 16 high, and the strip between them belongs to no row: 49 below the top gives row 2 with
    // 7 left over, a hit, while 39 gives row 1 with 18 left over, a miss. Both x bounds are
    // inclusive.
    const int32_t rx = x - left, ry = y - top - RowTop;
    if (rx < xFrom || rx > xTo || ry < 0) return -1;
    const int32_t row = ry / RowStep;
    if (ry - row * RowStep >= RowHeight || row >= 7) return -1;
    return row;
}

bool Tmirv_WuGonTrain::AddEntry(uint16_t number, const std::string& name, uint16_t level) {
    auto* kf = Kf();
    if (!kf) return false;
    auto& list = kf->ownTeachEdit;
    // A duplicate is recognised by its name, not by its number.
    for (const TeachEntry& e : list)
        if (e.art != 0 && e.name == name) {
            Notice("此武功已经列入传授栏"_gbk, 2);
            return false;
        }
    size_t slot = 0;
    while (slot < list.size() && list[slot].art != 0) ++slot;
    // Save, Revert and the conditions list see only the first 31 entries, so a 32nd would never reach
    // the server: a full list takes nothing more, without a word.
    if (slot >= Rows) return false;
    // The first empty row is reused, and the list grows only when there is none, so entries keep
    // their positions. Changed and Selected are indexed by those same positions.
    if (slot == list.size()) list.push_back({});
    list[slot] = {number, level, CutGbkWhole(name, TeachNameBytes)};
    // The entry exists only on this side until Save; Revert removes it again, because the saved
    // list has nothing at this position.
    Changed[slot] = 1;
    Saved = false;
    RightBar->SetItemCount(TeachingCount());
    return true;
}

void Tmirv_WuGonTrain::MouseDown(uint8_t shift, int32_t x, int32_t y) {
    Tzor_Form::MouseDown(shift, x, y);
    auto* kf = Kf();
    if (!kf) return;
    if (Tab == 1) {
        if (const int32_t row = RowAt(x, y, 64, 224); row >= 0 && LeftBar->firstRow + row < 15) {
            const int32_t code = LeftBar->firstRow + row;
            // A basic art enters the list at level 0 and gets its real level through a click on
            // the right list, where SetTeachLevel applies the limits.
            if (BasicArtLevel(code) == 0) return Notice("此基本武功0级 无法传授"_gbk, 2);
            if (!AddEntry(static_cast<uint16_t>(TeachNumberOfBasic(code)), BasicArtName(code), 0)) return;
        }
    } else if (const int32_t row = RowAt(x, y, 64, 324); row >= 0) {
        const std::vector<uint16_t> arts = LearntArts();
        // The slot is an index into the list just read from the role, and a row below its last art
        // is ignored.
        const size_t slot = static_cast<size_t>(LeftBar->firstRow + row);
        if (slot < arts.size()) {
            const int32_t n = arts[slot];
            const bool sect = HasSect();
            static constexpr int32_t Untaught[] = {1002, 1033, 1305, 1519, 2202, 2203, 2511, 2606, 2611, 2709, 3004, 3605,
                                                   3802, 3808, 3811, 3828, 3842, 3843, 3858, 3865, 3867, 3880};
            const uint8_t kind = kf->GetArtKind(n);
            // The first refusal ends the click, so the order of these tests decides which notice
            // the player sees.
            if (kf->GetSkillStrength(n, 100) > 50) return Notice("武功威力过大 无法传授"_gbk, 2);
            if (kind == 1 || kind == 2 || kind == 4) return Notice("此武功无法传授"_gbk, 2);
            if (std::find(std::begin(Untaught), std::end(Untaught), n) != std::end(Untaught) || (n >= 5500 && n <= 5529) ||
                (n >= 4127 && n <= 4130))
                return Notice("此武功无法传授"_gbk, 2);
            if (!sect && n > 10000 && SelfCreatedStrength(n) > 31) return Notice("自创武功威力过大 无法传授"_gbk, 2);
            // Together with the test above, a player without a sect can add self-created arts,
            // numbered above 10000, up to strength 31, while arts numbered below 10000 are
            // refused.
            if (!sect && n < 10000) return Notice("你尚无门派 只能传授基本武功和自创武功"_gbk, 2);
            const int32_t own = std::max(OwnArtLevel(n), 0);
            // A self-created art starts at 85 percent of the own level, so 100 enters as 85, the
            // most a master without a sect may teach. Other arts start at 0.
            const uint16_t level = static_cast<uint16_t>(n > 10000 ? RoundHalfEven(own * 0.85) : 0);
            if (!AddEntry(static_cast<uint16_t>(n), kf->GetSkillName(n), level)) return;
        }
    }
    // The left list ends at x 224 or 324 and this one begins at 393, so one click acts on one list
    // only.
    if (const int32_t row = RowAt(x, y, 393, 653); row >= 0) {
        const size_t entry = static_cast<size_t>(RightBar->firstRow + row);
        if (entry >= kf->ownTeachEdit.size() || entry >= Rows || kf->ownTeachEdit[entry].art == 0) return;
        Selected.fill(0);
        Selected[entry] = 1;
        // The prompt answers later and hands back just a number, so the chosen row is remembered
        // here for SetTeachLevel.
        SelectedEntry = static_cast<uint8_t>(entry);
        // The callback looks the window up again instead of capturing this, because the window may
        // have been closed while the prompt was open.
        if (auto* input = find<Tzor_TextInputForm>())
            input->AskNumber("输入欲传授等级"_gbk, 0, [](bool ok, int32_t value) {
                if (auto* w = find<Tmirv_WuGonTrain>()) w->SetTeachLevel(ok, value);
            });
    }
}

void Tmirv_WuGonTrain::SetTeachLevel(bool ok, int32_t v) {
    auto* kf = Kf();
    // The row is checked against the list's present length, since the list can have been cut by
    // Revert between the click and the answer.
    if (!ok || !kf || SelectedEntry >= kf->ownTeachEdit.size()) return;
    TeachEntry& e = kf->ownTeachEdit[SelectedEntry];
    const int32_t n = e.art;
    const int32_t basic = BasicOfTeachNumber(n);
    if (basic >= 0) {
        // The fixed caps come before the limits drawn from the own level, so a basic art's value
        // of 150 is refused with the cap's notice whatever the master's level is.
        if ((n == 8009 || n == 8010) && v > 120) return Notice("此基本武功传授不能超过120级"_gbk, 1);
        if (v > 140) return Notice("此基本武功传授不能超过140级"_gbk, 1);
    }
    const int32_t level = basic >= 0 ? BasicArtLevel(basic) : OwnArtLevel(n);
    const std::string half = "设定此武功等级至少要超过"_gbk + std::to_string(level / 2) + "级"_gbk +
                             "  基本武功传授等级至少要传授此基本武功等级的一半 请重新输入"_gbk;
    // A basic art at own level 100 accepts 50 to 100 with a sect and 50 to 85 without. A learnt
    // art has no lower bound, and a level of -1, for an art no longer held, switches the upper
    // test off.
    if (HasSect()) {
        if (level >= 0 && level < v) return Notice("要传授的武功等级大于此武功的等级 请重新输入"_gbk, 1);
        if (basic >= 0 && v < level / 2) return Notice(half, 1);
    } else {
        const int32_t most = RoundHalfEven(level * 0.85);
        if (level >= 0 && most < v)
            return Notice("设定此武功等级不能超过"_gbk + std::to_string(most) + "级"_gbk +
                              "  无门派只能要传授武功等级的80% 请重新输入"_gbk,
                          1);
        if (basic >= 0 && v < level / 2) return Notice(half, 1);
    }
    // A negative entry for a learnt art passes the tests above and becomes 0 here; a plain cast to
    // 16 bits would turn -1 into 65535. The new level stays local until Save.
    e.level = static_cast<uint16_t>(std::clamp(v, 0, 0xFFFF));
    Changed[SelectedEntry] = 1;
    Saved = false;
}

std::string Tmirv_WuGonTrain::MemoText() const {
    // The line being typed is kept apart from the memo's lines, so it is laid over a copy: lines
    // "a" and "b" with "bc" being typed at index 1 give "a" and "bc", each closed by a line break.
    // Reading the lines alone would lose the latest typing.
    std::vector<std::string> lines = Memo->lines;
    const auto current = static_cast<size_t>(std::max(Memo->currentIndex, 0));
    if (current < lines.size()) lines[current] = Memo->currentLine;
    else if (!Memo->currentLine.empty()) lines.push_back(Memo->currentLine);
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

void Tmirv_WuGonTrain::Save() {
    auto* kf = Kf();
    if (!kf) return;
    std::string payload;
    auto& edit = kf->ownTeachEdit;
    kf->ownTeachList.resize(std::max(kf->ownTeachList.size(), edit.size()));
    for (size_t i = 0; i < Rows && i < edit.size(); ++i) {
        // Only edited rows go out, and their marks are cleared as they are copied, so a second
        // Save without edits sends no levels and shows no notice.
        if (!Changed[i]) continue;
        kf->ownTeachList[i] = edit[i];
        payload += EntryBytes(edit[i]);
        Changed[i] = 0;
    }
    if (!payload.empty()) {
        SendEntries(payload);
        Notice("你要传授的武功等级已经设定成功"_gbk, 1);
    }
    // The memo's text ends with its closing line break, which the request leaves out; the stored
    // introduction is kept in the same form so that an unchanged text is not sent again.
    std::string intro = MemoText();
    // An empty memo yields an empty text with no line break to remove, hence the length test.
    if (intro.size() >= 2) intro.resize(intro.size() - 2);
    if (intro != kf->sectDescription) {
        if (auto* sender = find<Tzor_MsgSender>()) sender->SendTeachingRequest13(intro);
        kf->sectDescription = CutGbkWhole(intro, IntroBytes);
    }
    Saved = true;
}

void Tmirv_WuGonTrain::Revert() {
    auto* kf = Kf();
    if (!kf) return;
    auto& edit = kf->ownTeachEdit;
    for (size_t i = 0; i < Rows && i < edit.size(); ++i) {
        if (!Changed[i]) continue;
        // A row that was added and not saved has no saved counterpart, or an empty one, and
        // becomes empty.
        edit[i] = i < kf->ownTeachList.size() ? kf->ownTeachList[i] : TeachEntry{};
        Changed[i] = 0;
    }
    // Cutting at the first empty row drops the rows emptied above: with three saved entries and
    // two new ones, rows 3 and 4 are cleared and the list returns to three.
    size_t count = 0;
    while (count < edit.size() && count < Rows && edit[count].art != 0) ++count;
    edit.resize(count);
    Saved = true;
    RightBar->SetItemCount(TeachingCount());
    RightBar->ScrollToTop();
}

void Tmirv_WuGonTrain::CloseInstance() {
    auto* w = find<Tmirv_WuGonTrain>();
    if (!w) return;
    // The edited list belongs to the manager and outlives the window, so unsaved edits are undone
    // here; otherwise the next Open would treat them as the current list.
    if (!w->Saved) {
        const int32_t first = w->RightBar->firstRow;
        w->Revert();
        w->RightBar->firstRow = first;
    }
    // Unregistering comes first, so that a late answer from the number prompt no longer finds this
    // window. With a manager the deletion is queued, because this call can come from the window's
    // own close button, whose handler is still running.
    forget<Tmirv_WuGonTrain>(w);
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->SetModal(false, w);
        manager->RemoveForm(w);
        manager->QueueFree(w);
    } else {
        delete w;
    }
}

void Tmirv_WuGonTrain::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(BackgroundPicture, left, top, true);
    paint.DrawPic(Pictures[0], left + 76, top + 65, true);
    if (IsSimplifiedChinese(false)) paint.DrawPic(Pictures[1], left + 83, top + 70, true);
    const auto* role = find<Tzor_Role>();
    const auto* players = find<Tzor_PlayerManager>();
    std::string sect = "无"_gbk;
    if (role && players) {
        auto* p = const_cast<Tzor_PlayerManager*>(players)->GetPlayer(players->IndexOfId(OwnId()));
        if (p && !p->sectName.empty()) sect = p->sectName;
    }
    paint.DrawText(0, left + 140, top + 75, 0, 0x0015, 0, 100, 16, sect, true);
    paint.DrawPic(Pictures[2], left + 300, top + 65, true);
    paint.DrawPic(Pictures[3], left + 55, top + 160, true);
    paint.DrawPic(Pictures[3], left + 383, top + 160, true);
    // The x position also serves as the key for the height: the heading at 300 stands above the
    // introduction at 50, the others above the lists at 170.
    const std::pair<int32_t, const char*> headings[] = {{300, "自我介绍"}, {64, "武功一览"}, {282, "等级"}, {393, "徒弟可学武功"}, {578, "可学级数"}};
    for (auto [x, h] : headings) paint.DrawText(0, left + x, top + (x == 300 ? 50 : 170), 0, 0xFFE0, 0, 120, 16, platform::Utf8ToGbk(h), true);
}

void Tmirv_WuGonTrain::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    UiPainter& paint = Painter();
    const auto* kf = Kf();
    auto row = [&](int32_t x, int32_t r, const std::string& text, bool lit) {
        paint.DrawText(0, left + x, top + RowTop + RowStep * r, 0, lit ? 0xFFE0 : 0xFFFF, lit ? 0xF800 : 0, 270, 16, text, !lit);
    };
    // The arts are read afresh on each update while ArtNames dates from construction, so the
    // drawing below checks the index against both lengths.
    const std::vector<uint16_t> arts = LearntArts();
    for (int32_t r = 0; r < 7; ++r) {
        const int32_t i = LeftBar->firstRow + r;
        const bool lit = RowAt(manager.pointerX, manager.pointerY, 64, Tab == 1 ? 224 : 324) == r;
        if (Tab == 1 && i < 15) row(64, r, PadRow(BasicArtName(i), BasicArtLevel(i)), lit);
        if (Tab == 2 && i < static_cast<int32_t>(arts.size()) && i < static_cast<int32_t>(ArtNames.size()))
            row(64, r, PadRow(ArtNames[static_cast<size_t>(i)], std::max(OwnArtLevel(arts[static_cast<size_t>(i)]), 0)), lit);
        const size_t e = static_cast<size_t>(RightBar->firstRow + r);
        if (kf && e < kf->ownTeachEdit.size() && e < Rows && kf->ownTeachEdit[e].art != 0)
            row(393, r, PadRow(kf->ownTeachEdit[e].name, kf->ownTeachEdit[e].level),
                Selected[e] || RowAt(manager.pointerX, manager.pointerY, 393, 653) == r);
    }
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

// ---- the apprentice's view ----

Tmirv_WuGonTrainInfo::Tmirv_WuGonTrainInfo() {
    SetBounds(25, 52, 750, 408);
    UiPainter& paint = Painter();
    BackgroundPicture = paint.FindPic("teach01");
    Pictures[0] = paint.FindPic("teach04");
    Pictures[1] = paint.FindPic("teach07");
    MakeHudButton(this, 685, 43, 16, 16, "cls002", [] { CloseInstance(); });
    LeftBar = MakeListBar(this, 329);
    RightBar = MakeListBar(this, 658);
    // The invitation is read once, at construction, and decides whether the two answer buttons
    // exist. The panel's flag must therefore be set before OfferView creates the window; a reused
    // window keeps the state it was built with.
    const auto* panel = find<Tzor_CommandForm>();
    Invited = panel && panel->learning.invited;
    if (Invited) {
        MakeHudButton(this, 348, 80, 48, 20, "yes001", [this] { Accept(); });
        MakeHudButton(this, 348, 120, 48, 20, "yes002", [this] { Decline(); });
    }
}

Tmirv_WuGonTrainInfo::~Tmirv_WuGonTrainInfo() { forget<Tmirv_WuGonTrainInfo>(this); }

Tmirv_WuGonTrainInfo& OfferView() {
    if (auto* w = find<Tmirv_WuGonTrainInfo>()) return *w;
    auto* w = new Tmirv_WuGonTrainInfo();
    // Registering the new window lets the next call reuse it, and lets CloseInstance find it.
    adopt<Tmirv_WuGonTrainInfo>(w);
    if (auto* manager = find<Tzor_MenuHandler>()) manager->AddForm(w);
    return *w;
}

bool Tmirv_WuGonTrainInfo::StrengthAllows(double s, int64_t experience) {
    // The limits are strict: strength 25 needs more than 2,000,000 experience, so exactly
    // 2,000,000 is refused. Strengths above 25 and below 31 need more than 4,000,000, and 31
    // upwards more than 8,000,000.
    if (s < 21) return true;
    if (s >= 31) return experience > 8'000'000;
    if (s > 25) return experience > 4'000'000;
    return experience > 2'000'000;
}

void Tmirv_WuGonTrainInfo::Fill(const std::string& intro) {
    const auto* panel = find<Tzor_CommandForm>();
    auto* players = find<Tzor_PlayerManager>();
    const int32_t master = panel ? static_cast<int32_t>(panel->learning.masterId) : 0;
    if (const Tzor_Player* p = players && master != 0 ? players->GetPlayer(players->IndexOfId(master)) : nullptr) {
        MasterName = CutGbkWhole(p->GetName(), 16);
        MasterSect = p->sectName;
    }
    MasterIntro = CutGbkWhole(intro, Tmirv_WuGonTrain::IntroBytes);
    // Names and levels are parallel lists, and Update checks the index against the names alone, so
    // the two must be filled together.
    LearnableNames.clear();
    LearnableLevels.clear();
    const auto* kf = Kf();
    const int64_t experience = CombatExperience();
    if (kf) {
        for (const TeachEntry& entry : kf->teachList) {
            // The first empty entry ends the list.
            if (entry.art == 0 || LearnableNames.size() >= Rows) break;
            const int32_t n = entry.art;
            const double strength = n <= 10000 ? kf->GetSkillStrength(n, 100) : SelfCreatedStrength(n);
            const int32_t own = OwnArtLevel(n);
            // An art the viewer already has is shown at his own level if its strength is allowed.
            // The continue leaves it out otherwise, instead of letting it be tried again as a new
            // art.
            if (own >= 0) {
                if (StrengthAllows(strength, experience)) {
                    LearnableNames.push_back(kf->GetSkillName(n));
                    LearnableLevels.push_back(own);
                }
                continue;
            }
            // Basic arts are recognised by name and skip the strength test. A remaining art that
            // passes the test is shown at level 0, as one the viewer could begin.
            int32_t basic = -1;
            for (int32_t code = 0; code < 15; ++code)
                if (BasicArtName(code) == entry.name) basic = code;
            if (basic >= 0) {
                LearnableNames.push_back(entry.name);
                LearnableLevels.push_back(BasicArtLevel(basic));
            } else if (StrengthAllows(strength, experience)) {
                LearnableNames.push_back(entry.name);
                LearnableLevels.push_back(0);
            }
        }
    }
    LearnableCount = static_cast<uint8_t>(LearnableNames.size());
    // The left bar counts the master's whole offer, the right one only what passed. If one of five
    // arts has strength 28 and the viewer has 3,000,000 experience, the bars hold five and four.
    int32_t offered = 0;
    if (kf)
        while (static_cast<size_t>(offered) < kf->teachList.size() && kf->teachList[static_cast<size_t>(offered)].art != 0) ++offered;
    LeftBar->SetItemCount(offered);
    LeftBar->ScrollToTop();
    RightBar->SetItemCount(LearnableCount);
    RightBar->ScrollToTop();
    SetVisible(true);
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->SetFocus(this);
        manager->SetModal(true, this);
    }
}

namespace {
void AnswerMaster(Tmirv_WuGonTrainInfo& w, uint8_t answer) {
    // Answered is set before the window closes, or CloseInstance would send a decline after this
    // answer. The request is the packed inviter's id followed by one byte, 1 to accept and 2 to
    // decline.
    w.Answered = true;
    if (auto* sender = find<Tzor_MsgSender>())
        sender->SendTeachingRequest17(WugonPackDWord(w.InviterId) + static_cast<char>(answer));
}
}  // namespace

void Tmirv_WuGonTrainInfo::Accept() {
    AnswerMaster(*this, 1);
    CloseInstance();
}

void Tmirv_WuGonTrainInfo::Decline() {
    AnswerMaster(*this, 2);
    CloseInstance();
}

void Tmirv_WuGonTrainInfo::CloseInstance() {
    auto* w = find<Tmirv_WuGonTrainInfo>();
    if (!w) return;
    forget<Tmirv_WuGonTrainInfo>(w);
    auto* panel = find<Tzor_CommandForm>();
    // The flag is copied before it is cleared, because the decline below still depends on it.
    const bool invited = panel && panel->learning.invited;
    if (panel) panel->learning.invited = false;
    w->FeaturesKnown = false;
    // An invited player who closes the view without answering declines.
    if (!w->Answered && invited)
        if (auto* sender = find<Tzor_MsgSender>())
            sender->SendTeachingRequest17(WugonPackDWord(w->InviterId) + static_cast<char>(2));
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->SetModal(false, w);
        manager->RemoveForm(w);
        manager->QueueFree(w);
    } else {
        delete w;
    }
}

void Tmirv_WuGonTrainInfo::Draw() {
    UiPainter& paint = Painter();
    auto text = [&](int32_t x, int32_t y, uint16_t colour, const std::string& s, int32_t w = 200) {
        paint.DrawText(0, left + x, top + y, 0, colour, 0, w, 16, s, true);
    };
    paint.DrawPic(BackgroundPicture, left, top, true);
    paint.DrawPic(Pictures[0], left + 300, top + 65, true);
    paint.DrawPic(Pictures[1], left + 55, top + 160, true);
    paint.DrawPic(Pictures[1], left + 383, top + 160, true);
    if (Invited) {
        text(69, 48, 0x0841, InviterName + "要收你为徒 请点选愿意或不愿意"_gbk, 500);
    } else {
        text(69, 48, 0x0841, MasterName);
        text(165, 48, 0x0841, MasterSect.empty() ? "尚无门派"_gbk : MasterSect);
    }
    text(66, 75, 0x0841, "门派特色:"_gbk);
    if (FeaturesKnown) {
        static constexpr const char* Names[10] = {"毒", "医", "刀", "剑", "拳掌", "鞭", "棍", "刺术", "暗器", "枪"};
        // The ten features fill two columns of five, 16 apart: index 7 lands in the second column
        // at y 105.
        for (int32_t i = 0; i < 10; ++i)
            text(i < 5 ? 140 : 233, 73 + 16 * (i % 5), 0x0841, platform::Utf8ToGbk(Names[i]) + std::to_string(Features[static_cast<size_t>(i)]), 90);
    } else {
        text(140, 75, 0x0841, "尚无门派特色"_gbk);
    }
    text(418, 75, 0x0015, MasterIntro, 240);
    const std::pair<int32_t, const char*> headings[] = {{64, "师父所传授的武功"}, {260, "传授等级"}, {393, "目前能学到的武功"}, {586, "目前等级"}};
    for (auto [x, h] : headings) text(x, 170, 0xFFE0, platform::Utf8ToGbk(h), 140);
}

void Tmirv_WuGonTrainInfo::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    UiPainter& paint = Painter();
    const auto* kf = Kf();
    for (int32_t r = 0; r < 7; ++r) {
        const auto o = static_cast<size_t>(LeftBar->firstRow + r);
        if (kf && o < kf->teachList.size() && kf->teachList[o].art != 0)
            paint.DrawText(0, left + 64, top + RowTop + RowStep * r, 0, 0xFFFF, 0, 270, 16,
                           PadRow(kf->teachList[o].name, kf->teachList[o].level), true);
        const auto l = static_cast<size_t>(RightBar->firstRow + r);
        if (l < LearnableNames.size())
            paint.DrawText(0, left + 393, top + RowTop + RowStep * r, 0, 0xFFFF, 0, 270, 16,
                           PadRow(LearnableNames[l], LearnableLevels[l]), true);
    }
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}
