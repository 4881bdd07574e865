#include <algorithm>

#include "base/errors.h"
#include "base/global.h"
#include "battle/kesh_fight.h"
#include "battle/zone_records.h"
#include "battle/structures.h"
#include "battle/unit_behaviour.h"
#include "martial/quen_kf_unit.h"

uint8_t TKesh_Fight::LevelTier(int32_t value, uint8_t scale) {
    if (value < 0) return 8;
    if (scale == 0) {
        if (value == 0) return 1;
        if (value < 70) return 2;
        if (value < 100) return 3;
        if (value < 130) return 4;
        if (value < 160) return 5;
        if (value < 170) return 6;
        if (value < 180) return 7;
        return 8;
    }
    constexpr int32_t Tops[] = {2, 4, 8, 16, 32, 64, 128};
    for (uint8_t t = 0; t < 7; ++t)
        if (value <= Tops[t]) return static_cast<uint8_t>(t + 1);
    return 8;
}

bool TKesh_Fight::IsReadyToAct() const { return fighters[0].gauge >= 35; }

int32_t TKesh_Fight::FindUnitByKind(int32_t kind) const {
    // Entries past the cap are left over from an earlier merge: a participant gone since is not found.
    const int32_t n = std::min<int32_t>(unitCap, static_cast<int32_t>(merged.size()));
    for (int32_t i = 0; i < n; ++i) {
        const Human& h = merged[static_cast<size_t>(i)];
        if (h.inUse && !h.defeated && !h.carried && h.kind == kind) return i;
    }
    return -1;
}

void TKesh_Fight::CountCampMembers() {
    std::array<uint8_t, 256> living{};
    for (int32_t i = 0; i < usedFighters && i < FighterCount; ++i) {
        const Human& f = fighters[static_cast<size_t>(i)];
        if (f.inUse && !f.defeated && f.life > 0 && living[f.camp] < 255) ++living[f.camp];
    }
    for (int32_t i = 0; i < usedFighters && i < FighterCount; ++i) {
        Human& f = fighters[static_cast<size_t>(i)];
        f.campMembers = living[f.camp];
    }
}

// Mode 5 on the siege maps 9606..9613: the rows past the map's limit are the defenders' zone.
bool TKesh_Fight::IsZoneRow(int32_t row) const {
    if (battleKind != 5) return false;
    int32_t limit = 0;
    switch (setup.map) {
    case 9606: limit = 148; break;
    case 9607: limit = 152; break;
    case 9608:
    case 9612: limit = 150; break;
    case 9609:
    case 9613: limit = 151; break;
    case 9610:
    case 9611: limit = 146; break;
    default: return false;
    }
    return row > limit;
}

// The base strips of maps 1733400 and 1733600: three rows each, by column range.
bool TKesh_Fight::IsWallCell(int32_t row, int32_t column) const {
    struct Strip {
        int32_t map, row, first, last;
    };
    static constexpr Strip Strips[] = {{1733400, 79, 36, 87}, {1733400, 80, 36, 87}, {1733400, 81, 36, 86},
                                       {1733600, 20, 38, 69}, {1733600, 21, 37, 70}, {1733600, 22, 36, 71}};
    for (const Strip& s : Strips)
        if (s.map == setup.map && s.row == row && column >= s.first && column <= s.last) return true;
    return false;
}

// The objects a unit fights in the zone battles are the headquarters pieces: the zone records that the
// siege messages fill (siegeBuildings), so the choice is the nearest standing enemy piece there.
int32_t TKesh_Fight::ChooseObjectTarget(int32_t unit, int32_t& distance) {
    return BattleNearestEnemyZone(*this, unit, distance);
}

// A unit's chosen action: its effect kind (the area shape), how far it reaches and how large an area it
// hits. The own fighter's action is completed by the command that chose it.
void TKesh_Fight::PrepareAction(uint8_t table, int32_t index) {
    if (table != 1) return;
    if (index < 0 || index >= UnitCount) throw RangeError();
    Human& u = units[static_cast<size_t>(index)];
    if (u.kind == 44008) {
        u.actionNumber = 380601;
        u.actionLevel = 1;
    }
    int32_t effect = 0;
    if (auto* kf = find<TQuen_KFManager>()) kf->LoadSkillEffect(u.actionNumber, effect, 1000 + index, 0);
    u.areaShape = effect;
    if ((u.kind >= 44003 && u.kind <= 44999 && u.kind != 44008) || (u.kind >= 41391 && u.kind <= 41399))
        u.attackReach = 17;
    else
        u.attackReach = LevelTier(u.actionLevel, u.kind == 38520 ? 1 : 0);
    if (u.actionState == 4)
        u.areaSize = 1;
    else if (u.actionState == 3 && ((effect >= 0 && effect <= 3) || effect == 6 || effect == 7))
        u.areaSize = u.attackReach;
    else
        u.areaSize = u.actionLevel >= 60 ? 1 : 0;
}

// The automatic step sends a unit toward a cell on the field: the unit remembers it and chooses the cell
// it walks to (a captured horse its capture goal, the own mount carrying the own fighter along).
void TKesh_Fight::WalkUnitTo(int32_t unit, int32_t row, int32_t column) {
    if (unit < 0 || unit >= UnitCount) return;
    if (row < 0 || column < 0 || row > HighestCell || column > HighestCell) return;
    Human& u = units[static_cast<size_t>(unit)];
    u.destinationRow = static_cast<uint8_t>(row);
    u.destinationColumn = static_cast<uint8_t>(column);
    ChooseUnitDestination(unit, row, column);
}

// Ends the command: the command code completes it.
void TKesh_Fight::EndCommand(bool restartGauge) {
    selectedCommand = 0;
    if (restartGauge) fighters[0].gauge = 0;
}
