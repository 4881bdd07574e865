// The zones, special cells and zone records of the battle engine, reached by the battle steps, the
// targeting, the drawing, the hit lists and the battle messages through their slots.
#include <algorithm>
#include <string>
#include <vector>

#include "base/global.h"
#include "battle/battle_frame.h"
#include "battle/battle_tick.h"
#include "battle/battle_view.h"
#include "battle/cell_grid.h"
#include "battle/command_exec.h"
#include "battle/figure_units.h"
#include "battle/hit_lists.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "battle/movement.h"
#include "battle/fixed_cells.h"
#include "battle/target_flags.h"
#include "battle/targeting.h"
#include "battle/unit_motion.h"
#include "battle/zone_records.h"
#include "battle/zones.h"
#include "features/vosk_kbuildingnpc.h"
#include "handlers/battle_actions.h"
#include "hud/zor_noteform.h"
#include "player/npc_data.h"
#include "world/housing_services.h"
#include "world/zor_scene.h"

namespace {

// Without a scene the answer is 0, and the team battle's wall test and the gate test then work
// with map number 0.
int32_t BzOwnMap() {
    const auto* scene = find<Tzor_SceneCtrl>();
    return scene ? scene->sceneNumber : 0;
}

// Takes the text of a targeting step as it comes, so an empty string means there is nothing to
// announce. Without the notice window the text is dropped.
void BzNotice(const std::string& text) {
    if (text.empty()) return;
    if (auto* notes = find<Tzor_NoteForm>()) notes->AddNotice(text, 0);
}

bool BzBuildingSlot(int32_t slot) {
    return TheHousingServices().BeastBuildingSlot(slot).present;
}

// The drawing reads and writes a zone record through one view at a time (hit byte, flash, state). The
// record keeps its own layout, so the view is copied in and the fields the drawing changed are written
// back before the next record is looked at, and before any other zone step runs.
struct BzView {
    // The drawing edits `view`; `loaded` keeps the values as of the last load or flush, so a
    // difference between the two marks a change still to be written. Zone -1 means no record is
    // attached.
    BattleZoneState view, loaded;
    int32_t zone = -1;
};
// One view serves the whole program, so every pointer handed out by BzRecordView leads to the same
// object.
BzView& TheBzView() {
    static BzView v;
    return v;
}

// The view stays the record's after a flush: the drawing may hold it across a step that flushes (a hit
// list sent between reading the hit byte and clearing it), and what it changes after that is written at
// the next flush. Only the fields the drawing changed since the last flush are written.
void BzFlush() {
    BzView& v = TheBzView();
    if (v.zone < 0) return;
    const int32_t z = v.zone;
    auto* fight = find<TKesh_Fight>();
    // With the battle gone the view is detached instead of written, so a later flush can't carry
    // its values into another battle's record.
    if (!fight || z >= SiegeBuildingSlots) {
        v.zone = -1;
        return;
    }
    SiegeBuilding& b = fight->siegeBuildings[static_cast<size_t>(z)];
    // Comparing field by field keeps what zone steps wrote meanwhile. Loaded with hit 3 and flash
    // 2, and hit then set to 0 by the drawing, the record gets activity 0, while flashCounter
    // keeps whatever a step has given it since. The names differ on the two sides: hit is
    // activity, life is hits. Changes to the view's other fields are not carried back.
    if (v.view.hit != v.loaded.hit) b.activity = v.view.hit;
    if (v.view.flash != v.loaded.flash) b.flashCounter = v.view.flash;
    if (v.view.state != v.loaded.state) b.state = v.view.state;
    if (v.view.life != v.loaded.life) b.hits = v.view.life;
    // The written values become the new baseline; otherwise the next flush would write the same
    // change again over anything a zone step had stored in between.
    v.loaded = v.view;
}

// Asking for zone 2 and then zone 5 returns the same address, which now holds record 5, so a
// caller has to finish with one record before it asks for the next. A zone out of range gives null
// and leaves the earlier record attached.
BattleZoneState* BzRecordView(int32_t zone) {
    BzFlush();
    auto* fight = find<TKesh_Fight>();
    if (!fight || zone < 0 || zone >= SiegeBuildingSlots) return nullptr;
    const SiegeBuilding& b = fight->siegeBuildings[static_cast<size_t>(zone)];
    BzView& v = TheBzView();
    // Filled by position, so the order has to match the fields of BattleZoneState: hits lands in
    // life and activity in hit, the same pairs BzFlush writes back.
    v.view = BattleZoneState{b.present, b.kind,     b.anchorRow,  b.anchorColumn, b.height,
                             b.state,   b.hits,     b.activity,   b.targetRow,    b.targetColumn,
                             b.flashCounter};
    v.loaded = v.view;
    v.zone = zone;
    return &v.view;
}

// Keeps the battle's count within the record array: -1 becomes 0, and a count above
// SiegeBuildingSlots becomes SiegeBuildingSlots, so a loop up to the result stays inside
// siegeBuildings. No battle counts as no zones.
int32_t BzCount() {
    BzFlush();
    const auto* fight = find<TKesh_Fight>();
    return fight ? std::clamp(fight->siegeBuildingCount, 0, SiegeBuildingSlots) : 0;
}

bool BzAreaTest(int32_t zone, int32_t row, int32_t column) {
    BzFlush();
    auto* fight = find<TKesh_Fight>();
    return fight && BattleZoneAreaTest(*fight, zone, row, column);
}

// Runs `step` on the battle state, after the drawing's view of a record is written back.
template <class F>
auto BzWithFight(F&& step) {
    // The flush has to precede the step, which would otherwise read a state, life or hit byte the
    // drawing has already replaced in its view.
    BzFlush();
    auto* fight = find<TKesh_Fight>();
    using R = decltype(step(*fight));
    // The decltype above doesn't run the step, so it needs no battle. R{} is the neutral answer
    // without one: false for the cell tests, 0 for a number, an empty list for the covers.
    if (!fight) return R{};
    return step(*fight);
}

void WireScreenAndTick() {
    BattleScreenHooks& screen = TheBattleScreenHooks();
    screen.setUpZoneRecords = [] {
        BzWithFight([](TKesh_Fight& f) {
            ZoneSetUpContext context;
            context.layout = find<TVosk_KBuildingNPC>();
            context.npcs = find<Tzor_NpcData>();
            // Just battle kinds 5 and 15 ask the housing service about slots 3 and 4; for other
            // kinds the context keeps its defaults for both.
            if (f.battleKind == 5 || f.battleKind == 15) {
                context.buildingSlot3 = BzBuildingSlot(3);
                context.buildingSlot4 = BzBuildingSlot(4);
            }
            BattleSetUpZoneRecords(f, context);
            return 0;
        });
    };
    // The comma expression discards the call's own result and gives BzWithFight an int, a type it
    // can build as R{} when there is no battle.
    screen.markBlockedCells = [] { BzWithFight([](TKesh_Fight& f) { return BattleMarkBlockedCells(f), 0; }); };
    BattleTickSteps& tick = TheBattleTickSteps();
    // The tick passes the battle in, so its steps need the flush but not the lookup that
    // BzWithFight makes.
    tick.towersShoot = [](TKesh_Fight& f) {
        BzFlush();
        BattleTowersShoot(f);
    };
    tick.markMainBuildingArea = [](TKesh_Fight& f, TKesh& s) {
        BzFlush();
        BattleMarkMainBuildingArea(f, s);
    };
    TheBattleViewHooks().markZonesUnderPointer = [](TKesh_Fight& f) {
        BzFlush();
        BattleMarkZonesUnderPointer(f);
    };
}

void WireMovementAndCommands() {
    TheMovementHooks().ownZoneOnCell = [](int32_t row, int32_t column, uint8_t camp) {
        return BzWithFight([&](TKesh_Fight& f) { return BattleIsOwnZoneOnCell(f, row, column, camp); });
    };
    UnitMotionHooks& motion = TheUnitMotionHooks();
    motion.cellArrival = [](int32_t row, int32_t column, uint8_t camp) {
        BzWithFight([&](TKesh_Fight& f) { return BattleTriggerZones(f, row, column, camp), 0; });
    };
    motion.inBarredArea = [](BattleBarredArea area, int32_t row, int32_t column) {
        return BzWithFight([&](TKesh_Fight& f) {
            // The team battle's walls are the one case that also depends on the scene's number. A
            // value outside the four cases falls through to false and bars nothing.
            switch (area) {
            case BattleBarredArea::SiegeFirst: return BattleIsObstacleCell(f, row, column);
            case BattleBarredArea::SiegeSecond: return BattleIsBarrierCell(f, row, column);
            case BattleBarredArea::TeamBattle: return BattleIsMapWallCell(f, BzOwnMap(), row, column);
            case BattleBarredArea::Headquarters: return BattleIsSiegeBlockedCell(f, row, column);
            }
            return false;
        });
    };
    motion.inBufferZone = [](int32_t row) {
        return BzWithFight([&](TKesh_Fight& f) { return BattleIsInBufferZone(f, row); });
    };
    CommandExecHooks& exec = TheCommandExecHooks();
    exec.inSafeZone = [](int32_t row) {
        return BzWithFight([&](TKesh_Fight& f) { return BattleIsInSafeZone(f, row); });
    };
    exec.isExitCell = [](int32_t row, int32_t column) {
        return BzWithFight([&](TKesh_Fight& f) { return BattleIsExitCell(f, row, column); });
    };
    exec.isSpecialCell = [](int32_t row, int32_t column, uint8_t form) {
        return BzWithFight([&](TKesh_Fight& f) { return BattleIsSpecialCell(&f, row, column, f.battleKind, form); });
    };
    TargetingHooks& targeting = TheTargetingHooks();
    // The row alone is passed on to the safe-zone step, while leaving a zone is judged by row and
    // column. Both hand their text to BzNotice.
    targeting.noteSafeZoneAttack = [](TKesh_Fight& f, int32_t row, int32_t) { BzNotice(BattleNoteSafeZoneAttack(f, row)); };
    targeting.noteZoneLeave = [](TKesh_Fight& f, int32_t row, int32_t column) {
        BzNotice(BattleNoteZoneLeave(f, row, column));
    };
    targeting.isSiegeBlockedCell = [](int32_t row, int32_t column) {
        return BzWithFight([&](TKesh_Fight& f) { return BattleIsSiegeBlockedCell(f, row, column); });
    };
    targeting.isGateCell = [](int32_t row, int32_t column) {
        return BzWithFight([&](TKesh_Fight& f) { return BattleIsGateCell(f, BzOwnMap(), row, column); });
    };
}

void WireRecords() {
    TargetFlagHooks& flags = TheTargetFlagHooks();
    flags.refreshZoneSeeThrough = [] { BzWithFight([](TKesh_Fight& f) { return BattleRefreshZoneSeeThrough(f), 0; }); };
    // False for a number outside the array, a record not present or one with code 0. In these
    // cases `link` stays untouched, so the caller has to check the answer before reading it.
    flags.zoneRecord = [](int32_t record, BattleZoneLink& link) {
        return BzWithFight([&](TKesh_Fight& f) {
            if (record < 0 || record >= SiegeBuildingSlots) return false;
            const SiegeBuilding& b = f.siegeBuildings[static_cast<size_t>(record)];
            if (!b.present || b.code == 0) return false;
            link.kind = b.kind;
            link.inArea = b.inArea;
            return true;
        });
    };
    TheBattleActionHooks().siegeBuildingLife = [](int32_t unit, int32_t life) {
        BzWithFight([&](TKesh_Fight& f) { return BattleDamageZoneRecord(f, find<TVosk_KBuildingNPC>(), unit, life), 0; });
    };
    TheBattleGridHooks().zoneRecords = [] {
        return BzWithFight([](TKesh_Fight& f) {
            std::vector<BattleZoneCover> covers;
            const int32_t count = std::clamp(f.siegeBuildingCount, 0, SiegeBuildingSlots);
            covers.reserve(static_cast<size_t>(count));
            for (int32_t z = 0; z < count; ++z) {
                const SiegeBuilding& b = f.siegeBuildings[static_cast<size_t>(z)];
                // Absent records are not skipped, so entry z of the list is zone z; filtering here
                // would shift the numbers of those behind it.
                covers.push_back({b.code, b.anchorRow, b.anchorColumn, b.rowCount, b.columnCount});
            }
            return covers;
        });
    };
    BattleFrameHooks& frame = TheBattleFrameHooks();
    // The frame gets the editable view of a record, the hit lists below a copy. Both share BzCount
    // and BzAreaTest and so agree on the zone numbers.
    frame.zoneCount = BzCount;
    frame.zoneRecord = BzRecordView;
    frame.zoneAreaTest = BzAreaTest;
    HitListHooks& hits = TheHitListHooks();
    hits.zoneCount = BzCount;
    hits.zoneAreaTest = BzAreaTest;
    // Other than in the target flags' lookup, a record that is not present still answers true
    // here; its present field is copied out for the caller to judge.
    hits.zone = [](int32_t zone, HitListZone& out) {
        return BzWithFight([&](TKesh_Fight& f) {
            if (zone < 0 || zone >= SiegeBuildingSlots) return false;
            const SiegeBuilding& b = f.siegeBuildings[static_cast<size_t>(zone)];
            // What a shot or trigger reports: its hit byte as the zone type and the cell it aims at.
            out = HitListZone{b.present, b.kind,  b.buildingId, b.code,      b.anchorRow, b.anchorColumn,
                              b.state,   b.targeted, b.ownerCamp, b.activity, b.targetRow, b.targetColumn};
            return true;
        });
    };
    hits.zoneTouched = [](int32_t row, int32_t column) {
        return BzWithFight([&](TKesh_Fight& f) { return BattleIsAreaItemCell(f, row, column); });
    };
}

}  // namespace

void WireBattleZones() {
    WireScreenAndTick();
    WireMovementAndCommands();
    WireRecords();
}

void UnwireBattleZones() {
    // Back to zone -1, so changes not yet flushed are dropped and the next flush has nothing to
    // write.
    TheBzView() = BzView{};
    BattleScreenHooks& screen = TheBattleScreenHooks();
    // Slots are emptied one by one because the screen, tick and view hooks also hold slots of
    // other wirings, such as updateTick; resetting a whole set would take those away too.
    screen.setUpZoneRecords = nullptr;
    screen.markBlockedCells = nullptr;
    TheBattleTickSteps().towersShoot = nullptr;
    TheBattleTickSteps().markMainBuildingArea = nullptr;
    TheBattleViewHooks().markZonesUnderPointer = nullptr;
    TheMovementHooks().ownZoneOnCell = nullptr;
    UnitMotionHooks& motion = TheUnitMotionHooks();
    motion.cellArrival = nullptr;
    motion.inBarredArea = nullptr;
    motion.inBufferZone = nullptr;
    CommandExecHooks& exec = TheCommandExecHooks();
    exec.inSafeZone = nullptr;
    exec.isExitCell = nullptr;
    exec.isSpecialCell = nullptr;
    TargetingHooks& targeting = TheTargetingHooks();
    targeting.noteSafeZoneAttack = nullptr;
    targeting.noteZoneLeave = nullptr;
    targeting.isSiegeBlockedCell = nullptr;
    targeting.isGateCell = nullptr;
    TheTargetFlagHooks().refreshZoneSeeThrough = nullptr;
    TheTargetFlagHooks().zoneRecord = nullptr;
    TheBattleActionHooks().siegeBuildingLife = nullptr;
    TheBattleGridHooks().zoneRecords = nullptr;
    BattleFrameHooks& frame = TheBattleFrameHooks();
    frame.zoneCount = nullptr;
    frame.zoneRecord = nullptr;
    frame.zoneAreaTest = nullptr;
    HitListHooks& hits = TheHitListHooks();
    hits.zoneCount = nullptr;
    hits.zoneAreaTest = nullptr;
    hits.zone = nullptr;
    hits.zoneTouched = nullptr;
}
