/*
 * Routes contest and event messages by their first byte. HandleContestMessage deals with sub-codes
 * 1 and 2 itself and passes the others to HandleContestSubCode, which finds the routine in a table
 * of 256 entries and calls it. That table is expanded once from the rows of Routes, so supporting
 * another sub-code means adding a row there. ContestRoutineOf reads the same table without calling
 * anything, so both lookups agree.
 */
#include "handlers/contest.h"

#include <array>

#include "base/bytes.h"
#include "handlers/contest_rings.h"
#include "handlers/contest_event_counters.h"
#include "handlers/contest_event_switches.h"
#include "handlers/contest_field_events.h"
#include "handlers/contest_horse_race.h"
#include "handlers/contest_rewards.h"
#include "handlers/contest_state_settings.h"
#include "battle/handlers/battle_duels.h"
#include "events/handlers/contest_tournaments.h"
#include "handlers/lists.h"

namespace {

// One row per routine and run of sub-codes, in the order of the families; a sub-code in no row does
// nothing.
struct Route {
    // Both ends are inclusive, and a single sub-code repeats itself, as in {7, 7}. A row whose
    // first exceeds its last would fill nothing.
    uint8_t first, last;
    ContestRoutine routine;
};

// No sub-code appears in two rows, so their order has no effect. Keep it that way: the table is
// filled from top to bottom, and on an overlap the later row would silently replace the earlier.
// Sub-codes 1 and 2 are absent because HandleContestMessage takes them before the table is
// consulted.
constexpr Route Routes[] = {
    // tournaments
    {3, 4, HandleTournamentResult}, {12, 13, HandleTournamentResult},
    {5, 5, HandleTournamentSchedule}, {8, 8, HandleTournamentSchedule}, {14, 19, HandleTournamentSchedule},
    {6, 6, HandleTournamentHistory}, {9, 9, HandleTournamentHistory}, {20, 20, HandleTournamentHistory},
    {7, 7, HandlePrizeChoice},
    {21, 22, HandleHeroRoleSlots}, {24, 24, HandleHeroRoleSlots},
    {23, 23, HandleHeroRoleTaken},
    // duels, rings and summons
    {33, 33, HandleDuelInvitation}, {35, 35, HandleDuelInvitation},
    {34, 34, HandleDuelAnswer}, {36, 36, HandleDuelAnswer},
    {90, 90, HandleRingOffer}, {91, 91, HandleRingAnswer},
    {92, 92, HandleSummons}, {93, 93, HandleSummonsAnswer},
    // battle-field event updates
    {25, 26, HandleBattleCellMarks},
    {27, 27, HandleBattleEventValues},
    {28, 28, HandleEventTimer}, {40, 40, HandleEventTimer},
    {29, 30, HandleBattleLife}, {41, 42, HandleBattleLife},
    {31, 31, HandleBattleStatus}, {43, 43, HandleBattleStatus}, {45, 45, HandleBattleStatus},
    {118, 119, HandleBattleStatus}, {191, 191, HandleBattleStatus}, {196, 197, HandleBattleStatus},
    {37, 38, HandleCharacterTags},
    {48, 49, HandlePairSlots},
    {55, 55, HandleCellPlan}, {57, 58, HandleCellPlan}, {60, 60, HandleCellPlan}, {70, 70, HandleCellPlan},
    {189, 190, HandleBattleLists}, {201, 202, HandleBattleLists}, {207, 207, HandleBattleLists},
    // event counters, siege buildings and the top-organisation contest
    {32, 32, HandleEventCounters}, {130, 130, HandleEventCounters}, {152, 152, HandleEventCounters},
    {200, 200, HandleEventCounters},
    {72, 73, HandleSiegeBuildings}, {75, 75, HandleSiegeUnitAction},
    {131, 132, HandleBossDamage},
    {149, 149, HandleTopOrganisation}, {215, 215, HandleTopOrganisation},
    // horse race and holy beasts
    {39, 39, HandleActivityClosed}, {71, 71, HandleActivityClosed}, {80, 80, HandleActivityClosed},
    {81, 81, HandleRaceLineup}, {82, 83, HandleRaceState}, {84, 84, HandleRaceSpeed},
    {85, 85, HandleRaceLeaders}, {86, 86, HandleRaceMove},
    {51, 51, HandleHolyBeastLevels}, {53, 54, HandleHolyBeastFeeding},
    // scene event switches and panel event state
    {98, 98, HandleEventMarks},
    {99, 101, HandleSceneNpcSwitches}, {104, 104, HandleSceneNpcSwitches}, {112, 112, HandleSceneNpcSwitches},
    {173, 174, HandleSceneNpcSwitches}, {183, 183, HandleSceneNpcSwitches}, {185, 185, HandleSceneNpcSwitches},
    {198, 198, HandleSceneNpcSwitches}, {203, 203, HandleSceneNpcSwitches}, {205, 205, HandleSceneNpcSwitches},
    {213, 213, HandleSceneNpcSwitches},
    {102, 103, HandlePanelEventState}, {110, 111, HandlePanelEventState}, {116, 117, HandlePanelEventState},
    {121, 129, HandlePanelEventState}, {180, 180, HandlePanelEventState}, {194, 194, HandlePanelEventState},
    {133, 138, HandleBossNotices}, {140, 148, HandleBossNotices}, {181, 182, HandleBossNotices},
    // rewards, lists and feature windows
    {44, 44, HandleRewardNotice},
    {97, 97, HandleRecordLists}, {114, 114, HandleRecordLists}, {151, 151, HandleRecordLists},
    {153, 154, HandleRecordLists},
    {105, 108, HandleCardMarket},
    {170, 172, HandleChampionTeams}, {175, 176, HandleChampionPrizes},
    {206, 206, HandleRemainingTime},
    {209, 210, HandleInlayRecords},
    {211, 211, HandleItemShower}, {212, 212, HandleZodiacDraw}, {184, 184, HandleSlotSpin},
    {214, 214, HandleBattleTopList},
    // storage boxes
    {177, 177, HandleStorageBoxList}, {178, 178, HandleStorageBoxWithdrawn}, {179, 179, HandleStorageBoxDeposited},
    // player and scene state settings
    {10, 10, HandleStateSettings}, {47, 47, HandleStateSettings}, {59, 59, HandleStateSettings},
    {94, 94, HandleStateSettings}, {109, 109, HandleStateSettings}, {150, 150, HandleStateSettings},
    {186, 188, HandleStateSettings}, {192, 193, HandleStateSettings}, {195, 195, HandleStateSettings},
    {204, 204, HandleStateSettings}, {208, 208, HandleStateSettings},
    {46, 46, HandleNpcDialogue},
    {52, 52, HandleSkillMasterRefusal},
    {56, 56, HandleServerRequests}, {115, 115, HandleServerRequests},
    {113, 113, HandleEndSceneEffect}, {120, 120, HandleUnequipWeapon},
};

// Built on the first call and constant afterwards; the language guarantees that a local static is
// initialised once, even with several threads. With 256 entries, every uint8_t value is a valid
// index and no bounds check is needed.
const std::array<ContestRoutine, 256>& RoutingTable() {
    static const std::array<ContestRoutine, 256> table = [] {
        // The empty braces set all entries to null, which is what marks a sub-code without a row.
        std::array<ContestRoutine, 256> t{};
        // The row {14, 19} fills six entries. The counter is wider than uint8_t on purpose: with a
        // row ending at 255, an 8-bit counter would wrap to 0 and the loop would never finish.
        for (const Route& r : Routes)
            for (unsigned sub = r.first; sub <= r.last; ++sub) t[sub] = r.routine;
        return t;
    }();
    return table;
}

}  // namespace

// Gives null for 1 and 2 as well, even though HandleContestMessage does act on them.
ContestRoutine ContestRoutineOf(uint8_t sub) { return RoutingTable()[sub]; }

void HandleContestMessage(const std::string& body) {
    // An empty body is dropped quietly here, whereas HandleContestSubCode, when called directly,
    // raises an error for it.
    if (body.empty()) return;
    // The cast yields the sub-code as 0..255; where char is signed, byte 200 would otherwise read
    // as -56.
    switch (static_cast<uint8_t>(body[0])) {
        case 1: HandleMatchAccount(body); break;
        case 2: HandleSignUpFailed(); break;
        default: HandleContestSubCode(body); break;
    }
}

// The view refers to the caller's bytes and is valid only during the call, so a routine that keeps
// text or data for later must copy it.
void HandleContestSubCode(std::string_view body) {
    const uint8_t sub = bytes::At(body, 0);
    // The routine gets the whole body with the sub-code still at offset 0, so its own fields start
    // at offset 1. The null test makes a sub-code without a row do nothing.
    if (ContestRoutine routine = RoutingTable()[sub]) routine(sub, body);
}
