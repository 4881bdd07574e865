/*
 * Runs the start and end of a battle around one state object and answers small rule and table
 * lookups. Construction switches to battle music and clears the per-battle data; destruction puts
 * back the weather, place name and music that the battle replaced. The two ends meet in saved
 * fields: the earlier track name is kept at the start, while the place name and weather mark are
 * filled in between and tested at the end. The lookups check their ranges themselves, answering
 * bad input with an exception, null or zero.
 */
#include "battle/kesh_fight.h"

#include <algorithm>

#include "base/errors.h"
#include "base/global.h"
#include "martial/kf_sprites.h"
#include "martial/quen_kf_unit.h"
#include "media/sernsound.h"
#include "net/zor_comm.h"
#include "hud/zor_controlform.h"
#include "player/zor_role.h"
#include "world/zor_scene.h"

namespace {

// The own role's battle value from which a held item 58494 is reported when the battle ends.
constexpr uint16_t KfReportValue = 10000;
constexpr uint16_t KfReportItem = 58494;
constexpr uint16_t KfBagItem = 51323;

}  // namespace

BattleStateHooks& TheBattleStateHooks() {
    static BattleStateHooks hooks;
    return hooks;
}

TKesh_Fight::TKesh_Fight(uint8_t battleMode) : battleKind(battleMode) {
    // The stopwatches start with the object (each TGTime restarts on construction); the own fighter's
    // and every unit's stopwatch among them.
    merged.reserve(MergedCount);
    // Needs battleKind, already set by the initialiser list, to pick the track.
    PlayBattleMusic(2);
    item51323 = false;
    fighters[0].sectCharge = 0;
    Reset();
}

TKesh_Fight::~TKesh_Fight() {
    BattleStateHooks& h = TheBattleStateHooks();
    const auto* role = find<Tzor_Role>();
    if (startRoleValue >= KfReportValue && role && role->CompareItemCount(KfReportItem, 0, 1))
        if (auto* link = find<Tzor_Commute>()) link->QueueMessage(std::string{char(49), char(15)});
    if (auto* scene = find<Tzor_SceneCtrl>()) {
        if (scene->battleWeather == 1) h.setWeatherOff(true);
        if (scene->battleWeather == 2) h.setWeatherOff(false);
        // Must follow the switch calls, so that the map's weather is applied with the switch
        // already put back. It runs even when battleWeather is neither 1 nor 2.
        h.mapWeather();
        scene->battleWeather = 0;
    }
    if (!savedPlaceName.empty())
        if (auto* panel = find<Tzor_ControlForm>()) panel->mapCaption = savedPlaceName;
    TRALD_PureShow::Release();
    if (auto* kf = find<TQuen_KFManager>()) kf->FighterStatuses.clear();
    PlayBattleMusic(1);
    forget<TKesh_Fight>(this);
}

// Clearing savedPlaceName here also drops the name the destructor would put back, so a call in
// mid-battle loses it. The remembered music and item51323 are left alone.
void TKesh_Fight::Reset() {
    groundItems.clear();
    groundItemValue = 0;
    groundItemFlag = false;
    mode13Items = {};
    clearBlockA = {};
    clearBlockB = {};
    clearBlockC = {};
    clearBlockD = {};
    savedPlaceName.clear();
    placeNameSaved = false;
    fighters[0].sectCharge = 0;
    killCountShown = false;
    for (auto& list : markers) list = {};
    markerCounts = {};
    std::fill(cellEffects.begin(), cellEffects.end(), CellEffect{});  // cell effects
}

bool TKesh_Fight::PlaysFight3(uint8_t mode) {
    // Bit m set: mode m plays "Fight3". Modes above 39 play "Fight".
    constexpr uint64_t Fight3Modes = (1ull << 3) | (1ull << 5) | (1ull << 6) | (1ull << 7) | (1ull << 9) |
                                     (1ull << 10) | (1ull << 11) | (1ull << 12) | (1ull << 13) | (1ull << 15) |
                                     (1ull << 18) | (1ull << 19) | (1ull << 22) | (1ull << 23) | (1ull << 24) |
                                     (1ull << 25) | (1ull << 26) | (1ull << 28) | (1ull << 29) | (1ull << 31) |
                                     (1ull << 32);
    // The bound is tested first because shifting a 64-bit value by 64 or more is undefined. Mode 3
    // finds its bit set and gives true; mode 4 gives false.
    return mode <= 39 && ((Fight3Modes >> mode) & 1) != 0;
}

void TKesh_Fight::PlayBattleMusic(uint8_t kind) {
    if (kind == 2) {
        // Taken before the battle track is requested. A second call with kind 2 would overwrite it
        // with the name requested by then.
        musicBefore_ = RequestedMusicName;
        PlayMusic(PlaysFight3(battleKind) ? "Fight3" : "Fight");
    } else if (kind == 1) {
        const auto* scene = find<Tzor_SceneCtrl>();
        const int32_t map = scene ? scene->sceneNumber : 0;
        // Integer division matches scenes 9800 to 9899. Without a scene the number is 0, so the
        // remembered track is used.
        if (map / 100 == 98) PlayMusic("sea");
        else if (!musicBefore_.empty()) PlayMusic(musicBefore_);
    }
}

uint8_t TKesh_Fight::UnitCapFor(uint8_t mode, int32_t ground) {
    uint8_t cap = NormalUnitCap;
    switch (mode) {
        case 5: case 11: case 12: case 13: case 14: case 15: case 28: case 29: cap = LargeUnitCap; break;
        default: break;
    }
    // Mode 3 is not in the switch, so it arrives here with 50 and only these grounds raise it.
    if (mode == 3 && ground == 21208) cap = 55;
    if (mode == 3 && ((ground >= 5601 && ground <= 5603) || (ground >= 16015 && ground <= 16017))) cap = LargeUnitCap;
    return cap;
}

uint8_t TKesh_Fight::RandomValue(uint8_t index, uint8_t n) const {
    if (n == 0) return 0;
    // In 32 bits as the other clients compute it; the offset may be negative, the row never is.
    const uint32_t j = (static_cast<uint32_t>(index) + static_cast<uint32_t>(randomOffset)) & 0xFF;
    // Stepping by 257 walks the diagonal of a 256 by 256 table. Index 10 with offset -20 gives j =
    // 246 and position 63222, which is row 246, column 246; the highest, 255, gives 65535.
    const size_t at = static_cast<size_t>(j) * 257;
    const uint8_t byte = randomTable && at < randomTable->size() ? (*randomTable)[at] : 0;
    return static_cast<uint8_t>(byte % n);
}

bool TKesh_Fight::HoldsItem51323() const {
    if (!item51323) return false;
    const auto* role = find<Tzor_Role>();
    return role && role->CompareItemCount(KfBagItem, 0, 1);
}

TKesh_Fight::CellWord TKesh_Fight::CellValue(int32_t column, int32_t row) {
    if (column < 0 || column >= CellSide || row < 0 || row >= CellSide) throw RangeError();
    // The first argument is the outer stored index, one above the battlefield row: (3, 5) reads
    // entry 761, the cell at row 2, column 4. The result refers to the cell, so assigning to it
    // changes the grid.
    return CellWord(cells[static_cast<size_t>(column * CellSide + row)]);
}

TKesh_Fight::DeployCell* TKesh_Fight::Deploy(int32_t row, int32_t column) {
    // Both coordinates need checking: column 251 of row 0 would otherwise land on row 1, column 0.
    if (row < 0 || row >= DeploySide || column < 0 || column >= DeploySide) return nullptr;
    return &deployment[static_cast<size_t>(row * DeploySide + column)];
}

const TKesh_Fight::DeployCell* TKesh_Fight::Deploy(int32_t row, int32_t column) const {
    if (row < 0 || row >= DeploySide || column < 0 || column >= DeploySide) return nullptr;
    return &deployment[static_cast<size_t>(row * DeploySide + column)];
}
