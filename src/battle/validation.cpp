// The client-side checks of the own battle command. The checks run as one ordered table of steps: each
// step may answer at once (the command goes ahead, or it is refused with or without a notice) or leave
// the decision to the steps after it, possibly replacing the one refusal text that is still pending.
// Only one text is ever shown for a command.
#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/bytes.h"
#include "base/filelog.h"
#include "base/notices.h"
#include "battle/kesh_fight.h"
#include "battle/target_flags.h"
#include "battle/zones.h"
#include "features/events/hero_table.h"
#include "net/msgsender.h"
#include "player/rule_tables.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "world/zor_scene.h"

namespace {

// A set of command numbers 0..63 as bits.
using Commands = uint64_t;
// The shift is defined only for 0 to 63, so a number known only at run time has to be
// range-checked first, as Has does.
constexpr Commands Cmd(int32_t c) { return Commands{1} << c; }
constexpr Commands Cmds(std::initializer_list<int32_t> list) {
    Commands s = 0;
    for (int32_t c : list) s |= Cmd(c);
    return s;
}
constexpr Commands CmdRange(int32_t first, int32_t last) {
    Commands s = 0;
    for (int32_t c = first; c <= last; ++c) s |= Cmd(c);
    return s;
}
// The range test stands before the shift, so a negative number or one from 64 up belongs to no set
// and never reaches Cmd.
constexpr bool Has(Commands set, int32_t c) { return c >= 0 && c < 64 && (set & Cmd(c)) != 0; }

// The status entries the checks read.
constexpr size_t InnerInjury = 2, Paralysis = 3, QiDeviation = 4, SealedPoints = 6, Bleeding = 8, Coma = 9,
                 Confusion = 10, Fracture = 23;
constexpr int32_t SpectatorKind = 6;
constexpr size_t ResultMarksByte = 15;  // side 0's counting-mode byte doubles as the result-marks flag

// The role's values by attribute code; an absent role reads as all zeros.
constexpr int32_t EssenceCode = 22, EssenceMaxCode = 21, SpiritCode = 26, SpiritMaxCode = 25, InnerPowerCode = 27;
// The level of the basic hidden-weapon skill group (group 14).
constexpr int32_t HiddenWeaponLevelCode = 100 + 2 * 14;

int64_t VdAttr(const Tzor_Role* role, int32_t code) { return role ? role->Attr(code) : 0; }

// Without a scene the answer is 0. That number lies in none of the map ranges tested here, so the
// map rules then do not apply.
int32_t VdMapNumber() {
    const auto* scene = find<Tzor_SceneCtrl>();
    return scene ? scene->sceneNumber : 0;
}

// Mode 10's maps where the hidden weapon may not be thrown.
bool VdIsNoThrowMap(int32_t map) { return (map >= 1706 && map <= 1715) || map == 1717 || map == 1718; }

// The hidden weapons that let the own fighter pass every check.
constexpr std::array<uint16_t, 6> FreeItems = {28267, 28268, 28271, 28272, 28331, 30004};

// Pass and Refuse both end the walk through the steps and become the true or false of
// ValidateCommand. Refuse says nothing about a notice: a step may refuse silently because it has
// already carried the command out itself.
enum class Verdict { Next, Pass, Refuse };

// The state handed from step to step. The battle and the own fighter are references, so a step can
// change them as well as read them. A later step that assigns the pending text replaces the
// earlier one, so the last reason found is the one shown, unless a step settles the matter first
// with RefusePending.
struct Check {
    TKesh_Fight& fight;
    Human& own;
    const Tzor_Role* role;
    int32_t c;
    std::string pending;  // GBK, empty = none
};

Verdict RefuseWith(const std::string& text) {
    notices::Notice(text, 0);
    return Verdict::Refuse;
}
// Ending a step with this makes the text collected so far final: later steps can no longer replace
// it. With no text the walk goes on.
Verdict RefusePending(const Check& k) { return k.pending.empty() ? Verdict::Next : RefuseWith(k.pending); }

// The stored value is read as a signed 16-bit number. A value with the top bit set therefore still
// counts as present in a test against 0, but fails a test such as "above 150".
int16_t Status(const Human& h, size_t entry) { return static_cast<int16_t>(h.statusSlots.at(entry)); }

// The current skill entry of a command's button (the entry count is also the current entry); RangeError
// for a command without a button or an entry beyond the button's list.
const WugonRd* CurrentSkill(TKesh_Fight& f, int32_t command) {
    if (command < 0 || command >= TKesh_Fight::ButtonCount) throw RangeError();
    const TableStructure& b = f.buttons[static_cast<size_t>(command)];
    const uint8_t entry = b.skillCount;
    // Entry 0 stands for "nothing selected", so the skill at index 0 of the list is never
    // returned; usable entries start at 1.
    if (entry == 0) return nullptr;
    if (entry >= b.skills.size()) throw RangeError();
    return &b.skills[entry];
}

// ---- the steps, in order ----

Verdict SpectatorStep(Check& k) {
    if (k.fight.setup.typeByte == SpectatorKind) return RefuseWith("观战中无法使用"_gbk);
    return Verdict::Next;
}

Verdict ClayPuppetStep(Check& k) {
    if (k.fight.clayFigure != 0 && Has(Cmds({4, 5, 6, 16, 17, 19, 20}), k.c))
        return RefuseWith("绝学泥偶效用仍在,不得使用此指令"_gbk);
    return Verdict::Next;
}

Verdict OutcomeStep(Check& k) {
    // All the conditions must hold together. A fighter with more than 1 life is not stopped here
    // even when a result is already set.
    if (k.fight.endConditions[0][ResultMarksByte] == 1 && k.fight.resultCode != 0 && k.own.life <= 1 &&
        Has(CmdRange(2, 9) | Cmd(27), k.c))
        return RefuseWith("胜败已定,无法使用此功能"_gbk);
    return Verdict::Next;
}

// On these maps command 28 flips the kill-count display right here, and 28 and 29 are then refused
// without a notice, so neither goes any further as a battle command.
Verdict KillCountStep(Check& k) {
    if (!k.fight.IsKillCountMap()) return Verdict::Next;
    if (k.c == 28) k.fight.killCountShown = !k.fight.killCountShown;
    return k.c == 28 || k.c == 29 ? Verdict::Refuse : Verdict::Next;
}

// The pass skips only the steps that follow. The spectator, clay puppet, outcome and kill-count
// steps stand earlier in the table and can still refuse the command.
Verdict FreeItemStep(Check& k) {
    const uint16_t item = k.own.hiddenWeapon.item;
    return std::find(FreeItems.begin(), FreeItems.end(), item) != FreeItems.end() ? Verdict::Pass : Verdict::Next;
}

// Reached only in modes 11 and 13. The hero type decides first, and the inner power is looked at
// only if the type raised no objection. Command 27 replaces whatever was found, so it is always
// refused here. Any text is shown at once, which keeps the later steps from replacing or pardoning
// it.
Verdict HeroStep(Check& k) {
    const uint8_t mode = k.fight.setup.mode;
    const HeroRecord& hero = HeroTable::At(mode, k.own.heroIndex);
    const uint8_t type = hero.type;
    if (k.c == 3 && type >= 3 && type <= 6) k.pending = "只有攻击型,防御型角色可以使用"_gbk;
    else if (k.c == 4 && (type == 1 || type == 2 || type == 6)) k.pending = "只有暗器型角色可以使用"_gbk;
    else if (k.c == 6 && type >= 1 && type <= 5) k.pending = "只有医疗型角色可以使用"_gbk;
    // With 5 inner power, commands 3 to 6 get through in mode 11, where 1 is enough, but are
    // refused in mode 13, where 10 is needed.
    const int32_t least = mode == 11 ? 1 : 10;
    if (k.pending.empty() && k.c >= 3 && k.c <= 6 && k.own.innerPower < least) k.pending = "内力不足,无法使用"_gbk;
    if (k.c == 27) k.pending = "无法使用绝学"_gbk;
    return RefusePending(k);
}

// Rules that belong to one battle mode. A Pass from here also skips the zone, skill and status
// checks, so in mode 19, and for siege roles 1 and 2 in mode 5, not even paralysis holds a command
// back.
Verdict ModeStep(Check& k) {
    TKesh_Fight& f = k.fight;
    switch (f.setup.mode) {
    case 5:
        return k.own.siegeRole == 1 || k.own.siegeRole == 2 ? Verdict::Pass : Verdict::Next;
    case 10:
        return k.c == 4 && VdIsNoThrowMap(VdMapNumber()) ? Verdict::Refuse : Verdict::Next;
    case 11:
    case 13:
        return HeroStep(k);
    case 14:
        if (f.setup.battleNumber != 211400) return Verdict::Next;
        if (Has(CmdRange(2, 13) | CmdRange(15, 21) | Cmd(27), k.c)) return Verdict::Refuse;
        // Commands outside the sets above, such as 1 or 14, depend on the panel's event flag.
        return TKesh_Fight::ValidationHooks().panelEventFlag() ? Verdict::Refuse : Verdict::Next;
    case 19:
        return Verdict::Pass;
    case 23:
    case 31:
        return k.c == 4 || k.c == 16 ? Verdict::Refuse : Verdict::Next;
    case 26:
        if (k.c == 34) {
            const uint8_t stance = TKesh_Fight::ValidationHooks().panelStance();
            // The stance runs 0, 1, 2 and back to 0; a value of 2 or more gives 0. The sum is
            // computed as int, so a stance of 255 does not wrap before the comparison.
            const uint8_t next = stance + 1 >= 3 ? 0 : static_cast<uint8_t>(stance + 1);
            if (auto* sender = find<Tzor_MsgSender>()) sender->SendPeaceStance(next);
            // The message sent above is the whole effect of command 34, so it is refused silently
            // instead of going on as a battle command.
            return Verdict::Refuse;
        }
        return k.c != 1 && BattleIsInBaseStrip(f, k.own.row, k.own.column) ? Verdict::Refuse : Verdict::Next;
    default:
        return Verdict::Next;
    }
}

// The end of the siege refuses at once, ahead of the safe-row rules. Those set a text that the
// last line turns into a refusal, so the texts of this step are final and PardonStep never sees
// them.
Verdict ZoneStep(Check& k) {
    TKesh_Fight& f = k.fight;
    if (!f.IsZoneBattle()) return Verdict::Next;
    if (f.siegeOver != 0 && Has(CmdRange(2, 5) | Cmds({10, 12}) | CmdRange(16, 20) | Cmd(27), k.c))
        return RefuseWith("总坛攻防结束,胜败已定,无法使用此功能"_gbk);
    if (f.IsZoneRow(k.own.row)) {
        if (Has(CmdRange(2, 5) | Cmds({19, 20, 27}), k.c)) k.pending = "安全区域中无法攻击"_gbk;
        else if (k.c == 16) k.pending = "安全区域内无法布阵"_gbk;
        else if (k.c == 17 && f.innerSubChoice >= 4 && f.innerSubChoice <= 6) {
            k.pending = "安全区域中无法攻击"_gbk;
            // The refused choice is also taken back, so the fight does not keep a choice of 4 to 6
            // after the notice.
            f.innerSubChoice = 0;
        }
    }
    return RefusePending(k);
}

// Someone of the own camp among the used fighters already leads a formation.
bool VdCampHasFormation(const TKesh_Fight& f, uint8_t camp) {
    // The fighter count is cut to the size of the array, so a larger count cannot lead the loop
    // past its end.
    const size_t used = std::min<size_t>(f.usedFighters, f.fighters.size());
    for (size_t i = 0; i < used; ++i)
        if (f.fighters[i].camp == camp && f.fighters[i].formationId != 0) return true;
    return false;
}

// Rules tied to a single command. Most only set the pending text and return Next, because
// SkillStep may find a more fitting reason and PardonStep may drop the text altogether. Commands
// 21 and 26 can be refused on the spot.
Verdict CommandStep(Check& k) {
    TKesh_Fight& f = k.fight;
    const int64_t essence = VdAttr(k.role, EssenceCode), essenceMax = VdAttr(k.role, EssenceMaxCode);
    const int64_t spirit = VdAttr(k.role, SpiritCode), spiritMax = VdAttr(k.role, SpiritMaxCode);
    switch (k.c) {
    case 4:
        if (f.setup.mode == 10 && VdIsNoThrowMap(VdMapNumber())) return Verdict::Refuse;
        break;
    case 5:
        // Both values need a thirteenth of their maximum, rounded down, and at least 20. With a
        // maximum of 390 the limit is 30; with 130 the share is 10 and the 20 decides. Without a
        // role all values read as 0, so the command gets the text.
        if (essence < essenceMax / 13 || spirit < spiritMax / 13 || essence < 20 || spirit < 20)
            k.pending = "精或神不足,无法使用"_gbk;
        break;
    case 6:
        // Unlike command 5 there is no fixed minimum, so without a role the test is 0 < 0 and sets
        // no text.
        if (essence < essenceMax / 6 || spirit < spiritMax / 6) k.pending = "精或神不足,无法使用"_gbk;
        break;
    case 8:
        if (f.IsZoneBattle() && k.own.tigerTally != 0) k.pending = "持有虎符无法闪躲"_gbk;
        break;
    case 9:
        if (Status(k.own, Bleeding) != 0) k.pending = "流血状态无法使用"_gbk;
        break;
    case 11:
        if (f.setup.mode == 5) k.pending = "无法于总坛内使用自动功能"_gbk;
        else if (f.setup.mode == 11) k.pending = "无法于NPC比武大会中使用自动功能"_gbk;
        else if (f.setup.mode == 13) k.pending = "无法于此战役中使用自动功能"_gbk;
        break;
    case 16: {
        const WugonRd* skill = CurrentSkill(f, 16);
        // A formation id is the skill number times 100 plus 1: skill 25 gives 2501. With nothing
        // selected the value is 1, and SkillStep later replaces any text set here with the "not
        // selected" one. The product is formed in 64 bits.
        const int64_t formation = skill ? int64_t{skill->skill} * 100 + 1 : 1;
        if (formation == k.own.formationId) k.pending = "布阵己经完成"_gbk;
        else if (f.oneFormationPerCamp != 0 && k.own.formationId == 0 && VdCampHasFormation(f, k.own.camp))
            k.pending = "此阵营己经有人布阵"_gbk;
        break;
    }
    case 21:
        if (!k.role || k.role->currentMercenary == 0) return RefuseWith("你没有携带佣兵"_gbk);
        break;
    case 26:
        return Verdict::Refuse;
    case 27:
        // With no skill selected nothing is checked here; SkillStep then supplies the text.
        if (const WugonRd* skill = CurrentSkill(f, 27)) {
            std::string text;
            CheckUltimateSkillCost(skill->skill, skill->level, text);
            if (!text.empty()) k.pending = text;
        }
        break;
    case 30:
    case 31:
    case 32:
    case 33:
        // Commands 30 to 33 map to effects 0 to 3 in the array.
        if (f.sectCommandEffects[static_cast<size_t>(k.c - 30)]) k.pending = "功效尚未结束无法使用"_gbk;
        break;
    default:
        break;
    }
    return Verdict::Next;
}

const std::string& NotSelectedText(int32_t c) {
    switch (c) {
    case 4: return "尚未勾选暗器武功"_gbk;
    case 5: return "尚未学会或未勾选毒术"_gbk;
    case 6: return "尚未学会或未勾选医术"_gbk;
    case 16: return "尚未学会或未勾选阵法"_gbk;
    case 17: return "尚未学会或未勾选内功"_gbk;
    case 18: return "尚未学会或未勾选轻功"_gbk;
    default: return "尚未勾选武功或手上武器不符"_gbk;  // 3, 19 and 27
    }
}

// The last matching reason wins: a missing selection replaces the text about inner power, and both
// replace what CommandStep left. Commands outside the set keep their pending text and never ask
// CurrentSkill, which would throw for a command without a button.
Verdict SkillStep(Check& k) {
    if (!Has(Cmds({3, 4, 5, 6, 16, 17, 18, 19, 27}), k.c)) return Verdict::Next;
    const int64_t power = VdAttr(k.role, InnerPowerCode);
    // With 3 inner power, commands 3, 4, 17 and 19 are still allowed, while 18 needs 5.
    if ((Has(Cmds({3, 4, 17, 18, 19}), k.c) && power <= 0) || (k.c == 18 && power < 5))
        k.pending = "内力不足,无法使用"_gbk;
    if (!CurrentSkill(k.fight, k.c)) k.pending = NotSelectedText(k.c);
    // The addition goes to any text still pending for these commands in mode 10, including one
    // about essence or spirit set by CommandStep.
    if (k.c != 16 && !k.pending.empty() && k.fight.setup.mode == 10) k.pending += ",门派比武须用限用武功"_gbk;
    return Verdict::Next;
}

// Drops the pending text in the cases below and otherwise shows it now. Commands outside the set,
// such as 5, 16 or 18, carry their text on, so a status text may still replace it. The status
// steps come afterwards, so a pardon here never lifts a paralysis or an injury.
Verdict PardonStep(Check& k) {
    if (k.pending.empty() || !Has(Cmds({3, 4, 6, 19, 27}), k.c)) return Verdict::Next;
    const uint8_t mode = k.fight.setup.mode;
    const bool firearm = k.own.weapon >= 14901 && k.own.weapon <= 14911;
    if (mode == 11 || mode == 13 || mode == 15) k.pending.clear();
    else if ((k.c == 3 || k.c == 19) && firearm) k.pending.clear();
    else if (k.c == 27 && !k.fight.KnowsUltimateSkill()) k.pending.clear();
    return RefusePending(k);
}

// Only the first condition found gives the text, in the order paralysis, coma, confusion. The
// action commands are refused here. Any other command, such as 11, keeps the text pending, and
// FinalStep refuses it with a notice whatever the sect charge is.
Verdict StunStep(Check& k) {
    std::string text;
    if (Status(k.own, Paralysis) != 0) text = "麻痹状态下无法使用"_gbk;
    else if (Status(k.own, Coma) != 0) text = "昏迷状态下无法使用"_gbk;
    else if (Status(k.own, Confusion) != 0) text = "混乱状态下无法使用"_gbk;
    if (text.empty()) return Verdict::Next;
    k.pending = text;
    if (!Has(CmdRange(2, 9) | CmdRange(16, 20) | Cmd(27), k.c)) return Verdict::Next;
    // While the sect-skill charge runs the refusal of an action command is quiet.
    if (k.own.sectCharge == 0) notices::Notice(text, 0);
    return Verdict::Refuse;
}

// The tests run from weakest to strongest claim on the text, as each match overwrites the one
// before. Command 27 with inner injury and a fracture value of 151 reports the fracture; at 150
// the fracture does not count and the inner injury is reported.
Verdict InjuryStep(Check& k) {
    const int32_t c = k.c;
    if (Status(k.own, InnerInjury) != 0 && Has(Cmds({3, 9, 27}), c)) k.pending = "内伤状态无法使用"_gbk;
    if (Status(k.own, QiDeviation) != 0 && Has(Cmds({3, 9, 17, 27}), c)) k.pending = "走火入魔状态无法使用"_gbk;
    if (Status(k.own, SealedPoints) != 0 && Has(CmdRange(2, 9) | Cmds({16, 18, 19, 20, 27}), c))
        k.pending = "封穴状态下无法使用"_gbk;
    if (Status(k.own, Fracture) > 150 && Has(Cmds({2, 3, 4, 6}) | CmdRange(16, 19) | Cmd(27), c))
        k.pending = "骨折状态无法使用"_gbk;
    return Verdict::Next;
}

// Gives Pass or Refuse and never Next, so the table cannot run out undecided.
Verdict FinalStep(Check& k) { return k.pending.empty() ? Verdict::Pass : RefuseWith(k.pending); }

using Step = Verdict (*)(Check&);
// The order is part of the rules. PardonStep has to follow the steps that set the texts it
// forgives and precede the status steps, and FinalStep must stay last. A step added here also
// needs the array size raised.
constexpr std::array<Step, 13> Steps = {SpectatorStep, ClayPuppetStep, OutcomeStep, KillCountStep, FreeItemStep,
                                        ModeStep,      ZoneStep,       CommandStep, SkillStep,     PardonStep,
                                        StunStep,      InjuryStep,     FinalStep};

// ---- hidden weapons ----

struct BoundWeapon {
    int32_t skill;
    uint16_t item;
};
// A skill listed here throws one fixed item, and several skills may share it, as 1331 and 1337 do.
// A skill that is not listed uses the first suitable common weapon in the bag.
constexpr std::array<BoundWeapon, 10> BoundWeapons = {{{1331, 33814},
                                                       {1337, 33814},
                                                       {2509, 16016},
                                                       {3309, 16013},
                                                       {3607, 16020},
                                                       {3613, 16020},
                                                       {3616, 16020},
                                                       {3833, 16017},
                                                       {3941, 16050},
                                                       {3942, 16051}}};

// The gaps in the ranges, 16013, 16016, 16017 and 16020, are items bound to particular skills in
// the table above, so the general choice never uses them up.
bool IsCommonHiddenWeapon(uint16_t item) {
    return (item >= 16001 && item <= 16012) || item == 16014 || item == 16015 || item == 16018 || item == 16019 ||
           (item >= 16021 && item <= 16032);
}

// Attribute 180 is used as the number of filled slots and is clamped to the table. The answer 0
// means either "not learnt" or "learnt at level 0"; Learnt tells the two apart.
uint16_t LearntLevel(const Tzor_Role& role, int32_t skill) {
    const int64_t count = std::clamp<int64_t>(role.Attr(180), 0, Tzor_Role::SkillSlots);
    for (int64_t i = 0; i < count; ++i) {
        const SkillSlot& s = role.skills[static_cast<size_t>(i)];
        if (s.skill != 0 && s.skill == skill) return s.level;
    }
    return 0;
}

bool Learnt(const Tzor_Role& role, int32_t skill) {
    const int64_t count = std::clamp<int64_t>(role.Attr(180), 0, Tzor_Role::SkillSlots);
    for (int64_t i = 0; i < count; ++i)
        if (role.skills[static_cast<size_t>(i)].skill == skill && skill != 0) return true;
    return false;
}

// The item-table fields the choice reads; an item the table lacks reads as all zeros.
struct ItemNeeds {
    uint16_t level = 0, skill = 0, skillLevel = 0;
    uint8_t uses = 0;
};
ItemNeeds NeedsOf(uint16_t item) {
    ItemNeeds n;
    const auto* table = find<Tzor_ItemTable>();
    if (!table) return n;
    const std::string& r = table->GetItemRecord(item);
    // The Amount field of the record serves as the hidden-weapon level needed to throw the item.
    n.level = bytes::GetU16(r, itemrec::Amount);
    n.skill = bytes::GetU16(r, itemrec::Skill);
    n.skillLevel = bytes::GetU16(r, itemrec::SkillLevel);
    n.uses = bytes::At(r, itemrec::UsesMax);
    return n;
}

}  // namespace

// One set of hooks serves all battles; it is created at the first call and handed out by
// reference.
TKesh_Fight::CommandValidationHooks& TKesh_Fight::ValidationHooks() {
    static CommandValidationHooks hooks;
    return hooks;
}

// Returns true when the command may go ahead. This is more than a query: steps can show a notice,
// flip the kill-count display, send a stance change or reset the inner sub-choice, so calling it
// twice for one command can repeat those effects.
bool TKesh_Fight::ValidateCommand() {
    Check k{*this, fighters[0], find<Tzor_Role>(), validatingCommand, {}};
    try {
        for (Step step : Steps) {
            const Verdict v = step(k);
            if (v != Verdict::Next) return v == Verdict::Pass;
        }
    } catch (const RangeError&) {
        // A hero index outside its table or a button entry beyond its list: the command does not go ahead.
        LogError("battle command " + std::to_string(k.c) + " refused: its data is out of range");
    }
    return false;
}

// Returns 0 with the four outputs filled, 1 when the special item of skill 3941 or 3942 is
// missing, and 2 when no other weapon fits. The outputs are left untouched unless the result is 0.
int32_t TKesh_Fight::FindHiddenWeapon(int32_t skill, uint16_t& item, uint8_t& count, uint8_t& uses,
                                      uint16_t& value) {
    auto* role = find<Tzor_Role>();
    if (!role) return skill == 3941 || skill == 3942 ? 1 : 2;
    const BagPage& bag = role->Page(1);
    const size_t slots = static_cast<size_t>(std::clamp<int32_t>(bag.length, 0, BagPage::Slots));
    if (skill == 3941 || skill == 3942) {
        const uint16_t special = skill == 3941 ? 16050 : 16051;
        for (size_t i = 0; i < slots; ++i)
            if (bag.slots[i].item == special) {
                item = special;
                count = 1;
                // The special item takes its remaining uses from the bag slot, while the weapons
                // below take theirs from the item table.
                uses = bag.slots[i].uses;
                value = bag.slots[i].value;
                return 0;
            }
        return 1;
    }
    uint16_t required = 0;
    for (const BoundWeapon& b : BoundWeapons)
        if (b.skill == skill) required = b.item;
    const int64_t ownLevel = role->Attr(HiddenWeaponLevelCode);
    if (required == 0) {
        // The number thrown grows with both levels: skill level 25 and group level 30 give 55 / 10
        // + 1 = 6. At level 0 it is still 1.
        const int64_t thrown = (LearntLevel(*role, skill) + ownLevel) / 10 + 1;
        for (size_t i = 0; i < slots; ++i) {
            const InventorySlot& s = bag.slots[i];
            if (!IsCommonHiddenWeapon(s.item)) continue;
            const ItemNeeds needs = NeedsOf(s.item);
            // A weapon that needs a higher level is passed over, and the search goes on; the first
            // usable one in bag order is taken.
            if (needs.level > ownLevel) continue;
            item = s.item;
            value = s.value;
            uses = needs.uses;
            count = static_cast<uint8_t>(std::clamp<int64_t>(thrown, 0, UINT8_MAX));
            return 0;
        }
        return 2;
    }
    role->PackBagPages();
    // The length is read again because packing may have changed the page since the first count.
    const size_t packed = static_cast<size_t>(std::clamp<int32_t>(bag.length, 0, BagPage::Slots));
    const ItemNeeds needs = NeedsOf(required);
    // The item's skill must be learnt as well as high enough: with a needed level of 0, the level
    // test alone would accept a skill never learnt. Where the item asks for skill 3607, skill 3616
    // is accepted in its place.
    const bool skillMet = needs.skill == 0 || (Learnt(*role, needs.skill) && LearntLevel(*role, needs.skill) >= needs.skillLevel) ||
                          (needs.skill == 3607 && Learnt(*role, 3616) && LearntLevel(*role, 3616) >= needs.skillLevel);
    if (ownLevel < needs.level || !skillMet) return 2;
    for (size_t i = 0; i < packed; ++i)
        if (bag.slots[i].item == required) {
            item = required;
            value = bag.slots[i].value;
            uses = needs.uses;
            count = 1;
            return 0;
        }
    return 2;
}

// Stores the chosen weapon in the own fighter, where FreeItemStep later reads its item. On failure
// the weapon stored before stays as it was. Only result 2 shows a notice, and for skills from 8000
// up it is silent.
bool TKesh_Fight::PrepareHiddenWeapon(int32_t skill, int32_t /*value*/) {
    uint16_t item = 0, value = 0;
    uint8_t count = 0, uses = 0;
    switch (FindHiddenWeapon(skill, item, count, uses, value)) {
    case 0: break;
    case 1: return false;
    default:
        if (skill < 8000 && skill != 3941 && skill != 3942) notices::Notice("暗器数量不足"_gbk, 0);
        return false;
    }
    Human::HiddenWeapon& w = fighters[0].hiddenWeapon;
    w.item = item;
    w.value = value;
    w.uses = uses;
    w.count = count;
    const auto* table = find<Tzor_ItemTable>();
    // A negative index, like an absent table, is stored as row 0.
    w.tableRow = static_cast<uint16_t>(table ? std::max(table->GetItemRecordIndex(item), 0) : 0);
    w.kind = table ? table->KindOf(item) : 0;
    return true;
}

bool TKesh_Fight::IsZoneBattle() const { return BattleIsZoneBattle(setup.mode, setup.battleNumber); }

// Any skill from 5500 to 5529 counts. All slots are searched here, not just the number given by
// attribute 180. PardonStep uses the answer to drop the text of command 27 for a player who has no
// such skill.
bool TKesh_Fight::KnowsUltimateSkill() const {
    const Human& own = fighters[0];
    if (own.siegeRole == 1 || own.siegeRole == 2) return false;
    const auto* role = find<Tzor_Role>();
    if (!role) return false;
    for (const SkillSlot& s : role->skills)
        if (s.skill >= 5500 && s.skill <= 5529) return true;
    return false;
}

bool TKesh_Fight::IsKillCountMap() const {
    const int32_t map = VdMapNumber();
    return map == 1750 || map == 1751;
}
