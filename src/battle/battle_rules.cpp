// Small battle rules several commands share: hit tests of the buttons and their menus, what a weapon
// allows, the repeat wait of an action, the peace label, and the two start-up steps of a battle.
#include <algorithm>

#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "battle/command_buttons.h"
#include "battle/command_geometry.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "player/rule_tables.h"

namespace {

// The class of the weapon in hand; the sect tokens carry classes of their own.
int32_t RoleWeaponClass() {
    // The six numbers from 15901 to 15906 are answered here and never reach WeaponClass. The
    // result is 0 or 11 to 15 on both paths, so the callers' test "c <= 10 || c > 15" amounts to
    // class 0.
    const int32_t weapon = BattleWeaponInHand().first;
    switch (weapon) {
    case 15901: return 0;
    case 15902: return 11;
    case 15903: return 14;
    case 15904: return 12;
    case 15905: return 15;
    case 15906: return 13;
    default: return TKesh_Fight::WeaponClass(weapon);
    }
}

}  // namespace

// An index outside the button table throws. The borders are exclusive, so a pointer exactly on an
// edge misses, and the sums are 64-bit so that a button at an extreme position can't overflow.
bool TKesh_Fight::IsPointerOnButton(int32_t n) const {
    if (n < 0 || n >= ButtonCount) throw RangeError();
    const TableStructure& b = buttons[static_cast<size_t>(n)];
    namespace g = commandgeometry;
    // The hit areas are those the strip is drawn with (command_geometry.h).
    if (n == g::BarButton)
        return b.x < pointerX && pointerX < int64_t{b.x} + g::BarWidth && b.y < pointerY &&
               pointerY < int64_t{b.y} + g::BarHeight;
    // Round buttons: x and y are the corner of the bounding square, so the centre lies one radius
    // further on both axes. Comparing squares avoids a root.
    const int64_t dx = pointerX - (int64_t{b.x} + g::ButtonRadius), dy = pointerY - (int64_t{b.y} + g::ButtonRadius);
    return dx * dx + dy * dy < int64_t{g::ButtonRadius} * g::ButtonRadius;
}

// Disabled buttons are passed over, and where two overlap the lower number wins. Button 0 is never
// tested, which leaves 0 free to mean that nothing was hit.
int32_t TKesh_Fight::ButtonUnderPointer() const {
    for (int32_t n = 1; n <= 34; ++n)
        if (buttons[static_cast<size_t>(n)].enabled && IsPointerOnButton(n)) return n;
    return 0;
}

int32_t TKesh_Fight::MenuItemUnderPointer() const {
    // A command above 34 has its menu placed from button 0; a negative one has no menu.
    const int32_t c = menuCommand > 34 ? 0 : menuCommand;
    if (c < 0) return 0;
    const TableStructure& b = buttons[static_cast<size_t>(c)];
    namespace g = commandgeometry;
    // The item rows are those the menu is drawn with (command_geometry.h).
    const int64_t left = int64_t{b.x} + menuShiftX, top = int64_t{b.y} + menuShiftY + g::ItemTop;
    int32_t hit = 0;
    // Rows count from 1 and at most 16 are tested. Row 1 lies strictly between top and top +
    // ItemStep, so a pointer exactly on the line between two rows hits neither.
    for (int32_t i = 1; i <= std::min<int32_t>(b.skillCount, 16); ++i)
        if (left + g::ItemLeft < pointerX && pointerX < left + g::ItemRight && top + g::ItemStep * (i - 1) < pointerY &&
            pointerY < top + g::ItemStep * i)
            hit = i;
    return hit;
}

// Items 101 to 105 are looked up as item 0. Kinds 1 to 5 become classes 11 to 15, for example kind
// 3 gives 13; other kinds give 0.
int32_t TKesh_Fight::WeaponClass(int32_t item) {
    if (item >= 101 && item <= 105) item = 0;
    const int32_t kind = BattleWeaponKind(item);
    return kind >= 1 && kind <= 5 ? 10 + kind : 0;
}

int32_t TKesh_Fight::WeaponSkillGroup(int32_t item) {
    switch (item) {
    case 15901: return 11;
    case 15902: return 0;
    case 15903: return 1;
    case 15904: return 2;
    case 15905: return 3;
    case 15906: return 4;
    default: break;
    }
    // Groups do not follow the class order: 11, 14, 12, 15, 13 map to 0, 1, 2, 3, 4. Group 0 is a
    // real group; 11 is the answer for everything else.
    switch (WeaponClass(item)) {
    case 11: return 0;
    case 12: return 2;
    case 13: return 4;
    case 14: return 1;
    case 15: return 3;
    default: return 11;
    }
}

// Gives the skill on hot key slot 0 to 49 when the weapon in hand allows it. Zero stands both for
// a skill outside 5500 to 5529 and for one the weapon refuses; a slot out of range throws.
int32_t TKesh_Fight::UltimateForSlot(int32_t slot) const {
    if (slot < 0 || slot > 49) throw RangeError();
    const int32_t k = TheCommandButtonHooks().hotKeySkill(slot);
    if (k < 5500 || k > 5529) return 0;
    const int32_t c = RoleWeaponClass();
    const auto in = [k](std::initializer_list<int32_t> list) { return std::find(list.begin(), list.end(), k) != list.end(); };
    bool allowed;
    // Skills not listed fall to the last branch and need a weapon of class 0: 5502 passes with
    // class 0 and is refused with class 12. 5506 is refused with every weapon.
    if (in({5501, 5503, 5505, 5512, 5514, 5516, 5526})) allowed = c == 12;
    else if (in({5507, 5517})) allowed = c == 11;
    else if (in({5509, 5519, 5528})) allowed = c == 15;
    else if (in({5510, 5520, 5521})) allowed = c == 13;
    else if (k == 5522) allowed = c == 14;
    else if (k == 5506) allowed = false;
    else allowed = c <= 10 || c > 15;
    return allowed ? k : 0;
}

// The ranges together cover 58603 to 58635 without a gap; other items fit no weapon, and none of
// the ranges accepts class 14.
bool TKesh_Fight::ItemFitsWeapon(int32_t item) const {
    const int32_t c = RoleWeaponClass();
    if ((item >= 58603 && item <= 58611) || (item >= 58630 && item <= 58632)) return c <= 10 || c > 15;
    if (item >= 58612 && item <= 58620) return c == 12;
    if (item >= 58621 && item <= 58623) return c == 11;
    if (item >= 58624 && item <= 58629) return c == 13;
    if (item >= 58633 && item <= 58635) return c == 15;
    return false;
}

int32_t TKesh_Fight::PlainAttackAction(bool flag, int32_t value) {
    // With the flag set, value is already a weapon kind, otherwise an item number. Flag and 3 make
    // class 13, thus 800501. Class 16 can only come from a flagged 6, since WeaponClass stops at
    // 15.
    const int32_t c = flag ? (value != 0 ? value + 10 : 0) : WeaponClass(value);
    switch (c) {
    case 11: return 800101;
    case 12: return 800301;
    case 13: return 800501;
    case 14: return 800201;
    case 15: return 800401;
    case 16: return 800701;
    default: return 801201;
    }
}

bool TKesh_Fight::HasSectCommand(int32_t k) const {
    if (battleKind == 5 && (fighters[0].siegeRole == 1 || fighters[0].siegeRole == 2)) return false;
    // Commands count from 1 but their effects from 0. A command whose effect entry is set is not
    // offered.
    if (k < 1 || k > 4 || sectCommandEffects[static_cast<size_t>(k - 1)]) return false;
    CommandButtonHooks& h = TheCommandButtonHooks();
    // Plain variables, not a structured binding: clang 14 refuses a lambda that captures a binding.
    const std::pair<int32_t, int32_t> inHand = BattleWeaponInHand();
    const int32_t weapon = inHand.first, value = inHand.second;
    const auto grants = [&](bool tokens, size_t entries) {
        const std::vector<CommandButtonHooks::SectGrant> table = h.sectGrants(tokens);
        // Only the first rows count, 2 for tokens and 20 for weapons, and a shorter table ends the
        // search early.
        for (size_t e = 0; e < std::min(entries, table.size()); ++e)
            if (table[e].value == value && (table[e].commandA == k || table[e].commandB == k)) return true;
        return false;
    };
    if (weapon >= 15901 && weapon <= 15906) return grants(true, 2);
    // Five numbers in a row belong to each start: within(11180) accepts 11180 to 11184.
    const auto within = [w = weapon](int32_t from) { return w >= from && w <= from + 4; };
    if (within(11180) || within(12181) || within(13105) || within(14095) || within(15119) || within(18120))
        return grants(false, 20);
    return false;
}

TeamBattleHooks& TheTeamBattleHooks() {
    static TeamBattleHooks hooks;
    return hooks;
}

bool TKesh_Fight::CheckTeamSkillTarget(int32_t row, int32_t column) const {
    TeamBattleHooks& h = TheTeamBattleHooks();
    const TeamBattleHooks::SelectedSkill s = h.selectedSkill();
    // Without a selected slot nothing is decided; the callers take that as a refusal.
    if (s.slot < 1 || s.slot > 5) return false;
    // Only entries of kind 2 cool down. With 10 seconds, 9999 ms is refused and 10000 ms passes;
    // the product is 64-bit so a long cool-down can't overflow.
    if (s.entryKind == 2 && int64_t{s.msSinceUsed} < int64_t{s.coolDownSeconds} * 1000) return false;
    const bool own = row == fighters[0].row && column == fighters[0].column;
    const int32_t a = ownActionNumber;
    switch (s.targetKind) {
    case 1:
        if (s.slot == 2 && own) {
            h.notice("不能对自己施展"_gbk);
            return false;
        }
        return true;
    case 3:
    case 4:
        // Each of the two target kinds refuses the own cell for a single action only, and says so;
        // the refusals of kinds 13 to 15 below are silent.
        if (own && a == (s.targetKind == 3 ? 408901 : 409101)) {
            h.notice("请点选「小地图」"_gbk);
            return false;
        }
        return true;
    case 13: return !(own && (a == 413101 || a == 413301));
    case 14: return !own || (a != 413501 && a != 413601);
    case 15: return !(own && a == 413901);
    default: return true;
    }
}

// The wait applies only when the same action is repeated; a different action may go at once, and
// then notedActionDuration keeps its old value.
int32_t TKesh_Fight::RepeatInterval() {
    if (lastActionSent != ownActionNumber) return 0;
    const bool quick = RoleKnowsSkill3004();
    int32_t s = quick ? GetActionDelayFactor(static_cast<uint16_t>(std::clamp(ownActionLevel, 0, 65535))) : 10;
    if (IsUndelayedActionSkill(ownActionNumber)) s = 0;
    const int32_t d = GetActionDuration(ownActionNumber, s);
    notedActionDuration = d;
    // The extra wait shrinks with s: 10 gives 500, 5 gives 83 and 0 gives 45. The noted duration
    // above leaves this extra out.
    return quick || s == 0 ? d + 500 / (11 - s) : d + 500;
}

void TKesh_Fight::SetPeaceButtonLabel(uint8_t stance) {
    switch (stance) {
    case 0: buttons[34].label = "和平(L)"_gbk; break;
    case 1: buttons[34].label = "服务(L)"_gbk; break;
    case 2: buttons[34].label = "全体(L)"_gbk; break;
    default: break;
    }
}

void TKesh_Fight::ResetView() {
    dialogueLine = 0;
    lastCommandTime = -1000;
    for (TGTime* t : {&battleClock, &actionStopwatch, &outcomeStopwatch, &dialogueStopwatch, &subTickStopwatch, &startStopwatch})
        t->Restart();
    viewX = viewY = 0;
    viewLimitX = fieldWidth / 2 - 96;
    viewLimitY = -(fieldHeight / 2);
    // The clamp keeps the value within the cell table and the byte: a height of 800 gives 50,
    // unless HighestCell is lower. BsExitCells walks rows and columns up to and including it.
    highestCell = static_cast<uint8_t>(std::clamp(fieldHeight / 16, 0, HighestCell));
    BattleScreen().autoActionBusy = false;
}

void TKesh_Fight::SetUpBattle() {
    SetupCommandButtons();
    SetupOwnRecord();
    SetupUnitTable();
    UpdateUnitCounts();
    LayOutCells();
    DeployParticipants();
    CountCampMembers();
    MergeUnitTables();
    const uint8_t kind = setup.typeByte;
    // The counts taken above predate deployment and the merge of the unit tables, so they are
    // taken again here except for types 5, 6 and 8. setUpDone is set last, after every step has
    // run.
    if (kind != 5 && kind != 6 && kind != 8) UpdateUnitCounts();
    FinishCommand(true);
    lastDefeatedNpc.total = setup.npcTotal;
    setUpDone = true;
}
