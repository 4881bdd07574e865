// Carrying out the player's battle command: the commands that act at once (defend, dodge, rest,
// automatic mode, escape, the sect commands, the panels) and the ones that prepare targeting (the action,
// its reach and area, the marked cells and the range highlight); the second choice of a command with a
// skill menu, the lightness class, the return of hidden weapons reserved for a throw that did not
// happen, and the end of the summon picture.
#include "battle/command_exec.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <string>

#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "battle/command_buttons.h"
#include "battle/formations.h"
#include "battle/highlight.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "battle/movement.h"
#include "battle/pace_sources.h"
#include "battle/unit_behaviour.h"
#include "battle/zone_records.h"
#include "hud/zor_controlform.h"
#include "martial/quen_kf_unit.h"
#include "net/msgsender.h"
#include "player/rule_tables.h"
#include "player/zor_role.h"
#include "world/zor_manmanager.h"

namespace {

constexpr int32_t PlayerIdLimit = 100'000'000;  // players' ids lie below, units' above
constexpr uint8_t SpectatorEntry = 6;
constexpr uint8_t Defend = 222, Flee = 249;     // battle message selectors
constexpr uint8_t ContestType = 155;
constexpr uint8_t ShortType = 49;

// The control panel's system buttons (1 martial arts, 2 character, 3 bag, 5 system) that commands 12
// (equipment), 13 (martial arts), 14 (system) and 15 (attributes) press at the pointer.
int32_t CeSysButtonOf(int32_t command) {
    switch (command) {
    case 12: return 3;
    case 13: return 1;
    case 14: return 5;
    case 15: return 2;
    default: return 0;
    }
}
// Role attribute codes: essence and its maximum, spirit and its maximum, maximum inner power, the
// selected lightness skill.
constexpr int32_t EssenceCode = 22, EssenceMaxCode = 21, SpiritCode = 26, SpiritMaxCode = 25;
constexpr int32_t MaxInnerPowerCode = 28, LightnessSkillCode = 95;
constexpr int32_t SealedAcupoints = 6;  // status type
constexpr uint16_t EscapeCharm = 26029;  // worn in slot 9 it lets the fighter escape anywhere

bool In(int32_t v, std::initializer_list<int32_t> list) { return std::find(list.begin(), list.end(), v) != list.end(); }
bool Between(int32_t v, int32_t low, int32_t high) { return v >= low && v <= high; }

int32_t OwnCharacterId() { return BattleOwnCharacterId(); }

void Notice(const std::string& gbk) { notices::Notice(gbk); }

void QueueContest(uint8_t sub, std::string payload = {}) {
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendContestCommand(sub, payload);
}

int32_t RoleSkillLevel(int32_t skill) {
    const auto* role = find<Tzor_Role>();
    if (!role || skill <= 0 || skill > 0xFFFF) return 0;
    return role->GetSkillLevel(static_cast<uint16_t>(skill));
}

// The tier fills the last two digits of an action number, so it must stay within 0..99; 100 would
// spill into the skill number. Skill 1203 at tier 7 makes action 120307. Without a manager the
// tier is 1.
int32_t SkillTier(int32_t skill) {
    const auto* kf = find<TQuen_KFManager>();
    const int32_t tier = kf ? kf->OwnSkillTier(skill) : 1;
    if (tier < 0 || tier > 99) throw RangeError();
    return tier;
}

// The skill attribute record of a skill numbered up to 9998, or null.
const SkillAttrRecord* SkillAttribute(int32_t skill) {
    if (skill <= 0 || skill > 9998) return nullptr;
    const auto* kf = find<TQuen_KFManager>();
    const int32_t at = kf ? kf->FindSkillAttr(skill) : -1;
    if (at < 0 || static_cast<size_t>(at) >= SkillAttrs.size()) return nullptr;
    return &SkillAttrs[static_cast<size_t>(at)];
}

int32_t SceneMap() {
    if (const auto* men = find<Tzor_ManManager>())
        if (const Tzor_Man* own = men->OwnCharacter()) return own->mapNumber;
    return 0;
}

// The weapons that give the sect commands their 49/115 message, and the sect tokens that give 49/55.
bool SectWeapon(int32_t w) {
    for (int32_t from : {11180, 12181, 13105, 14095, 15119, 18120})
        if (Between(w, from, from + 4)) return true;
    return false;
}
bool SectToken(int32_t w) { return Between(w, 15901, 15906); }

// Lightness classes by kind 0..5: each row lists (highest level, class) bands from level 1 on.
struct LightnessBand {
    // An upTo of 0 marks the unused end of a row; a row with all six bands filled has no such
    // mark.
    int32_t upTo;
    uint8_t cls;
};
constexpr std::array<std::array<LightnessBand, 6>, 6> LightnessBands{{
    {{{30, 1}, {60, 2}, {600, 3}}},
    {{{25, 1}, {50, 2}, {75, 3}, {600, 4}}},
    {{{20, 2}, {50, 3}, {600, 4}}},
    {{{20, 2}, {50, 3}, {75, 4}, {600, 5}}},
    {{{20, 2}, {40, 3}, {60, 4}, {600, 5}}},
    {{{20, 1}, {40, 2}, {60, 3}, {80, 4}, {99, 6}, {600, 8}}},
}};

// The ultimate skills whose action number varies with the level, and their bases per level band
// (1..179, 180..199, 200 and above) and draw width.
struct UltimateVariant {
    // One base per level band. The bases lie one width apart, so draws below the width give each
    // band its own actions.
    std::array<int32_t, 3> bases;
    uint32_t width;
};
constexpr UltimateVariant UltimateCommon{{1, 11, 6}, 5};
constexpr UltimateVariant Ultimate5508{{1, 7, 4}, 3};
bool VariesWithLevel(int32_t skill) {
    return Between(skill, 5500, 5505) || skill == 5507 || skill == 5509 || skill == 5510 || Between(skill, 5521, 5529);
}

// The fixed action of the bomb items and the mode-19 plain attack.
constexpr int32_t BombAction = 801001, TeamPlainAttack = 801201, SiegeAction = 100601, TameSkill = 3899;
bool IsBombHiddenWeapon(int32_t item) { return In(item, {28267, 28268, 28271, 28272, 28331}); }

}  // namespace

CommandExecHooks& TheCommandExecHooks() {
    static CommandExecHooks hooks;
    return hooks;
}

namespace commandexec {

// The first band whose upper level is not exceeded decides: kind 0 at level 45 passes 30 and stops
// at 60, giving class 2. An unknown kind, a level below 1 or one above the last band gives 0.
uint8_t LightnessClass(int32_t kind, int32_t level) {
    if (kind < 0 || kind >= static_cast<int32_t>(LightnessBands.size()) || level < 1) return 0;
    for (const LightnessBand& band : LightnessBands[static_cast<size_t>(kind)]) {
        if (band.upTo == 0) break;
        if (level <= band.upTo) return band.cls;
    }
    return 0;
}

// Replaces the action of skills that vary with the level: 5501 at level 190 starts at 11, and a
// draw of 2 makes 550113. Other skills, or a level of 0 or less, return the given action without a
// draw, so the random sequence is not advanced.
int32_t UltimateAction(int32_t skill, int32_t level, int32_t action, WireRandom& random) {
    const UltimateVariant* v = skill == 5508 ? &Ultimate5508 : VariesWithLevel(skill) ? &UltimateCommon : nullptr;
    if (!v || level <= 0) return action;
    const size_t band = level < 180 ? 0 : level < 200 ? 1 : 2;
    return skill * 100 + v->bases[band] + static_cast<int32_t>(random.Draw(v->width));
}

bool IsFirearm(int32_t weapon) { return Between(weapon, 14901, 14911); }

}  // namespace commandexec

namespace {

// The parts of the execution that several commands share.
class Executor {
public:
    explicit Executor(TKesh_Fight& f) : f_(f), own_(f.fighters[0]) {}

    TableStructure& Button(int32_t command) {
        // The RangeError thrown here and in EntrySkill ends in the catch of the TKesh_Fight
        // methods below, which drops the command without a message. State already written stays as
        // it is.
        if (command < 0 || command >= TKesh_Fight::ButtonCount) throw RangeError();
        return f_.buttons[static_cast<size_t>(command)];
    }
    // The skill of entry `entry` (1..16) of a command's button.
    int32_t EntrySkill(int32_t command, int32_t entry) {
        TableStructure& b = Button(command);
        // Entry 0 is let through because CurrentSkill passes an empty button's count of 0.
        if (entry < 0 || entry > 16) throw RangeError();
        return b.skills[static_cast<size_t>(entry)].skill;
    }
    // The button's current skill: the entry its skill count names.
    int32_t CurrentSkill(int32_t command) { return EntrySkill(command, Button(command).skillCount); }

    void MarkAndHighlight() {
        BattleMarkReach(f_, own_.row, own_.column, own_.camp, own_.attackReach, static_cast<uint8_t>(own_.areaShape));
        Highlight();
    }
    void Highlight() {
        BattleHighlightRange(f_, 2, 0);
        BattleHighlightRange(f_, 5, 0);
    }
    void SetSkillAction(int32_t skill) {
        if (skill < 0 || skill > 0xFFFF) throw RangeError();
        own_.actionNumber = skill * 100 + SkillTier(skill);
        // The level is stored in 16 signed bits, so it is clamped to 0..32767 first.
        own_.actionLevel = static_cast<int16_t>(std::clamp(RoleSkillLevel(skill), 0, 0x7FFF));
    }
    // Prepares a skill action: number, level, reach and area, the marked cells and the highlight.
    void PrepareAction(int32_t skill, bool plainMarks = false) {
        // The order counts: number and level first, then the reach, and last the marking, which
        // reads attackReach and areaShape.
        SetSkillAction(skill);
        f_.ComputeActionReach(0, 0);
        if (plainMarks)
            BattleMarkPlainReach(f_, own_.row, own_.column, own_.camp, own_.attackReach, static_cast<uint8_t>(own_.areaShape));
        else
            BattleMarkReach(f_, own_.row, own_.column, own_.camp, own_.attackReach, static_cast<uint8_t>(own_.areaShape));
        Highlight();
    }
    void Refused() {
        f_.CancelContinuousAction();
        f_.validatingCommand = 0;
        f_.repeatPending = false;
    }
    // Defend, dodge and what acts like them: the command goes out at once as message 222.
    void Immediate(uint8_t command) {
        own_.pendingCommand = command;
        BattleSendCommand(Defend);
        f_.FinishCommand(true);
    }

    TKesh_Fight& f_;
    Human& own_;
};

}  // namespace

// Decides whether the selected command may start. It ends in one of three ways: dropped with or
// without a notice, held open for a second choice, or passed to CarryOutCommand. `interactive` is
// handed on, and is false when Reselect replays a command.
void TKesh_Fight::ExecuteCommand(bool interactive) {
    try {
        Executor x(*this);
        Human& own = fighters[0];
        const int32_t r = selectedCommand;
        // In a battle the server started, a fighter who is not present keeps only the panel
        // commands 12..15.
        if (IsServerStartedBattle() && !Between(r, 12, 15) && !own.present) return;
        if (own.sectPoints == 50) own.sectCharge = 0;

        const bool playersOwn = own.id == OwnCharacterId();
        const bool firearm = commandexec::IsFirearm(own.weapon);
        bool firearmShot = false;
        if (playersOwn && firearm) {
            // An own firearm's special attack drops a running sect charge, so the charge test
            // below does not stop it; the plain attack is refused instead.
            if (r == 3) {
                own.sectCharge = 0;
                firearmShot = true;
            } else if (r == 2) {
                return Notice("火枪,无法用于(一般攻击)"_gbk);
            }
        }
        if (own.sectCharge && !firearmShot) return Notice("门技集气状态中.."_gbk);
        const uint8_t mode = battleKind;
        if (mode == 19 && Between(r, 12, 33)) return;

        // ChooseSubCommand later takes its command from validatingCommand, not from
        // selectedCommand, so it is left set when the check passes.
        validatingCommand = static_cast<uint8_t>(r);
        if (!ValidateCommand()) return x.Refused();
        // With two or more entries the player must pick one first, and ChooseSubCommand finishes
        // the work. A single skill needs no menu, since CurrentSkill reads entry 1.
        if (x.Button(r).skillCount > 1) {
            ++entryState;
            return;
        }
        CarryOutCommand(interactive, firearmShot);
    } catch (const RangeError&) {
        // A command or skill entry outside the buttons abandons the command.
    }
}

// A case either acts at once and finishes, or sets the action on fighter 0 and marks cells for a
// target. A plain return leaves before the targeting step at the end; a break reaches it.
void TKesh_Fight::CarryOutCommand(bool interactive, bool firearmShot) {
    try {
        Executor x(*this);
        Human& own = fighters[0];
        const int32_t r = selectedCommand;
        const uint8_t mode = battleKind;
        stripShown = 0;
        equipmentOpened = 0;
        switch (r) {
        case 1: ShowMoveRange(); break;
        case 2: {
            const int32_t weapon = BattleWeaponInHand().first;
            own.actionNumber = PlainAttackAction(false, weapon);
            BattleMarkReach(*this, own.row, own.column, own.camp, 2, 7);
            own.attackReach = 2;
            own.areaSize = 0;
            x.Highlight();
            break;
        }
        case 3:
        case 27: {
            // Mode 15 prepares no targeting for these commands: the fighter's row and column go
            // out as two bytes, and reserved hidden weapons may go back since no throw follows.
            if (mode == 15) {
                if (BattleZoneInSafeRow(own.row)) return Notice("安全区域范围攻击无效"_gbk);
                QueueContest(35, {static_cast<char>(own.row), static_cast<char>(own.column)});
                ReturnReservedHiddenWeapons();
                return;
            }
            if (firearmShot && own.id < PlayerIdLimit && own.chargeTimer) {
                // The elapsed milliseconds become seconds, and the interval must be exceeded, not
                // just reached: with an interval of 3, 3000 ms is still refused.
                if (own.chargeTimer->Elapsed() / 1000.0 <= own.chargeInterval) return Notice("火枪准备中"_gbk);
                own.chargeRunning = 1;
                // The load sits in bits 2..7 of the weapon value: 13 gives 3, while 0..3 give 0
                // and count as empty. Items 14909..14911 are not held to this test.
                const int32_t loaded = (BattleWeaponInHand().second & 0xFF) >> 2;
                if (Between(own.weapon, 14901, 14908) && loaded == 0) return Notice("已无弹药,请装填.."_gbk);
                own.firearmArmed = 0;
            }
            const int32_t s = x.CurrentSkill(r);
            if (mode == 19) {
                if (own.actionNumber == TeamPlainAttack) {
                    own.areaShape = 8;
                    own.areaSize = 1;
                    own.actionLevel = 200;
                }
            } else {
                x.SetSkillAction(s);
            }
            if (r == 27) own.actionNumber = commandexec::UltimateAction(s, own.actionLevel, own.actionNumber, random);
            // Siege roles replace the skill's action altogether: role 1 gets reach 2 and level 10,
            // role 2 gets reach 8 and level 300.
            if (mode == 5 && (own.siegeRole == 1 || own.siegeRole == 2)) {
                own.actionNumber = SiegeAction;
                own.areaShape = 1;
                const bool light = own.siegeRole == 1;
                own.attackReach = light ? 2 : 8;
                own.areaSize = light ? 2 : 8;
                own.actionLevel = light ? 10 : 300;
            }
            BattleUseFormationSkill(*this, s);
            ComputeActionReach(0, 0);
            // The hidden weapon's item overrides what ComputeActionReach worked out, so this has
            // to follow it and come before the marking.
            if (IsBombHiddenWeapon(own.hiddenWeapon.item)) {
                own.actionNumber = BombAction;
                own.areaShape = 8;
                own.attackReach = 2;
                own.areaSize = 1;
            } else if (own.hiddenWeapon.item == 30004) {
                own.actionNumber = BombAction;
                own.areaShape = 5;
                own.attackReach = 8;
                own.areaSize = 4;
            } else if (mode == 19 && own.actionNumber == TeamPlainAttack) {
                // Set a second time, so that the marking uses these values whatever
                // ComputeActionReach left in them.
                own.areaShape = 8;
                own.areaSize = 1;
                own.actionLevel = 200;
            }
            x.MarkAndHighlight();
            break;
        }
        case 4: {
            if (mode == 15) {
                QueueContest(37);
                ReturnReservedHiddenWeapons();
                return;
            }
            own.hiddenWeapon.count = 1;
            const int32_t s = x.CurrentSkill(r);
            // Modes 11 and 13 go on without preparing a hidden weapon; elsewhere a failed
            // preparation refuses the command before any cell is marked.
            if (!In(mode, {11, 13, 15}) && !PrepareHiddenWeapon(s, 0)) return x.Refused();
            x.PrepareAction(s, In(mode, {5, 11, 13, 15}) && (s == 3941 || s == 3942));
            break;
        }
        case 5:
        case 6: x.PrepareAction(x.CurrentSkill(r)); break;
        case 7:
        case 8: x.Immediate(static_cast<uint8_t>(r)); break;
        case 9: {
            if (mode == 12 && setup.typeByte == 3 && setup.battleNumber == 100) {
                if (interactive && SceneMap() == 2807) Notice("生死擂台无法休息"_gbk);
                return;
            }
            if (!In(mode, {11, 13, 15})) {
                const auto* role = find<Tzor_Role>();
                // Low means under a fifth of the maximum: 19 of 100 is low, 20 is not. A missing
                // role gives a maximum of 0 and counts as low, which also avoids dividing by zero
                // and reading through a null role.
                const auto low = [role](int32_t value, int32_t maximum) {
                    const int64_t m = role ? role->Attr(maximum) : 0;
                    return m <= 0 || static_cast<double>(role->Attr(value)) / static_cast<double>(m) < 0.2;
                };
                if (low(EssenceCode, EssenceMaxCode) || low(SpiritCode, SpiritMaxCode)) return Notice("精或神不足无法休息"_gbk);
            }
            x.Immediate(9);
            break;
        }
        case 10: {
            if (HoldsItem51323()) return Notice("你太逊了吧,有没有搞错呀,劫镖者还想逃亡,休想!"_gbk);
            const int32_t ownId = OwnCharacterId();
            auto* role = find<Tzor_Role>();
            if (own.kind == ownId && mode == 13 && setup.battleNumber != 9601) {
                if ((own.row == 27 && own.column == 32) || (own.row == 26 && own.column == 20)) QueueContest(27);
                else Notice("此处非逃离点"_gbk);
            } else if (own.kind == ownId && In(mode, {23, 24, 25, 28, 29, 31})) {
                if (BattleZoneExitCell(own.row, own.column) || BattleZoneSpecialCell(own.row, own.column, 2))
                    BattleSendCommand(Flee);
                else
                    Notice("此处非逃离点"_gbk);
            } else {
                // Three ways lead out: an exit cell, the charm in slot 9, or a lightness skill of
                // level 20 or more. The level is looked up only when the first two fail, and level
                // 19 is still refused.
                const DeployCell* cell = Deploy(own.row, own.column);
                const bool charm = role && role->Equipment(9).item == EscapeCharm;
                if ((cell && cell->exit == 1) || charm) {
                    BattleSendCommand(Flee);
                } else {
                    const int32_t lightness = role ? static_cast<int32_t>(role->Attr(LightnessSkillCode)) : 0;
                    if (RoleSkillLevel(lightness) < 20) Notice("此处非逃离点"_gbk);
                    else BattleSendCommand(Flee);
                }
            }
            FinishCommand(true);
            own.pendingCommand = 0;
            break;
        }
        case 11:
            own.pendingCommand = 11;
            automaticMode = 1;
            BattleSendCommand(Defend);
            FinishCommand(true);
            Notice("自动功能开启"_gbk);
            break;
        case 12:
        case 13:
        case 14:
        case 15:
            // The bag pages are packed before the button is pressed, so the panel opens on the
            // packed bag.
            if (r == 12)
                if (auto* role = find<Tzor_Role>()) role->PackBagPages();
            if (auto* panel = find<Tzor_ControlForm>()) panel->ClickSysButton(CeSysButtonOf(r), pointerX, pointerY);
            if (r == 12) equipmentOpened = 1;
            break;
        case 16: BattleFormationCommand(*this); break;
        case 18:
            SetLightnessClass();
            BattleMarkMoveRange(*this, own.row, own.column, own.camp, 1, own.moveRange);
            BattleHighlightRange(*this, 8, 0);
            break;
        case 19:
            if (Between(own.weapon, 14901, 14908) && own.id < PlayerIdLimit) break;
            x.PrepareAction(x.CurrentSkill(r));
            break;
        case 20:
            own.actionNumber = TameSkill * 100 + SkillTier(TameSkill);
            own.actionLevel = 5;
            ComputeActionReach(0, 0);
            x.MarkAndHighlight();
            break;
        case 30:
        case 31:
        case 32:
        case 33: {
            own.pendingCommand = static_cast<uint8_t>(r);
            const int32_t weapon = BattleWeaponInHand().first;
            // Turns commands 30..33 into the numbers 1..4 that the message carries. A weapon in
            // neither group sends nothing.
            const char k = static_cast<char>(r - 29);
            if (auto* sender = find<Tzor_MsgSender>()) {
                if (SectWeapon(weapon)) sender->SendRawMessage(std::string{char(ShortType), char(115), k});
                else if (SectToken(weapon)) sender->SendRawMessage(std::string{char(ShortType), char(55), k});
            }
            FinishCommand(true);
            break;
        }
        default: break;
        }

        // These commands need a target. A pending repeat leaves the view where it is.
        if (In(r, {2, 3, 4, 5, 6, 17, 19, 20, 27})) {
            RefreshTargetFlags();
            if (!repeatPending) CentreViewOnSelf(own.screenX, own.screenY);
        }
    } catch (const RangeError&) {
        // A command or skill entry outside the buttons abandons the command.
    }
}

// Second half of a command that ExecuteCommand left open. The hovered item is stored first, so
// ValidateCommand runs with the new choice in place. Commands 21 and 17 read the choice as a mode
// or a use, the others as the number of a skill entry.
void TKesh_Fight::ChooseSubCommand() {
    try {
        Executor x(*this);
        Human& own = fighters[0];
        innerSubChoice = hoveredMenuItem;
        if (!ValidateCommand()) {
            CancelContinuousAction();
            entryState = 0;
            if (setup.typeByte != SpectatorEntry) stripReopenRequest = true;
            validatingCommand = 0;
            repeatPending = false;
            return;
        }
        const int32_t command = validatingCommand;
        const int32_t k = innerSubChoice;
        const TableStructure& button = x.Button(command);
        const auto giveUp = [&] {
            CentreViewOnSelf(own.screenX, own.screenY);
            ClearTargeting();
        };
        if (command == 21) {
            // The count is one more than the last valid choice: with a count of 10, choice 9 is
            // accepted and 10 gives up.
            if (k >= button.skillCount) return giveUp();
            auto* role = find<Tzor_Role>();
            const int32_t ownId = OwnCharacterId();
            int32_t entry = -1;
            for (int32_t i = 0; i < usedUnits && i < UnitCount; ++i)
                if (units[static_cast<size_t>(i)].inUse && units[static_cast<size_t>(i)].ownerId == ownId) {
                    entry = i;
                    break;
                }
            if (Between(k, 1, 8) && role && role->CurrentMercenary()) {
                // Choices 1..8 become modes 0..7. The mode is kept on the mercenary even when no
                // unit of the player was found; with a unit, its eight behaviour values are copied
                // from the profile of the same index after BattleSetUnitBehaviour.
                role->CurrentMercenary()->mode = static_cast<uint8_t>(k - 1);
                if (entry >= 0) {
                    Human& u = units[static_cast<size_t>(entry)];
                    u.behaviourClass = static_cast<uint8_t>(k - 1);
                    BattleSetUnitBehaviour(*this, entry);
                    const auto& profile = behaviourProfiles[static_cast<size_t>(entry)];
                    std::copy_n(profile.begin(), 8, u.behaviour.begin());
                }
            } else if (k == 9 && entry >= 0) {
                // Player control: the mercenary no longer takes its own steps.
                npcCtrl.active = 1;
                npcCtrl.unitIndex = static_cast<uint8_t>(entry);
                units[static_cast<size_t>(entry)].noStep = 1;
            }
            FinishCommand(true);
            return;
        }
        if (command == 17) {
            if (k >= button.skillCount) return giveUp();
            const SkillAttrRecord* attr = SkillAttribute(x.EntrySkill(17, 1));
            // Each bit of the low byte allows one choice, bit k - 1 for choice k: a mask of 5
            // allows choices 1 and 3. Without a record the mask is 0 and every choice is turned
            // away.
            const uint8_t mask = attr ? static_cast<uint8_t>(attr->CommandValue & 0xFF) : 0;
            if (k < 1 || k > 8 || !(mask & (1u << (k - 1)))) return;
            const auto* role = find<Tzor_Role>();
            if (k == 4 && (!role || role->Attr(MaxInnerPowerCode) < 250)) return Notice("最大内力须大于250"_gbk);
            // Sealed acupoints block choices 1 and 3..6 but not choice 2.
            if ((k == 1 || Between(k, 3, 6)) && own.statusSlots[SealedAcupoints] != 0) return Notice("封穴状态下无法使用"_gbk);
        }
        stripShown = 0;
        // Command 17 works with the skill in entry 1, and its choice picks a use of that skill;
        // elsewhere the choice itself is the entry number.
        const int32_t s = x.EntrySkill(command, command == 17 ? 1 : k);
        x.PrepareAction(s);
        CentreViewOnSelf(own.screenX, own.screenY);
        RefreshTargetFlags();
    } catch (const RangeError&) {
        // A menu item or command outside the buttons abandons the choice.
    }
}

void TKesh_Fight::ShowMoveRange() {
    Human& own = fighters[0];
    if (selectedCommand != 1 && selectedCommand != 18) return;
    const bool leap = selectedCommand == 18;
    BattleMarkMoveRange(*this, own.row, own.column, own.camp, leap ? 1 : 0, own.moveRange);
    BattleHighlightRange(*this, leap ? 8 : 1, 0);
}

void TKesh_Fight::SetLightnessClass() {
    const auto* role = find<Tzor_Role>();
    const int32_t skill = role ? static_cast<int32_t>(role->Attr(LightnessSkillCode)) : 0;
    // Kind 1 remains for skill numbers above 9998, for which SkillAttribute has no record.
    int32_t kind = 1;
    if (skill <= 9998) {
        const SkillAttrRecord* attr = SkillAttribute(skill);
        const float factor = attr ? attr->StrengthFactor : 0.0f;
        // The factor is checked before the cast, since converting a value that is not finite or
        // too large for int32_t is undefined. Such values give -1, which LightnessClass turns into
        // class 0; no record gives kind 0.
        kind = std::isfinite(factor) && std::fabs(factor) < 1000.0f ? static_cast<int32_t>(std::nearbyint(factor)) : -1;
    }
    uint8_t cls = commandexec::LightnessClass(kind, RoleSkillLevel(skill));
    // Halving rounds down, 5 to 2 and 3 to 1; class 1 is left alone, as it would become 0.
    if (cls > 1 && TheBattlePaceSources().wearsHalvingItem) cls = static_cast<uint8_t>(cls >> 1);
    fighters[0].leapReach = cls;
}

void TKesh_Fight::ReturnReservedHiddenWeapons() {
    Human& own = fighters[0];
    const auto* kesh = find<TKesh>();
    // Weapons go back only while the fighter's action state is 0, it is ready to act and no
    // dialogue runs; otherwise the reservation and the targeting stay untouched.
    if (own.actionState != 0 || !IsReadyToAct() || (kesh && kesh->dialogueRunning)) return;
    Human::HiddenWeapon& w = own.hiddenWeapon;
    const bool returnable = Between(w.kind, 18, 20) || w.kind == 32;
    if (returnable && w.item != 16050 && w.item != 16051) {
        if (IsKillCountMap()) {
            // A kill-count map puts the item on the shortcut bar in one call; elsewhere the role
            // receives it once per reserved piece.
            TheCommandExecHooks().placeOnShortcutBar(w.item, w.value, w.uses);
        } else if (auto* role = find<Tzor_Role>()) {
            for (uint8_t i = 0; i < w.count; ++i) role->AddItem(w.item, w.value, 0, w.uses);
        }
    }
    // Kind 6 is cleared without being handed back. Emptying the record keeps a later call from
    // giving the same weapon back again.
    if (returnable || w.kind == 6) w = {};
    if (validatingCommand != 0) ClearTargeting();
}

void TKesh_Fight::CheckSummonPictureEnd() {
    // Nothing happens up to frame 7, so the end comes at frame 8 or later. The result code is set
    // before CheckOutcome runs, and the frame goes back to 0 so that the next call stops here.
    if (summonPictureFrame <= 7) return;
    resultCode = 6;
    CheckOutcome();
    summonPictureFrame = 0;
}
