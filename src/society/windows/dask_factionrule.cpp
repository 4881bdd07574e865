/*
 * Shows a sect's rules and automatic punishments and, in mode 1, lets them be edited and sent.
 * Fill decodes the received text into block, then SplitRuleTexts and LoadPunishRules copy it into
 * the working state: the split lines, the per-condition arrays and the range editors. Dialogs,
 * check boxes and the pop-up change only that working state, which Save sends and Revert reloads
 * from block. Choosing a punishment runs through OpenPunishPop, the pop-up's MouseDown,
 * AskPunishMinutes and OnPunishMinutes in that order, with currentCondition and pendingKind
 * carrying the choice between them. The rulesEditing and punishPage flags decide which page Save
 * and Revert act on.
 */
#include "society/windows/dask_factionrule.h"

#include <algorithm>

#include "account/zor_dialogs.h"
#include "account/zor_newrole.h"
#include "account/zor_textinput.h"
#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "base/texthelpers.h"
#include "society/windows/sect_window_common.h"
#include "society/windows/zor_orgruleform.h"
#include "hud/hud_button.h"
#include "media/zor_tpu_chin.h"
#include "net/msgsender.h"
#include "text/gbbig5.h"
#include "ui/gbk_chars.h"
#include "ui/uipaint.h"
#include "ui/zor_edit.h"
#include "ui/zor_label.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_directory.h"

using sectwin::TrimControls;

namespace {

constexpr uint16_t Dark = 0x0841, Red = 0xF800, Yellow = 0xFFE0, White = 0xFFFF;

std::string Pic(const char* name, const char* simplified) { return IsSimplifiedChinese(false) ? simplified : name; }

// A back colour of 0 also turns on DrawText's last argument, so a caller that wants a coloured bar
// behind the text, such as the highlighted pop-up row, must pass a non-zero back.
void Dt(int32_t x, int32_t y, uint16_t colour, std::string_view text, uint16_t back = 0, int32_t wrap = 600) {
    Painter().DrawText(0, x, y, 0, colour, back, wrap, 20, text, back == 0);
}

// The kind names the pop-up offers, and the three kinds' names as the prompt shows them.
const std::array<std::string, 3>& KindLabels() {
    // The order matters: a punishment kind k is label k - 1, and AskPunishMinutes cuts off the
    // first two bytes ("1.") to get the bare name, so each label must keep a one-digit number and
    // a dot.
    static const std::array<std::string, 3> labels = {"1.關監獄"_gbk, "2.无法学习武功"_gbk, "3.无法使用门频"_gbk};
    return labels;
}

// Editor slot of condition c (1, 4, 5) and side (0 low, 1 high).
int32_t EditorSlot(int32_t condition, int32_t side) {
    // The slots follow the order of EditorPlaces and rangeEditors. Condition 4, high side, gives 2
    // + 1 = 3, the fourth editor. Conditions 2 and 3 have no range and give -1, which RangeEditor
    // turns into null.
    switch (condition) {
        case 1: return side;
        case 4: return 2 + side;
        case 5: return 4 + side;
        default: return -1;
    }
}

// Each editor sits in a frame cut from "market06": a left part as wide as `frame`, then the right end.
struct EditorPlace {
    int32_t x, y, w, maxBytes, frame;
};
// Positions are relative to the window. The byte limits fit the largest values CheckPunishRules
// accepts: "250" needs 3, "1000000" needs 7 and "-1000" needs 5 with its sign.
constexpr std::array<EditorPlace, 6> EditorPlaces = {{
    {216, 150, 30, 3, 30}, {281, 150, 30, 3, 30}, {216, 300, 70, 7, 62},
    {313, 300, 70, 7, 62}, {216, 350, 48, 5, 46}, {295, 350, 48, 5, 46},
}};

// An empty string is refused explicitly, because all_of alone would return true for it. A sign is
// refused too, so the caller removes a leading minus first.
bool IsDigits(std::string_view s) { return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }); }

}  // namespace

// ---- the kind pop-up -----------------------------------------------------------------------------------

TDask_PunishPop::TDask_PunishPop(TDask_FactionRule& owner) : owner_(owner) {
    SetBounds(90, 50, 129, 118);
    backPicture = Painter().FindPic("cwugon6");
}

void TDask_PunishPop::Draw() { Painter().DrawPicRect(backPicture, left, top, {5, 0, 134, 118}, true); }

// The background is painted before the row texts, which would otherwise be covered. The row under
// the pointer swaps to dark text on a red bar.
void TDask_PunishPop::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    for (size_t e = 0; e < owner_.kindNames.size(); ++e) {
        const int32_t y = 5 + 20 * static_cast<int32_t>(e);
        const bool hot = UiRect{left + 5, top + y, left + 133, top + y + 13}.Holds(manager.pointerX, manager.pointerY);
        Dt(left + 5, top + y, hot ? Dark : Red, owner_.kindNames[e], hot ? Red : 0);
    }
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

void TDask_PunishPop::MouseDown(uint8_t, int32_t x, int32_t y) {
    // Rows are 20 apart and each takes clicks over 16, so the second row covers 25 to 41 below the
    // pop-up's top and a click in the gap does nothing. The row offset must match the one in
    // Update.
    for (size_t e = 0; e < owner_.kindNames.size(); ++e) {
        const int32_t ry = 5 + 20 * static_cast<int32_t>(e);
        if (UiRect{left + 4, top + ry, left + 132, top + ry + 16}.Holds(x, y)) {
            // The pop-up is dismissed before the minutes prompt is opened. Rows are passed on
            // counting from 1.
            if (auto* m = find<Tzor_MenuHandler>()) m->OpenPopup(nullptr);
            return owner_.AskPunishMinutes(static_cast<int32_t>(e) + 1);
        }
    }
}

// ---- reading and splitting -------------------------------------------------------------------------------

bool TDask_FactionRule::ReadBlock(std::string_view text, Block& out) {
    // The input is copied into a zero-filled buffer of exactly BlockBytes, so a short text reads
    // as empty rules and disabled conditions and bytes past the end are ignored. The cursor
    // therefore has enough bytes for every field below.
    std::string whole(BlockBytes, '\0');
    whole.replace(0, std::min(text.size(), BlockBytes), text.substr(0, std::min(text.size(), BlockBytes)));
    Block b;
    bytes::Cursor in(whole);
    for (std::string& rule : b.rules) {
        const std::string_view field = in.Bytes(RuleField);
        // Each rule field is one length byte followed by 100 text bytes. The length is read as
        // unsigned, so 200 compares as 200 and is refused instead of turning negative and passing
        // the test.
        const uint8_t length = static_cast<uint8_t>(field[0]);
        if (length > RuleBytes) return false;
        rule.assign(field.substr(1, length));
    }
    // A record takes 1 + 4 + 4 + 1 + 1 = 11 bytes, which is RecordBytes. The reads must stay in
    // this order, since the record holds no tags to tell the fields apart.
    for (Punishment& p : b.punishments) {
        p.enabled = in.U8();
        p.low = in.I32();
        p.high = in.I32();
        p.kind = in.U8();
        p.minutes = in.U8();
    }
    // The result is handed over only after the whole block was read, so a refused block leaves the
    // caller's copy as it was.
    out = std::move(b);
    return true;
}

// PieceEnd picks the cut so that a two-byte GBK character is not divided between the two lines.
// Joining both parts gives back the exact input, which CollectRuleChanges relies on when it
// compares with the received rule.
std::pair<std::string, std::string> TDask_FactionRule::SplitRule(std::string_view text) {
    if (text.size() < 50) return {std::string(text), std::string()};
    const auto cut = static_cast<size_t>(gbkchars::PieceEnd(text, 0, SplitAt));
    return {std::string(text.substr(0, cut)), std::string(text.substr(cut))};
}

const std::array<std::string, TDask_FactionRule::Conditions>& TDask_FactionRule::ConditionNames() {
    static const std::array<std::string, Conditions> names = {"PK 值"_gbk, "同门相残"_gbk, "不准吃荤"_gbk, "杀气"_gbk, "善恶值"_gbk};
    return names;
}

// ---- the window ------------------------------------------------------------------------------------------

TDask_FactionRule::TDask_FactionRule(int32_t aMode) : mode(aMode == 1 ? 1 : 2) {
    // Mode 1 gets the page, save, revert and edit buttons and the pop-up; in mode 2 those pointers
    // stay null, so code that touches them must test the mode first. The window is filled and
    // shown later by Fill.
    SetBounds(65, 37, 692, 500);
    backPicture = Painter().FindPic(Pic("org001", "org001s"));
    titlePicture = Painter().FindPic(Pic("myteam03", "myteam04"));
    footPicture = Painter().FindPic("myteam05");
    onPicture = Painter().FindPic("ash010");
    offPicture = Painter().FindPic("ash009");
    framePicture = Painter().FindPic("market06");
    kindPicture = Painter().FindPic("yes003");
    emptyRulePicture = Painter().FindPic("org015");
    ruleTextPicture = Painter().FindPic("org014");
    closeButton = MakeHudButton<Tzor_CloseButton>(this, 648, 36, 16, 16, "cls002", [] {
        if (auto* w = find<TDask_FactionRule>()) w->Close();
    });
    nameLabel = new Tzor_FixedLabel(this);
    nameLabel->SetBounds(277, 48, 144, 20);
    nameLabel->SetFontColor(White);
    nameLabel->SetBackColor(0);
    nameLabel->SetFontSize(0);
    nameLabel->visible = true;
    if (mode == 1) {
        rulesPageButton = MakeHudButton(this, 191, 433, 148, 28, Pic("myteam01", "myteam02").c_str(), [this] { ShowRulesPage(); });
        punishPageButton = MakeHudButton(this, 362, 433, 148, 28, Pic("myteam09", "myteam10").c_str(), [this] { ShowPunishPage(); });
        saveButton = MakeHudButton(this, 290, 398, 48, 20, "yes001", [this] { Save(); });
        revertButton = MakeHudButton(this, 362, 398, 48, 20, "yes002", [this] { Revert(); });
        for (int32_t k = 1; k <= 5; ++k) {
            // Edit button k stands for the k-th rule on the current page, not for rule k; EditRule
            // adds firstShown. The kind button's id is the condition itself, which its OnPress
            // hands to OpenPunishPop.
            editButtons[static_cast<size_t>(k - 1)] = MakeHudButton(this, 68, 75 + 50 * k, 48, 20, "org015", [this, k] { EditRule(k); });
            auto* kind = MakeHudButton<Tzor_AddButton>(this, 545, 98 + 50 * k, 17, 20, "ivt005");
            kind->id = k;
            kind->OnPress = [this](int32_t c) { OpenPunishPop(c); };
            kindButtons[static_cast<size_t>(k - 1)] = kind;
        }
        pop = new TDask_PunishPop(*this);
        // The pop-up is registered with the menu handler as a form of its own rather than as a
        // child of this window, so the destructor has to unregister and delete it separately.
        if (auto* m = find<Tzor_MenuHandler>()) m->AddForm(pop);
    }
    pageUpButton = MakeHudButton(this, 191, 398, 36, 20, "arr201", [this] { PageUp(); });
    pageDownButton = MakeHudButton(this, 474, 398, 36, 20, "arr202", [this] { PageDown(); });
    for (size_t i = 0; i < rangeEditors.size(); ++i) {
        const EditorPlace& at = EditorPlaces[i];
        // Slots 0 to 3 serve conditions 1 and 4. The last two serve condition 5, whose values may
        // be negative, and use the plain editor class.
        Tzor_Editor* e = i < 4 ? new TDask_Editor(this) : new Tzor_Editor(this);
        e->SetBounds(at.x, at.y, at.w, 16);
        e->SetMaxLength(at.maxBytes);
        e->SetFontColor(Red);
        e->enabled = mode == 1;
        e->visible = false;
        rangeEditors[i] = e;
    }
}

// Both helper forms are taken out of the menu handler before they are deleted, so that it keeps no
// pointer to a freed form.
TDask_FactionRule::~TDask_FactionRule() {
    if (auto* m = find<Tzor_MenuHandler>()) {
        if (pop) m->RemoveForm(pop);
        if (ruleEditor) m->RemoveForm(ruleEditor);
    }
    delete std::exchange(pop, nullptr);
    delete std::exchange(ruleEditor, nullptr);
    forget<TDask_FactionRule>(this);
}

Tzor_Editor* TDask_FactionRule::RangeEditor(int32_t condition, int32_t side) const {
    const int32_t slot = EditorSlot(condition, side);
    return slot < 0 ? nullptr : rangeEditors[static_cast<size_t>(slot)];
}

// Reading goes into a local Block first, so a refused text leaves the current rules and visibility
// untouched. The block must be in place before the two calls that build the working state from it.
bool TDask_FactionRule::Fill(std::string_view text) {
    Block read;
    if (!ReadBlock(text, read)) return false;
    block = std::move(read);
    received.assign(BlockBytes, '\0');
    received.replace(0, std::min(text.size(), BlockBytes), text.substr(0, std::min(text.size(), BlockBytes)));
    SplitRuleTexts();
    LoadPunishRules();
    const Tzor_Faction* sect = sectwin::OwnSectRecord();
    sectName = sect ? sect->name : std::string();
    nameLabel->SetCaption(sectName);
    // Centres the name in a 144 wide field at 8 pixels per byte: a name of 8 bytes takes 64,
    // leaves 80 and starts at 277 + 40 = 317.
    nameLabel->SetLeft(277 + (144 - 8 * static_cast<int32_t>(sectName.size())) / 2);
    // Only kinds 2 and 3 are offered, so pop-up row 1 means kind 2 and row 2 means kind 3.
    // AskPunishMinutes and Draw both depend on this shift.
    kindNames = {KindLabels()[1], KindLabels()[2]};
    visible = true;
    if (auto* m = find<Tzor_MenuHandler>()) {
        m->SetFocus(this);
        m->SetModal(true, this);
    }
    return true;
}

// The closed_ flag makes a second call harmless while the window waits to be freed. Freeing is
// queued because Close runs from the window's own button, whose callback must finish before the
// button is destroyed.
void TDask_FactionRule::Close() {
    if (closed_) return;
    closed_ = true;
    forget<TDask_FactionRule>(this);
    if (auto* m = find<Tzor_MenuHandler>()) {
        // The active pop-up is dismissed only if it is this window's own, so one opened by another
        // form stays.
        if (pop && m->activePopup == pop) m->OpenPopup(nullptr);
        if (ruleEditor) {
            ruleEditor->SetVisible(false);
            m->SetModal(false, ruleEditor);
        }
        m->SetModal(false, this);
        // The pop-up and the rule editor go with the window (its destructor unregisters them).
        m->QueueFree(this);
    }
}

// The number is added after splitting and does not count towards the split: rule 3 with 60
// single-byte characters becomes "3." plus 49 bytes in line A and the other 11 in line B.
// CollectRuleChanges removes the number again.
void TDask_FactionRule::SplitRuleTexts() {
    for (int32_t n = 1; n <= Rules; ++n) {
        auto [a, b] = SplitRule(block.rules[static_cast<size_t>(n - 1)]);
        lineA[static_cast<size_t>(n - 1)] = std::to_string(n) + "." + a;
        lineB[static_cast<size_t>(n - 1)] = std::move(b);
    }
}

// Copies the received punishments over the working values, which also discards unsaved edits when
// Revert calls it. Conditions without a range are skipped, as RangeEditor returns null for them.
void TDask_FactionRule::LoadPunishRules() {
    for (int32_t c = 1; c <= Conditions; ++c) {
        const Punishment& p = block.punishments[static_cast<size_t>(c - 1)];
        enabled[static_cast<size_t>(c - 1)] = p.enabled;
        kinds[static_cast<size_t>(c - 1)] = p.kind;
        minutes[static_cast<size_t>(c - 1)] = p.minutes;
        if (HasRange(c)) {
            RangeEditor(c, 0)->SetText(std::to_string(p.low));
            RangeEditor(c, 1)->SetText(std::to_string(p.high));
        }
    }
}

std::string TDask_FactionRule::RuleText(int32_t n) const {
    if (n < 1 || n > Rules) return {};
    return std::string(TrimControls(lineA[static_cast<size_t>(n - 1)])) + std::string(TrimControls(lineB[static_cast<size_t>(n - 1)]));
}

// At most one of the two page flags is set. While both are 0, as they start, mode 1 shows the
// rules but hides the edit buttons, and Save sends nothing.
void TDask_FactionRule::ShowRulesPage() {
    rulesEditing = 1;
    punishPage = 0;
}

void TDask_FactionRule::ShowPunishPage() {
    punishPage = 1;
    rulesEditing = 0;
}

// In mode 2 the punishments are the page after rule 15, so paging up from there restores rows 11
// to 15. Otherwise the range moves back by five, from 6-10 to 1-5 for example.
void TDask_FactionRule::PageUp() {
    if (punishPage && mode == 2) {
        punishPage = 0;
        firstShown = 11;
        lastShown = 15;
        return;
    }
    if (firstShown == 6 || firstShown == 11) {
        firstShown = static_cast<uint8_t>(firstShown - 5);
        lastShown = static_cast<uint8_t>(lastShown - 5);
    }
}

void TDask_FactionRule::PageDown() {
    if (firstShown == 1 && !lineA[5].empty()) {
        firstShown = 6;
        lastShown = 10;
    } else if (firstShown == 6 && !lineA[10].empty()) {
        firstShown = 11;
        lastShown = 15;
    } else if (firstShown == 11 && mode == 2 && !punishPage) {
        // The 12 to 16 range is a marker for the page after the last rules, not a set of rows to
        // show. It differs from 1, which keeps the page-up button visible in Update.
        punishPage = 1;
        firstShown = 12;
        lastShown = 16;
    }
}

void TDask_FactionRule::EditRule(int32_t k) {
    if (mode != 1 || !rulesEditing) return;
    // Turns the row into a rule number: row 3 on the page that starts at 6 is 6 + 3 - 1 = rule 8.
    const int32_t n = firstShown + k - 1;
    if (n < 1 || n > Rules) return;
    auto* m = find<Tzor_MenuHandler>();
    if (m) m->SetModal(false, this);
    // The editor is created at first use and then reused; the destructor deletes it. Its callback
    // looks the window up again instead of capturing a pointer, so an answer that comes after the
    // window is gone is dropped.
    if (!ruleEditor) {
        ruleEditor = new Tzor_EditOrgRule(1);
        if (m) m->AddForm(ruleEditor);
    }
    ruleEditor->ShowRule(RuleText(n), [](bool ok, const std::string& text) {
        if (auto* w = find<TDask_FactionRule>()) w->OnRuleEdited(ok, text);
    }, this);
}

void TDask_FactionRule::OnRuleEdited(bool ok, const std::string& text) {
    if (!ok) return;
    // The number before the first dot, not the row that was clicked, decides which rule is
    // replaced. A text without a dot, or with a number outside 1 to 15, is ignored.
    const size_t dot = text.find('.');
    if (dot == std::string::npos) return;
    const int32_t n = StrToIntOrZero(std::string_view(text).substr(0, dot));
    if (n < 1 || n > Rules) return;
    if (text == RuleText(n)) return;
    ruleTextChanged = 1;
    // Here the text still holds its number, so "7." counts towards the split, unlike in
    // SplitRuleTexts. The cut may fall two or three bytes earlier in the rule, which does no harm
    // because the lines are joined again before sending.
    auto [a, b] = SplitRule(text);
    lineA[static_cast<size_t>(n - 1)] = std::move(a);
    lineB[static_cast<size_t>(n - 1)] = std::move(b);
}

std::string TDask_FactionRule::CollectRuleChanges() const {
    std::string out;
    for (int32_t n = 1; n <= Rules; ++n) {
        const std::string& a = lineA[static_cast<size_t>(n - 1)];
        const size_t dot = a.find('.');
        // Only the text up to the first dot is dropped, so further dots inside the rule survive.
        // The cut to 100 bytes keeps whole characters and lets the length fit its single byte.
        std::string text = (dot == std::string::npos ? a : a.substr(dot + 1)) + lineB[static_cast<size_t>(n - 1)];
        if (text.size() > RuleBytes) text = CutGbkWhole(text, RuleBytes);
        if (text == block.rules[static_cast<size_t>(n - 1)]) continue;
        // Only rules that differ from the received ones are added, as number, length and text.
        // Rule 3 changed to "abc" gives the bytes 3, 3, 'a', 'b', 'c'; an emptied rule gives its
        // number and a length of 0.
        bytes::PutU8(out, static_cast<uint8_t>(n));
        bytes::PutU8(out, static_cast<uint8_t>(text.size()));
        out += text;
    }
    return out;
}

void TDask_FactionRule::Notice(const std::string& text) { notices::Notice(text, 0); }

void TDask_FactionRule::Focus(Tzor_Editor* editor) {
    if (auto* m = find<Tzor_MenuHandler>(); m && editor) m->SetFocus(editor);
}

void TDask_FactionRule::Resume() {
    if (auto* m = find<Tzor_MenuHandler>()) m->SetModal(true, this);
}

// Stops at the first problem, puts the focus on the editor concerned, shows a notice and returns
// false, so Save sends no punishment at all. Disabled conditions are not checked.
bool TDask_FactionRule::CheckPunishRules() {
    const auto on = [this](int32_t c) { return enabled[static_cast<size_t>(c - 1)] != 0; };
    const auto trimmed = [this](int32_t c, int32_t side) { return std::string(TrimControls(RangeEditor(c, side)->Text())); };
    const auto fail = [this](Tzor_Editor* e, const std::string& text) {
        Focus(e);
        Notice(text);
        return false;
    };
    if (on(5))
        for (int32_t side = 0; side < 2; ++side) {
            std::string v = trimmed(5, side);
            // The minus is removed before the digit test: "-1000" is tested as "1000", while
            // "10-0" is refused. An empty value fails here as well.
            if (!v.empty() && v[0] == '-') v = v.substr(1, 4);
            if (!IsDigits(v)) return fail(RangeEditor(5, side), "善恶数值不对"_gbk);
        }
    const auto value = [&](int32_t c, int32_t side) { return StrToIntOrZero(trimmed(c, side)); };
    // Only the high side needs a limit, since the later test demands that low is below high. With
    // 250 as the high value, a low of 249 passes and 250 is refused.
    if (on(1) && !trimmed(1, 1).empty() && value(1, 1) > 250) return fail(RangeEditor(1, 1), "PK值不能大于250"_gbk);
    if (on(4) && !trimmed(4, 1).empty() && value(4, 1) > 1'000'000) return fail(RangeEditor(4, 1), "杀气数值不能大于1百万"_gbk);
    if (on(5))
        for (int32_t side = 0; side < 2; ++side)
            if (value(5, side) < -1000 || value(5, side) > 1000)
                return fail(RangeEditor(5, side), "善恶值范围在-1000与1000之间"_gbk);
    for (int32_t c : {1, 4, 5}) {
        if (!on(c)) continue;
        if (trimmed(c, 0).empty()) return fail(RangeEditor(c, 0), "处罚范围不能空白"_gbk);
        if (trimmed(c, 1).empty()) return fail(RangeEditor(c, 1), "处罚范围不能空白"_gbk);
        if (value(c, 0) >= value(c, 1)) return fail(RangeEditor(c, 0), "左边的范围数值不能大于或等于右边数值"_gbk);
    }
    // Kind 0 means that none was chosen yet. Conditions 2 and 3 have no range, so this is their
    // only check.
    for (int32_t c = 1; c <= Conditions; ++c)
        if (on(c) && kinds[static_cast<size_t>(c - 1)] == 0) {
            Notice("请选择处罚的项目"_gbk);
            return false;
        }
    return true;
}

// Acts on the open page alone; edits on the other page stay in the window until it is opened and
// saved.
void TDask_FactionRule::Save() {
    if (mode != 1) return;
    auto* sender = find<Tzor_MsgSender>();
    if (rulesEditing) {
        const std::string changes = CollectRuleChanges();
        if (!changes.empty()) {
            if (sender) sender->SendSectCommand(2, changes);
            Notice("修定成功"_gbk);
        }
    }
    if (punishPage && CheckPunishRules()) {
        std::string records;
        for (int32_t c = 1; c <= Conditions; ++c) {
            const size_t i = static_cast<size_t>(c - 1);
            if (!enabled[i]) {
                // A disabled condition is sent at once in a command of its own holding just its
                // number, while the enabled ones are gathered into one message. With conditions 1
                // and 3 enabled, three such commands go out, then one with two records.
                if (sender) sender->SendSectCommand(4, std::string(1, static_cast<char>(c)));
                continue;
            }
            bytes::PutU8(records, static_cast<uint8_t>(c));
            bytes::PutU8(records, enabled[i]);
            // Each record is 12 bytes: the 11 of a received one plus the condition number in
            // front. Conditions without a range send 0 for both limits. The cast keeps the bit
            // pattern of a negative limit, so -1000 goes out as FFFFFC18.
            bytes::PutU32(records, static_cast<uint32_t>(HasRange(c) ? StrToIntOrZero(TrimControls(RangeEditor(c, 0)->Text())) : 0));
            bytes::PutU32(records, static_cast<uint32_t>(HasRange(c) ? StrToIntOrZero(TrimControls(RangeEditor(c, 1)->Text())) : 0));
            bytes::PutU8(records, kinds[i]);
            bytes::PutU8(records, minutes[i]);
        }
        if (!records.empty()) {
            if (sender) sender->SendSectCommand(3, records);
            Notice("设定处罚成功"_gbk);
        }
    }
}

void TDask_FactionRule::Revert() {
    if (mode != 1) return;
    if (punishPage) LoadPunishRules();
    else if (rulesEditing) SplitRuleTexts();
}

// Switching a condition off clears its kind, minutes and range. Switching it on again restores
// nothing, so a kind, and a range where there is one, must be entered before CheckPunishRules
// passes.
void TDask_FactionRule::ToggleCondition(int32_t c) {
    if (mode != 1 || c < 1 || c > Conditions) return;
    const size_t i = static_cast<size_t>(c - 1);
    enabled[i] = enabled[i] ? 0 : 1;
    if (enabled[i]) return;
    kinds[i] = 0;
    minutes[i] = 0;
    if (HasRange(c)) {
        RangeEditor(c, 0)->SetText("0");
        RangeEditor(c, 1)->SetText("0");
    }
}

void TDask_FactionRule::OpenPunishPop(int32_t c) {
    if (mode != 1 || c < 1 || c > Conditions) return;
    if (!enabled[static_cast<size_t>(c - 1)]) return Notice("请先勾选此处罚"_gbk);
    // The pop-up reports only a row, so the condition is remembered here for OnPunishMinutes. The
    // pop-up opens at the lower edge of the kind button: for condition 2 the button spans 198 to
    // 218 and the pop-up starts at 218.
    currentCondition = static_cast<uint8_t>(c);
    if (pop) pop->Popup(left + 417, top + 118 + 50 * c);
}

void TDask_FactionRule::AskPunishMinutes(int32_t row) {
    const int32_t kind = row == 1 ? 2 : row == 2 ? 3 : row;
    // The kind is only pending until the minutes are confirmed; cancelling the prompt leaves the
    // condition's earlier kind and minutes in place.
    pendingKind = static_cast<uint8_t>(kind);
    std::string name;
    if (kind >= 1 && kind <= 3) name = KindLabels()[static_cast<size_t>(kind - 1)].substr(2);
    const std::string prompt = "请输入处罚"_gbk + name + (kind == 1 ? "(最长10分钟)"_gbk : "(最长120分钟)"_gbk);
    if (auto* input = find<Tzor_TextInputForm>())
        input->AskNumber(prompt, 0, [](bool ok, int32_t value) {
            if (auto* w = find<TDask_FactionRule>()) w->OnPunishMinutes(ok, value);
        });
}

void TDask_FactionRule::OnPunishMinutes(bool ok, int32_t value) {
    if (ok) {
        // The limits match those named in the prompt, and both fit the single byte in which
        // minutes are kept and sent. Kind and minutes are stored together, so a chosen kind always
        // has a duration.
        const int32_t most = pendingKind == 1 ? 10 : 120;
        if (value < 1 || value > most || currentCondition < 1 || currentCondition > Conditions) return;
        kinds[static_cast<size_t>(currentCondition - 1)] = pendingKind;
        minutes[static_cast<size_t>(currentCondition - 1)] = static_cast<uint8_t>(value);
    }
    Resume();
}

void TDask_FactionRule::MouseDown(uint8_t, int32_t x, int32_t y) {
    if (mode != 1) return;
    // The boxes are compared in window coordinates and must stay in step with the check pictures
    // in Draw. Condition 3 has its box at 150 + 100 = 250, down to 266.
    const int32_t rx = x - left, ry = y - top;
    for (int32_t c = 1; c <= Conditions; ++c) {
        const int32_t t = 150 + 50 * (c - 1);
        if (UiRect{90, t, 106, t + 16}.Holds(rx, ry)) return ToggleCondition(c);
    }
}

void TDask_FactionRule::Draw() {
    UiPainter& p = Painter();
    p.DrawPic(backPicture, left, top, true);
    p.DrawPic(titlePicture, left + 289, top + 76, true);
    p.DrawPic(footPicture, left + 190, top + 432, true);
    const bool showPunish = mode == 1 ? punishPage != 0 : punishPage != 0;
    if (!showPunish) {
        // The rules are kept and sent in Big5 as they came; a simplified display draws them as GB.
        const bool convert = IsSimplifiedChinese(false);
        auto shown = [convert](const std::string& kept) { return convert ? Big5ToGb(kept) : kept; };
        for (int32_t n = firstShown, r = 0; n <= lastShown && n <= Rules; ++n, ++r) {
            Dt(200, 165 + 50 * r, Dark, shown(lineA[static_cast<size_t>(n - 1)]));
            // Indents the second line by the width of the number and dot above it: two spaces for
            // "7.", three for "12.".
            const std::string indent(n < 10 ? 2 : 3, ' ');
            if (!lineB[static_cast<size_t>(n - 1)].empty()) Dt(200, 190 + 50 * r, Dark, indent + shown(lineB[static_cast<size_t>(n - 1)]));
        }
        return;
    }
    Dt(left + 210, top + 120, White, "处罚范围"_gbk, Dark);
    Dt(left + 410, top + 120, White, "处罚项目"_gbk, Dark);
    Dt(left + 575, top + 120, White, "处罚时间"_gbk, Dark);
    for (int32_t c = 1; c <= Conditions; ++c) {
        const size_t i = static_cast<size_t>(c - 1);
        const int32_t t = 150 + 50 * (c - 1);
        p.DrawPic(enabled[i] ? onPicture : offPicture, left + 90, top + t, true);
        Dt(left + 115, top + t, Dark, ConditionNames()[i]);
        p.DrawPic(kindPicture, left + 410, top + 142 + 50 * (c - 1), true);
        // Kind 2 is the first entry of kindNames and kind 3 the second. The size test covers a
        // draw before Fill has set the names.
        if (kinds[i] == 2 || kinds[i] == 3) Dt(left + 420, top + 151 + 50 * (c - 1), Yellow, kindNames.size() > size_t{kinds[i]} - 2 ? kindNames[kinds[i] - 2u] : std::string());
        if (minutes[i] != 0) Dt(left + 580, top + 151 + 50 * (c - 1), Red, std::to_string(minutes[i]) + "分"_gbk);
    }
    static constexpr std::array<UiPoint, 3> marks = {{{257, 150}, {289, 300}, {272, 350}}};
    for (const UiPoint& at : marks) Dt(left + at.x, top + at.y, Red, "?");
    for (size_t s = 0; s < rangeEditors.size(); ++s) {
        const EditorPlace& at = EditorPlaces[s];
        // The frame is put together from two cuts: for the first editor the left part runs from
        // 212 to 242 and the 16 wide right end follows, up to 258.
        p.DrawPicRect(framePicture, left + at.x - 4, top + at.y - 8, {0, 0, at.frame, 31}, true);
        p.DrawPicRect(framePicture, left + at.x - 4 + at.frame, top + at.y - 8, {150, 0, 166, 31}, true);
        // Readers get the limits as plain text, because Update hides the editors in mode 2. The
        // editors still hold the values that LoadPunishRules put there.
        if (mode == 2) Dt(left + at.x + 1, top + at.y, Red, rangeEditors[s]->Text());
    }
}

void TDask_FactionRule::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    const bool onPunish = punishPage != 0;
    if (mode == 1) {
        pageUpButton->visible = !onPunish && firstShown != 1;
        pageDownButton->visible = !onPunish && lastShown != 15;
        for (int32_t k = 1; k <= 5; ++k) {
            Tzor_Button* b = editButtons[static_cast<size_t>(k - 1)];
            b->visible = rulesEditing != 0;
            const int32_t n = firstShown + k - 1;
            // RuleText includes the number, so a rule is empty when nothing follows "7." (2 bytes)
            // or "12." (3 bytes).
            const bool empty = n > Rules || TrimControls(RuleText(n)).size() <= std::to_string(n).size() + 1;
            b->picture = empty ? emptyRulePicture : ruleTextPicture;
            kindButtons[static_cast<size_t>(k - 1)]->visible = onPunish;
        }
        for (Tzor_Editor* e : rangeEditors) e->visible = onPunish;
    } else {
        // Mode 2 pages through rules and punishments with the arrows alone, so page down stays
        // visible until the punishments show. Mode 1 has page buttons and uses the arrows for the
        // rules only.
        pageUpButton->visible = firstShown != 1;
        pageDownButton->visible = !onPunish;
        for (Tzor_Editor* e : rangeEditors) e->visible = false;
    }
    Draw();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}
