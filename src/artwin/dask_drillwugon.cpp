/*
 * Lists the role's arts and turns a click on one into a practice request. Open copies the arts
 * into parallel vectors, Draw paints at most nine rows starting at scroll, and MouseDown passes
 * the click through Click to PractiseEntry, which refuses with a notice, returns silently or
 * sends. Arts of kind 1 and 2 go through ChooseKind1 and ChooseKind2, which remember a passed art
 * in lastArt; ordinary arts go out through a basic category instead. Draw and Click must keep the
 * same row geometry, or clicks land on the wrong art.
 */
#include "artwin/dask_drillwugon.h"

#include <algorithm>

#include "artwin/drill_rules.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "hud/zor_commandform.h"
#include "martial/quen_kf_unit.h"
#include "net/msgsender.h"
#include "player/effect_tables.h"
#include "player/role_host.h"
#include "player/rule_tables.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "ui/uipaint.h"
#include "ui/zor_button.h"
#include "ui/zor_menuhandler.h"
#include "ui/zor_scroll.h"
#include "world/zor_scene.h"

namespace {

constexpr int32_t RowsShown = 9;
constexpr uint32_t RequestPauseMs = 5000;
constexpr int32_t ThumbTop = 78;
constexpr int32_t ThumbBottomGap = 50;  // the thumb's lowest top lies this far above the window's bottom

using drill::CombatExperience;

int64_t BasicLevel(const Tzor_Role& role, int32_t category) { return role.Attr(drill::BasicLevelAttr(category)); }

Tzor_Button* PictureButton(Tzor_GrBasic* parent, int32_t x, int32_t y, int32_t size, const char* picture,
                           std::function<void()> onClick) {
    auto* b = new Tzor_Button(parent);
    b->SetBounds(x, y, size, size);
    b->picture = Painter().FindPic(picture);
    b->OnClick = std::move(onClick);
    return b;
}

void AutoEatFromShortcutBar() { Tzor_Role::Host().AutoEat(); }

void Send(uint16_t art, uint8_t choice) {
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendPracticeRequest(art, choice);
}

}  // namespace

DrillHooks& TheDrillHooks() {
    static DrillHooks hooks;
    return hooks;
}

TDask_DrillWugon::TDask_DrillWugon() {
    SetLeft(290);
    SetTop(85);
    SetWidth(290);
    SetHeight(300);
    SetBorderWidth(8);
    UseFrameStyle2();
    refillCaption = "自动补精"_gbk;
    PictureButton(this, 277, 5, 16, "cls002", [] { CloseInstance(); });
    PictureButton(this, 284, 60, 12, "scr007", [this] { ScrollUp(); });
    PictureButton(this, 284, height - 32, 12, "scr008", [this] { ScrollDown(); });
    thumb = MakeShownThumb(this, Tzor_ScrollButton::Vertical, 285, ThumbTop, 10, 10, ThumbTop,
                           height - ThumbBottomGap, "scr005");
    thumb->OnMove = [this] { ThumbMoved(); };
    thumb->OnRelease = [this] { PlaceThumb(); };
}

TDask_DrillWugon::~TDask_DrillWugon() { forget<TDask_DrillWugon>(this); }

void TDask_DrillWugon::CloseInstance() {
    TDask_DrillWugon* w = find<TDask_DrillWugon>();
    if (!w) return;
    w->autoRefill = false;
    if (auto* role = find<Tzor_Role>()) role->SetAutoEatMode(0);
    w->idle = true;
    DrillHooks& h = TheDrillHooks();
    if (h.cancelPointerAction) h.cancelPointerAction();
    if (h.clearActivity) h.clearActivity();
    // The global is cleared before the window is queued for freeing, so an OpenInstance call in
    // between makes a new window instead of reusing the dying one.
    forget<TDask_DrillWugon>(w);
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->RemoveForm(w);  // also ends the modal state it may hold
        manager->QueueFree(w);
    } else {
        // Without a manager there is no queue to free the window later, so it goes at once;
        // nothing may touch it after this.
        delete w;
    }
}

TDask_DrillWugon& TDask_DrillWugon::OpenInstance(uint16_t item) {
    TDask_DrillWugon* w = find<TDask_DrillWugon>();
    // A window that is already open is reused with its scroll offset and lastArt; Open then
    // refills the list and clamps the offset.
    if (!w) {
        w = &make<TDask_DrillWugon>();
        if (auto* manager = find<Tzor_MenuHandler>()) manager->AddForm(w);
    }
    w->openingItem = item;
    w->Open(0);
    return *w;
}

void TDask_DrillWugon::Open(int32_t openMode) {
    mode = openMode;
    // The four vectors run in parallel: one index names the same art in each, so they are cleared
    // and filled together.
    names.clear(), arts.clear(), levels.clear(), proficiencies.clear();
    const auto* role = find<Tzor_Role>();
    const auto* kf = find<TQuen_KFManager>();
    const auto* scene = find<Tzor_SceneCtrl>();
    const bool special = scene && IsAdvancedDrillMap(static_cast<uint16_t>(scene->sceneNumber));
    if (role) {
        for (const SkillSlot& s : role->skills) {
            if (s.skill == 0) continue;
            // On the special map an art must be at least level 200 and also pass
            // IsAdvancedDrillSkill; elsewhere every occupied slot is listed.
            if (special && (s.level < 200 || !IsAdvancedDrillSkill(s.skill))) continue;
            names.push_back(kf ? kf->GetSkillName(s.skill) : std::to_string(s.skill));
            arts.push_back(s.skill);
            levels.push_back(s.level);
            proficiencies.push_back(s.experience);
        }
    }
    count = static_cast<int32_t>(arts.size());
    // Just the special map closes the window over an empty list; on other maps it opens with no
    // rows.
    if (special && count == 0) {
        notices::Notice("『修练等级不符』！"_gbk);
        return CloseInstance();
    }
    visibleRows = std::min(count, RowsShown);
    // The offset may stem from a longer list. With 12 arts the largest offset is 3, so an old 5
    // becomes 3; with 4 arts the inner max makes the bound 0 rather than -5.
    scroll = std::clamp(scroll, 0, std::max(count - RowsShown, 0));
    PlaceThumb();
    SetVisible(true);
    if (auto* manager = find<Tzor_MenuHandler>()) manager->SetFocus(this);
}

void TDask_DrillWugon::ResumePractice(bool refillSwitch, const std::array<int32_t, 3>& savedValues) {
    if (!refillSwitch) return;
    SwitchRefillOn();
    refillValues = savedValues;
    // Scrolling comes before the replayed click because Click works out the art from scroll plus
    // row. The count test ends the loop early for a saved offset larger than the list.
    for (int32_t i = 0; i < savedValues[0] && i < count; ++i) ScrollDown();
    // The replay goes through the ordinary click path, so every check on the role, the scene and
    // the art is made again.
    if (savedValues[1] != 0 || savedValues[2] != 0) MouseDown(0, savedValues[1], savedValues[2]);
}

bool TDask_DrillWugon::RepeatLastClick() {
    // A row click sets idle before the art is checked, and a refusal there leaves it set, which
    // ends the repeating. A click dropped by the request pause leaves idle alone, so the next call
    // presses again.
    if (idle) return false;
    MouseDown(0, clickX, clickY);
    return true;
}

void TDask_DrillWugon::Draw() {
    UiPainter& p = Painter();
    const int32_t background = p.FindPic("add011");
    p.DrawPicRect(background, left, top, {0, 0, width - 10, height}, true);
    // The frame is drawn wider than the window. At width 290 the first piece shows source columns
    // 0 to 280, and this one puts columns 256 to 290 at left + 280, so the frame ends at left +
    // 314 and takes in the scroll track at left + 293.
    p.DrawPicRect(background, left + width - 10, top, {width - 34, 0, width, height}, true);
    const int32_t track = p.FindPic("scr004");
    p.DrawPicRect(track, left + 293, top + 85, {0, 0, 10, 40}, true);
    p.DrawPicRect(track, left + 293, top + 125, {0, 150, 10, 296}, true);
    p.DrawText(2, left + 95, top + 15, 0, 0x07FF, 0, 200, 24, "练习武功"_gbk, true);
    p.DrawText(0, left + 170, top + 50, 0, 0xFFE0, 0, 200, 15, "等级/熟练度"_gbk, true);
    p.DrawText(0, left + 10, top + 50, 0, 0xFFFF, 0, 200, 15, "(可自动修练且边聊天)"_gbk, true);
    p.DrawText(0, left + 15, top + 25, 0, 0xFFFF, 0, 100, 15, refillCaption, true);
    const auto* windows = find<Tzor_MenuHandler>();
    // The arts the third-rebirth choice set to practise by themselves are written again in black.
    const auto* panel = find<Tzor_CommandForm>();
    for (int32_t row = 0; row < visibleRows; ++row) {
        const int32_t entry = scroll + row;
        if (entry < 0 || entry >= count) break;
        const auto i = static_cast<size_t>(entry);
        const int32_t y = top + 80 + 21 * row;
        // The sensitive band is 16 pixels of the 21-pixel row pitch, the same band that Click
        // tests, so a highlighted row is one a press would pick.
        const bool pointed = windows && windows->pointerX >= left + 10 && windows->pointerX <= left + 282 &&
                             windows->pointerY >= y && windows->pointerY < y + 16;
        const uint16_t colour = entry == selected || pointed ? 0xFFE0 : 0xFFFF;
        const std::string level = std::to_string(levels[i]), proficiency = std::to_string(proficiencies[i]);
        p.DrawText(0, left + 10, y, 0, colour, 0, 200, 15, names[i], true);
        p.DrawText(0, drill::RightAligned(left + 194, level), y, 0, colour, 0, 80, 15, level, true);
        p.DrawText(0, drill::RightAligned(left + 282, proficiency), y, 0, colour, 0, 100, 15, proficiency, true);
        if (panel && arts[i] != 0 &&
            std::find(panel->autoPracticeArts.begin(), panel->autoPracticeArts.end(), arts[i]) != panel->autoPracticeArts.end())
            p.DrawText(0, left + 10, y, 0, 0x0000, 0, 200, 15, names[i], true);
    }
}

void TDask_DrillWugon::Update(Tzor_MenuHandler& manager) { Tzor_Form::Update(manager); }

void TDask_DrillWugon::MouseDown(uint8_t, int32_t x, int32_t y) { Click(x, y, FrameTick); }

void TDask_DrillWugon::SwitchRefillOn() {
    autoRefill = true;
    refillCaption = "取消补精"_gbk;
}

void TDask_DrillWugon::ScrollUp() {
    scroll = std::max(0, scroll - 1);
    PlaceThumb();
}

void TDask_DrillWugon::ScrollDown() {
    // With nine arts or fewer the right side is zero or negative, so the offset stays at 0.
    if (scroll < count - RowsShown) ++scroll;
    PlaceThumb();
}

// A drag changes just the row offset and leaves the thumb where the pointer holds it; the release
// handler then snaps it to the row's exact position. Short lists return first, since with fewer
// than nine arts the clamp's upper bound would be below zero.
void TDask_DrillWugon::ThumbMoved() {
    if (count <= RowsShown || thumb->maxPos <= thumb->minPos) return;
    scroll = std::clamp(thumb->RowAtTop(count, RowsShown), 0, count - RowsShown);
}

void TDask_DrillWugon::PlaceThumb() {
    if (thumb) thumb->top = thumb->TopForRow(scroll, count, RowsShown);
}

// Updates the listed copy so that Draw and the level checks see the new values; an art that is not
// in the list changes nothing.
void TDask_DrillWugon::SetProgress(uint16_t art, uint16_t level, int32_t proficiency) {
    for (size_t i = 0; i < arts.size(); ++i)
        if (arts[i] == art) {
            levels[i] = level;
            proficiencies[i] = proficiency;
        }
}

void TDask_DrillWugon::Refuse(const std::string& gbk) { notices::Notice(gbk); }

void TDask_DrillWugon::SaveActivity() {
    // The order scroll, x, y is the one ResumePractice reads back.
    refillValues = {scroll, clickX, clickY};
    if (auto& h = TheDrillHooks().saveActivity) h(autoRefill, scroll, clickX, clickY);
}

void TDask_DrillWugon::ToggleRefill() {
    auto* role = find<Tzor_Role>();
    if (!autoRefill) {
        // The message box does not hold up the switch: refilling is turned on below straight away,
        // and OK merely shows the follow-up notice.
        if (auto& show = TheDrillHooks().showMessage)
            show("请把要补精的物品放置快捷列，系统会自动由快捷列扣除物品补精"_gbk,
                 [] { notices::Notice("自动补精启动，若要停止请按「取消补精」"_gbk); });
    }
    autoRefill = !autoRefill;
    refillCaption = autoRefill ? "取消补精"_gbk : "自动补精"_gbk;
    // Saved after the flip, so the hook receives the new switch state; this happens even when
    // there is no role to apply it to.
    SaveActivity();
    if (!role) return;
    if (autoRefill) {
        role->SetAutoEatMode(1);
        // Eats once immediately if essence is already low.
        if (role->IsEssenceLow(role->Attr(22))) AutoEatFromShortcutBar();
    } else {
        role->SetAutoEatMode(0);
    }
}

void TDask_DrillWugon::Click(int32_t x, int32_t y, uint32_t nowMs) {
    // The unsigned difference survives a wrap of the tick counter: a request at 4294966296 and a
    // click at 500 are 1500 ms apart, so the click is dropped. The requested flag is needed
    // because lastRequestMs starts at 0, which would otherwise block clicks during the first five
    // seconds of ticks. Standing first, the pause also covers the refill switch.
    if (requested && nowMs - lastRequestMs < RequestPauseMs) return;
    selected = -1;
    auto* role = find<Tzor_Role>();
    if (auto* scene = find<Tzor_SceneCtrl>(); scene && scene->sceneKind == 2) return Refuse("战斗中不得执行本指令"_gbk);
    if (role && role->statuses[9] > 30) {
        idle = true;
        return Refuse("昏迷中......"_gbk);
    }
    if (auto* effects = find<TEffectManager>(); effects && effects->TestEffectFlag(1, 7)) {
        idle = true;
        return Refuse("[自修效果]使用期间内，无法自修"_gbk);
    }
    // This rectangle lies over the refill caption drawn at left + 15, top + 25, and must move with
    // it.
    if (x >= left + 15 && x <= left + 79 && y >= top + 25 && y <= top + 45) return ToggleRefill();
    int32_t entry = -1;
    if (x >= left + 10 && x <= left + 282)
        for (int32_t row = 0; row < visibleRows && entry < 0; ++row)
            if (y >= top + 80 + 21 * row && y < top + 96 + 21 * row) entry = scroll + row;
    if (entry < 0 || entry >= count) return;
    selected = entry;
    clickX = x, clickY = y;
    // The click is saved before the art is checked, so the saved point is the last row pressed
    // even if that art is then refused.
    SaveActivity();
    idle = true;
    PractiseEntry(entry, nowMs);
}

void TDask_DrillWugon::PractiseEntry(int32_t entry, uint32_t nowMs) {
    if (entry < 0 || entry >= count) return;
    auto* role = find<Tzor_Role>();
    if (!role) return;
    const int32_t art = arts[static_cast<size_t>(entry)];
    const int32_t level = levels[static_cast<size_t>(entry)];
    if (role->Attr(37) == 1 && drill::IsCastrationArt(art)) return Refuse("自宫者不能再自修此武功"_gbk);
    if (role->Attr(22) <= 9) return Refuse("精不足"_gbk);
    if (role->LearningPoints() == 0) {
        int32_t slot = -1;
        // The items are tried in this order, and the first one found wins: a later item in an
        // earlier slot is used only when those before it are absent. The Slots bound keeps a
        // larger page length from reading past the array.
        for (uint16_t item : {58265, 63524, 58182, 48027}) {
            const BagPage& page = role->Page(3);
            for (int32_t i = 0; i < page.length && i < BagPage::Slots && slot < 0; ++i)
                if (page.slots[static_cast<size_t>(i)].item == item) slot = i;
            if (slot >= 0) break;
        }
        if (slot < 0) return Refuse("学习点数不足"_gbk);
        // One item is used and the method carries on with the practice checks without waiting for
        // an answer.
        role->SendUseItem(3, slot, 0);
    }
    if (art == 2501) {
        // The pause starts before the checks of this art, so a refused attempt also holds off
        // further clicks for five seconds.
        lastRequestMs = nowMs, requested = true;
        auto* scene = find<Tzor_SceneCtrl>();
        const int32_t map = scene ? scene->sceneNumber : 0;
        if (map < 9501 || map > 9522) return Refuse("在菜园场景内才可以练习"_gbk);
        if (role->LearningPoints() == 0) return Refuse("没有学习点数不能学"_gbk);
        if (role->Attr(22) <= 9) return Refuse("精不足无法学习"_gbk);
        // Level 100 needs 50,000 experience. The 64-bit product matters for large levels: 30,000
        // would give 4.5 billion, beyond 32 bits.
        if (CombatExperience(*role) < int64_t{level} * level * 5) return Refuse("实战经验不足"_gbk);
        notices::Notice("请点选一起修练玉女心经的对象"_gbk);
        if (auto& start = TheDrillHooks().startCoPractice) start();
        return;
    }
    const auto* kf = find<TQuen_KFManager>();
    const uint8_t kind = kf ? kf->GetArtKind(art) : 0;
    if (kind == 1) {
        // While the art equals lastArt its checks are skipped and the request goes out directly;
        // choosing another art runs them again. Kind 2 works the same way below.
        if (art != lastArt && !ChooseKind1(art, nowMs)) return;
        return Send(static_cast<uint16_t>(art), 5);
    }
    if (kind == 2) {
        if (art != lastArt && !ChooseKind2(art, nowMs)) return;
        return Send(static_cast<uint16_t>(art), 5);
    }
    // An ordinary art is practised through one of its basic-art categories.
    if (!kf) return;
    drill::OrdinaryChoiceFacts f;
    // A self-created art (five digits) is practised through the single category of its base.
    const int32_t attr = kf->FindSkillAttr(art);
    if (const uint8_t own = ArtDigits(art) == 5 ? kf->SelfCreatedKind(art) : 0; own != 0) {
        f.categories.push_back(own);
    } else if (ArtDigits(art) == 4 && attr >= 0 && attr < static_cast<int32_t>(SkillAttrs.size())) {
        for (uint8_t c : SkillAttrs[static_cast<size_t>(attr)].Categories)
            if (c != 0) f.categories.push_back(c);
    } else {
        // Any other digit count, or an attribute index outside the table, ends without a notice.
        return;
    }
    if (f.categories.empty()) return;
    f.weaponItem = role->equipment[6].item;
    if (f.weaponItem != 0)
        if (const auto* items = find<Tzor_ItemTable>()) f.weaponKind = items->KindOf(f.weaponItem);
    // Categories count from 1 to 15 and index this array directly.
    for (int32_t k = 1; k <= 15; ++k)
        f.basics[static_cast<size_t>(k)] = {BasicLevel(*role, k), role->Attr(drill::BasicProficiencyAttr(k))};
    const drill::OrdinaryChoice choice = drill::ChooseBasicCategory(f);
    // Category 0 means none could be chosen; the reason is shown only if the chooser gave one.
    if (choice.category == 0) {
        if (!choice.note.empty()) Refuse(choice.note);
        return;
    }
    if (role->Attr(drill::EquippedArtAttr(choice.category)) == 0) return Refuse("必须先装备该武功才可以练习"_gbk);
    // Holding item 40787 waives both the basic level and the experience check.
    if (!role->CompareItemCount(40787, 0, 1)) {
        // The basic level must reach two thirds of the art's level: at 150 the left side is 50, so
        // a basic level of 100 passes and 99 (49.5) is refused. From level 195 on this test no
        // longer applies.
        if (level < 195 && level / 3.0 > BasicLevel(*role, choice.category) / 2.0)
            return Refuse("基本武功等级不足"_gbk);
        if (CombatExperience(*role) < int64_t{level} * level * 5) return Refuse("实战经验不足"_gbk);
    }
    lastRequestMs = nowMs, requested = true;
    idle = false;
    // The request counts categories from 0, so 1 to 15 go out as 0 to 14.
    Send(static_cast<uint16_t>(art), static_cast<uint8_t>(choice.category - 1));
}

bool TDask_DrillWugon::ChooseKind1(int32_t art, uint32_t nowMs) {
    Tzor_Role& role = the<Tzor_Role>();
    // Cleared first, so each refusal below leaves no remembered art and the next click is checked
    // in full.
    lastArt = 0;
    const int32_t row = drill::CopyBookRow(role.GetSect());
    if (row == 0) return false;
    if (!drill::CopyBookCovers(row, art) || !role.CompareItemCount(drill::CopyBookItem(row), 0, 1)) {
        Refuse("缺少石壁抄本"_gbk);
        return false;
    }
    if (const drill::Requirement r = drill::Kind1Requirements(drill::RequirementFactsOf(role)); !r.Passed()) {
        Refuse(r.note);
        return false;
    }
    // The pause begins before the level cap is tested, so a refusal at the cap also costs five
    // seconds.
    lastRequestMs = nowMs, requested = true;
    idle = false;
    const int32_t cap = drill::SectArtLevelCap(art);
    // A cap of 0 means the art has none. The level comes from the window's list, and counts as 0
    // if the art is not there.
    if (cap != 0) {
        int32_t level = 0;
        for (size_t i = 0; i < arts.size(); ++i)
            if (arts[i] == art) level = levels[i];
        if (level >= cap) {
            Refuse("武功等级过高，无法再练"_gbk);
            return false;
        }
    }
    lastArt = static_cast<int16_t>(art);
    return true;
}

bool TDask_DrillWugon::ChooseKind2(int32_t art, uint32_t nowMs) {
    Tzor_Role& role = the<Tzor_Role>();
    const char* failure = nullptr;
    // These two arts have no requirements here and go straight on to the request.
    if (art == 3862 || art == 3801) {
    } else if (art == 2203) {
        // The first unmet requirement decides the notice, so the order of the tests is the order
        // in which a player learns what is missing.
        if (BasicLevel(role, 6) < 100) failure = "基本内功等级不足";
        else if (BasicLevel(role, 14) < 100) failure = "拆招卸力等级不足";
        else if (CombatExperience(role) < 1'500'000) failure = "实战经验不足";
        else if (BasicLevel(role, 13) < 100) failure = "闪躲踪跃等级不足";
    } else {
        const drill::Requirement r = drill::Kind2Requirements(art, drill::RequirementFactsOf(role), 4'000'000);
        if (r.onlineTimeShort) {
            Refuse(r.note);
            return false;  // the last practised art stays
        }
        if (!r.Passed()) {
            lastArt = 0;
            Refuse(r.note);
            return false;
        }
    }
    lastArt = 0;
    if (failure) {
        // The failure texts are plain UTF-8 literals, unlike the _gbk ones elsewhere, and Refuse
        // takes GBK.
        Refuse(platform::Utf8ToGbk(failure));
        return false;
    }
    lastRequestMs = nowMs, requested = true;
    idle = false;
    lastArt = static_cast<int16_t>(art);
    return true;
}
