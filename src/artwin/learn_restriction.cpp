/*
 * Lets the player set the conditions under which an own art may be learned by others, and sends
 * them. Open picks a slot in the manager's learnConditions, remembers it in EntryIndex together
 * with the art's number, strength and basic art, and fills the editors. Save checks the editors
 * against those remembered values and the player's own levels, then stores and sends them, while
 * Clear frees the slot. Open must therefore have succeeded before Save or Clear is used.
 */
#include "artwin/learn_restriction.h"

#include <algorithm>
#include <charconv>

#include "artwin/self_art_codec.h"
#include "artwin/self_art_common.h"
#include "artwin/wugon_train.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "hud/hud_button.h"
#include "martial/quen_kf_unit.h"
#include "net/msgsender.h"
#include "platform/codepage.h"
#include "player/zor_role.h"
#include "ui/uipaint.h"
#include "ui/zor_edit.h"
#include "ui/zor_menuhandler.h"

namespace {

// Arts that need 8000000 combat experience and level 80 in their basic art whatever their
// strength. The lookup is a linear search, so the order is free.
constexpr std::array<uint16_t, 37> KillerMoves{1005, 1026, 1040, 1104, 1107, 1209, 1210, 1301, 1302, 1304, 1512, 1521, 2301,
                                               2309, 2504, 2605, 2618, 2620, 2708, 3108, 3205, 3301, 3601, 3602, 3603, 3607,
                                               3616, 3800, 3812, 3830, 3845, 3859, 3862, 3869, 3874, 3879, 3898};
// The position is the condition's index, shared with the editors, the stored values, OwnValue and
// the index byte that Save sends. Reordering this table alone would put a label beside the wrong
// editor.
constexpr std::array<const char*, 26> Labels{"基本刀法", "基本枪法", "基本剑法", "基本鞭法", "基本棍法", "基本内功", "基本刺术",
                                             "基本身法", "基本毒术", "基本医术", "基本阵法", "搏击格斗", "闪躲踪跃", "拆招卸力",
                                             "基本暗器", "读书识字", "臂力",     "胆识",     "悟性",     "福缘",     "定力",
                                             "机敏",     "根骨",     "名声",     "江湖历练", "实战经验"};
constexpr std::array<const char*, 26> OwnNames{"基本刀法", "基本枪法", "基本剑法", "基本鞭法", "基本棍法", "基本内功", "基本刺术",
                                               "基本身法", "基本毒术", "基本医术", "基本阵法", "搏击格斗", "闪躲跳跃", "拆招卸力",
                                               "基本暗器", "读书识字", "臂力",     "胆识",     "悟性",     "福缘",     "定力",
                                               "机敏",     "根骨",     "名声",     "江湖历练", ""};

// Takes UTF-8 and converts it; text that is already GBK, such as CheckOwnValue's refusal, must go
// to notices::Notice directly.
void Notice(const char* utf8) { notices::Notice(platform::Utf8ToGbk(utf8), 1); }

// The player's own figure for a condition index. Without a role it is 0, so CheckOwnValue then
// refuses a condition above 0.
int64_t OwnValue(int32_t index) {
    const auto* role = find<Tzor_Role>();
    if (!role) return 0;
    if (index < 15) return BasicArtLevel(index);
    if (index == 15) return role->Attr(170);
    // Indexes 16..22 map to attribute codes 30..36; index 18, for example, reads code 32.
    if (index <= 22) return role->Attr(30 + index - 16);
    if (index == 23) return role->Attr(61);
    if (index == 24) return role->Attr(68);
    return role->GetTotalCombatExperience();
}

// The editor's number; nothing for a text that is not one.
bool ParseNumber(const std::string& text, int64_t& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be consumed, so "12a" fails, as does an empty text. The 32-bit limit
    // matches the stored values, into which Save narrows the result.
    return ec == std::errc() && ptr == end && value >= INT32_MIN && value <= INT32_MAX;
}

}  // namespace

Tmirv_LearnRestriction::Tmirv_LearnRestriction() {
    SetBounds(25, 52, 750, 408);
    BackgroundPicture = Painter().FindPic("teach01");
    MakeHudButton(this, 685, 43, 16, 16, "cls002", [] { CloseInstance(); });
    MakeHudButton(this, 195, 330, 74, 30, "pad020", [this] { Save(); });
    MakeHudButton(this, 495, 330, 74, 30, "pad021", [this] { Clear(); });
    static constexpr int32_t Columns[4] = {140, 290, 438, 585};
    // Seven rows per column: editor 9 is in column 1, row 2, at x 290 and y 152. Draw divides the
    // index the same way to put the labels beside the editors.
    for (int32_t i = 0; i < Conditions; ++i) {
        auto* editor = new Tzor_Editor(this);
        editor->SetBounds(Columns[i / 7], 86 + 33 * (i % 7), 130, 26);
        editor->SetMaxLength(8);
        editor->SetFontColor(0xFFE0);
        editor->SetBackColor(0);
        editor->picture = Painter().FindPic(i <= 22 ? "seaf19" : "seaf18");
        editor->SetText("0");
        editor->OnEnterKey = [this] { Save(); };
        editor->OnTab = [this] { NextEditor(); };
        Editors[static_cast<size_t>(i)] = editor;
    }
}

// CloseInstance has already called forget when it frees the window; this call covers a window
// deleted in another way.
Tmirv_LearnRestriction::~Tmirv_LearnRestriction() { forget<Tmirv_LearnRestriction>(this); }

bool Tmirv_LearnRestriction::IsKillerMove(int32_t number) {
    return std::find(KillerMoves.begin(), KillerMoves.end(), number) != KillerMoves.end();
}

// Numbers above 9999 are self-created arts with their own calculation. Without the manager the
// strength is 0, which lies below the bands Open and Save test.
double Tmirv_LearnRestriction::StrengthOf(int32_t number) {
    if (number > 9999) return SelfCreatedStrength(number);
    const auto* kf = find<TQuen_KFManager>();
    return kf ? kf->GetSkillStrength(number, 100) : 0;
}

uint8_t Tmirv_LearnRestriction::BasicOf(int32_t number) {
    const auto* kf = find<TQuen_KFManager>();
    if (!kf) return NoBasic;
    if (number > 10000) {
        const int32_t index = kf->FindSkillAttr(number * 100);
        return index >= 0 && index < Conditions ? static_cast<uint8_t>(index) : NoBasic;
    }
    const int32_t index = kf->FindSkillAttr(number);
    if (index < 0 || index >= static_cast<int32_t>(SkillAttrs.size())) return NoBasic;
    // The first category in 1..15 decides, less one to make it a condition index: category 6
    // becomes 5, the sixth label. Other categories name no basic art.
    for (uint8_t category : SkillAttrs[static_cast<size_t>(index)].Categories)
        if (category >= 1 && category <= 15) return static_cast<uint8_t>(category - 1);
    return NoBasic;
}

// An index outside the conditions is ignored, so callers can pass one unchecked.
void Tmirv_LearnRestriction::SetEditor(int32_t index, const std::string& text) {
    if (index >= 0 && index < Conditions) Editors[static_cast<size_t>(index)]->SetText(text);
}

void Tmirv_LearnRestriction::ShowStored() {
    const auto* kf = find<TQuen_KFManager>();
    if (!kf || EntryIndex >= kf->learnConditions.size()) return;
    const auto& entry = kf->learnConditions[EntryIndex];
    for (int32_t i = 0; i < Conditions; ++i) SetEditor(i, std::to_string(entry.values[static_cast<size_t>(i)]));
}

// Fills the editors with presets, then looks for a slot. False means that the window was not
// shown, because the manager is absent or the slots are used up.
bool Tmirv_LearnRestriction::Open(int32_t number, const std::string& name) {
    auto* kf = find<TQuen_KFManager>();
    if (!kf) return false;
    ArtTitle = name;
    ArtNumber = number;
    Strength = StrengthOf(number);
    ArtBasic = BasicOf(number);
    for (int32_t i = 0; i < Conditions; ++i) SetEditor(i, "0");
    // Strength is fractional, so the bands are 31 and up, above 25 but below 31, and 21 to 25
    // inclusive: 25.5 falls in the middle one. Save tests the same bands, and both must change
    // together or a preset could be refused.
    if (Strength >= 31) {
        SetEditor(BattleExperience, "8000000");
        SetEditor(ArtBasic, "80");
    } else if (Strength > 25) {
        SetEditor(BattleExperience, "4000000");
    } else if (Strength >= 21) {
        SetEditor(BattleExperience, "2000000");
    }
    // Stops at the first slot that is free (art 0) or already holds this art.
    size_t slot = 0;
    while (slot < kf->learnConditions.size() && kf->learnConditions[slot].art != 0 &&
           kf->learnConditions[slot].art != number)
        ++slot;
    if (slot >= kf->learnConditions.size()) {
        Notice("传授武功学习条件已达16项上限 请先清除其他武功的条件");
        return false;
    }
    EntryIndex = static_cast<uint8_t>(slot);
    auto& entry = kf->learnConditions[slot];
    if (entry.art == 0) {
        // The slot is taken on opening, not on saving. The number must fit in 16 bits, or the
        // search above would not recognise the entry next time.
        entry.art = static_cast<uint16_t>(number);
        if (IsKillerMove(number)) {
            SetEditor(BattleExperience, "8000000");
            SetEditor(ArtBasic, "80");
        }
    } else {
        // For an art that already has a slot, its stored values replace the presets set above.
        ShowStored();
    }
    SetVisible(true);
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->SetFocus(Editors[CurrentEditor]);
        manager->SetModal(true, this);
    }
    return true;
}

// Returns an empty string when the value is allowed, otherwise the refusal to show. A condition
// may equal the player's own level but not exceed it: with an own level of 25, 25 passes and 30 is
// refused.
std::string Tmirv_LearnRestriction::CheckOwnValue(int32_t index, int64_t value) {
    if (index < 0 || index >= Conditions) return {};
    const int64_t own = OwnValue(index);
    if (index <= 22) {
        // The negative test must come before the unsigned comparison, where -1 would become a huge
        // number and be refused.
        if (own >= value) return {};
    } else if (value < 0 || static_cast<uint64_t>(own) >= static_cast<uint64_t>(value)) {
        return {};
    }
    if (index == BattleExperience) return "你设定实战经验不能大于自己的实战经验"_gbk;
    return "你设定"_gbk + platform::Utf8ToGbk(OwnNames[static_cast<size_t>(index)]) + "的级数不能大于自己的级数"_gbk;
}

// Runs in two stages: the minimums that the art's strength and kind demand, then each filled
// editor against the player's own level. A text that is not a number ends the save without a
// notice.
void Tmirv_LearnRestriction::Save() {
    auto* kf = find<TQuen_KFManager>();
    if (!kf || EntryIndex >= kf->learnConditions.size()) return;
    // An index outside the conditions reads as 0 and succeeds, which lets an art without a basic
    // art get past the parsing.
    auto valueOf = [&](int32_t index, int64_t& v) {
        if (index < 0 || index >= Conditions) {
            v = 0;
            return true;
        }
        return ParseNumber(Editors[static_cast<size_t>(index)]->Text(), v);
    };
    const bool killer = IsKillerMove(ArtNumber);
    int64_t experience = 0, basic = 0;
    const bool needsBasic = Strength >= 31 || killer;
    const bool needsExperience = Strength >= 21 || killer;
    if (needsExperience && !valueOf(BattleExperience, experience)) return;
    if (needsBasic && !valueOf(ArtBasic == NoBasic ? -1 : ArtBasic, basic)) return;
    if (ArtBasic == NoBasic) basic = 80;  // an art without a basic art has no basic-art condition to meet
    // The bounds are inclusive: exactly 8000000 and 80 pass.
    if (Strength >= 31) {
        if (experience < 8'000'000 || basic < 80)
            return Notice("依据此武功的强度系数 实战经验条件设定需大于8000000,相对应的基本武功条件设定需大于80级");
    } else if (Strength > 25) {
        if (experience < 4'000'000) return Notice("依据此武功的强度系数 实战经验条件设定需大于4000000");
    } else if (Strength >= 21) {
        if (experience < 2'000'000) return Notice("依据此武功的强度系数 实战经验条件设定需大于2000000");
    }
    // Comes on top of the strength bands: a killer move of strength 22 with 3000000 experience
    // passes the band above but is refused here.
    if (killer) {
        if (basic < 80) return Notice("必杀技 相对应基本武功条件设定需大于80级");
        if (experience < 8'000'000) return Notice("必杀技 实战经验条件设定需大于8000000");
    }
    auto& entry = kf->learnConditions[EntryIndex];
    // The message is the art number followed by an index byte and a packed value for each filled
    // editor. An empty editor is left out, and its stored value stays as it was.
    std::string payload = WugonPackDWord(static_cast<uint32_t>(ArtNumber));
    for (int32_t i = 0; i < Conditions; ++i) {
        Tzor_Editor* editor = Editors[static_cast<size_t>(i)];
        if (editor->Text().empty()) continue;
        int64_t v = 0;
        if (!ParseNumber(editor->Text(), v)) return;
        if (const std::string refusal = CheckOwnValue(i, v); !refusal.empty()) return notices::Notice(refusal, 1);
        entry.values[static_cast<size_t>(i)] = static_cast<int32_t>(v);
        // Writes back the number as it was read, so "007" becomes "7".
        editor->SetText(std::to_string(v));
        payload.push_back(static_cast<char>(i));
        payload += WugonPackDWord(static_cast<uint32_t>(v));
    }
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendTeachingRequest14(payload);
    Notice("你要传授的武功学习条件已经设定成功");
}

void Tmirv_LearnRestriction::Clear() {
    auto* kf = find<TQuen_KFManager>();
    if (!kf || EntryIndex >= kf->learnConditions.size()) return;
    // Art 0 is what the search in Open takes for a free slot. The values stay in the entry, and no
    // message is sent from here.
    kf->learnConditions[EntryIndex].art = 0;
    ShowStored();
}

void Tmirv_LearnRestriction::NextEditor() {
    // Wraps from the last editor to the first.
    CurrentEditor = static_cast<uint8_t>(CurrentEditor >= Conditions - 1 ? 0 : CurrentEditor + 1);
    if (auto* manager = find<Tzor_MenuHandler>()) manager->SetFocus(Editors[CurrentEditor]);
}

// Runs from the close button's own click, so with a manager the window is queued for freeing and
// not deleted on the spot, as the button is its child. The modal state is released and the form
// removed before that.
void Tmirv_LearnRestriction::CloseInstance() {
    auto* w = find<Tmirv_LearnRestriction>();
    if (!w) return;
    forget<Tmirv_LearnRestriction>(w);
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->SetModal(false, w);
        manager->RemoveForm(w);
        manager->QueueFree(w);
    } else {
        delete w;
    }
}

void Tmirv_LearnRestriction::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(BackgroundPicture, left, top, true);
    static constexpr int32_t LabelColumns[4] = {63, 215, 363, 510};
    // The labels start 75 to 77 pixels left of their editors and 4 below the editors' top edge.
    // The table is UTF-8, so the text is converted before drawing.
    for (int32_t i = 0; i < Conditions; ++i)
        paint.DrawText(0, left + LabelColumns[i / 7], top + 90 + 33 * (i % 7), 0, 0xFFFF, 0, 80, 16,
                       platform::Utf8ToGbk(Labels[static_cast<size_t>(i)]), true);
    paint.DrawText(0, left + 68, top + 50, 0, 0x07E0, 0, 140, 16, ArtTitle, true);
    paint.DrawText(2, left + 208, top + 50, 0, 0x07E0, 0, 406, 24, "传 授 武 功 学 习 条 件 设 定"_gbk, true);
}

void Tmirv_LearnRestriction::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    // Follows a focus set by other means, such as a click, so that Tab goes on from the editor in
    // use and not from the last one Tab reached.
    for (int32_t i = 0; i < Conditions; ++i)
        if (manager.focus == Editors[static_cast<size_t>(i)]) CurrentEditor = static_cast<uint8_t>(i);
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}
