// The automatic step of the battle units. Targets are merged-table entries (fighters first, then units),
// battlefield objects or structures; every draw comes from the battle's one generator, so every client of
// a battle that starts from the same seed steps its units alike.
#include "battle/unit_step.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>

#include "base/errors.h"
#include "base/global.h"
#include "battle/command_buttons.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "battle/structures.h"
#include "battle/unit_behaviour.h"
#include "martial/quen_kf_unit.h"
#include "player/zor_role.h"
#include "world/zor_manmanager.h"

namespace {

// Codes handed to BattleSendCommand. Units send them with 1 and their own number, while the own
// mount's rest goes out with 0 and 0, on behalf of the own fighter.
constexpr uint8_t AnnounceAction = 215, AnnounceRest = 222;
// The fixed-target scans by mode accept only ids below this, and the siege guards' list of skipped
// kinds applies only to ids above it.
constexpr int32_t SpecialId = 100000000;
constexpr size_t InnerInjury = 2, Bleeding = 8, Confusion = 10;  // status counters of a participant
constexpr size_t NpcArts = 123;  // the NPC record's first three (art, level) pairs, 4 bytes each

bool UsIn(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }
bool UsOneOf(int32_t v, std::initializer_list<int32_t> list) { return std::find(list.begin(), list.end(), v) != list.end(); }

// The number indexes the units table, not the merged one. The RangeError is caught by
// BattleUnitStep; a caller that uses the other public functions directly has to expect it.
Human& UsUnit(TKesh_Fight& f, int32_t n) {
    if (n < 0 || n >= TKesh_Fight::UnitCount) throw RangeError();
    return f.units[static_cast<size_t>(n)];
}

Human& UsMerged(TKesh_Fight& f, int32_t i) {
    if (i < 0 || i >= TKesh_Fight::MergedCount || static_cast<size_t>(i) >= f.merged.size()) throw RangeError();
    return f.merged[static_cast<size_t>(i)];
}

// The used merged entries: fighters and units together, at most 250.
int32_t UsMergedUsed(const TKesh_Fight& f) {
    // Because this never exceeds the merged table's size, the loops below index f.merged directly
    // without going through UsMerged.
    return std::min<int32_t>(f.unitCap, static_cast<int32_t>(std::min<size_t>(f.merged.size(), TKesh_Fight::MergedCount)));
}

// Being carried rules an entry out here, while several of the fixed-target scans test only inUse
// and defeated and so accept a carried one.
bool UsValid(const Human& h) { return h.inUse && !h.defeated && !h.carried; }

// A negative bound becomes 0 instead of wrapping to a huge unsigned number. Callers count on
// results from 0 to k - 1. As all draws share one generator, adding, dropping or reordering a call
// changes the results of those after it.
int32_t UsRandom(TKesh_Fight& f, int32_t k) { return static_cast<int32_t>(f.random.Draw(static_cast<uint32_t>(std::max(k, 0)))); }

// A computed row or column must fit the byte it is kept in.
int32_t UsByte(int32_t v) {
    // Throwing matters because a plain cast would wrap: 256 would be stored as row 0. A unit whose
    // random step leads to column -1 simply does not walk.
    if (v < 0 || v > 255) throw RangeError();
    return v;
}

bool UsSiegeEngine(int32_t kind) { return (UsIn(kind, 44003, 44999) && kind != 44008) || UsIn(kind, 41391, 41399); }

bool UsOwnedByOwn(const TKesh_Fight& f, const Human& u) { return u.ownerId == f.fighters[0].id; }

// Max life over (life + 1): how badly hurt a participant is.
int64_t UsHurtRatio(const Human& h) {
    // The division is whole-numbered: 1000 maximum life with 249 left gives 1000 / 250 = 4, and an
    // unhurt unit gives 0. Life is widened before adding 1 so that the sum cannot overflow; a life
    // of -1 would divide by zero and throws instead.
    const int64_t divisor = int64_t{h.life} + 1;
    if (divisor == 0) throw RangeError();
    return h.maxLife / divisor;
}

struct UsCell {
    int32_t row = 0, column = 0;
};

// The cell of a target of the given table: an object (3), a structure (4) or a merged entry.
UsCell UsTargetCell(TKesh_Fight& f, uint8_t table, int32_t index) {
    // The same index means different things by table, so index and table must always be changed
    // together. Any table number other than 3 or 4 is read as a merged index.
    if (table == 3) {
        // A unit's object target is a zone record (TKesh_Fight::ChooseObjectTarget).
        if (index < 0 || index >= SiegeBuildingSlots) throw RangeError();
        const SiegeBuilding& o = f.siegeBuildings[static_cast<size_t>(index)];
        return {o.anchorRow, o.anchorColumn};
    }
    if (table == 4) {
        // The used count and the array's capacity are both tested, so a count larger than the
        // array cannot lead past its end.
        if (index < 0 || index >= f.structureCount || index >= BattleStructureCapacity) throw RangeError();
        const BattleStructure& s = f.structures[static_cast<size_t>(index)];
        return {s.row, s.column};
    }
    const Human& m = UsMerged(f, index);
    return {m.row, m.column};
}

int32_t UsDistance(const Human& u, UsCell c) { return TKesh_Fight::CellDistance(u.row, u.column, c.row, c.column); }

// The battle's cell distance (BattleCellDistance: rows apart plus columns apart) without the call, for the
// target scan, which takes it for every candidate of every unit.
int32_t UsScanDistance(UsCell from, const BattleCandidate& to) {
    // This must agree with UsDistance, since the target search compares bounds from both. From row
    // 3, column 5 to row 6, column 1 it is 3 + 4 = 7.
    return std::abs(from.row - int32_t{to.row}) + std::abs(from.column - int32_t{to.column});
}

// The kind of the unit a mode-14 battle map sends unit kind `kind` after; 0 none.
int32_t UsMapTargetKind(int32_t map, int32_t kind) {
    // Both the target search and the first step of BattleUnitAct ask this table, so the two agree
    // on the prescribed kind. On map 127501 the entries form a chain: 58189 goes for 58191, that
    // for 58192, and that for 58190.
    switch (map) {
    case 127501:
        if (kind == 58189) return 58191;
        if (kind == 58191) return 58192;
        if (kind == 58192) return 58190;
        return 0;
    case 127502:
        if (kind == 58189 || kind == 58204) return 58197;
        if (kind == 58203) return 58198;
        return 0;
    case 127505: return kind == 58189 ? 58198 : 0;
    case 211600:
        if (kind == 60703) return 60696;
        if (UsIn(kind, 60704, 60706)) return 60698;
        if (UsIn(kind, 60712, 60716)) return 60701;
        return 0;
    case 1739900:
        if (kind == 25038) return 34024;
        if (kind == 34024) return 25038;
        return 0;
    default: return 0;
    }
}

// The own role's vitals of codes 22 over 21, or 26 over 25, are below a fifth.
bool UsOwnVitalsLow() {
    const Tzor_Role* role = find<Tzor_Role>();
    if (!role) return true;
    const auto low = [role](int32_t value, int32_t maximum) {
        // A missing role or a maximum of 0 or less counts as low, which also keeps the division
        // from a zero maximum. 19 of 100 is low, 20 of 100 is not.
        const int64_t m = role->Attr(maximum);
        return m <= 0 || static_cast<double>(role->Attr(value)) / static_cast<double>(m) < 0.2;
    };
    return low(22, 21) || low(26, 25);
}

// The scene map the own character stands on (0 when there is none).
int32_t UsSceneMap() {
    if (const auto* men = find<Tzor_ManManager>())
        if (const Tzor_Man* own = men->OwnCharacter()) return own->mapNumber;
    return 0;
}

int32_t UsTier(int32_t tier) {
    if (tier < 0 || tier > 255) throw RangeError();
    return tier;
}

int32_t UsArtNumber(int32_t art) {
    if (art < 0 || art > 65535) throw RangeError();
    return art;
}

// Fixed targets of BattleUnitAct's first step, replacing the unit's current target and its table.
// False when a map prescribes a target that is not on the field.
bool UsActFixedTargets(TKesh_Fight& f, Human& u) {
    // The rules run one after another and a later match overwrites an earlier one, so their order
    // is their priority. They change only the target stored in the unit; the target variable of
    // the caller stays as it was unless false is returned.
    const uint8_t mode = f.battleKind;
    const int32_t map = f.setup.map, kind = u.kind;
    const int32_t used = UsMergedUsed(f);
    const auto set = [&u](int32_t index, uint8_t table) {
        u.targetIndex = index;
        u.targetTable = table;
    };
    if (mode == 13 && map == 136 && u.camp != 1 && kind != 58130) set(0, 1);
    // These two kinds go for their owner's entry until leftOwner is set. A defeated owner is
    // passed over and leaves the target unchanged.
    if ((kind == 60236 || kind == 60237) && !u.leftOwner)
        for (int32_t i = 0; i < used; ++i)
            if (!f.merged[static_cast<size_t>(i)].defeated && f.merged[static_cast<size_t>(i)].id == u.ownerId) {
                set(i, 1);
                break;
            }
    // The table is tested before UsMerged is called, because for tables 3 and 4 the index does not
    // point into the merged table.
    if ((kind == 60442 || kind == 60443) && u.targetIndex != -1 && (u.targetTable == 1 || u.targetTable == 2) &&
        UsMerged(f, u.targetIndex).kind == 60445)
        u.targetIndex = -1;
    if (mode == 23 || mode == 31)
        for (int32_t i = 0; i < used; ++i) {
            const Human& m = f.merged[static_cast<size_t>(i)];
            if (UsValid(m) && m.camp != u.camp && m.id < SpecialId) {
                set(i, 1);
                break;
            }
        }
    if (mode == 14 && u.camp != 1) {
        if (map == 380200 || map == 380300 || map == 380900) {
            // While no priority above 0 has been seen, a unit of kinds 56963 to 56968 serves as
            // the fallback. The highest priority then takes over, and among equals the first
            // stays: with 3, 5, 5 it is the first 5.
            int32_t best = 0;
            for (int32_t i = 0; i < used; ++i) {
                const Human& m = f.merged[static_cast<size_t>(i)];
                if (!UsValid(m) || m.camp != 1) continue;
                if (best == 0 && UsIn(m.kind, 56963, 56968)) set(i, 2);
                if (m.priorityValue > best) {
                    set(i, 1);
                    best = m.priorityValue;
                }
            }
        }
        if (map == 1713400) {
            int32_t found = -1;
            for (int32_t i = 0; i < used && found < 0; ++i) {
                const Human& m = f.merged[static_cast<size_t>(i)];
                if (UsValid(m) && m.camp == 1 && UsIn(m.kind, 60725, 60734)) found = i;
            }
            // Without one of the escorted units on the field the unit has nothing to go for.
            if (found < 0) {
                u.targetIndex = -1;
                return false;
            }
            set(found, 2);
        }
    }
    if (mode == 3 && (map == 19002 || map == 19003) && u.camp != 1)
        for (int32_t i = 0; i < used; ++i) {
            const Human& m = f.merged[static_cast<size_t>(i)];
            if (m.inUse && !m.defeated && m.targetMark) {
                set(i, 1);
                break;
            }
        }
    if (mode == 14 && UsOneOf(map, {127501, 127502, 127505, 211600}))
        if (const int32_t want = UsMapTargetKind(map, kind); want != 0)
            if (const int32_t i = f.FindUnitByKind(want); i >= 0) set(i, 2);
    if (mode == 14 && map == 1713200 && UsIn(kind, 60720, 60723)) {
        // Each of the four kinds has its own slot, so kind 60722 reads slot 2. The test for a
        // nonzero kind below keeps a slot holding 0 from matching an entry without a kind.
        const int32_t want = f.kindTargets[static_cast<size_t>(kind - 60720)];
        for (int32_t i = 0; i < used; ++i) {
            const Human& m = f.merged[static_cast<size_t>(i)];
            if (m.inUse && !m.defeated && m.kind != 0 && m.kind == want) {
                set(i, 1);
                break;
            }
        }
    }
    return true;
}

// Sets up the attack of unit n on target t at distance d (the action state, number and level, the aim).
void UsSetUpAttack(TKesh_Fight& f, int32_t n, Human& u, int32_t t, int32_t d) {
    // The work goes in stages: choose the action state, look for an art if that state is 3,
    // otherwise fall back on the NPC's aptitudes, then prepare the action and store the aim. In
    // the first stage each rule may overwrite the one before, so the order of the lines is their
    // priority.
    const int32_t kind = u.kind;
    const std::string_view record = BattleNpcRecord(u.npcRecord);
    const bool ownMount = (kind == 38179 || kind == 38520) && UsOwnedByOwn(f, u);
    const TableStructure& command3 = f.buttons[3];
    const bool noCommandArts = command3.skillCount == 0;
    const bool ownConfused = f.fighters[0].statusSlots[Confusion] != 0;

    u.actionValue = 0;
    const uint8_t style = u.behaviour[beh::AttackStyle];
    u.actionState = style != 0 ? style : static_cast<uint8_t>(2 + UsRandom(f, 2));
    // Beyond two cells a unit with the reach for it must use state 3, whatever its style said;
    // object targets are exempt.
    if (f.behaviourProfiles[static_cast<size_t>(n)][beh::AttackRange] > 2 && d > 2 && u.targetTable != 3)
        u.actionState = 3;
    if (kind == 44001 || kind == 44002) u.actionState = 2;
    if (kind == 38179 && UsOwnedByOwn(f, u)) {
        if (noCommandArts) u.actionState = 2;
        else if (u.ownerIndex < 0 || u.ownerIndex >= TKesh_Fight::FighterCount) throw RangeError();
        else if (f.fighters[static_cast<size_t>(u.ownerIndex)].innerPower < 1) u.actionState = 2;
        // The draw has four outcomes and three of them lead to state 2, so a confused owner's
        // mount uses an art in only about one case out of four.
        if (ownConfused && UsRandom(f, 4) <= 2) u.actionState = 2;
    }
    if (UsSiegeEngine(kind) || kind == 44008) u.actionState = 3;
    // Placed after the siege engine rule on purpose of order: an inner injury takes state 3 away
    // even from an engine.
    if (u.statusSlots[InnerInjury] != 0) u.actionState = 2;
    if (kind == 38179 && UsOwnedByOwn(f, u) && noCommandArts) u.actionState = 2;
    // A record without a first art has nothing to perform, so this last test beats every rule
    // above, including those for engines and the own mount.
    if (BattleNpcU16(record, NpcArts) == 0) u.actionState = 2;

    TQuen_KFManager* kf = find<TQuen_KFManager>();
    bool chosen = false;
    if (u.actionState == 3) {
        const bool plainTier = UsOneOf(UsSceneMap(), {1750, 1751});
        // Up to three slots are tried, and the first art of class 1, or action 301001, ends the
        // search. The own mount ignores the slot and draws a fresh command art on each pass.
        for (uint8_t s = 0; s < 3 && !chosen; ++s) {
            u.skillSlot = s;
            int32_t art = 0, level = 0, tier = 1;
            if (ownMount) {
                // Entries are counted from 1: with a skillCount of 4 the draw gives 1 to 4, and
                // entry 0 is never picked.
                const int32_t entry = 1 + UsRandom(f, command3.skillCount);
                if (static_cast<size_t>(entry) >= command3.skills.size()) throw RangeError();
                art = UsArtNumber(command3.skills[static_cast<size_t>(entry)].skill);
                tier = kf ? kf->OwnSkillTier(art) : 1;
                level = BattleSkillLevel(art);
            } else {
                // An empty slot falls back to slot 0, so a unit with a single art tries that one
                // again instead of performing art 0.
                if (!UsSiegeEngine(kind) && BattleNpcU16(record, NpcArts + 4 * s) == 0) u.skillSlot = 0;
                const size_t slot = UsSiegeEngine(kind) ? 0 : u.skillSlot;
                // Each slot takes four bytes, the art first and its level two bytes on: for slot 2
                // they are read at 131 and 133.
                art = BattleNpcU16(record, NpcArts + 4 * slot);
                level = BattleNpcU16(record, NpcArts + 4 * slot + 2);
                tier = kf ? kf->SkillTier(art, level) : 1;
                if (!UsSiegeEngine(kind) && plainTier) tier = 1;
            }
            if (level < 0 || level > 65535) throw RangeError();
            // The tier takes the last two decimal digits for tiers below 100: art 3010 at tier 1
            // becomes 301001. The limits on art and tier keep the result far inside 32 bits.
            u.actionNumber = art * 100 + UsTier(tier);
            u.actionLevel = static_cast<int16_t>(level);
            // Cleared on each pass so that the class of the previous slot cannot make this one
            // look chosen when no attribute record is found.
            u.artClass = 0;
            u.artCategory = 0;
            if (kf) {
                int32_t effectKind = 0;
                kf->LoadSkillEffect(u.actionNumber, effectKind, n + 1000, 0);
                if (u.actionNumber <= 999999) {
                    const int32_t at = kf->FindSkillAttr(u.actionNumber);
                    if (at >= 0 && static_cast<size_t>(at) < SkillAttrs.size()) {
                        u.artClass = SkillAttrs[static_cast<size_t>(at)].ArtClass;
                        u.artCategory = SkillAttrs[static_cast<size_t>(at)].Categories[0];
                    }
                } else {
                    // Numbers above 999999 have no entry looked up in SkillAttrs; they are given
                    // class 1 outright, which ends the search.
                    u.artClass = 1;
                    u.artCategory = kf->SelfCreatedKind(u.actionNumber);
                }
            }
            chosen = u.actionNumber == 301001 || u.artClass == 1;
        }
    }
    if (u.actionState != 3 || !chosen) {
        // The NPC's aptitudes: poison, hidden weapons or plain attacks.
        const uint16_t v1 = BattleNpcU16(record, 109), v2 = BattleNpcU16(record, 119), v3 = BattleNpcU16(record, 121);
        // On a tie the later line wins. With 30, 50 and 20 a unit of kind 40000 gets state 2, but
        // for kind 57000 no line matches and the state set earlier stands.
        if (v1 >= v2 && v1 >= v3) u.actionState = 5;
        if (v3 >= v2 && v3 >= v1) u.actionState = 4;
        if (kind <= 56000 && v2 >= v1 && v2 >= v3) u.actionState = 2;
        switch (u.actionState) {
        case 2:
            u.actionNumber = ownMount ? TKesh_Fight::WeaponAttackAction(false, BattleWeaponInHand().first)
                                      : TKesh_Fight::WeaponAttackAction(true, static_cast<uint8_t>(record[81]));
            break;
        case 4: u.actionNumber = 801401; break;
        case 5: u.actionNumber = 800901; break;
        case 6: u.actionNumber = 801001; break;
        default: break;
        }
    }
    f.PrepareAction(1, n);
    // UsStep turns away a unit whose gauge is below 35, so emptying it here holds back the next
    // action until it has filled again.
    u.gauge = 0;
    u.actionPhase = 1;
    const UsCell aim = UsTargetCell(f, u.targetTable, t);
    u.actionTargetRow = u.secondTargetRow = static_cast<uint8_t>(UsByte(aim.row));
    u.actionTargetColumn = u.secondTargetColumn = static_cast<uint8_t>(UsByte(aim.column));
    // In state 3 the effect is centred on the unit's own cell, in the other states on the
    // target's. The aim itself is the target's cell in both cases.
    if (u.actionState == 3) {
        u.effectCentreRow = u.row;
        u.effectCentreColumn = u.column;
    } else {
        u.effectCentreRow = u.actionTargetRow;
        u.effectCentreColumn = u.actionTargetColumn;
    }
}

// Both coordinates are checked before the walk begins, so a cell outside the byte range leaves the
// unit standing. The draws that led to the cell are spent all the same.
void UsWalk(TKesh_Fight& f, int32_t n, int32_t row, int32_t column) {
    UsByte(row);
    UsByte(column);
    f.WalkUnitTo(n, row, column);
}

void UsStep(TKesh_Fight& f, int32_t n, const BattleCandidates& candidates) {
    Human& u = UsUnit(f, n);
    if (u.noStep || u.kind == 42102 || f.resultCode == 6) return;
    const Human& own = f.fighters[0];
    // The own mount steps whoever drives the units; other units only while this client drives them.
    if (u.kind == 38179) {
        if (u.ownerId != own.id || own.life < 2) return;
    } else if (!f.computingClient) {
        return;
    }
    // Phase 0 sets no limit. In phase 1 only units with at least 2 life go on, and only while the
    // result code is none of the four listed; any other phase stops every unit.
    if (f.targetingPhase != 0 &&
        (f.targetingPhase != 1 || u.life < 2 || UsOneOf(f.resultCode, {11, 22, 111, 222})))
        return;
    // The gauge is tested first so that a unit still filling up takes no draw. Swapping the two
    // tests would shift the random sequence.
    if (u.gauge < 35 || !BattleUnitTakesTurn(f, n)) return;
    // Rest is decided before any target is sought, so a resting unit keeps its old target. The
    // second test refuses the mount's kind, which leaves the mount to the first.
    if (BattleMountShouldRest(f, n) || BattleUnitShouldRest(f, n)) {
        BattleUnitRest(f, n);
        return;
    }
    int32_t distance = 0, target = -1;
    const int32_t kind = u.kind;
    if (kind == 44001 || kind == 44002 || kind == 44008) {
        // These kinds look for an object first and for a participant only when there is none;
        // kinds 47001 to 49999 do it the other way round, and kinds 50001 to 50005 start with
        // structures.
        target = f.ChooseObjectTarget(n, distance);
        if (target == -1) target = BattleChooseUnitTarget(f, n, distance, candidates);
    } else if (UsIn(kind, 47001, 49999)) {
        target = BattleChooseUnitTarget(f, n, distance, candidates);
        if (target == -1) target = f.ChooseObjectTarget(n, distance);
    } else if (UsIn(kind, 50001, 50005)) {
        target = BattleChooseStructureTarget(f, n, distance);
        if (target == -1) target = BattleChooseUnitTarget(f, n, distance, candidates);
    } else {
        target = BattleChooseUnitTarget(f, n, distance, candidates);
    }
    // Whatever the search found, these kinds are sent to BattleUnitWander, which moves them a
    // fixed number of rows.
    if (UsIn(kind, 60725, 60734)) target = -1;
    if (target != -1) BattleUnitAct(f, n, target, distance);
    else BattleUnitWander(f, n);
    // Stored only now, so during BattleUnitAct the unit's targetIndex is still that of its
    // previous step unless a fixed rule replaced it. The value may have become -1 there, since the
    // target is passed by reference.
    u.targetIndex = target;
}

}  // namespace

// The view is a copy of the moment: later changes of life, cell or camp in the merged table do not
// reach it. It has one entry per used merged record, at the same index, which the target search
// relies on.
BattleCandidates::BattleCandidates(const TKesh_Fight& f) {
    const int32_t used = UsMergedUsed(f);
    entries.resize(static_cast<size_t>(used));
    for (int32_t i = 0; i < used; ++i) {
        const Human& m = f.merged[static_cast<size_t>(i)];
        BattleCandidate& c = entries[static_cast<size_t>(i)];
        c.kind = m.kind;
        c.id = m.id;
        c.life = m.life;
        c.camp = m.camp;
        c.row = m.row;
        c.column = m.column;
        c.valid = UsValid(m) ? 1 : 0;
    }
    // Working backwards lets each entry take over the end already found for its neighbour. Camps
    // 1, 1, 2 give the ends 2, 2, 3, each being the index just past the run.
    for (int32_t i = used - 1; i >= 0; --i) {
        BattleCandidate& c = entries[static_cast<size_t>(i)];
        const bool runGoesOn = i + 1 < used && entries[static_cast<size_t>(i) + 1].camp == c.camp;
        c.campRunEnd = runGoesOn ? entries[static_cast<size_t>(i) + 1].campRunEnd : i + 1;
    }
}

// A RangeError ends only this unit's step and the others go on. Nothing is rolled back: fields
// written and numbers drawn before the throw stay as they are.
void BattleUnitStep(TKesh_Fight& fight, int32_t n, const BattleCandidates& candidates) {
    try {
        UsStep(fight, n, candidates);
    } catch (const RangeError&) {
        // An index outside its table: the step is abandoned; the next tick starts afresh.
    }
}

// Thins out the units that think in a sub-tick. Listed kinds have their own odds, such as 2
// outcomes of 8, and a kind not listed for its mode leaves the switch for the general rule. Mode
// 29 decides without a draw.
bool BattleUnitTakesTurn(TKesh_Fight& f, int32_t n) {
    const Human& u = UsUnit(f, n);
    const int32_t kind = u.kind, map = f.setup.map;
    switch (f.battleKind) {
    case 14:
        if (map == 1739900 && kind == 38779) return false;
        if (map == 1713400 && UsIn(kind, 60735, 60738)) return UsRandom(f, 8) < 2;
        if (map == 1713400 && UsIn(kind, 60725, 60734)) return UsRandom(f, 3) < 2;
        break;
    case 19:
        if (UsOneOf(kind, {60266, 60268, 60272})) return UsRandom(f, 8) < 2;
        if (UsIn(kind, 60318, 60326)) return UsRandom(f, 20) < 2;
        break;
    case 20:
    case 27:
        if (UsIn(kind, 60393, 60399) || kind == 60979) return UsRandom(f, 8) < 2;
        break;
    case 21:
        if (UsIn(kind, 60450, 60455)) return UsRandom(f, 8) < 2;
        break;
    case 29: return kind == 60991;
    default: break;
    }
    // The more units there are, the rarer the turn of each: with 50 units 2 of 10 outcomes pass,
    // with fewer than 10 units 2 of 5.
    return UsRandom(f, f.usedUnits / 10 + 5) < 2;
}

bool BattleMountShouldRest(TKesh_Fight& f, int32_t n) {
    const Human& u = UsUnit(f, n);
    if (u.kind != 38179) return false;
    const Human& own = f.fighters[0];
    const bool confused = own.statusSlots[Confusion] != 0;
    // While its owner is not confused, the own mount always rests here and so never attacks by
    // itself; only confusion opens the way to the draws below.
    if (UsOwnedByOwn(f, u) && u.ownerIndex != -1 && !confused) return true;
    if (!confused) return false;
    if (UsRandom(f, 10) != 0) return false;
    if (UsOwnVitalsLow()) return false;
    if (UsRandom(f, 2) != 0) return false;
    // The owner's condition counts, not the mount's. With a ratio of 4 the sums 1, 2 and 3 pass,
    // three of the five outcomes; a ratio of 1 or less never does. An ownerIndex of -1 throws and
    // abandons the step.
    return UsRandom(f, 5) + 1 < UsHurtRatio(UsMerged(f, u.ownerIndex));
}

bool BattleUnitShouldRest(TKesh_Fight& f, int32_t n) {
    const Human& u = UsUnit(f, n);
    const int32_t kind = u.kind;
    if (kind == 38179 || kind == 48004 || UsIn(kind, 44003, 44007) || UsIn(kind, 44009, 44999) ||
        UsIn(kind, 41391, 41399) || UsIn(kind, 40000, 40999))
        return false;
    if (u.statusSlots[InnerInjury] != 0 || u.statusSlots[Bleeding] != 0) return false;
    // Class 3 skips this draw and so considers resting on every turn; other classes do so on one
    // outcome in six.
    if (u.behaviourClass != 3 && UsRandom(f, 6) != 0) return false;
    // With a ratio of 4 three of the nine outcomes lead to rest. At 99 of 1000 life the ratio is
    // 10 and every outcome does, while an unhurt unit never rests.
    return UsRandom(f, 9) + 1 < UsHurtRatio(u);
}

void BattleUnitRest(TKesh_Fight& f, int32_t n) {
    Human& u = UsUnit(f, n);
    if (u.kind == 38179) {
        Human& own = f.fighters[0];
        // The pending command is set only for the length of the send and cleared straight after.
        // The mount's rest is issued as the own fighter's, so the gauges of both are emptied.
        own.pendingCommand = 9;
        BattleSendCommand(AnnounceRest, 0, 0);
        own.pendingCommand = 0;
        u.gauge = 0;
        own.gauge = 0;
        return;
    }
    // These return without sending and keep their gauge, so the unit has used this turn but may
    // try again at its next one.
    if (u.kind == 44001 || u.kind == 44002 || u.kind == 44008 || f.battleKind == 19) return;
    u.pendingCommand = 9;
    BattleSendCommand(AnnounceRest, 1, n);
    u.pendingCommand = 0;
    u.gauge = 0;
}

int32_t BattleChooseUnitTarget(TKesh_Fight& f, int32_t n, int32_t& distance, const BattleCandidates& candidates) {
    Human& u = UsUnit(f, n);
    const int32_t kind = u.kind;
    const uint8_t mode = f.battleKind;
    const int32_t map = f.setup.map;
    const int32_t used = UsMergedUsed(f);
    // The view was taken of this table: it covers the same entries.
    if (candidates.entries.size() != static_cast<size_t>(used)) throw RangeError();
    // The bound starts as the sight range, shrinks to the distance of the best candidate, and is
    // also what the caller gets back as the distance. A target exactly at the sight range is still
    // seen.
    int32_t bound = u.behaviour[beh::SightRange];
    int32_t best = -1;

    // Camp 0 belongs to no side: such an entry is never a target, and a unit of camp 0 finds none
    // in the scan.
    const auto campOk = [&u](const BattleCandidate& m) { return m.camp != 0 && u.camp != 0 && m.camp != u.camp; };
    const auto phaseOk = [&f](const BattleCandidate& m) {
        return f.targetingPhase == 0 || (f.targetingPhase == 1 && m.life > 1);
    };
    const auto distanceTo = [&u](const auto& m) { return UsDistance(u, {m.row, m.column}); };
    // The prescribed targets below replace the result of the scan, whatever its distance. The
    // bound is updated with them so that the chase range at the end is measured against the target
    // really taken.
    const auto take = [&](int32_t i) {
        best = i;
        bound = distanceTo(UsMerged(f, i));
    };

    if (kind == 44001 || kind == 44002 || kind == 44008) {
        // Siege guards scan backwards and stop at the fighters once a unit is found: units come first.
        for (int32_t i = used - 1; i >= 0; --i) {
            const BattleCandidate& m = candidates.entries[static_cast<size_t>(i)];
            if (!m.valid || !campOk(m) || !phaseOk(m) || f.IsZoneRow(m.row)) continue;
            if (m.id >= SpecialId + 1 &&
                (m.kind == 38179 || m.kind == 38286 || UsIn(m.kind, 44003, 44007) || UsIn(m.kind, 44009, 44999) ||
                 UsIn(m.kind, 41391, 41399)))
                continue;
            if (const int32_t d = distanceTo(m); d <= bound) {
                bound = d;
                best = i;
            }
            if (best != -1 && i <= f.usedFighters) break;
        }
    } else {
        const uint8_t cls = u.behaviourClass;
        // Class 1 looks for the lowest life and class 2 for the highest, so the starting values
        // let the first candidate through.
        int32_t bestLife = cls == 1 ? 999999999 : 0;
        const UsCell from{u.row, u.column};
        // The zone and wall tests are asked last, for candidates that would be taken: they are the dear ones.
        for (int32_t i = 0; i < used; ++i) {
            const BattleCandidate& m = candidates.entries[static_cast<size_t>(i)];
            // Entries of the unit's own camp or of none are never targets: their whole run is passed.
            if (m.camp == u.camp || m.camp == 0) {
                // The loop adds 1 itself, so the index is set to the last entry of the run: a run
                // ending at 40 sets 39 and goes on with 40.
                i = m.campRunEnd - 1;
                continue;
            }
            if (!campOk(m) || !m.valid || !phaseOk(m)) continue;
            int32_t d = UsScanDistance(from, m);
            if (cls == 1 || cls == 2) {
                // Both limits tighten together. For class 1, after a candidate at distance 5 with
                // 100 life, one at 7 with 10 life is refused as too far, while one at 4 with 80
                // life is taken.
                if (d > bound || (cls == 1 ? m.life > bestLife : m.life < bestLife) || f.IsZoneRow(m.row)) continue;
                bestLife = m.life;
            } else {
                // The deduction makes these kinds attractive from afar: 50001 at distance 12
                // counts as 4. The reduced number also becomes the bound, so a later candidate has
                // to be within 4 to replace it.
                if (m.kind == 50001 || m.kind == 50002) d -= 8;
                else if (m.kind == 50003) d -= 3;
                if (d > bound || f.IsZoneRow(m.row) || f.IsWallCell(m.row, m.column)) continue;
            }
            bound = d;
            best = i;
        }
    }

    // Targets fixed by battle mode, map and kind.
    if (mode == 13 && map == 136 && u.camp != 1 && kind != 58130)
        for (int32_t i = 0; i < used; ++i)
            if (UsValid(f.merged[static_cast<size_t>(i)]) && f.merged[static_cast<size_t>(i)].kind == f.fighters[0].kind) {
                take(i);
                break;
            }
    if ((kind == 60236 || kind == 60237) && !u.leftOwner)
        for (int32_t i = 0; i < used; ++i)
            if (!f.merged[static_cast<size_t>(i)].defeated && f.merged[static_cast<size_t>(i)].id == u.ownerId) {
                take(i);
                break;
            }
    if (UsOneOf(mode, {23, 27, 28, 29, 31}))
        for (int32_t i = 0; i < used; ++i) {
            const Human& m = f.merged[static_cast<size_t>(i)];
            if (m.inUse && !m.defeated && m.camp != u.camp && m.id < SpecialId) {
                take(i);
                break;
            }
        }
    if (kind == 60442 || kind == 60443)
        if (const int32_t escorted = f.FindUnitByKind(60445); escorted >= 0) {
            // Near the escorted unit the guard fights; far from it, it goes back to it.
            const bool near = distanceTo(UsMerged(f, escorted)) < 9;
            u.behaviour[beh::Passive] = near ? 0 : 1;
            f.behaviourProfiles[static_cast<size_t>(n)][beh::Passive] = near ? 0 : 1;
            if (!near) take(escorted);
        }
    if (kind == 60444)
        if (const int32_t i = f.FindUnitByKind(60442); i >= 0) take(i);
    if (mode == 14) {
        if (const int32_t want = UsMapTargetKind(map, kind); want != 0)
            if (const int32_t i = f.FindUnitByKind(want); i >= 0) take(i);
        // Scanned from the end, so among several fighters with a priority the one with the highest
        // index is taken, whatever the size of the priority.
        if (UsOneOf(map, {380200, 380300, 380900}) && u.camp != 1)
            for (int32_t i = std::min<int32_t>(f.usedFighters, TKesh_Fight::FighterCount) - 1; i >= 0; --i) {
                const Human& m = f.fighters[static_cast<size_t>(i)];
                if (UsValid(m) && m.priorityValue > 0) {
                    take(i);
                    break;
                }
            }
        if (UsOneOf(map, {645500, 645600, 819100}) && UsOneOf(kind, {58153, 58158, 58161}) && u.camp != 1)
            for (int32_t i = 0; i < used; ++i)
                if (UsValid(f.merged[static_cast<size_t>(i)]) && f.merged[static_cast<size_t>(i)].kind == 58143) {
                    take(i);
                    break;
                }
        if (map == 1713400 && UsIn(kind, 60725, 60734)) best = -1;
    }
    if (mode == 3 && (map == 19002 || map == 19003) && u.camp != 1)
        for (int32_t i = 0; i < used; ++i) {
            const Human& m = f.merged[static_cast<size_t>(i)];
            if (m.inUse && !m.defeated && m.targetMark) {
                take(i);
                break;
            }
        }
    // Set before the old target may be kept below, so for a kept target this is still the sight
    // range. BattleUnitAct measures again from the unit's stored target.
    distance = bound;

    // No new target: keep the one being fought; a target just knocked out leaves the unit without one.
    const bool fighting = u.targetIndex != -1 && (u.targetTable == 1 || u.targetTable == 2);
    if (best == -1 && fighting) {
        const Human& current = UsMerged(f, u.targetIndex);
        if (current.inUse && !current.defeated) best = u.targetIndex;
    }
    if (fighting && UsMerged(f, u.targetIndex).defeated) {
        // The result of this search is dropped along with the defeated target, so the unit spends
        // one step without a target and looks afresh at its next turn.
        u.targetIndex = -1;
        best = -1;
    }
    // The last word, which also overrides the prescribed targets: a unit that is not aggressive,
    // or whose target lies beyond its chase range, gets none.
    if (u.behaviour[beh::Aggressive] == 0 || bound > u.behaviour[beh::ChaseRange]) best = -1;
    // Fighters come first in the merged table, so the index alone tells the table. Without a
    // target the old table number stays.
    if (best != -1) u.targetTable = best < f.usedFighters ? 1 : 2;
    return best;
}

// The target must not be -1 on entry. The unit either attacks, only turns toward its target, or
// walks closer; the walk is reached only when the attack test fails.
void BattleUnitAct(TKesh_Fight& f, int32_t n, int32_t& target, int32_t& distance) {
    Human& u = UsUnit(f, n);
    if (!UsActFixedTargets(f, u)) {
        target = -1;
        return;
    }
    if (u.targetIndex != -1) distance = UsDistance(u, UsTargetCell(f, u.targetTable, u.targetIndex));
    const int32_t d = distance;
    const int32_t t = target;
    const int32_t range = u.behaviour[beh::AttackRange];
    const bool allRound = u.areaShape == 0 || u.areaShape == 5;
    bool attacks = false;
    if (d > 0 && d <= range && !u.captured && allRound) {
        attacks = true;
        // In these modes no attack is made from a zone row or at a participant standing in one.
        // The target's row is looked up only for tables 1 and 2, where the index is a merged one.
        if (UsOneOf(f.battleKind, {5, 11, 13, 15, 19, 22, 23, 24, 25, 26, 31}))
            attacks = !f.IsZoneRow(u.row) &&
                      !(t != -1 && (u.targetTable == 1 || u.targetTable == 2) && f.IsZoneRow(UsMerged(f, t).row));
    }
    if (!attacks && d <= range && !allRound && u.targetIndex != -1) {
        // Shapes that reach along lines only: the target must stand in the unit's row or column.
        const Human& m = UsMerged(f, u.targetIndex);
        attacks = m.column == u.column || m.row == u.row;
    }

    if (attacks) {
        const uint8_t retaliate = u.behaviour[beh::RetaliateOnly];
        // A unit in reach that is passive, not yet hurt while only retaliating, or already in an
        // action starts nothing new here, but it still turns to face the target below.
        if (!u.behaviour[beh::Passive] && (retaliate == 0 || (retaliate == 1 && u.hurt)) && u.actionState == 0)
            UsSetUpAttack(f, n, u, t, d);
        int32_t toX = 0, toY = 0, fromX = u.screenX, fromY = u.screenY;
        if (u.targetTable == 3 || u.targetTable == 4) {
            const UsCell c = UsTargetCell(f, u.targetTable, t);
            const BattleCell& cell = f.Cell(c.row, c.column);
            // A cell's position has to be shifted by the view's origin before it can be compared,
            // while participants already carry screen positions.
            toX = cell.screenX - f.viewX;
            toY = cell.screenY - f.viewY;
            fromX += 81;
            fromY += 91;
        } else {
            const Human& m = UsMerged(f, t);
            toX = m.screenX;
            toY = m.screenY;
        }
        u.facing = TKesh_Fight::DirectionTo(toX, toY, fromX, fromY, u.facing);
        // State 1 and the resting state are not announced; only the attack states 2 to 6 are.
        if (u.actionState >= 2 && u.actionState <= 6) BattleSendCommand(AnnounceAction, 1, n);
        return;
    }

    if (u.behaviour[beh::Immobile] || u.behaviour[beh::HoldGround]) return;
    const UsCell c = UsTargetCell(f, u.targetTable, t);
    // The unit aims at a random cell around the target, so several attackers spread out: for row
    // 10, column 20 it is rows 9 to 11 and columns 19 to 21. The column is drawn before the row,
    // an order the shared random sequence depends on.
    const int32_t column = c.column + UsRandom(f, 3) - 1;
    const int32_t row = c.row + UsRandom(f, 3) - 1;
    UsWalk(f, n, row, column);
}

void BattleUnitWander(TKesh_Fight& f, int32_t n) {
    Human& u = UsUnit(f, n);
    if (u.behaviour[beh::Immobile] || u.behaviour[beh::HoldGround] || !u.behaviour[beh::Wanders]) return;
    int32_t row = u.row;
    // Kind 50001 keeps its row and wanders along the columns only, which also means two draws
    // fewer.
    if (u.kind != 50001) {
        // The length runs from 0 to moveRange - 1 and the second draw gives the sign or cancels
        // it: with a moveRange of 4, a length of 3 and a second draw of 0 the row drops by 3.
        const int32_t step = UsRandom(f, u.moveRange);
        row += step * (UsRandom(f, 3) - 1);
    }
    const int32_t step = UsRandom(f, u.moveRange);
    const int32_t column = u.column + step * (UsRandom(f, 3) - 1);
    // Replaces the drawn row with a steady advance of moveRange rows, while the column stays
    // random. Near row 0 the result turns negative, and UsWalk then throws and the unit stays
    // where it is.
    if (UsIn(u.kind, 60725, 60734)) row = u.row - u.moveRange;
    UsWalk(f, n, row, column);
}
