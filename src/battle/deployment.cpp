// The battle set-up's own record, units table, cell layout and deployment.
#include "battle/deployment.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "battle/field_map.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "battle/pace_sources.h"
#include "battle/structures.h"
#include "battle/unit_behaviour.h"
#include "features/events/hero_table.h"
#include "net/zor_comm.h"
#include "player/npc_data.h"
#include "player/zor_role.h"
#include "world/scene_events/vosk_objects.h"
#include "world/zor_manmanager.h"

namespace {

// The table place and the kind are both part of the id: unit 3 of kind 58130 gets 100358130. A
// 16-bit kind stays below the step of 100000, so units in different places cannot share an id.
constexpr int32_t UnitIdBase = 100000000, UnitIdStep = 100000;
constexpr size_t NameBytes = 20;
// Units stand only on cells 1..149 of each direction.
constexpr int32_t FirstUnitCell = 1, LastUnitCell = 149;
// A camp's occupancy above this means the cell is taken.
constexpr uint16_t TakenOccupancy = 98;
// A record is drawn from this far above and left of its cell's point.
constexpr int32_t DrawShiftX = 81, DrawShiftY = 91;
constexpr uint8_t OwnStartReport = 227;
// The role's attribute codes of the current and maximum qi (the battle's life) and inner force.
constexpr int32_t LifeCode = 24, MaxLifeCode = 23, InnerPowerCode = 27;
// Where the NPC data record keeps what the set-up reads: the name (a length-prefixed string), the
// starting and maximum life and the footprint code.
constexpr size_t NpcNameAt = 2, NpcLifeAt = 33, NpcMaxLifeAt = 37, NpcFootprintAt = 54;

bool DpOneOf(int32_t v, std::initializer_list<int32_t> set) { return std::find(set.begin(), set.end(), v) != set.end(); }
bool DpIn(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

// Participation kinds 5, 6 and 8 only look on: nothing of theirs weighs on the cells.
bool DpOnlyWatches(uint8_t kind) { return kind == 5 || kind == 6 || kind == 8; }

// Mode 12 counts as a zone battle only for numbers 9601 to 9603. The answer decides the start-cell
// counts in DeployParticipants and the first choice of cell in PlaceOwnStart.
bool DpZoneBattle(uint8_t mode, int32_t number) {
    return DpOneOf(mode, {5, 11, 13, 15}) || (mode == 12 && DpIn(number, 9601, 9603));
}

// A GBK name cut to 20 bytes without splitting a double-byte character.
std::string DpCutName(std::string name) {
    if (name.size() <= NameBytes) return name;
    size_t at = 0;
    while (at < NameBytes) {
        // A byte from 0x81 up leads a two-byte character. With 19 plain letters followed by such a
        // character, the next step would reach 21, so the name is cut to 19 bytes.
        const size_t step = static_cast<uint8_t>(name[at]) >= 0x81 ? 2 : 1;
        if (at + step > NameBytes) break;
        at += step;
    }
    name.resize(at);
    return name;
}

// Reads a little-endian value. The cast to uint8_t stops a byte such as 0xFF from spreading its
// sign over the higher bits. The index is not tested here, so the caller must make sure that four
// bytes follow.
int32_t DpI32(const std::string& r, size_t at) {
    uint32_t v = 0;
    for (size_t b = 0; b < 4; ++b) v |= static_cast<uint32_t>(static_cast<uint8_t>(r[at + b])) << (8 * b);
    return static_cast<int32_t>(v);
}

// The role's values the own fighter starts with.
struct DpOwnRole {
    int32_t id = 0;
    std::string name;  // GBK
    int32_t organisation = 0;
    int32_t life = 0, maxLife = 0, innerPower = 0;
    std::array<int16_t, 28> statuses{};  // 1..27
};

DpOwnRole DpRoleValues() {
    DpOwnRole v;
    const auto* role = find<Tzor_Role>();
    // Without a role the zero values and an empty name are returned, and the set-up goes on with
    // them.
    if (!role) return v;
    v.id = role->id;
    v.name = role->GetName();
    v.organisation = role->GetOrganizationId();
    v.life = static_cast<int32_t>(role->Attr(LifeCode));
    v.maxLife = static_cast<int32_t>(role->Attr(MaxLifeCode));
    v.innerPower = static_cast<int32_t>(role->Attr(InnerPowerCode));
    v.statuses = role->statuses;
    return v;
}

// While the link runs on the hand-over socket the own character's home server leads its name, shortened
// as the scene shortens names; empty otherwise.
std::string DpHomeServerLabel() {
    const auto* link = find<Tzor_Commute>();
    if (!link || !link->OnSecondLink()) return {};
    const auto* men = find<Tzor_ManManager>();
    const Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
    if (!own || own->homeServer.empty()) return {};
    const ManManagerHooks& h = Tzor_ManManager::Hooks();
    // Without the hook the home server's full name is used.
    return h.shortenName ? h.shortenName(own->homeServer) : own->homeServer;
}

// The deployment cell, or an unusable one outside the map.
const TKesh_Fight::DeployCell& DpDeploy(TKesh_Fight& f, int32_t r, int32_t c) {
    // The shared empty cell lets callers look at neighbours such as r - 1 or c + 1 at the map's
    // edge without testing the range. It is static because a reference to it is returned.
    static const TKesh_Fight::DeployCell none{};
    const TKesh_Fight::DeployCell* d = f.Deploy(r, c);
    return d ? *d : none;
}

// The deployment's camp bookkeeping: each side's point, its number of start cells and the cell it is at.
struct DpCamps {
    // Starts at 1 because the placing divides by it.
    std::array<int32_t, 3> count{1, 1, 1};
    std::array<int32_t, 3> running{};
    // Camps above 2 deploy as camp 1, or as camp 2 in modes 7 and 8.
    uint8_t side(uint8_t camp, uint8_t mode) const {
        // Camp 0 stays 0, which matches neither start area, so such a fighter gets no cell in the
        // scan.
        if (camp <= 2) return camp;
        return mode == 7 || mode == 8 ? 2 : 1;
    }
};

}  // namespace

std::optional<Mode13HeroValues> Mode13Hero(int32_t heroIndex) {
    const HeroRecord* hero = HeroTable::Find(13, heroIndex);
    if (!hero) return std::nullopt;
    return Mode13HeroValues{hero->innerPower, hero->life};
}

DeploymentHooks& TheDeploymentHooks() {
    static DeploymentHooks hooks;
    return hooks;
}

int32_t BattleNpcIndex(int32_t number) {
    const auto* table = find<Tzor_NpcData>();
    // The range is tested before the cast to 16 bits, since 65537 would otherwise be looked up as
    // 1. The table answers 0 for no entry, which becomes -1 here.
    if (!table || number < 0 || number > 0xFFFF) return -1;
    const uint16_t at = table->FindNpcDataIndex(static_cast<uint16_t>(number));
    return at == 0 ? -1 : int32_t{at};
}

// Accepts the -1 of BattleNpcIndex and answers it with nullopt, so callers need not test the index
// first.
std::optional<NpcBattleValues> BattleNpcValuesAt(int32_t index) {
    const auto* table = find<Tzor_NpcData>();
    if (!table || index <= 0 || index > table->count || static_cast<size_t>(index) >= table->base.size())
        return std::nullopt;
    const std::string& r = table->base[static_cast<size_t>(index)];
    // The fixed offsets below are read without further tests, so a record that is too short has to
    // be turned away here.
    if (r.size() < NpcRecordSize) return std::nullopt;
    NpcBattleValues out;
    // The length byte is capped at 20, so the name ends before offset 23 and cannot run into the
    // life value at 33, whatever the byte says.
    const size_t length = std::min<size_t>(static_cast<uint8_t>(r[NpcNameAt]), NameBytes);
    out.name = r.substr(NpcNameAt + 1, length);
    out.life = DpI32(r, NpcLifeAt);
    out.maxLife = DpI32(r, NpcMaxLifeAt);
    out.footprint = static_cast<uint8_t>(r[NpcFootprintAt]);
    return out;
}

std::string BattleObjectName(uint16_t object) {
    auto* objects = find<TVosk_objArray>();
    if (!objects || object >= TVosk_objArray::Capacity) return {};
    const TVosk_Object& o = objects->At(object);
    // An entry that is not in use counts as nameless, even if its name field still holds
    // something.
    return o.InUse() ? o.name : std::string();
}

// The cases cover 1 to 36 without a gap; 0, negative numbers and 37 upwards give nullopt, and the
// caller then keeps the role's values.
std::optional<int32_t> Mode11HeroLife(int32_t hero) {
    if (DpIn(hero, 1, 12)) return 40000;
    if (DpIn(hero, 13, 24)) return 30000;
    if (DpOneOf(hero, {25, 26, 27, 30, 33})) return 20000;
    if (hero == 28) return 12000;
    if (hero == 29) return 15000;
    if (hero == 31) return 18000;
    if (hero == 32) return 21000;
    if (DpIn(hero, 34, 36)) return 50000;
    return std::nullopt;
}

bool IsUndeployedUnitKind(int32_t kind) {
    // 44008 lies between the first two ranges and is deployed like other units.
    return DpIn(kind, 44003, 44007) || DpIn(kind, 44009, 44999) || DpIn(kind, 41391, 41399);
}

// Fills the own fighter's record in layers: the role's values first, then the fixed life and inner
// power of modes 15, 13 and 11 over them. The later layer has to win, so the order matters.
void TKesh_Fight::SetupOwnRecord() {
    Human& me = fighters[0];
    const uint8_t mode = setup.mode;
    me.inUse = 1;
    me.stopwatch.Restart();
    if (mode == 19) {
        // The team battle's own set-up fills the rest.
        for (size_t s = 1; s <= 27; ++s) me.statusSlots[s] = 0;
        // The id must already be in the record in this mode, because the return below comes before
        // the role's values are read.
        me.kind = me.id;
        AssignSkillsToCommands();
        return;
    }
    const DpOwnRole role = DpRoleValues();
    // kind and id are the same for the own fighter; the command message compares a mount owner's
    // id with this kind to recognise the player.
    me.kind = me.id = role.id;
    me.name = DpCutName(role.name);
    me.organisation = role.organisation;
    // The cut applies to the label, the space and the name together: a label of 8 bytes leaves 11
    // bytes for the name. The name set above stands when there is no label.
    if (const std::string label = DpHomeServerLabel(); !label.empty())
        me.name = DpCutName(label + " " + role.name);
    me.life = role.life;
    me.maxLife = role.maxLife;
    me.innerPower = role.innerPower;
    me.appearance = {};
    me.roleValue = 0;
    me.stateFlag = 0;
    if (mode == 15) me.innerPower = me.life = me.maxLife = 1000;
    if (mode == 13) {
        if (const std::optional<Mode13HeroValues> hero = Mode13Hero(me.heroIndex)) {
            me.innerPower = hero->innerPower;
            me.life = me.maxLife = hero->life;
        }
    }
    // A mode-11 fighter without a hero of the table keeps the role's values.
    if (mode == 11)
        if (const std::optional<int32_t> life = Mode11HeroLife(me.heroIndex)) {
            me.innerPower = 1000;
            me.life = me.maxLife = *life;
        }
    // DeployParticipants takes unlabelled fighters off the field and does not give them a fixed
    // start cell.
    if (setup.typeByte == 6) me.unlabelled = 1;
    for (size_t s = 1; s <= 27; ++s) me.statusSlots[s] = static_cast<uint16_t>(role.statuses[s]);
    AssignSkillsToCommands();
}

// Fills the units table in two passes. The first gives the units kind, id and name, from the
// scene's cells in mode 3 and from the set-up's enemy list in the modes listed below; the second
// adds life, footprint, camp and behaviour for the first n. The final count goes back into
// enemyTotal, which the deployment reads.
void TKesh_Fight::SetupUnitTable() {
    const uint8_t mode = setup.mode;
    const int32_t number = setup.battleNumber;
    const int32_t last = std::min<int32_t>(highestCell, HighestCell);
    int32_t n = setup.enemyTotal;
    if (mode == 3) {
        n = 0;
        // Units are numbered in the order of this scan, row by row. DeployParticipants walks the
        // cells in the same order and counts along, which brings each unit to the cell it was read
        // from; a change to one scan has to be made in both.
        for (int32_t r = 0; r <= last && n < UnitCount; ++r)
            for (int32_t c = 0; c <= last && n < UnitCount; ++c) {
                const BattleCell& cell = Cell(r, c);
                if (cell.sceneUnit == 0) continue;
                Human& u = units[static_cast<size_t>(n)];
                u.kind = cell.sceneUnit;
                u.id = UnitIdBase + UnitIdStep * n + cell.sceneUnit;
                u.npcRecord = BattleNpcIndex(cell.sceneUnit);
                u.camp = cell.sceneUnitCamp;
                NoteCampNumber(u.camp);
                ++n;
            }
    }
    // Has to come before the start places are counted, because mode 8 counts the cells whose camp
    // area is 2.
    if (mode == 8 && number == 990300)
        if (DeployCell* d = Deploy(27, 34)) d->campArea = 0;
    const bool npcEntries = (DpOneOf(mode, {1, 29, 31, 32}) || DpIn(mode, 4, 15) || DpIn(mode, 17, 27)) &&
                            (setup.sideByte == 0 || setup.sideByte == 2);
    if (npcEntries) {
        // The NPC side gets no more units than it has start places.
        const int32_t to = std::min(LastUnitCell, last);
        // Empty means that the mode sets no limit, while 0 means that no start place was found and
        // leaves no units at all.
        std::optional<int32_t> places;
        if (DpOneOf(mode, {4, 8, 9})) {
            // These modes count every usable cell of camp 2.
            places = 0;
            for (int32_t r = FirstUnitCell; r <= to; ++r)
                for (int32_t c = FirstUnitCell; c <= to; ++c)
                    if (const DeployCell& d = DpDeploy(*this, r, c); d.usable && d.campArea == 2) ++*places;
        } else if (DpOneOf(mode, {1, 7, 10, 12, 14, 17, 19, 20, 21, 22, 27, 29})) {
            // Here only the first usable cell of camp 2 counts, together with its usable
            // neighbours of whatever camp, so the limit is at most 9. With five usable neighbours
            // there are 6 places, and a list of 8 enemies is cut to 6.
            places = 0;
            for (int32_t r = FirstUnitCell; r <= to && *places == 0; ++r)
                for (int32_t c = FirstUnitCell; c <= to && *places == 0; ++c) {
                    const DeployCell& d = DpDeploy(*this, r, c);
                    if (!d.usable || d.campArea != 2) continue;
                    places = 1;
                    for (int32_t dr = -1; dr <= 1; ++dr)
                        for (int32_t dc = -1; dc <= 1; ++dc)
                            if ((dr || dc) && DpDeploy(*this, r + dr, c + dc).usable) ++*places;
                }
        }
        if (places && *places < n) n = *places;
        // j runs on across the entries, so an entry with count 3 followed by one with count 2
        // fills places 0 to 4. Entries beyond n are written too, but the second pass does not
        // reach them.
        int32_t j = 0;
        for (const KeshEnemy& e : setup.enemies)
            for (int32_t k = 0; k < e.count && j < UnitCount; ++k, ++j) {
                Human& u = units[static_cast<size_t>(j)];
                const int32_t npc = static_cast<uint16_t>(e.number);
                u.kind = npc;
                u.id = UnitIdBase + UnitIdStep * j + npc;
                u.npcRecord = BattleNpcIndex(npc);
                // A battlefield object gives its own name, other units take that of the NPC
                // record, and a name sent with the entry replaces either one. The cut comes after
                // the choice so that it holds for all three sources.
                if (e.objectIndex != 0) {
                    u.name = BattleObjectName(static_cast<uint16_t>(e.objectIndex));
                } else {
                    const std::optional<NpcBattleValues> record = BattleNpcValuesAt(u.npcRecord);
                    u.name = record ? record->name : std::string();
                }
                if (!e.name.empty()) u.name = e.name;
                u.name = DpCutName(u.name);
            }
    }
    // Keeps the second pass inside the units table and the count within the byte it is stored in.
    n = std::clamp(n, 0, UnitCount);
    setup.enemyTotal = static_cast<uint8_t>(n);
    for (int32_t j = 0; j < n; ++j) {
        Human& u = units[static_cast<size_t>(j)];
        const std::optional<NpcBattleValues> record = BattleNpcValuesAt(u.npcRecord);
        // The scene scan of mode 3 sets no name, so it comes from the NPC record here.
        if (mode == 3 && record) u.name = DpCutName(record->name);
        // In mode 9, and when the player only watches, the units are not put in use here and get
        // no life or footprint.
        if (mode != 9 && !DpOnlyWatches(setup.typeByte)) {
            u.inUse = 1;
            const NpcBattleValues r = record.value_or(NpcBattleValues{});
            u.life = r.life;
            u.maxLife = r.maxLife;
            u.footprintCode = r.footprint;
            // The code holds two values in one number: 43 means shape 4 with value 3.
            u.footprintValue = static_cast<uint8_t>(r.footprint % 10);
            u.footprintShape = static_cast<uint8_t>(r.footprint / 10);
            u.stopwatch.Restart();
        }
        // Runs after the record's values are in, so a listed maximum life replaces the one from
        // the NPC table.
        if (u.kind == 60236 || u.kind == 60237)
            if (const std::optional<int32_t> life = ListedMaxLife(u.ownerId))
                u.maxLife = *life;
        // In these modes the units always belong to camp 2; in the others they keep the camp
        // already in the record.
        if (DpOneOf(mode, {1, 4, 8, 9, 10, 12, 17, 29, 31}) || DpIn(mode, 19, 27)) {
            u.camp = 2;
            NoteCampNumber(2);
            BattleSetUnitBehaviour(*this, j);
        }
        // The unit acts on its own copy of the profile.
        u.behaviour = behaviourProfiles[static_cast<size_t>(j)];
        // Must follow the splitting of the footprint code, since the size is worked out from the
        // shape.
        if (u.inUse && !u.defeated) SetUnitFootprintSize(j);
    }
}

// Gives each cell its point on the screen, with the view set back to the start, and then moves the
// records already standing on the grid to those points. DeployParticipants needs these points for
// positions and facings.
void TKesh_Fight::LayOutCells() {
    viewX = viewY = 0;
    viewLimitX = fieldWidth / 2 - 96;
    viewLimitY = -(fieldHeight / 2);
    // The limit keeps the highest cell inside the grid, whatever the field height says.
    const int32_t g = std::clamp(CellCountFromHeight(fieldHeight), 0, HighestCell);
    highestCell = static_cast<uint8_t>(g);
    for (int32_t r = 0; r <= g; ++r)
        for (int32_t c = 0; c <= g; ++c) {
            BattleCell& cell = Cell(r, c);
            // The grid lies diagonally: a step in column goes 48 right and 16 down, a step in row
            // 48 left and 16 down. With view limits 2304 and -1200, row 2, column 5 lies at 2304 +
            // 240 - 96 = 2448 and -1200 + 80 + 32 = -1088.
            cell.baseX = viewLimitX + 48 * c - 48 * r;
            cell.baseY = viewLimitY + 16 * c + 16 * r;
            cell.screenX = cell.baseX + viewX;
            cell.screenY = cell.baseY + viewY;
            // A flat copy of the points, indexed by row times DeploySide plus column; it has to
            // change together with the cell's own screenX and screenY.
            cellScreen[static_cast<size_t>(r * DeploySide + c)] = {cell.screenX, cell.screenY};
        }
    // The server's roster comes with its battle start, before the cells have their places: what it put on
    // a cell is drawn from that cell's point now that the point exists. A record that is not placed on the
    // grid (a fighter joining aboard, 2) keeps what it has.
    for (auto* table : {&fighters, &units})
        for (Human& h : *table) {
            if (!h.inUse || h.carried == 2 || h.row > g || h.column > g) continue;
            const BattleCell& cell = Cell(h.row, h.column);
            // Position and target are set to the same point, so the record has no way left to go.
            h.screenX = h.targetX = cell.screenX - DrawShiftX;
            h.screenY = h.targetY = cell.screenY - DrawShiftY;
        }
}

namespace {

// The record stands on its cell: drawn from the cell's point and heading there. Positions are kept
// without the view offset, which the drawing adds: a placing after the view has moved stays on its cell.
void DpSetPositions(TKesh_Fight& f, Human& h, int32_t row, int32_t column) {
    const BattleCell& cell = f.Cell(row, column);
    // The cell's point contains the view offset, so it is taken out first: screenX 500 with viewX
    // 100 gives 500 - 100 - 81 = 319.
    h.screenX = h.targetX = cell.screenX - f.viewX - DrawShiftX;
    h.screenY = h.targetY = cell.screenY - f.viewY - DrawShiftY;
}

// Camp 2 faces camp 1's side of the field, everyone else camp 2's.
void DpFaceOtherCamp(const TKesh_Fight& f, Human& h) {
    const TKesh_Fight::CellPoint to = h.camp == 2 ? f.campPoint1 : f.campPoint2;
    // Adds the draw shift back to get from the drawing position to the cell's point, so the
    // position must be set before the facing is worked out.
    const int32_t x = h.screenX + DrawShiftX, y = h.screenY + DrawShiftY;
    h.facing = TKesh_Fight::DirectionTo(to.x, to.y, x, y, h.facing);
}

void DpAddFootprint(TKesh_Fight& f, const Human& h) {
    // Uses the row and column in the record, so these must be final before the call.
    f.AddFootprint(h.row, h.column, h.footprintShape, h.camp, 1);
}

}  // namespace

// Brings the own fighter and the units onto the field in the numbered steps below. It relies on
// the cell points from LayOutCells and on the camps, footprints and enemyTotal from
// SetupUnitTable. The placed mark keeps a record from being given a second cell, and for a player
// who only watches, most footprints are left out.
void TKesh_Fight::DeployParticipants() {
    const DeploymentHooks& h = TheDeploymentHooks();
    const uint8_t mode = setup.mode;
    const int32_t number = setup.battleNumber;
    const bool watching = DpOnlyWatches(setup.typeByte);
    const int32_t g = std::min<int32_t>(highestCell, HighestCell);
    Human& me = fighters[0];

    // 1. Each side's point and number of start cells.
    DpCamps camps;
    std::array<int32_t, 3> cellsOf{};
    // A camp without an open start cell keeps this point, and the other side then faces towards
    // it.
    campPoint1 = campPoint2 = {-100, -100};
    for (int32_t r = 0; r <= g; ++r)
        for (int32_t c = 0; c <= g; ++c) {
            const DeployCell& d = DpDeploy(*this, r, c);
            if (!d.usable || !FieldMapOpenLineCell(*this, r, c)) continue;
            const BattleCell& cell = Cell(r, c);
            // Each later cell overwrites the point, so the last open cell of the camp in scan
            // order stays.
            if (d.campArea == 1) campPoint1 = {cell.screenX, cell.screenY};
            if (d.campArea == 2) campPoint2 = {cell.screenX, cell.screenY};
            if (d.campArea == 1 || d.campArea == 2) ++cellsOf[d.campArea];
        }
    // Both sides get the smaller number: 12 cells against 8 give 8 for each.
    camps.count[1] = camps.count[2] = std::min(cellsOf[1], cellsOf[2]);
    if (DpZoneBattle(mode, number)) {
        camps.count[1] = 10;
        camps.count[2] = 20;
    }
    // A camp without cells would leave 0 here, and the remainder taken with the count in step 3
    // would divide by zero.
    for (int32_t& k : camps.count) k = std::max(k, 1);

    // Saves the old cell before overwriting it. It does not set placed, add a footprint or turn
    // the fighter; the callers do that.
    const auto placeOwnHere = [&](int32_t r, int32_t c) {
        me.previousColumn = me.column;
        me.previousRow = me.row;
        me.column = static_cast<uint8_t>(c);
        me.row = static_cast<uint8_t>(r);
        DpSetPositions(*this, me, r, c);
    };

    // 2. An event battle's units stand on the scene's unit cells; the own fighter on its camp's first cell.
    if (mode == 3) {
        int32_t next = 0;
        for (int32_t r = 0; r <= g; ++r)
            for (int32_t c = 0; c <= g; ++c) {
                // next counts the scene's unit cells and must agree with the numbering in
                // SetupUnitTable.
                if (Cell(r, c).sceneUnit != 0 && next < UnitCount) {
                    Human& u = units[static_cast<size_t>(next++)];
                    if (!watching) {
                        u.destinationColumn = u.column = static_cast<uint8_t>(c);
                        u.destinationRow = u.row = static_cast<uint8_t>(r);
                        DpAddFootprint(*this, u);
                        DpSetPositions(*this, u, r, c);
                    }
                    u.placed = 1;
                    DpFaceOtherCamp(*this, u);
                }
                // Battles 5601 to 5603 start the own fighter on a cell of camp 1, whatever camp
                // the record names.
                const uint8_t ownCamp = DpIn(number, 5601, 5603) ? 1 : me.camp;
                if (!me.placed && DpDeploy(*this, r, c).campArea == ownCamp) {
                    placeOwnHere(r, c);
                    DpAddFootprint(*this, me);
                    me.placed = 1;
                    DpFaceOtherCamp(*this, me);
                    // The view can move here while the scan still has units to place.
                    // DpSetPositions takes the view offset out again, so units placed before and
                    // after this point line up.
                    CentreViewOnSelf(fighters[0].screenX, fighters[0].screenY);
                    BattleSendCommand(OwnStartReport);
                }
            }
    }

    // 3. The fighters take their camp's cells in list order, the units their camp's free cells.
    if (DpOneOf(mode, {1, 12, 17, 18, 22, 32}) || DpIn(mode, 4, 10)) {
        const int32_t unitCount = setup.enemyTotal;
        for (int32_t r = 0; r <= g; ++r)
            for (int32_t c = 0; c <= g; ++c) {
                const DeployCell& d = DpDeploy(*this, r, c);
                if (!d.usable || !FieldMapOpenLineCell(*this, r, c)) continue;
                const uint8_t side = d.campArea;
                if (side == 1 || side == 2) {
                    for (int32_t i = 0; i < FighterCount; ++i) {
                        Human& f = fighters[static_cast<size_t>(i)];
                        if (!f.inUse || f.placed || camps.side(f.camp, mode) != side) continue;
                        const int32_t count = camps.count[side], at = camps.running[side];
                        // A fighter waits for the cell that matches its list place: with 4 start
                        // cells, list index 5 gives 5 % 4 = 1 and takes the camp's second cell.
                        // From the last counted cell on, the rule is dropped and whoever is still
                        // waiting is taken.
                        if (f.listIndex % count != at && at < count - 1) continue;
                        // Only the own fighter is moved to this cell. The others keep the row and
                        // column already in their record and are just marked as placed.
                        if (i == 0) placeOwnHere(r, c);
                        f.placed = 1;
                        if (!watching) DpAddFootprint(*this, f);
                        DpFaceOtherCamp(*this, f);
                        if (i == 0) BattleSendCommand(OwnStartReport);
                        // One fighter for each cell; the next one waits for another cell of its
                        // camp.
                        break;
                    }
                }
                if (DpIn(r, FirstUnitCell, LastUnitCell) && DpIn(c, FirstUnitCell, LastUnitCell))
                    for (int32_t j = 0; j < UnitCount; ++j) {
                        Human& u = units[static_cast<size_t>(j)];
                        if (!u.inUse || u.placed || IsUndeployedUnitKind(u.kind)) continue;
                        bool campFits = u.camp == side;
                        // In mode 1 a unit may also stand beside its camp's area: one of the eight
                        // neighbours belonging to its camp is enough.
                        if (mode == 1 && !campFits)
                            for (int32_t dr = -1; dr <= 1 && !campFits; ++dr)
                                for (int32_t dc = -1; dc <= 1 && !campFits; ++dc)
                                    campFits = (dr || dc) && DpDeploy(*this, r + dr, c + dc).campArea == u.camp;
                        // The camp number is the index into the cell's occupancy, so it has to be
                        // tested against the size before it is used.
                        if (!campFits || u.camp >= Occupancy(r, c).size() ||
                            Occupancy(r, c)[u.camp] > TakenOccupancy)
                            continue;
                        if (!watching) {
                            // The destination is set along with the cell, so the unit does not set
                            // off as soon as it is placed.
                            u.destinationColumn = u.column = static_cast<uint8_t>(c);
                            u.destinationRow = u.row = static_cast<uint8_t>(r);
                            if (mode == 8) BattlePlaceSpecialUnit(*this, j);
                        }
                        // The NPC side stands back from the own side's line, by the battle's layout.
                        int32_t sr = watching ? r : u.row, sc = watching ? c : u.column;
                        if (setup.sideByte != 1 && DpOneOf(mode, {4, 8, 9, 10}) && setup.layoutValue != 3 &&
                            u.camp != me.camp) {
                            // The draw is seeded with the cell and the unit's kind, cut to one
                            // byte.
                            const uint8_t draw = RandomValue(static_cast<uint8_t>((sr + sc + u.kind) & 0xFF), 4);
                            if (mode == 8) {
                                // Without the hook the ship state is 0, outside 3 to 6, so the
                                // units keep their cells.
                                const uint8_t ship = h.shipWindowState ? h.shipWindowState() : 0;
                                if (DpIn(ship, 3, 6) && !DpIn(u.kind, 50001, 50005)) sc -= 4 + draw;
                            } else if (setup.layoutFlag == 1) {
                                sr += 3 + draw;
                                // Moves the group sideways by its size so that it stays roughly in
                                // the middle: 3 units move by 2, 8 units by 0 because the division
                                // rounds towards zero, and 11 units by -2.
                                sc += (7 - unitCount) / 2;
                            } else if (setup.layoutFlag == 0) {
                                sc += 3 + draw;
                                sr += (7 - unitCount) / 2;
                            }
                            // A shift off the battlefield keeps the cell the unit was given.
                            if (!DpIn(sr, 0, g) || !DpIn(sc, 0, g)) {
                                sr = watching ? r : u.row;
                                sc = watching ? c : u.column;
                            }
                            if (!watching) {
                                u.destinationColumn = u.column = static_cast<uint8_t>(sc);
                                u.destinationRow = u.row = static_cast<uint8_t>(sr);
                            }
                        }
                        DpSetPositions(*this, u, sr, sc);
                        u.placed = 1;
                        // A unit without life is still placed and drawn but adds no footprint to
                        // the cells.
                        if (u.life > 0 && !watching) DpAddFootprint(*this, u);
                        DpFaceOtherCamp(*this, u);
                    }
                // Counts the camp's cells as they pass, whether or not a fighter took them, and
                // stops at the camp's count.
                if ((side == 1 || side == 2) && camps.running[side] < camps.count[side]) ++camps.running[side];
            }
    }

    // 4. The zone battles and a few others have fixed start cells.
    if ((DpOneOf(mode, {5, 7, 11, 13, 15, 19, 22}) || (mode == 12 && DpIn(number, 9601, 9603))) &&
        setup.typeByte != 6 && !me.unlabelled && me.column == 0 && me.row == 0)
        PlaceOwnStart();

    // 5. Non-combatants stand off the field.
    for (Human& f : fighters)
        if (f.unlabelled) {
            // The old cell is kept as the previous one before row and column are set to 0, which
            // stands for off the field.
            f.previousColumn = f.column;
            f.previousRow = f.row;
            f.column = f.row = 0;
        }

    // 6. A unit that found no start cell takes no part.
    if ((DpOneOf(mode, {1, 6, 7, 12, 31, 32}) || DpIn(mode, 17, 26)) && !watching && setup.sideByte != 1) {
        int32_t placedUnits = 0;
        for (Human& u : units) {
            if (u.inUse && !u.placed) u.inUse = 0;
            if (u.placed) ++placedUnits;
        }
        // The total is only ever lowered here: 6 expected and 4 placed give 4, while more placed
        // than expected changes nothing.
        if (placedUnits < setup.enemyTotal) setup.enemyTotal = static_cast<uint8_t>(placedUnits);
    }

    // 7. Facings the modes fix.
    if (mode == 15) me.facing = 7;
    if (mode == 13 && !DpIn(number, 9601, 9603)) {
        me.facing = 5;
        for (Human& u : units) {
            // Units that found a cell keep the facing worked out there; only the unplaced ones get
            // a fixed one.
            if (u.placed) continue;
            if (u.kind == 58130) u.facing = 1;
            if (u.kind == 58128 || u.kind == 58129) u.facing = 3;
        }
    }

    // 8.
    UpdateUnitCounts();
    ShowMoveRange();
}

// Gives the own fighter the fixed start cell of its mode and camp and completes the placing:
// position, mark, footprint, facing and start report. The tests below run from general to special,
// and a later match replaces an earlier one.
void TKesh_Fight::PlaceOwnStart() {
    Human& me = fighters[0];
    const uint8_t mode = setup.mode;
    const int32_t number = setup.battleNumber;
    const bool camp1 = me.camp == 1;
    // Column comes first here, the reverse of Cell and DpSetPositions: {101, 74} is column 101,
    // row 74.
    struct Start {
        int32_t column, row;
    };
    std::optional<Start> start;
    if (DpZoneBattle(mode, number)) start = camp1 ? Start{60, 20} : Start{60, 93};
    // Replaces the zone cell chosen just above, which mode 13 keeps only for numbers 9601 to 9603.
    if (mode == 13 && !DpIn(number, 9601, 9603)) start = camp1 ? Start{20, 26} : Start{32, 27};
    // Mode 5 already has the zone cell from above; numbers 9606 to 9613 replace it, and other
    // numbers keep it.
    if (mode == 5) {
        const Start other{105, 162};
        if (number == 9606) start = camp1 ? Start{101, 74} : other;
        if (number == 9607) start = camp1 ? Start{104, 75} : other;
        if (DpOneOf(number, {9608, 9609, 9612, 9613})) start = camp1 ? Start{101, 77} : other;
        if (number == 9610 || number == 9611) start = camp1 ? Start{102, 74} : other;
    }
    if (mode == 7) start = camp1 ? Start{47, 45} : Start{48, 62};
    // Modes 19 and 22 reach this point without a start cell, and the fighter is then placed on the
    // cell already in its record.
    if (start) {
        me.column = static_cast<uint8_t>(start->column);
        me.row = static_cast<uint8_t>(start->row);
    }
    DpSetPositions(*this, me, me.row, me.column);
    me.placed = 1;
    if (!DpOnlyWatches(setup.typeByte)) DpAddFootprint(*this, me);
    DpFaceOtherCamp(*this, me);
    // The report goes out last, when cell, position and facing are settled.
    BattleSendCommand(OwnStartReport);
}

// Turns the footprint shape into a width and height and writes back a shape from a fixed set. A
// unit number outside the table is ignored.
void TKesh_Fight::SetUnitFootprintSize(int32_t unit) {
    if (unit < 0 || unit >= UnitCount) return;
    Human& u = units[static_cast<size_t>(unit)];
    uint8_t shape = u.footprintShape, width = 0, height = 0;
    // Tested before the shapes, so these kinds get shape 4 with size 21 by 21 whatever their NPC
    // record says; other units of shape 4 get 1 by 1.
    if (DpIn(u.kind, 50001, 50005)) {
        shape = 4;
        u.footprintValue = 2;
        width = height = 21;
    } else if (shape == 3) {
        width = height = 2;
    } else if (shape == 4) {
        width = height = 1;
    } else if (shape == 5) {
        width = 2;
        height = 1;
    } else if (shape == 8) {
        height = 7;
    } else if (shape == 9) {
        height = 2;
    } else {
        // An unknown shape becomes 0 with no width or height, and since it is written back, the
        // later AddFootprint call sees 0 as well.
        shape = 0;
    }
    u.footprintShape = shape;
    u.footprintWidth = width;
    u.footprintHeight = height;
}
