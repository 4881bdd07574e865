// The bookkeeping of the fighters and units tables: their used lengths and the unit cap, the merged
// draw and hit-test table, look-ups by kind and id, the facing between two screen points, the remains
// ring, the sub-choice mask, and the single-record steps the battle messages ask for.
#include <algorithm>
#include <cstdlib>

#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "battle/cell_grid.h"
#include "battle/field_codec.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "hud/zor_controlform.h"

namespace {

constexpr int32_t HorseFirst = 40116, HorseLast = 40122;
constexpr uint8_t CaptureRefused = 14, HorseEscapes = 13, TurnCode = 11;
constexpr uint8_t FacingReport = 231;

// 1 + the highest slot in use, 0 when none.
template <size_t N>
uint8_t UtUsedLength(const std::array<Human, N>& table) {
    for (size_t i = N; i > 0; --i)
        if (table[i - 1].inUse) return static_cast<uint8_t>(std::min<size_t>(i, 250));
    return 0;
}

// The first record in use among the first `used` with that id, or null.
template <size_t N>
const Human* UtFirstWithId(const std::array<Human, N>& table, int32_t used, int32_t id) {
    used = std::min<int32_t>(used, static_cast<int32_t>(N));
    for (int32_t i = 0; i < used; ++i)
        if (table[static_cast<size_t>(i)].inUse && table[static_cast<size_t>(i)].id == id)
            return &table[static_cast<size_t>(i)];
    return nullptr;
}

}  // namespace

int32_t TKesh_Fight::UpdateUnitCounts() {
    usedFighters = UtUsedLength(fighters);
    usedUnits = UtUsedLength(units);
    const int32_t sum = usedFighters + usedUnits;
    if (sum > LargeUnitCap) {
        unitCap = LargeUnitCap;
    } else if (sum > 0) {
        unitCap = static_cast<uint8_t>(sum);
    } else {
        const uint8_t mode = battleKind;
        const int32_t number = setup.battleNumber;
        const bool large = mode == 5 || mode == 11 || mode == 13 || mode == 15 || mode == 28 ||
                           (mode == 12 && number >= 9601 && number <= 9603);
        unitCap = large ? LargeUnitCap : NormalUnitCap;
        usedFighters = usedUnits = unitCap;
    }
    if (battleKind == 29) {
        if (TKesh* screen = find<TKesh>()) {
            int32_t living = 0;
            for (const Human& u : units)
                if (u.inUse && u.life > 0) ++living;
            screen->mode29Units = living;
        }
    }
    return sum;
}

void TKesh_Fight::MergeUnitTables() {
    if (merged.size() < static_cast<size_t>(MergedCount)) merged.resize(MergedCount);
    const int32_t nf = std::min<int32_t>(usedFighters, FighterCount);
    const int32_t nu = std::min<int32_t>(usedUnits, UnitCount);
    for (int32_t i = 0; i < nf; ++i) {
        Human& m = merged[static_cast<size_t>(i)];
        m = fighters[static_cast<size_t>(i)];
        m.sourceIndex = static_cast<uint8_t>(i);
        m.sourceTable = 1;
    }
    for (int32_t j = 0; j < nu; ++j) {
        Human& m = merged[static_cast<size_t>(nf + j)];
        m = units[static_cast<size_t>(j)];
        m.sourceIndex = static_cast<uint8_t>(j);
        m.sourceTable = 2;
    }
}

int32_t TKesh_Fight::FindById(int32_t id) const {
    if (id == 0) return -1;
    const int32_t n = std::min<int32_t>(unitCap, static_cast<int32_t>(merged.size()));
    for (int32_t i = 0; i < n; ++i) {
        const Human& h = merged[static_cast<size_t>(i)];
        if (h.inUse && h.id == id) return i;
    }
    return -1;
}

uint8_t TKesh_Fight::DirectionTo(int32_t toX, int32_t toY, int32_t fromX, int32_t fromY, int32_t fallback) {
    const int64_t dx = int64_t{toX} - fromX, dy = int64_t{toY} - fromY;
    const double r = static_cast<double>(std::llabs(dy)) / (static_cast<double>(std::llabs(dx)) + 0.001);
    if (r > 0.25 && r < 2) {
        if (dx > 0 && dy < 0) return 7;
        if (dx > 0 && dy > 0) return 5;
        if (dx < 0 && dy < 0) return 1;
        if (dx < 0 && dy > 0) return 3;
    }
    if (r <= 0.25) {
        if (dx < 0) return 2;
        if (dx > 0) return 6;
    }
    if (dy < 0) return 0;
    if (dy > 0) return 4;
    return static_cast<uint8_t>(fallback);
}

void TKesh_Fight::RecordUnitTrail(uint8_t table, uint8_t index) {
    if (index >= FighterCount || (table != 1 && table != 2)) return;
    const Human& h = table == 1 ? fighters[index] : units[index];
    if (!h.defeated) return;
    if (remainsPosition >= RemainsCount) remainsPosition = 0;
    remains[remainsPosition] = {h.column, h.row, h.footprintValue,
                                static_cast<uint8_t>((h.column + h.row + h.facing) % 256)};
    remainsPosition = remainsPosition >= RemainsCount - 1 ? 0 : static_cast<uint8_t>(remainsPosition + 1);
}

bool TKesh_Fight::IsChoiceInMask(uint8_t choice, uint8_t mask) {
    return choice >= 1 && choice <= 8 && ((mask >> (choice - 1)) & 1) != 0;
}

void TKesh_Fight::TurnTowardListed(uint8_t table, uint8_t code, int32_t index, const std::string& text) {
    if (code != TurnCode) return;
    // The second listed id: characters 6 to 9. A text too short to hold it names nobody.
    if (text.size() < 9) return;
    const int32_t id = BattleReadInt32(std::string_view(text).substr(5, 4));
    if (index < 0 || index >= FighterCount) return;
    if (table == 0) {
        Human& me = fighters[static_cast<size_t>(index)];
        if (const Human* to = UtFirstWithId(fighters, usedFighters, id))
            me.facing = DirectionTo(to->screenX, to->screenY, me.screenX, me.screenY, me.facing);
        if (index == 0) BattleSendCommand(FacingReport, 0);
    } else if (table == 1) {
        Human& me = units[static_cast<size_t>(index)];
        if (const Human* to = UtFirstWithId(units, usedUnits, id))
            me.facing = DirectionTo(to->screenX, to->screenY, me.screenX, me.screenY, me.facing);
        // The client that drives the units answers with the own fighter's facing report (form 0; the
        // index goes along unread), which is what the server takes after a unit's turn.
        if (computingClient) BattleSendCommand(FacingReport, 0, 1);
    }
}

void TKesh_Fight::HandleHorseCapture(uint8_t code, int32_t index) {
    if (index < 0 || index >= UnitCount) return;
    Human& horse = units[static_cast<size_t>(index)];
    if (horse.kind < HorseFirst || horse.kind > HorseLast) return;
    if (code == CaptureRefused) {
        notices::Notice("拥有马的数量己达上限,无法再捕捉"_gbk);
    } else if (code == HorseEscapes) {
        horse.fleeFlag = 1;
        horse.fledFlag = 0;
        // The nearest exit cell, rows outer; of equal distances the first found.
        int32_t best = 99;
        const int32_t last = std::min<int32_t>(highestCell, HighestCell);
        for (int32_t i = 0; i <= last; ++i)
            for (int32_t j = 0; j <= last; ++j) {
                const DeployCell* d = Deploy(i, j);
                if (!d || d->usable == 0 || d->exit != 1) continue;
                const int32_t dist = BattleCellDistance(i, j, horse.row, horse.column);
                if (dist < best) {
                    best = dist;
                    horse.fleeRow = i;
                    horse.fleeColumn = j;
                }
            }
    }
}

void TKesh_Fight::ShowEventPlaceName() {
    const int32_t number = setup.battleNumber;
    if (battleKind != 14 || (number != 645500 && number != 645600 && number != 819100)) return;
    // Every roster of such a battle comes here; only the first sees the panel's own name.
    if (!placeNameSaved) {
        const auto* panel = find<Tzor_ControlForm>();
        savedPlaceName = panel ? panel->mapCaption : std::string();
    }
    placeNameSaved = true;
    if (auto* panel = find<Tzor_ControlForm>()) panel->mapCaption = "烟雨楼"_gbk;
}
