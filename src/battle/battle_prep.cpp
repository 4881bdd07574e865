/*
 * Builds the battle request this client sends and, when the server answers with a battle start,
 * turns that message into the setup of the shared TKesh_Fight. The Fill functions and
 * RequestEventBattle write the one shared request, choosing the ground from the scene and drawing
 * a seed. PrepareServerBattle and PrepareEventBattle later take that seed out of the request and
 * fill the setup, checking the values that could overflow before they touch it. Game facts come
 * through optional hooks, which are tested before use and have a fallback when unset.
 */
#include "battle/battle_prep.h"

#include <memory>
#include <algorithm>
#include <fstream>
#include <utility>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/global.h"
#include "base/random.h"
#include "battle/entry_requests.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "media/zor_file.h"
#include "net/msgsender.h"
#include "player/npc_data.h"
#include "world/housing_services.h"
#include "world/zor_scene.h"

namespace {

constexpr uint32_t BpSeedLimit = 113465536;
constexpr int32_t BpSpecialMap = 1801;
constexpr int32_t BpSpecialGround = 990200;
constexpr int32_t BpShipGround = 990300;
constexpr uint16_t BpEventObjects = 3200;

// Scene kinds other than 0, 1 and 6 leave the ground fields as the shared request already had
// them. Callers that need a special ground overwrite these fields afterwards, so this must run
// first.
void BpGroundByScene(const Tzor_SceneCtrl& scene, KeshBattleRequest& r) {
    auto& h = TheBattlePrepHooks();
    const std::array<int32_t, 3> pos = h.ownPosition ? h.ownPosition() : std::array<int32_t, 3>{};
    switch (scene.sceneKind) {
        case 0:
            r.groundKind = 4;
            r.groundNumber = h.findBattleground ? h.findBattleground(pos[0], pos[1], pos[2]) : 0;
            break;
        case 1:
            r.groundKind = 1;
            // The scene number sits above the last two decimal digits: area 7 in scene 12 gives
            // 1207.
            r.groundNumber = (h.nearestAreaNumber ? h.nearestAreaNumber(pos[0], pos[1]) : 0) + scene.sceneNumber * 100;
            break;
        case 6:
            r.groundKind = 5;
            r.groundNumber = scene.sceneNumber;
            break;
        default: break;
    }
}

// Each call draws a new seed and so replaces one that no battle has spent yet. BpTakeRequestSeed
// later hands this seed to the fight.
void BpFinish(KeshBattleRequest& r, uint8_t optionC, uint8_t optionD) {
    r.optionC = optionC;
    r.optionD = optionD;
    r.seed = static_cast<int32_t>(ClientRandom(BpSeedLimit));
}

// The battle map's placement file: modes 11 and 12 place NPC racers, mode 15 bombs.
int32_t BpRemapHeadquartersMap(int32_t map) {
    // Two map numbers can share one result: 999902 and 999912 both become 9602. Maps not listed
    // pass through unchanged.
    switch (map) {
        case 999901: case 999911: return 9601;
        case 999902: case 999912: return 9602;
        case 999903: case 999913: return 9603;
        case 999914: return 9604;
        case 999915: return 9605;
        default: return map;
    }
}

// With null records the headquarters gets just its fixed pieces. The layout is cleared before
// anything is placed, and the blocking grid is rebuilt last, once the furniture and fixed pieces
// are in.
void BpFurnish(int32_t map, const std::vector<PlacementRecord>* records) {
    HousingServices& housing = TheHousingServices();
    housing.SetUpBattleHeadquarters(map);
    housing.ClearBattleLayout();
    if (records)
        for (const PlacementRecord& p : *records) housing.PlaceBattleFurniture(p.kind, p.column, p.row);
    housing.PlaceBattleFixedPieces();
    housing.RebuildBattleBlockingGrid();
}

std::optional<std::string> BpReadDataFile(const std::string& name) {
    const auto path = ResolveDataPath(name);
    if (!path) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    if (!in) return std::nullopt;
    // Only the first 12000 bytes are ever read.
    std::string bytes(PlacementFileBytes, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A file shorter than the buffer ends the read early, so the string is cut to the bytes that
    // arrived. An empty file therefore gives an empty string, which is different from nullopt for
    // a file that cannot be found or opened.
    bytes.resize(static_cast<size_t>(in.gcount()));
    return bytes;
}

// An existing fight object is reused with its old setup, so any field a Prepare function does not
// write keeps its earlier value.
TKesh_Fight& BpFight() {
    if (auto* f = find<TKesh_Fight>()) return *f;
    return make<TKesh_Fight>();
}

// The battle's random offset is the seed of the battle request this client sent last: the server has it
// from that request, so the masks and the check values it derives from the offset are the ones the
// client uses. The seed is spent by the battle it starts; a battle the client did not ask for (a
// monster's catch, a server's call) gets 0.
void BpTakeRequestSeed(TKesh_Fight& fight) {
    fight.randomOffset = std::exchange(TKesh::Request().seed, 0);
}

std::string BpNpcName(uint16_t number) {
    const Tzor_NpcData* npcs = find<Tzor_NpcData>();
    if (!npcs) return {};
    // Index 0 means the number was not found, and the name is then empty.
    const uint16_t at = npcs->FindNpcDataIndex(number);
    return at ? npcs->NameAt(at) : std::string();
}

// The 64-bit parameter lets signed and unsigned 32-bit values be compared without wrapping;
// negative values are refused.
bool BpFits(int64_t v, int64_t max) { return v >= 0 && v <= max; }

// The client that asked for a fight against NPCs computes their units for the server; one that joins
// (5, 8), watches (6) or fights players does not. The server's host flag (235) has the last word.
bool BpComputesUnits(const BattleStart& m) {
    return m.typeByte != 5 && m.typeByte != 6 && m.typeByte != 8 && (m.sideByte == 0 || m.sideByte == 2);
}

// Every value an event battle would write must fit its field before anything is written.
void BpCheckWar(const BattleWar& war) {
    if (war.enemies.size() > KeshSetup::MaxEnemies) throw RangeError();
    for (const BattleWarSetting& s : war.extraSettings)
        if (s.kind == 2 && !BpFits(s.b, 65535)) throw RangeError();
    for (const BattleWarSetting& s : war.settings) {
        if (s.kind == 2 && !BpFits(s.b, 255)) throw RangeError();
        if (s.kind == 3 && !BpFits(s.b, 65535)) throw RangeError();
        if (s.kind == 4 && (!BpFits(s.c, 255) || !BpFits(s.d, 255))) throw RangeError();
    }
}

}  // namespace

// The single hooks object is created on the first call and returned by reference, so installing a
// hook means assigning to a member of the result.
BattlePrepHooks& TheBattlePrepHooks() {
    static BattlePrepHooks hooks;
    return hooks;
}

// The order and widths of these reads are the message layout, 24 bytes in all. The cursor is asked
// once at the end whether it ran past the body, so a short message yields nullopt and no partly
// read start. Bytes after the 24th are ignored.
std::optional<BattleStart> ReadBattleStart(std::string_view body) {
    bytes::Cursor c(body);
    BattleStart s;
    s.screenValue = c.U16();
    s.battleNumber = c.U32();
    s.start = c.U8();
    s.ownSide = c.U8();
    s.sideByte = c.U8();
    s.mode = c.U8();
    s.campOption = c.U8();
    s.typeByte = c.U8();
    s.map = c.U32();
    s.extra = c.U32();
    s.eventObject = c.U16();
    s.enemyObject = c.U16();
    if (c.Overrun()) return std::nullopt;
    return s;
}

std::vector<PlacementRecord> ReadPlacementFile(std::string_view image) {
    // The file is read into a zeroed 12000-byte block: a short file leaves the tail, even of its last
    // record, zero.
    std::string block(PlacementFileBytes, '\0');
    // Exactly as many bytes are replaced as are copied in, so the block keeps its full size and
    // the loop can index it without further checks.
    block.replace(0, std::min(image.size(), PlacementFileBytes), image.substr(0, PlacementFileBytes));
    std::vector<PlacementRecord> out;
    // A record takes four bytes, of which the first three are used: kind, column, row. The 12000
    // bytes hold 3000 records.
    for (size_t i = 0; i < PlacementFileBytes / 4; ++i) {
        const auto kind = static_cast<uint8_t>(block[i * 4]);
        // A zero kind is an unused record and not the end of the list, so records after a gap are
        // still read.
        if (kind == 0) continue;
        out.push_back({kind, static_cast<uint8_t>(block[i * 4 + 1]), static_cast<uint8_t>(block[i * 4 + 2])});
    }
    return out;
}

// Reads the two limit records for a battle from rol\Lim.mrg into the shared request. The path
// serves just to name the entry: the folder and extension are stripped, so a path ending in
// \rol\7.xxx looks up entry 7. An unknown entry leaves the limits unchanged.
void LoadBattleLimits(const std::string& path) {
    KeshBattleRequest& r = TKesh::Request();
    r.dataRoot = DataRoot();
    const size_t slash = path.rfind('\\');
    const size_t from = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = path.rfind('.');
    // A dot that lies before the last backslash belongs to a folder name and is not taken as the
    // start of an extension.
    const std::string entry = path.substr(from, dot == std::string::npos || dot < from ? std::string::npos : dot - from);
    Tzor_MrgFile archive("rol\\Lim.mrg");
    const int32_t e = archive.IndexOf(entry);
    if (e < 0) return;
    const std::string bytes = archive.ReadEntry(e);
    // A short entry leaves the records as they were rather than reading past it.
    if (bytes.size() < 2 * KeshBattleRequest::LimitBytes) return;
    for (size_t k = 0; k < 2; ++k)
        for (size_t i = 0; i < KeshBattleRequest::LimitBytes; ++i)
            r.limits[k][i] = static_cast<uint8_t>(bytes[k * KeshBattleRequest::LimitBytes + i]);
}

// Writes the shared request for a battle against a given target. With optionA 0 the caller's
// targetId itself is raised, so passing the same variable twice would raise it twice.
void FillBattleSetup(const Tzor_SceneCtrl& scene, int32_t& targetId, uint8_t kind, uint8_t optionB, uint8_t optionA,
                     uint8_t optionC, uint8_t optionD) {
    KeshBattleRequest& r = TKesh::Request();
    r.requestKind = kind;
    r.optionB = optionB;
    r.optionA = optionA;
    // The same offset marks an NPC's id in PrepareServerBattle: 34567 becomes 100034567.
    if (optionA == 0) targetId += 100000000;
    BpGroundByScene(scene, r);
    // This replaces the ground just chosen from the scene, so it has to follow BpGroundByScene.
    if (scene.sceneNumber == BpSpecialMap) {
        r.groundKind = 8;
        r.groundNumber = BpSpecialGround;
    }
    BpFinish(r, optionC, optionD);
}

// Does the same for an event battle, but has no target id and knows more special grounds, which
// depend on the ship.
void FillEventBattleSetup(const Tzor_SceneCtrl& scene, uint8_t kind, uint8_t optionB, uint8_t optionA,
                          uint8_t optionC, uint8_t optionD) {
    KeshBattleRequest& r = TKesh::Request();
    r.requestKind = kind;
    r.optionB = optionB;
    r.optionA = optionA;
    BpGroundByScene(scene, r);
    auto& h = TheBattlePrepHooks();
    const int32_t sceneNumber = scene.sceneNumber;
    const std::optional<int32_t> ship = h.shipKind ? h.shipKind() : std::nullopt;
    // These scenes keep the ground chosen from the scene kind: 9851 in every case, 9852 just while
    // the hook reports no ship.
    const bool seaBase = sceneNumber == 9851 || (sceneNumber == 9852 && !ship);
    if (!seaBase && (sceneNumber == BpSpecialMap || sceneNumber / 100 == 98)) {
        r.groundKind = 8;
        r.groundNumber = BpSpecialGround;
        const int32_t shipKind = ship.value_or(0);  // 0: no ship
        // Scene 9852 with ship kind 1 gets 990300, with ship kind 3 it keeps 990200. Scene 1801
        // gets 990200 whatever the ship, since 1801 / 100 is 18.
        if (sceneNumber / 100 == 98 && (shipKind == 1 || shipKind == 2)) r.groundNumber = BpShipGround;
    }
    BpFinish(r, optionC, optionD);
}

// Fills the request, lets the event's war record override ground and options, then sends it. The
// setup must come first because it writes the ground and both options that are changed below.
void RequestEventBattle(Tzor_SceneCtrl& scene, uint16_t effectIndex, uint16_t objectIndex) {
    auto& h = TheBattlePrepHooks();
    const bool monster = h.eventObjectType && h.eventObjectType(objectIndex) == 3;
    FillEventBattleSetup(scene, 1, 1, monster ? 2 : 0, 0, 0);
    KeshBattleRequest& r = TKesh::Request();
    const BattleWar* war = h.warRecord ? h.warRecord(effectIndex) : nullptr;
    // A missing war record and one with battle 0 take the same path: no event battle, and the
    // ground stays as the scene gave it.
    const int32_t battle = war ? war->battle : 0;
    if (battle == 0) {
        const bool status = war && war->statusFlag;
        r.optionC = status ? 1 : 0;
        r.optionD = status ? 3 : 0;
        scene.eventBattle = false;
    } else {
        r.groundKind = 3;
        r.groundNumber = battle;
        scene.eventBattle = true;
    }
    if (r.groundKind == 3) {
        r.optionC = 0;
        r.optionD = 1;
        LoadBattleLimits(r.dataRoot + "\\rol\\" + std::to_string(battle) + ".xxx");
        // Byte 16 of the first limit record decides optionC, so the limits have to be loaded
        // before this line. A value of 1 also raises optionD from 1 to 3.
        r.optionC = r.limits[0][16];
        if (r.optionC == 1) r.optionD = 3;
    }
    const int32_t itemValue = monster && h.encounterValue ? h.encounterValue() : 0;
    SendRequestedBattle(0, effectIndex, static_cast<uint16_t>(itemValue));
}

// Fills the fight's setup for a battle without a war record. The presets are fetched and checked
// first, so a RangeError from them leaves both the old setup and the unspent request seed
// untouched.
void PrepareServerBattle(const BattleStart& m) {
    auto& h = TheBattlePrepHooks();
    std::array<BattlePreset, 12> presets{};
    TheHousingServices().FillBattlePresets(presets);
    // Unused presets, with value 0, are skipped whatever their position says. The check runs in
    // every mode, although the presets are applied just in the branch for modes 11, 15 and 12.
    for (const BattlePreset& p : presets)
        if (p.value != 0 && (!BpFits(p.column, 251) || !BpFits(p.row, 251) || !BpFits(p.value, 65535)))
            throw RangeError();

    TKesh_Fight& fight = BpFight();
    // Taking the seed resets it to 0 in the request, so this may run once per battle start.
    BpTakeRequestSeed(fight);
    KeshSetup& s = fight.setup;
    s.started = m.start != 0;
    s.ownSide = m.ownSide;
    s.sideByte = m.sideByte;
    s.mode = m.mode;
    s.map = static_cast<int32_t>(m.map);
    s.typeByte = m.typeByte;
    s.battleNumber = static_cast<int32_t>(m.battleNumber);
    fight.computingClient = BpComputesUnits(m);
    const int32_t ownId = h.ownId ? h.ownId() : 0;
    const bool hqMap = s.map >= 999901 && s.map <= 999903;
    if (s.mode == 13 && hqMap) {
        // The subtraction maps 999901 to 9601 and 999903 to 9603, the same results as
        // BpRemapHeadquartersMap gives.
        s.map -= 999901 - 9601;
        s.battleNumber = ownId;
        BpFurnish(s.map, nullptr);
    } else if (s.mode == 13 && s.map == 13600) {
        s.map = 136;
    } else if (s.mode == 11 || s.mode == 15 || (s.mode == 12 && hqMap)) {
        // The map must be remapped before the file name is built: 999912 in mode 11 becomes 9602,
        // and 9602 % 9600 selects dat\NpcRace2.dat.
        s.map = BpRemapHeadquartersMap(s.map);
        s.battleNumber = ownId;
        const std::string name = std::string(s.mode == 15 ? "dat\\Bomb" : "dat\\NpcRace") +
                                 std::to_string(s.map % 9600) + ".dat";
        const std::optional<std::string> image = h.readDataFile ? h.readDataFile(name) : BpReadDataFile(name);
        // Without a file the headquarters is not furnished at all; an empty file still gives the
        // fixed pieces.
        if (image) {
            const std::vector<PlacementRecord> records = ReadPlacementFile(*image);
            BpFurnish(s.map, &records);
        }
        bool first = true;
        for (const BattlePreset& p : presets) {
            if (p.value == 0) continue;
            fight.CellValue(p.column, p.row) = static_cast<uint16_t>(p.value);
            // The first used preset sets its cell value without touching the flag; a second one
            // turns presets on.
            if (!first) s.presets = true;
            first = false;
        }
    }
    // The camps are reset as a whole, so nothing of an earlier battle's camps survives.
    s.camps = {};
    s.camps[1].opponent = 1;
    s.camps[0].active = 1;
    s.camps[0].campOption = m.campOption;
    const bool fightsNpc = m.typeByte != 5 && m.typeByte != 6 && m.typeByte != 8;
    // This is the condition of BpComputesUnits: the client that computes the units also needs the
    // NPC entered as the one enemy.
    if (fightsNpc && (m.sideByte == 0 || m.sideByte == 2)) {
        KeshEnemy e;
        // The NPC's id is 100000000 above the battle number in the id's 32 bits: a number near the top
        // wraps round instead of overflowing.
        e.id = static_cast<int32_t>(static_cast<uint32_t>(s.battleNumber) + 100000000u);
        // With battle number 1234567 the number is 34567, stored in 16 signed bits as -30969. The
        // cast back to uint16_t below restores 34567 for the name lookup.
        e.number = static_cast<int16_t>(s.battleNumber % 100000);
        e.objectIndex = static_cast<int16_t>(m.enemyObject);
        e.name = m.enemyObject != 0 ? (h.eventObjectName ? h.eventObjectName(m.enemyObject) : std::string())
                                    : BpNpcName(static_cast<uint16_t>(e.number));
        e.count = 1;
        s.enemies.assign(1, e);
        s.enemyCount = 1;
        s.enemyTotal = 1;
    }
    s.extra = static_cast<int32_t>(m.extra);
}

// Fills the fight's setup from an event's war record, then settles the outcome events and tells
// the server through option code 5 whether a result is awaited. All range checks come before the
// fight is touched, so a refused battle leaves the old setup and the seed in place.
void PrepareEventBattle(const BattleStart& m) {
    if (m.eventObject >= BpEventObjects) throw RangeError();
    auto& h = TheBattlePrepHooks();
    const BattleWar* war = h.warRecord ? h.warRecord(m.eventObject) : nullptr;
    // A missing record is replaced by an empty one, so the code below needs no null tests.
    static const BattleWar noWar;
    const BattleWar& w = war ? *war : noWar;
    BpCheckWar(w);
    const bool fewMembers = !(h.groupHasMembers && h.groupHasMembers());
    // Experience of 500 or less counts as low just when the group has no members; 501 does not.
    // Such a player meets one enemy entry instead of the full list.
    const bool lowExperience = (h.combatExperience ? h.combatExperience() : 0) <= 500 && fewMembers;
    int32_t total = 0;
    for (const BattleWarEnemy& e : w.enemies) total += e.values[2];
    // The sum of the enemies' counts is limited too, not just the number of entries. It is not
    // tested for low experience because enemyTotal is then 1.
    if (!lowExperience && total > static_cast<int32_t>(KeshSetup::MaxEnemies)) throw RangeError();

    TKesh_Fight& fight = BpFight();
    BpTakeRequestSeed(fight);
    KeshSetup& s = fight.setup;
    s.started = m.start == 1;
    s.ownSide = m.ownSide;
    s.sideByte = m.sideByte;
    s.eventObject = m.eventObject;
    s.typeByte = m.typeByte;
    fight.computingClient = BpComputesUnits(m);
    s.battleNumber = static_cast<int32_t>(m.battleNumber);
    s.mode = m.mode;
    s.map = static_cast<int32_t>(m.map);
    s.camps = {};
    s.camps[0].active = 1;
    for (const BattleWarSetting& x : w.extraSettings) {
        if (x.kind == 1) s.camps[0].value1 = static_cast<uint16_t>(x.a);
        if (x.kind == 2) s.camps[0].value3 = static_cast<uint16_t>(x.b);
    }
    KeshCamp& c1 = s.camps[1];
    c1.opponent = 1;
    for (const BattleWarSetting& x : w.settings) {
        switch (x.kind) {
            case 1: c1.value1 = static_cast<uint16_t>(x.a); break;
            case 2: c1.value2 = static_cast<uint8_t>(x.b); break;
            case 3: c1.value3 = static_cast<uint16_t>(x.b); break;
            case 4: c1.value4 = static_cast<uint8_t>(x.c); c1.value5 = static_cast<uint8_t>(x.d); break;
            case 5: c1.value6 = static_cast<uint16_t>(x.a); c1.value7 = x.b; break;
            default: break;
        }
    }
    s.camps[0].campOption = m.campOption;
    if (m.mode == 1 || m.mode == 4 || m.mode == 8 || m.mode == 12) {
        s.groundSide = w.side;
        s.groundStatus = w.statusFlag == 1 ? static_cast<uint8_t>(w.statusValue) : 0;
        if (m.sideByte == 0 || m.sideByte == 2) {
            const size_t count = lowExperience ? std::min<size_t>(1, w.enemies.size()) : w.enemies.size();
            // The list grows but never shrinks here, so entries past enemyCount can belong to an
            // earlier battle.
            s.enemies.resize(std::max(s.enemies.size(), count));
            for (size_t i = 0; i < count; ++i) {
                KeshEnemy& e = s.enemies[i];
                e.number = w.enemies[i].number;
                e.objectIndex = 0;
                e.name = w.enemies[i].name;
                e.kindValue = w.enemies[i].values[1];
                e.count = w.enemies[i].values[2];
            }
            s.enemyCount = static_cast<uint8_t>(lowExperience ? 1 : count);
            s.enemyTotal = static_cast<uint8_t>(lowExperience ? 1 : total);
        }
    }
    s.extra = static_cast<int32_t>(m.extra);

    // From here on the setup is complete; the early returns below skip just the result handling.
    const auto wait = [&](bool on) { if (h.setWaitResult) h.setWaitResult(on); };
    const auto setOutcome = [&](int32_t a, int32_t b) { if (h.setOutcomeEvents) h.setOutcomeEvents(a, b); };
    Tzor_MsgSender& sender = the<Tzor_MsgSender>();
    if (m.typeByte != 5 && m.typeByte != 6 && m.typeByte != 8) {
        setOutcome(w.outcome1, w.outcome0);
    } else if (s.map >= 5601 && s.map <= 5708) {
        const auto now = h.outcomeEvents ? h.outcomeEvents() : std::pair<int32_t, int32_t>{-1, -1};
        // On these maps a joining client goes on if outcome events are already set; one that
        // watches (6) stops here in any case.
        if ((now.first == -1 && now.second == -1) || m.typeByte == 6) {
            wait(false);
            sender.SendOptionCode(5);
            return;
        }
        setOutcome(w.outcome1, w.outcome0);
    } else {
        setOutcome(-1, -1);
        wait(false);
    }
    // A team member who does not lead waits for no result and sends no option code.
    if (h.inTeamNotLeader && h.inTeamNotLeader()) {
        wait(false);
        return;
    }
    // The pair is read again because setOutcome may have changed it above. Without the hook it
    // counts as -1, -1, which means no outcome events and ends the wait.
    const auto now = h.outcomeEvents ? h.outcomeEvents() : std::pair<int32_t, int32_t>{-1, -1};
    if (now.first == -1 && now.second == -1) {
        wait(false);
        sender.SendOptionCode(5);
    } else {
        wait(true);
        sender.SendOptionCodeOff(5);
    }
}
