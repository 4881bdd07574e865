#include <algorithm>

#include "base/errors.h"
#include "battle/kesh_fight.h"
#include "battle/mounts.h"
#include "battle/structures.h"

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
    const int32_t n = static_cast<int32_t>(merged.size());
    for (int32_t i = 0; i < n; ++i) {
        const Human& h = merged[static_cast<size_t>(i)];
        if (h.present && !h.defeated && !h.carried && h.kind == kind) return i;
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

// The zone and wall rules of particular battle maps, the unit's walk and the action's completion are
// filled in by the unit step; until then no row is a zone row, no cell a wall, a walk only sets the
// destination and an action is announced as chosen.
bool TKesh_Fight::IsZoneRow(int32_t) const { return false; }
bool TKesh_Fight::IsWallCell(int32_t, int32_t) const { return false; }
int32_t TKesh_Fight::ChooseObjectTarget(int32_t, int32_t& distance) {
    distance = 0;
    return -1;
}
void TKesh_Fight::PrepareAction(uint8_t, int32_t) {}
void TKesh_Fight::WalkUnitTo(int32_t unit, int32_t row, int32_t column) {
    if (unit < 0 || unit >= UnitCount) return;
    Human& u = units[static_cast<size_t>(unit)];
    if (row < 0 || column < 0 || row > HighestCell || column > HighestCell) return;
    u.destinationRow = static_cast<uint8_t>(row);
    u.destinationColumn = static_cast<uint8_t>(column);
}

// Ends the command: the command code completes it.
void TKesh_Fight::EndCommand(bool restartGauge) {
    selectedCommand = 0;
    if (restartGauge) fighters[0].gauge = 0;
}
