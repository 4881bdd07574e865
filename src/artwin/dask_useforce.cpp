/*
 * Shows a menu of inner-force actions and turns the chosen row into a server command, a notice or
 * a target pick. OpenInstance creates or reuses the single window, and Open works out which
 * optional rows the role has earned. MouseDown maps the pointer to a row and hands it to Choose,
 * whose result says whether the window closes. The healing row is the exception: it hides the
 * window and lets the player pick a target, and HealTarget then finishes the action and closes it.
 * Update draws the rows with the same RowAt test, so the lit row is the one a click would choose.
 */
#include "artwin/dask_useforce.h"

#include <array>

#include "account/zor_dialogs.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "hud/hud_button.h"
#include "net/msgsender.h"
#include "player/zor_role.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapobject.h"

namespace {

constexpr int32_t InnerForce = 27, MaxInnerForce = 28, ThresholdValue = 175;
// The equipped art of a basic-art category (1..15).
int32_t EquippedArt(const Tzor_Role& role, int32_t category) { return static_cast<int32_t>(role.Attr(84 + category)); }
// A category's equipped art is at attribute 84 + category and its basic level at 100 + 2 *
// (category - 1), so category 8 uses 92 and 114.
constexpr int32_t InnerCategory = 6, PointCategory = 7, BodyCategory = 8;
// The level of basic art of a category (1..15).
int32_t BasicLevel(const Tzor_Role& role, int32_t category) { return static_cast<int32_t>(role.Attr(100 + 2 * (category - 1))); }

bool Learnt(const Tzor_Role& role, uint16_t art) { return art != 0 && role.HasSkill(art); }

// The level of a learnt art in any of the 50 slots, 0 when not learnt.
int32_t ArtLevel(const Tzor_Role& role, uint16_t art) {
    // Art 0 must never match, because an empty slot also holds skill 0.
    for (const SkillSlot& s : role.skills)
        if (art != 0 && s.skill == art) return s.level;
    return 0;
}

void Note(const std::string& text) { notices::Notice(text); }

Tzor_MsgSender* Sender() { return find<Tzor_MsgSender>(); }

void SendCode(uint8_t code, int32_t target = 0) {
    if (auto* s = Sender()) s->SendInnerForceCommand(code, target);
}

}  // namespace

TDask_UseForce::TDask_UseForce() {
    SetBounds(300, 95, 295, 326);
    SetBorderWidth(8);
    UseFrameStyle2();
    background = Painter().FindPic("cwugon2");
    auto* close = MakeHudButton<Tzor_CloseButton>(this, 250, 13, 16, 16, "cls002");
    // Goes through the static CloseInstance, so the handler holds no pointer to the window.
    close->OnClick = [] { TDask_UseForce::CloseInstance(); };
}

TDask_UseForce::~TDask_UseForce() { forget<TDask_UseForce>(this); }

// An existing window is opened again rather than duplicated, and Open recomputes its rows each
// time.
TDask_UseForce& TDask_UseForce::OpenInstance() {
    TDask_UseForce* w = find<TDask_UseForce>();
    if (!w) {
        w = new TDask_UseForce;
        adopt<TDask_UseForce>(w);
        if (auto* manager = find<Tzor_MenuHandler>()) manager->AddForm(w);
    }
    w->Open();
    return *w;
}

void TDask_UseForce::Open() {
    // Rows 0 to 7 are always there; the optional ones take the next free numbers. With both earned
    // they are 8 and 9, and with only the second one it becomes 8, so code must compare with
    // muscleRow and pointRow and not with fixed numbers.
    lastRow = 7;
    muscleRow = pointRow = NoRow;
    if (const auto* role = find<Tzor_Role>()) {
        if (role->TestSkillLevel(1002, 50, 2)) muscleRow = ++lastRow;
        if (role->TestSkillLevel(3803, 10, 2) || role->TestSkillLevel(3843, 10, 2)) pointRow = ++lastRow;
    }
    SetVisible(true);
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->SetFocus(this);
        manager->SetModal(true, this);
    }
}

void TDask_UseForce::CloseInstance() {
    TDask_UseForce* w = find<TDask_UseForce>();
    if (!w) return;
    // Forgotten first, so a later OpenInstance builds a new window. The object itself is queued,
    // as this can run from its own mouse handler or its close button.
    forget<TDask_UseForce>(w);
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->SetModal(false, w);
        manager->RemoveForm(w);
        manager->QueueFree(w);
    } else {
        delete w;
    }
}

// The force needed falls by 10 for every ten levels: 60 at levels 50 to 59, 20 at 90 to 99 and 10
// at 100. Outside 50 to 100 it is 0.
int32_t TDask_UseForce::MuscleChangeNeed(int32_t level) {
    if (level < 50 || level > 100) return 0;
    if (level == 100) return 10;
    return 60 - 10 * ((level - 50) / 10);
}

// Rows are 20 pixels apart but only 16 take the pointer: row 2 covers top + 120 to top + 135, and
// the four pixels below belong to no row.
uint8_t TDask_UseForce::RowAt(int32_t x, int32_t y) const {
    if (x < left + 116 || x >= left + 204) return NoRow;
    for (uint8_t row = 0; row <= lastRow; ++row) {
        const int32_t rowTop = top + 80 + 20 * row;
        if (y >= rowTop && y < rowTop + 16) return row;
    }
    return NoRow;
}

// The order of the fixed texts must match the case numbers in Choose.
std::string TDask_UseForce::RowText(uint8_t row) const {
    static const std::array<std::string, 8> fixed = {"恢复精"_gbk,   "恢复气"_gbk,   "恢复神"_gbk,   "治内伤"_gbk,
                                                     "施展轻功"_gbk, "内力冲穴"_gbk, "内力逼毒"_gbk, "施展医术"_gbk};
    if (row < fixed.size()) return fixed[row];
    if (row == muscleRow) return "易筋经"_gbk;
    if (row == pointRow) return "点穴疗伤"_gbk;
    return {};
}

void TDask_UseForce::MouseDown(uint8_t, int32_t x, int32_t y) {
    const uint8_t row = RowAt(x, y);
    if (row == NoRow) return;
    pressedRow = row;
    // Modality is given up before the choice is carried out, because the healing row leaves the
    // window alive but hidden while the player clicks in the scene.
    if (auto* manager = find<Tzor_MenuHandler>()) manager->SetModal(false, this);
    if (Choose(row)) CloseInstance();
}

// Returns true when the window is finished with, which includes refusals; false comes only from
// the healing row, whose target pick is still open.
bool TDask_UseForce::Choose(uint8_t row) {
    auto* role = find<Tzor_Role>();
    if (!role) return true;
    // The threshold below is a share of the maximum: attribute 175 at 30 and a maximum of 1000
    // give 30 * 1000 / 300 = 100.
    const int64_t force = role->Attr(InnerForce);
    // role attribute 175 is a byte and the maximum an int32: the product fits 64 bits
    const int64_t threshold = role->Attr(ThresholdValue) * role->Attr(MaxInnerForce) / 300;
    switch (row) {
        // Rows 0, 1 and 2 send codes 2, 3 and 4.
        case 0: case 1: case 2: SendCode(static_cast<uint8_t>(row + 2)); return true;
        case 3:
            if (EquippedArt(*role, InnerCategory) == 0) Note("请在武功灯笼先指定使用内功"_gbk);
            else if (force < threshold) Note("内力不足"_gbk);
            else SendCode(6);
            return true;
        case 4: {
            const auto* men = find<Tzor_ManManager>();
            const Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
            // The first condition that fails picks the notice, so the horse is reported before
            // missing force or level.
            if (own && own->hasHorse) Note("带马时无法使用"_gbk);
            else if (force == 0) Note("内力不足"_gbk);
            else if (BasicLevel(*role, BodyCategory) < 10) Note("轻功等级不足"_gbk);
            else if (EquippedArt(*role, BodyCategory) == 1305) {
                // With art 1305 equipped a teleport request replaces the usual command 5.
                if (auto* s = Sender()) s->SendTeleportRequest(43, 0);
            } else {
                SendCode(5);
            }
            return true;
        }
        case 5: case 6:
            // Rows 5 and 6 send codes 7 and 8, under the same force threshold as row 3.
            if (force < threshold) Note("内力不足"_gbk);
            else SendCode(static_cast<uint8_t>(row + 2));
            return true;
        case 7: role->BeginHealSkill(); return true;
        default: break;
    }
    if (row == muscleRow) {
        // The need follows the level of art 1002 itself, not that of the basic art.
        const int32_t need = MuscleChangeNeed(ArtLevel(*role, 1002));
        if (force < need) {
            Note("内力需要 "_gbk + std::to_string(need) + " " + "以上"_gbk);
        } else if (EquippedArt(*role, InnerCategory) == 1002) {
            SendCode(11);
            Note("使用易筋经治疗气血失调"_gbk);
            // shown at once; the server's update of the inner force replaces it
            role->StoreAttr(InnerForce, force - need);
        } else {
            Note("尚未装备易筋经"_gbk);
        }
        return true;
    }
    if (row == pointRow) {
        // Both the inner art and the pointing art must be equipped, not merely learnt, before a
        // target can be picked.
        const int32_t inner = EquippedArt(*role, InnerCategory);
        if (Learnt(*role, 3803) && ArtLevel(*role, 3803) < 10) Note("10级以上才能使用"_gbk);
        else if (!role->TestSkillLevel(2708, 10, 2)) Note("必须搭配「一阳指」10级以上"_gbk);
        else if (inner != 3803 && inner != 3843) Note("尚未装备九阴真经"_gbk);
        else if (EquippedArt(*role, PointCategory) != 2708) Note("尚未装备一阳指"_gbk);
        else {
            if (auto* cursor = find<Tzor_Cursor>()) {
                cursor->SetMode(6);
                cursor->BeginPickTarget([] {
                    auto* manager = find<Tzor_MenuHandler>();
                    // Anything under the pointer that is not a map object gives a null cast and so
                    // id 0, which HealTarget takes as no target.
                    auto* man = manager ? dynamic_cast<Tzor_MapObject*>(manager->UnderPointer()) : nullptr;
                    HealTarget(man ? man->characterId : 0);
                });
            }
            Note("选择需要医治内伤的人"_gbk);
            // Hidden rather than closed, because HealTarget closes the window when the pick ends.
            SetVisible(false);
            return false;
        }
        return true;
    }
    return true;
}

// The command goes out only for a character the player manager knows. A miss sends nothing but
// still ends the cursor action and closes the window.
void TDask_UseForce::HealTarget(int32_t characterId) {
    const auto* players = find<Tzor_PlayerManager>();
    if (characterId != 0 && players && players->IndexOfId(characterId) >= 0) SendCode(10, characterId);
    if (auto* cursor = find<Tzor_Cursor>()) cursor->CancelAction();
    CloseInstance();
}

void TDask_UseForce::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(background, left, top, true);
    paint.DrawText(2, left + 100, top + 35, 0, 0x0540, 0, 120, 24, "施展内功"_gbk, true);
}

void TDask_UseForce::Update(Tzor_MenuHandler& manager) {
    // A window hidden for the target pick neither draws nor registers under the pointer.
    if (!visible) return;
    Draw();
    UiPainter& paint = Painter();
    const uint8_t lit = RowAt(manager.pointerX, manager.pointerY);
    for (uint8_t row = 0; row <= lastRow; ++row) {
        const std::string text = RowText(row);
        // The three-character texts start 8 pixels further right, which centres them against the
        // four-character ones.
        const int32_t x = left + (row <= 3 || row == muscleRow ? 124 : 116);
        paint.DrawText(0, x, top + 80 + 20 * row, 0, row == lit ? 0x07E0 : 0x001F, 0, 88, 16, text, true);
    }
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}
