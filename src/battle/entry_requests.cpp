// The siege and arena entry requests: a random entry point on the battle's map, the scene change onto
// it, the battle request (48) and the scene's battle-request-pending flag; the mercenary mode passed into
// a running battle; the guard dialogues' choices that lead to the requests.
#include "battle/entry_requests.h"

#include <array>
#include <optional>

#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "base/random.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "battle/unit_behaviour.h"
#include "net/msgsender.h"
#include "player/zor_role.h"
#include "world/event_services.h"
#include "world/scene_host.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

constexpr int32_t FirstHeadquartersBattle = 9601, LastHeadquartersBattle = 9613;
constexpr int32_t LastNearHeadquarters = 9606;  // 9601..9606 share one map layout
constexpr int32_t HeadquartersBattleBase = 9605;
constexpr uint16_t ArenaMap = 6111;
constexpr int32_t ArenaBattleground = 611100;
constexpr uint8_t EntryDirection = 7;
constexpr uint32_t SeedSpan = 65535;
constexpr uint16_t SiegeCart = 48038, BallistaCart = 48039;
constexpr int32_t FirstGameMasterId = 71, LastGameMasterId = 400;

// One request of the table: the bytes of the battle request in message order after the target.
struct EntryKind {
    uint8_t side = 1;
    uint8_t mode = 5;
    uint8_t entry = 5;  // 5 join, 6 watch, 8 join the arena
    uint8_t point = 0;  // the siege entry point kind
};
constexpr EntryKind SiegeAttack{2, 5, 5, 2}, SiegeDefence{1, 5, 5, 1}, SiegeWatch{1, 5, 6, 0};
constexpr EntryKind ArenaJoin{1, 7, 8, 0}, ArenaWatch{1, 7, 6, 0};

// The x range of each entry point kind and, where it is drawn, the y range and the line the y follows:
// y = r(ySpan) + (x - 150) / 3 + yBase (signed, truncated; without the slope for the defenders of the
// far maps); ySpan 0 leaves y as passed in.
struct PointRule {
    int32_t xSpan, xBase;
    int32_t ySpan, yBase;
    bool yOnSlope;
};
constexpr std::array<PointRule, 3> NearPoints{{{500, 700, 80, 1185, true},  //
                                               {550, 1200, 80, 1185, true},
                                               {550, 150, 80, 1185, true}}};
constexpr std::array<PointRule, 3> FarPoints{{{500, 700, 0, 0, false},  //
                                              {350, 3800, 80, 1250, false},
                                              {350, 90, 80, 2700, true}}};

int32_t EntryDraw(int32_t span) { return static_cast<int32_t>(ClientRandom(static_cast<uint32_t>(span))); }

bool IsHeadquartersBattle(int32_t n) { return n >= FirstHeadquartersBattle && n <= LastHeadquartersBattle; }

bool TooLittleMemory(const TKesh& screen) {
    if (screen.entryFreeMemory) return screen.HasTooLittleMemory(1, screen.entryFreeMemory());
    return screen.HasTooLittleMemory(1);
}

// The battle request in the order the set-up record sends it; the set-up record keeps what was asked.
void SendEntryRequest(const EntryKind& k, int32_t battleground) {
    KeshBattleRequest& r = TKesh::Request();
    r.requestKind = 1;
    r.optionA = k.side;
    r.optionB = 1;  // the target kind
    r.groundKind = k.mode;
    r.optionC = 0;
    r.optionD = k.entry;
    r.groundNumber = battleground;
    r.seed = static_cast<int32_t>(ClientRandom(SeedSpan));
    SendRequestedBattle(0, 0, 0);
}

// The scene controller waits for the battle start and lets the request go stale on its own clock.
void MarkBattleRequested() {
    if (auto* scene = find<Tzor_SceneCtrl>()) {
        scene->battlePending = true;
        scene->battlePendingTick = FrameTick;
    }
}

void WalkTo(uint16_t map, uint16_t x, uint16_t y) { WalkOntoBattleMap(map, x, y, EntryDirection); }

bool Holds(const Tzor_Role* role, uint16_t item) { return role && role->CompareItemCount(item, 0, 1); }

// The siege carts a player holds send him to the conference menu's cart choice instead of straight in:
// both carts mode 11 with 3 lines, one of them mode 12 or 13 with 2 lines. 0 when he holds neither.
uint8_t SiegeCartMode() {
    const auto* role = find<Tzor_Role>();
    const bool a = Holds(role, SiegeCart), b = Holds(role, BallistaCart);
    if (a && b) return 11;
    if (a) return 12;
    if (b) return 13;
    return 0;
}

void JoinSiege(TKesh& screen, const EntryKind& k, bool attackers) {
    if (TooLittleMemory(screen)) return;
    const int32_t battle = screen.headquartersBattle;
    if (!IsHeadquartersBattle(battle)) return;
    if (attackers) {
        if (const uint8_t mode = SiegeCartMode(); mode != 0) {
            TheEventServices().ShowConference(mode == 11 ? 3 : 2, mode);
            return;
        }
    }
    uint16_t x = 0, y = 0;
    screen.PickEntryPoint(k.point, x, y);
    WalkTo(static_cast<uint16_t>(battle), x, y);
    SendEntryRequest(k, battle);
    MarkBattleRequested();
}

void EnterArena(const EntryKind& k) {
    TKesh& screen = BattleScreen();
    if (TooLittleMemory(screen)) return;
    const auto y = static_cast<uint16_t>(EntryDraw(200) + 2600);  // y is drawn first
    const auto x = static_cast<uint16_t>(EntryDraw(200) + 820);
    WalkTo(ArenaMap, x, y);
    SendEntryRequest(k, ArenaBattleground);
    MarkBattleRequested();
}

const Tzor_Man* OwnMan() {
    const auto* men = find<Tzor_ManManager>();
    return men ? men->OwnCharacter() : nullptr;
}

bool InTeam() {
    const Tzor_Man* own = OwnMan();
    return own && own->groupLeader != 0;
}

bool IsGameMaster() {
    const Tzor_Man* own = OwnMan();
    return own && own->id >= FirstGameMasterId && own->id <= LastGameMasterId;
}

// The holder of the headquarters is the own organisation (a player without one holds nothing).
bool HoldsHeadquarters(int32_t headquarters) {
    SceneHost& host = TheSceneHost();
    const int32_t own = host.OwnOrganisation();
    const std::optional<int32_t> holder = host.HeadquartersOwner(headquarters);
    return own != 0 && holder && *holder == own;
}

void RefuseTeam() { notices::Notice("组队不能进入"_gbk, 0); }

void ChooseSiegeOption(int32_t option, int32_t headquarters) {
    if ((option == 1 || option == 2) && IsGameMaster()) return;
    TKesh& screen = BattleScreen();
    switch (option) {
        case 1:
            if (InTeam()) return RefuseTeam();
            if (headquarters < 1 || headquarters > 8) return;
            if (HoldsHeadquarters(headquarters)) return notices::Notice("守方不能加入攻方"_gbk, 0);
            screen.headquartersBattle = HeadquartersBattleBase + headquarters;
            return screen.JoinSiegeAttackers();
        case 2:
            if (InTeam()) return RefuseTeam();
            screen.headquartersBattle = HeadquartersBattleBase + headquarters;
            return screen.JoinSiegeDefenders();
        case 3:
            screen.headquartersBattle = HeadquartersBattleBase + headquarters;
            return screen.WatchSiege();
        default: return;
    }
}

}  // namespace

void SendRequestedBattle(int32_t targetId, uint16_t sceneObject, uint16_t extra) {
    const KeshBattleRequest& r = TKesh::Request();
    Tzor_MsgSender::BattleSetup s;
    s.kind = r.requestKind;
    s.optionA = r.optionA;
    s.optionB = r.optionB;
    s.mode = r.groundKind;
    s.optionC = r.optionC;
    s.optionD = r.optionD;
    s.battlegroundId = r.groundNumber;
    s.randomSeed = static_cast<uint32_t>(r.seed);
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendBattleRequest(targetId, s, sceneObject, extra);
}

void TKesh::PickEntryPoint(uint8_t kind, uint16_t& x, uint16_t& y) const {
    if (kind < NearPoints.size()) {
        const bool nearMaps = headquartersBattle >= FirstHeadquartersBattle && headquartersBattle <= LastNearHeadquarters;
        const PointRule& p = nearMaps ? NearPoints[kind] : FarPoints[kind];
        const int32_t px = EntryDraw(p.xSpan) + p.xBase;
        x = static_cast<uint16_t>(px);
        if (p.ySpan != 0) {
            const int32_t slope = p.yOnSlope ? (px - 150) / 3 : 0;
            y = static_cast<uint16_t>(EntryDraw(p.ySpan) + slope + p.yBase);
        }
    }
    x = static_cast<uint16_t>(x / 20 * 48);
    y = static_cast<uint16_t>(y / 20 * 48);
}

void TKesh::JoinSiegeAttackers() { JoinSiege(*this, SiegeAttack, true); }
void TKesh::JoinSiegeDefenders() { JoinSiege(*this, SiegeDefence, false); }
void TKesh::WatchSiege() { JoinSiege(*this, SiegeWatch, false); }
void TKesh::WatchArena() { EnterArena(ArenaWatch); }
void RequestArenaEntry() { EnterArena(ArenaJoin); }

void WalkOntoBattleMap(uint16_t map, uint16_t x, uint16_t y, uint8_t direction) {
    TheSceneHost().RequestSceneChange(map, static_cast<int16_t>(x), direction, y);
}

void TKesh::SetMercenaryMode(uint8_t mode) {
    TKesh_Fight* fight = find<TKesh_Fight>();
    if (!fight) return;
    const int32_t own = fight->fighters[0].id;
    for (size_t i = 0; i < fight->units.size(); ++i) {
        Human& unit = fight->units[i];
        if (!unit.inUse || unit.ownerId != own) continue;
        unit.behaviourClass = mode;
        if (BattleSetUnitBehaviour(*fight, static_cast<int32_t>(i))) unit.behaviour = fight->behaviourProfiles[i];
        return;
    }
}

void ChooseGuardTalkOption(GuardTalk talk, int32_t option, int32_t headquarters) {
    if (talk == GuardTalk::Siege) return ChooseSiegeOption(option, headquarters);
    if (talk != GuardTalk::BrightPeak) return;
    if (option == 1) {
        if (InTeam()) return RefuseTeam();
        return RequestArenaEntry();
    }
    if (option == 2) BattleScreen().WatchArena();
}
