/*
 * Lets the player tick skills to forget and packs the ticks for the password window. Ticks and
 * level counts live in the list box's entries, indexed by row, while the window's mode tells which
 * tab the rows belong to and so how they are packed. Ticking a basic life skill opens a small
 * chooser, which writes a level count into the row and restores the mode when it closes. Deleting
 * packs the ticked rows and hides the window; the password window's cancel button brings it back
 * with its ticks.
 */
#include "artwin/quen_delskillform.h"

#include <algorithm>

#include "account/zor_dialogs.h"
#include "account/zor_password.h"
#include "base/gbk.h"
#include "base/global.h"
#include "hud/hud_button.h"
#include "martial/quen_kf_unit.h"
#include "media/zor_tpu_chin.h"
#include "player/zor_role.h"
#include "ui/uipaint.h"
#include "ui/zor_button.h"
#include "ui/zor_menuhandler.h"
#include "ui/zor_scroll.h"

namespace {

// The order is data: a text's place is its index in lifeSkillTier1 and the number packed for
// deletion, so moving a text alone would put its name on another skill.
constexpr const char* LifeSkillRowTexts[] = {"伐木技能", "工匠技能", "织布技能", "裁缝技能", "猎人技能", "采矿技能",
                                             "打铁技能", "铸剑技能", "农夫技能", "捕鱼技能", "厨师技能"};
constexpr const char* ShortLifeSkillNames[] = {"伐木", "工匠", "织布", "裁缝", "猎人", "采矿",
                                               "打铁", "铸剑", "农夫", "捕鱼", "厨师"};
constexpr const char* GradeNames[] = {"日", "月", "星"};

Tzor_MenuHandler* Manager() { return find<Tzor_MenuHandler>(); }

std::string GbkText(const char* utf8) { return platform::Utf8ToGbk(utf8); }

const char* Pic(const char* plain, const char* simplified) { return IsSimplifiedChinese(false) ? simplified : plain; }

// The box's own coordinates of a screen point.
UiPoint Inside(const Tzor_GrBasic& c, int32_t x, int32_t y) {
    const UiRect r = c.ScreenRect();
    return {x - r.left, y - r.top};
}


}  // namespace

// ---- TQuen_DelSkillListBox ----------------------------------------------------------------------------

TQuen_DelSkillListBox::TQuen_DelSkillListBox(Tzor_GrBasic* parent, std::function<void(int32_t)> click)
    : Tzor_GrBasic(parent), onClick(std::move(click)) {
    visible = enabled = true;
    tickPicture = Painter().FindPic("Skl007");
    SetFontSize(0);
}

// Lines past MaxRows are dropped to keep the rows within the tick entries, so lineCount can be
// less than the caller's own number of rows.
void TQuen_DelSkillListBox::AddLine(std::string text) {
    if (lineCount >= MaxRows) return;
    lines.push_back(std::move(text));
    lineCount = static_cast<int32_t>(lines.size());
}

// A code above 2 is ignored and the earlier size stays. Drawing and hit tests space the lines by a
// fixed 15 pixels, whatever the row height set here.
void TQuen_DelSkillListBox::SetFontSize(uint8_t code) {
    static constexpr int32_t Widths[] = {8, 10, 12}, Heights[] = {15, 19, 24};
    if (code > 2) return;
    fontSize = code;
    charWidth = Widths[code];
    rowHeight = Heights[code];
}

// The ticks and level counts in entries are left as they are; the fill methods reset a row's entry
// when they add the row.
void TQuen_DelSkillListBox::Clear() {
    lines.clear();
    selected = -1;
    lineCount = 0;
}

int32_t TQuen_DelSkillListBox::VisibleRowAt(int32_t x, int32_t y, bool textOnly) const {
    for (int32_t k = 0; k < VisibleRows; ++k) {
        if (y < 10 + 15 * k || y > 25 + 15 * k) continue;
        const int32_t row = first + k;
        if (row < 0 || row >= lineCount) return -1;
        const int32_t right = textOnly ? 20 + static_cast<int32_t>(lines[static_cast<size_t>(row)].size()) * charWidth : 300;
        return x >= 20 && x <= right ? k : -1;
    }
    return -1;
}

void TQuen_DelSkillListBox::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    UiPainter& paint = Painter();
    const UiRect box = ScreenRect();
    paint.FillRect(box, 0x31E0);
    const UiPoint p = Inside(*this, manager.pointerX, manager.pointerY);
    for (int32_t k = 0; k < VisibleRows; ++k) {
        const int32_t row = first + k;
        if (row < 0 || row >= lineCount) break;
        const std::string& text = lines[static_cast<size_t>(row)];
        const bool hovered = p.y >= 10 + 15 * k && p.y <= 25 + 15 * k && p.x >= 20 &&
                             p.x <= 20 + static_cast<int32_t>(text.size()) * 8;
        paint.DrawText(fontSize, box.left + 30, box.top + 10 + 15 * k, 0, hovered ? 0x07E0 : 0xFFFF,
                       hovered ? 0xF800 : 0, width, rowHeight, text, !hovered);
        const bool ticked = row < MaxRows && entries[static_cast<size_t>(row)].ticked != 0;
        // The tick picture holds two cells of 11 pixels side by side, the unticked one first.
        paint.DrawPicRect(tickPicture, box.left + 2, box.top + 12 + 15 * k, {ticked ? 11 : 0, 0, ticked ? 22 : 11, 12},
                          true);
    }
    RecordWhenUnderPointer(manager);
}

// A left click only sets ticks, anywhere on the line up to x = 300; a right click takes them off.
// Clicking a ticked row runs onTicked again, so a level count can be chosen anew.
void TQuen_DelSkillListBox::MouseDown(uint8_t, int32_t x, int32_t y) {
    const UiPoint p = Inside(*this, x, y);
    const int32_t k = VisibleRowAt(p.x, p.y, false);
    if (k >= 0) {
        const int32_t row = first + k;
        if (row < MaxRows) {
            selected = row;
            entries[static_cast<size_t>(row)].ticked = 1;
            if (onTicked) onTicked(row);
        }
    }
    if (selected >= 0 && onClick) onClick(selected);
}

// Answers on the text only. The level count stays in the entry, but Delete passes over rows
// without a tick.
void TQuen_DelSkillListBox::RightMouseDown(uint8_t, int32_t x, int32_t y) {
    const UiPoint p = Inside(*this, x, y);
    const int32_t k = VisibleRowAt(p.x, p.y, true);
    if (k < 0 || first + k >= MaxRows) return;
    entries[static_cast<size_t>(first + k)].ticked = 0;
}

// ---- TQuen_DelSKillForm -------------------------------------------------------------------------------

TQuen_DelSKillForm::TQuen_DelSKillForm() {
    SetBounds(150, 50, 200, 200);
    background = Painter().FindPic(Pic("skl001", "skl001s"));
    listBox = new TQuen_DelSkillListBox(this, nullptr);
    listBox->SetBounds(39, 116, 323, 186);
    // Only the basic rows take a level count; the advanced ones below them are just ticked.
    // Setting mode to Handed keeps a further tick from opening the chooser again until the
    // chooser's Close puts LifeTab back.
    listBox->onTicked = [this](int32_t row) {
        chosenRow = row;
        if (row < LifeSkillRows && mode == LifeTab) {
            mode = Handed;
            OpenLevelChooser();
        }
    };
    scrollBar = new TDask_ScrollBar(this);
    scrollBar->SetBounds(362, 113, 12, 193);
    scrollBar->SetUpButtonBounds(362, 113, 12, 12);
    scrollBar->SetDownButtonBounds(362, 292, 12, 12);
    scrollBar->SetThumbBounds(364, 124, 10, 10);
    scrollBar->SetUpButtonPicture("bok003");
    scrollBar->SetDownButtonPicture("bok004");
    scrollBar->SetThumbPicture("scr005");
    scrollBar->rowsShown = TQuen_DelSkillListBox::VisibleRows;
    deleteButton = MakeHudButton(this, 180, 315, 48, 20, Pic("Skl004", "Skl004s"), [this] { Delete(); });
    lifeTab = MakeHudButton<Tzor_TabButton>(this, 100, 45, 80, 20, Pic("skl002", "skl002s"), [this] { ShowLifeSkills(); });
    artTab = MakeHudButton<Tzor_TabButton>(this, 230, 45, 80, 20, Pic("Skl003", "Skl003s"), [this] { ShowMartialArts(); });
    lifeTab->SetSelected(true);
    closeButton = MakeHudButton<Tzor_CloseButton>(this, 372, 20, 16, 16, "cls002", [] { CloseInstance(); });
    FillLifeSkills();
    mode = LifeTab;
}

TQuen_DelSKillForm::~TQuen_DelSKillForm() {
    forget<TQuen_DelSKillForm>(this);
    // A chooser still open goes with the window it chooses for.
    if (Tmirv_PickSkillPtForm* c = find<Tmirv_PickSkillPtForm>()) {
        forget<Tmirv_PickSkillPtForm>(c);
        if (auto* m = Manager()) {
            m->SetModal(false, c);
            m->RemoveForm(c);
        }
        delete c;
    }
}

TQuen_DelSKillForm& TQuen_DelSKillForm::OpenInstance() {
    // A second use of the service while a window is kept (hidden behind the password window, say)
    // shows that one again rather than leaving it behind as a second modal window.
    TQuen_DelSKillForm* w = find<TQuen_DelSKillForm>();
    if (!w) {
        w = new TQuen_DelSKillForm;
        adopt<TQuen_DelSKillForm>(w);
    } else {
        // With the mark cleared, a cancel from an earlier password window finds nothing to bring
        // back.
        w->handedToPassword = false;
        w->ShowLifeSkills();
    }
    if (auto* m = Manager()) {
        // Delete takes the window out of the handler, so a kept window has to be added again just
        // like a new one.
        m->AddForm(w);
        m->SetFormVisible(w, true);
        m->SetModal(true, w);
    } else {
        w->SetVisible(true);
    }
    return *w;
}

void TQuen_DelSKillForm::CloseInstance() {
    if (auto* w = find<TQuen_DelSKillForm>()) w->Close();
}

// Low byte first: 300 (0x012C) becomes 2C 01.
std::string TQuen_DelSKillForm::PackWord(uint16_t value) {
    return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

// Appends the basic rows, then one row for each filled advanced entry. The box is not emptied
// here, so a caller refilling it must clear it first. Without a role the basic rows show level 0
// and no others follow.
void TQuen_DelSKillForm::FillLifeSkills() {
    lifeRows.clear();
    const Tzor_Role* role = find<Tzor_Role>();
    const std::string blanks(25, ' ');
    for (int32_t i = 0; i < LifeSkillRows; ++i) {
        const int32_t level = role ? role->lifeSkillTier1[static_cast<size_t>(i)] : 0;
        lifeRows.push_back(GbkText(LifeSkillRowTexts[i]) + blanks + std::to_string(level));
    }
    rowToEntry.clear();
    if (role) {
        for (int32_t j = 0; j < static_cast<int32_t>(role->lifeSkills.size()); ++j) {
            const LifeSkillEntry& e = role->lifeSkills[static_cast<size_t>(j)];
            // Skipping empty entries breaks the match between row and position, so rowToEntry
            // keeps it: with entries 0 and 2 filled it is {0, 2}, and the second advanced row
            // leads to entry 2.
            if (e.skill == 0) continue;
            // A life-skill byte outside 1..11 or a grade above 3 names nothing: shown by its number.
            const std::string name = e.skill <= 11 ? GbkText(ShortLifeSkillNames[e.skill - 1]) : std::to_string(e.skill);
            std::string caption = name;
            if (e.group >= 1 && e.group <= 3) caption = "(" + GbkText(GradeNames[e.group - 1]) + ")" + name;
            lifeRows.push_back(caption + blanks + std::to_string(e.level));
            rowToEntry.push_back(j);
        }
    }
    for (size_t r = 0; r < lifeRows.size(); ++r) {
        listBox->AddLine(lifeRows[r]);
        // Without this reset an old tick would pass to whichever skill now stands on the row.
        if (r < listBox->entries.size()) listBox->entries[r] = {};
    }
    scrollBar->SetItemCount(static_cast<int32_t>(lifeRows.size()));
}

void TQuen_DelSKillForm::ShowLifeSkills() {
    advancedDeletions.clear();
    rowToEntry.clear();
    mode = LifeTab;
    lifeTab->SetSelected(true);
    artTab->SetSelected(false);
    listBox->Clear();
    FillLifeSkills();
    scrollBar->SetItemCount(static_cast<int32_t>(lifeRows.size()));
    scrollBar->ScrollToTop();
}

void TQuen_DelSKillForm::ShowMartialArts() {
    mode = ArtTab;
    artTab->SetSelected(true);
    lifeTab->SetSelected(false);
    listBox->Clear();
    artNames.clear();
    artIds.clear();
    const Tzor_Role* role = find<Tzor_Role>();
    const auto* kf = find<TQuen_KFManager>();
    // The attribute is held to 0..SkillSlots before it serves as the number of slots to read;
    // without a role the list is empty.
    const int64_t count = role ? std::clamp<int64_t>(role->Attr(180), 0, Tzor_Role::SkillSlots) : 0;
    for (int64_t i = 0; i < count; ++i) {
        const SkillSlot& s = role->skills[static_cast<size_t>(i)];
        std::string name = kf ? kf->GetSkillName(s.skill, 0) : std::to_string(s.skill);
        // Padding to 31 bytes lines the levels up in one column; a longer name moves its level to
        // the right.
        if (name.size() < 31) name.append(31 - name.size(), ' ');
        const std::string row = name + std::to_string(s.level);
        artNames.push_back(row);
        // artIds runs parallel to the rows: Delete takes the id at the row's own number.
        artIds.push_back(s.skill);
        listBox->AddLine(row);
        listBox->entries[static_cast<size_t>(i)] = {};
    }
    scrollBar->SetItemCount(static_cast<int32_t>(artNames.size()));
    scrollBar->ScrollToTop();
}

void TQuen_DelSKillForm::OpenLevelChooser() {
    Tmirv_PickSkillPtForm* c = find<Tmirv_PickSkillPtForm>();
    if (!c) {
        c = new Tmirv_PickSkillPtForm;
        adopt<Tmirv_PickSkillPtForm>(c);
        if (auto* m = Manager()) m->AddForm(c);
    }
    c->ShowModal();
}

// k counts from 0 in steps of ten levels: k = 3 stores 40. The count is kept in a byte, so Choices
// must not pass 25 (250 levels).
void TQuen_DelSKillForm::ChooseLevels(int32_t k) {
    if (k < 0 || k >= Tmirv_PickSkillPtForm::Choices) return;
    if (chosenRow < 0 || chosenRow >= TQuen_DelSkillListBox::MaxRows) return;
    listBox->entries[static_cast<size_t>(chosenRow)].levels = static_cast<uint8_t>(10 * (k + 1));
}

// Packs the ticked rows of the current tab, then hands over to the password window. With nothing
// ticked the payload stays empty and that window opens all the same.
void TQuen_DelSKillForm::Delete() {
    payload.clear();
    if (mode == LifeTab) {
        mode = Handed;
        advancedDeletions.clear();
        for (int32_t row = 0; row < std::min(listBox->lineCount, TQuen_DelSkillListBox::MaxRows); ++row) {
            const auto& e = listBox->entries[static_cast<size_t>(row)];
            if (!e.ticked) continue;
            if (row < LifeSkillRows) {
                // Three bytes a row, the row as a word and the level count: row 4 with 30 levels
                // is 04 00 1E.
                payload += PackWord(static_cast<uint16_t>(row));
                payload += static_cast<char>(e.levels);
                continue;
            }
            // Advanced rows start after the basic ones. They go into advancedDeletions as a pair
            // of group and skill, without a level count, and not into the payload.
            const size_t k = static_cast<size_t>(row - LifeSkillRows);
            const Tzor_Role* role = find<Tzor_Role>();
            if (k >= rowToEntry.size() || !role) continue;
            const LifeSkillEntry& entry = role->lifeSkills[static_cast<size_t>(rowToEntry[k])];
            advancedDeletions.push_back({static_cast<char>(entry.group), static_cast<char>(entry.skill)});
        }
    } else if (mode == ArtTab) {
        for (int32_t row = 0; row < std::min<int32_t>(listBox->lineCount, static_cast<int32_t>(artIds.size())); ++row)
            if (listBox->entries[static_cast<size_t>(row)].ticked) payload += PackWord(artIds[static_cast<size_t>(row)]);
    }
    handedToPassword = true;
    // The window is hidden and taken out of the handler but not freed, because it still holds the
    // packed data and the ticks.
    if (auto* m = Manager()) {
        m->SetModal(false, this);
        m->RemoveForm(this);
    }
    SetVisible(false);
    Tzor_DeleteRoleForm& password = OpenDeleteRoleForm(Tzor_DeleteRoleForm::ForgetLifeSkills);
    // The window is looked up when the button is clicked, not captured, since it may have been
    // closed by then.
    password.cancelButton->OnClick = [] {
        if (auto* w = find<TQuen_DelSKillForm>()) w->ReturnFromPassword();
    };
}

void TQuen_DelSKillForm::ReturnFromPassword() {
    if (!handedToPassword) return;
    handedToPassword = false;
    // The life-skill deletion was handed on in mode 3; the tab it came from is the life-skill tab.
    if (mode == Handed) mode = LifeTab;
    // The next Delete packs both again from the ticks, which are still set.
    advancedDeletions.clear();
    payload.clear();
    if (auto* m = Manager()) {
        m->AddForm(this);
        m->SetFormVisible(this, true);
        m->SetModal(true, this);
    } else {
        SetVisible(true);
    }
}

void TQuen_DelSKillForm::Close() {
    artNames.clear();
    lifeRows.clear();
    rowToEntry.clear();
    advancedDeletions.clear();
    forget<TQuen_DelSKillForm>(this);
    if (auto* m = Manager()) {
        m->SetModal(false, this);
        m->RemoveForm(this);
        // Freeing is put off because the click being handled can come from this window's own close
        // button. Without a handler the object is deleted at once, and no member may be touched
        // after that.
        m->QueueFree(this);
    } else {
        delete this;
    }
}

// Refilling also rebuilds rowToEntry, whose positions go stale once role->lifeSkills changes.
void TQuen_DelSKillForm::Refresh() {
    if (auto* role = find<Tzor_Role>()) PackMartialArtSlots(*role);
    listBox->Clear();
    FillLifeSkills();
}

void TQuen_DelSKillForm::Draw() {
    // The scroll bar and the box are children: the base pass draws them after this.
    Painter().DrawPic(background, left, top, true);
    // Copied before the children draw, so the lines painted and clicked follow the scroll bar.
    listBox->first = scrollBar->firstRow;
}

// ---- Tmirv_PickSkillPtForm ----------------------------------------------------------------------------

Tmirv_PickSkillPtForm::Tmirv_PickSkillPtForm() {
    SetBounds(300, 200, 200, 200);
    SetBorderWidth(8);
    background = Painter().FindPic("add001");
    cancelButton = MakeHudButton(this, 71, 154, 48, 20, Pic("flw003", "flw003s"), [this] { Close(); });
}

Tmirv_PickSkillPtForm::~Tmirv_PickSkillPtForm() { forget<Tmirv_PickSkillPtForm>(this); }

std::string Tmirv_PickSkillPtForm::ChoiceText(int32_t k) { return std::to_string(10 * (k + 1)) + "个等级"_gbk; }

void Tmirv_PickSkillPtForm::ShowModal() {
    SetVisible(true);
    if (auto* m = Manager()) {
        m->SetFocus(this);
        m->SetModal(true, this);
    }
}

// Two columns, the left one of five choices, with rows 20 pixels apart; the gap between two rows
// hits nothing. k = 6 (70 levels, a text of 8 bytes) is row 1 of the right column: x 98 to 160 and
// y 65 to 81 from the window's corner.
int32_t Tmirv_PickSkillPtForm::ChoiceAt(int32_t x, int32_t y) const {
    const int32_t rx = x - left, ry = y - top;
    for (int32_t k = 0; k < Choices; ++k) {
        const int32_t len = static_cast<int32_t>(ChoiceText(k).size());
        const int32_t row = k < 5 ? k : k - 5;
        const int32_t x0 = k < 5 ? 18 : 98, x1 = k < 5 ? 10 * len : 80 + 10 * len;
        if (rx >= x0 && rx <= x1 && ry >= 45 + 20 * row && ry <= 61 + 20 * row) return k;
    }
    return -1;
}

void Tmirv_PickSkillPtForm::MouseDown(uint8_t, int32_t x, int32_t y) {
    const int32_t k = ChoiceAt(x, y);
    if (k < 0) return;
    if (auto* w = find<TQuen_DelSKillForm>()) w->ChooseLevels(k);
    // Must be set before Close, which would otherwise take this for a cancel and untick the row
    // just given its count.
    chosen = 1;
    Close();
}

void Tmirv_PickSkillPtForm::Close() {
    auto* w = find<TQuen_DelSKillForm>();
    // Leaving without a choice takes the tick off again, so the row is not packed with a level
    // count the player did not pick.
    if (!chosen && w && w->listBox->selected >= 0 && w->listBox->selected < TQuen_DelSkillListBox::MaxRows)
        w->listBox->entries[static_cast<size_t>(w->listBox->selected)].ticked = 0;
    forget<Tmirv_PickSkillPtForm>(this);
    if (auto* m = Manager()) {
        m->SetModal(false, this);
        m->RemoveForm(this);
        m->QueueFree(this);
    } else {
        delete this;
    }
    // This object may be deleted by now, so only the local w and the handler are used. Putting
    // LifeTab back lets the next tick open a chooser, and the list window becomes modal again once
    // the chooser has let go.
    if (w) {
        w->mode = TQuen_DelSKillForm::LifeTab;
        if (auto* m = Manager()) m->SetModal(true, w);
    }
}

void Tmirv_PickSkillPtForm::Draw() { Painter().DrawPic(background, left, top, true); }

void Tmirv_PickSkillPtForm::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    UiPainter& paint = Painter();
    paint.DrawText(0, left + 21, top + 20, 0, 0x001F, 0, 192, 12, "请选择想删除级数"_gbk, true);
    // The same test decides a click, so the choice shown in red is the one a click takes.
    const int32_t hovered = ChoiceAt(manager.pointerX, manager.pointerY);
    for (int32_t k = 0; k < Choices; ++k) {
        const int32_t x = k < 5 ? 10 : 90, y = 45 + 20 * (k < 5 ? k : k - 5);
        paint.DrawText(0, left + x, top + y, 0, k == hovered ? 0xF800 : 0x001F, 0, 120, 16, ChoiceText(k), true);
    }
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

// ---- the role's martial-art slots ---------------------------------------------------------------------

void PackMartialArtSlots(Tzor_Role& role) {
    // The role packs its own slots; Refresh calls this before it rebuilds the rows.
    role.PackSkillSlots();
}
