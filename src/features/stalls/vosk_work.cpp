/*
 * Starts, paces and stops gathering work, and keeps a resource flag for each work area. StartWork
 * compares the terrain's picked target with the kind of the tool, and for gathering finds the
 * numbered area and sends action 1. WorkTick then sends action 2 each time its clock passes a
 * step, for as long as the cursor stays in mode 22, and StopWork sends action 3. The steps reuse
 * the targetKind and area left by the start, so StartWork has to run before the ticks mean
 * anything. Sowing and tilling branch off to the farm methods.
 */
#include "features/stalls/vosk_work.h"

#include <algorithm>
#include <span>

#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "features/stalls/mirv_highlevelskill.h"
#include "net/msgsender.h"
#include "player/role_host.h"
#include "player/zor_role.h"
#include "ui/zor_cursor.h"
#include "world/vosk_draw.h"
#include "world/zor_manmanager.h"

namespace {

// The work areas of the world maps in map pixels, numbered from 1. All zeros: a number without an area.
constexpr TVosk_Work::Rect Trees[] = {
    {7500, 2731, 8120, 3248}, {5125, 5020, 5670, 5580}, {10783, 2297, 11353, 2878}, {4935, 1348, 5601, 1738},
    {8921, 7643, 9600, 8167}, {4517, 6646, 5050, 7179}, {7591, 8406, 8208, 8883}, {10652, 6293, 11264, 6729},
    {2625, 1344, 3296, 1692}, {1674, 4205, 2210, 4860}, {7751, 2107, 8431, 2592}, {1737, 3364, 2407, 3860},
    {6582, 8176, 7171, 8763}, {10729, 6492, 11117, 7105}, {3337, 4677, 3961, 5236}, {4082, 987, 4603, 1400},
    {3059, 1913, 3579, 2352}, {81, 4313, 693, 4798}, {10501, 6468, 11026, 6968}, {8973, 626, 9658, 1295},
    {9796, 1094, 10517, 1695}, {0, 0, 0, 0}, {2827, 7185, 3575, 7844}, {7208, 7201, 7976, 7695},
    {11252, 8226, 11828, 8802}, {7946, 1012, 8665, 1696}, {6934, 1977, 7924, 3120}, {2280, 6145, 3499, 7450},
    {0, 0, 0, 0}, {0, 0, 0, 0}, {8876, 7243, 9980, 8491}, {10618, 18, 11525, 966}, {0, 0, 0, 0}, {0, 0, 0, 0},
    {0, 0, 0, 0}, {1157, 1487, 2297, 2303}, {8110, 3500, 9070, 4268}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0},
    {103, 24, 1332, 964}, {9600, 8112, 10272, 8976}, {11088, 1920, 12192, 2496}, {7776, 4656, 8400, 5328},
    {576, 2352, 1392, 3024}, {7296, 2640, 7968, 3264}, {7728, 7680, 8592, 8688}, {3360, 7680, 4224, 8592},
    {5616, 336, 6240, 960}, {2592, 2400, 3312, 3216}, {9552, 432, 10224, 912}, {12144, 3552, 12672, 4032},
    {8112, 3504, 90244, 4224}, {6624, 7440, 7152, 8016}, {3792, 336, 4464, 816}, {5280, 8544, 5856, 9024},
    {547, 587, 969, 939},
};
// The position in the table is the area number, so the all-zero entries must stay to keep later
// numbers in place. They never match a point, since Contains needs 0 <= x and x < 0 at once.
constexpr TVosk_Work::Rect Fishing[] = {
    {6322, 4162, 7176, 4692}, {3489, 4937, 4432, 5403}, {9991, 8298, 10598, 8689}, {7052, 7637, 7622, 8158},
    {4353, 750, 5131, 1356}, {388, 7252, 1115, 7679}, {7469, 6464, 7964, 6945}, {12102, 6063, 12754, 6544},
    {6773, 85, 7226, 442}, {5034, 4592, 5614, 5122}, {3833, 3533, 8596, 4141}, {1176, 5956, 1675, 6480},
    {5670, 6912, 6287, 7415}, {9064, 8366, 9676, 8785}, {2746, 5276, 3287, 5736}, {4972, 726, 5543, 1096},
    {2105, 2347, 2723, 2799}, {1306, 5187, 1807, 5594}, {10641, 4298, 11239, 4733}, {7672, 1413, 8267, 1795},
    {8414, 3336, 9223, 3898}, {0, 0, 0, 0}, {3154, 6906, 3688, 7221}, {0, 0, 0, 0}, {11012, 7746, 11588, 8178},
    {10189, 413, 11459, 1409}, {4714, 4109, 5497, 4620}, {3673, 5625, 4330, 6243}, {0, 0, 0, 0}, {0, 0, 0, 0},
    {7489, 8067, 8209, 8499}, {8772, 2640, 9580, 3157}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0},
    {624, 4326, 1296, 4806}, {8545, 5758, 9313, 6238}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0},
    {3936, 8880, 4416, 9312}, {7536, 4416, 8016, 4896}, {192, 480, 1008, 768}, {10992, 480, 12192, 1200},
    {7056, 3072, 7488, 3648}, {9072, 7296, 9648, 7728}, {576, 3840, 1152, 4272}, {8208, 4032, 8640, 4416},
    {12000, 0, 12384, 240}, {9120, 4848, 9456, 5088}, {8784, 7776, 9120, 8064}, {4992, 192, 5376, 528},
};
// A rectangle may stand under two numbers, as 41 and 51 do here. Points are compared only within
// the number window of one map, so map 9122 finds 41 and map 9140 finds 51.
constexpr TVosk_Work::Rect Mining[] = {
    {7240, 1109, 7725, 1496}, {7429, 6376, 8016, 6969}, {573, 17, 1149, 466}, {11170, 3107, 11776, 3516},
    {3542, 8389, 4016, 8800}, {1397, 8650, 1923, 9001}, {5329, 7158, 5723, 7449}, {12017, 6588, 12531, 6986},
    {7862, 42, 8466, 439}, {2803, 2898, 3297, 3260}, {8869, 2045, 9366, 2464}, {48, 6514, 508, 6899},
    {3546, 8401, 3972, 8759}, {6911, 6190, 7446, 6559}, {1975, 1536, 2504, 1924}, {1919, 1742, 2399, 2095},
    {4476, 2769, 4936, 3080}, {3012, 4282, 3308, 4673}, {8193, 6907, 8790, 7339}, {1906, 1722, 2394, 2093},
    {11715, 3417, 12350, 3775}, {4049, 543, 4642, 865}, {1689, 7684, 2504, 8224}, {8910, 7763, 9460, 8096},
    {11828, 7746, 12588, 8178}, {8000, 250, 8500, 760}, {2526, 4568, 3252, 5106}, {6921, 4843, 7435, 5278},
    {0, 0, 0, 0}, {0, 0, 0, 0}, {3104, 8732, 3600, 9072}, {10896, 7100, 11471, 7431}, {8590, 1762, 9395, 2279},
    {0, 0, 0, 0}, {0, 0, 0, 0}, {2586, 4606, 3258, 5134}, {11323, 2691, 11947, 3363}, {0, 0, 0, 0}, {0, 0, 0, 0},
    {0, 0, 0, 0}, {240, 380, 1211, 704}, {8256, 7104, 8880, 7392}, {4416, 240, 5184, 720}, {11472, 48, 12384, 384},
    {6672, 2304, 7248, 2688}, {8496, 2736, 8928, 3455}, {5856, 7776, 6576, 8208}, {4396, 8448, 4896, 8832},
    {3168, 608, 3792, 4992}, {6240, 1584, 6720, 2016}, {240, 380, 1211, 704}, {8256, 2016, 8784, 2352},
    {11664, 3936, 12336, 4416}, {10176, 5280, 10560, 5616}, {5232, 7728, 5664, 8016}, {2400, 144, 2976, 480},
    {1920, 9120, 2400, 9456}, {245, 380, 1211, 704}, {48, 96, 480, 384}, {118, 125, 435, 299},
};

// An unknown kind gives an empty span, which callers see as a count of 0 or a failed search. The
// table sizes must stay equal to TreeAreas, FishingAreas and MiningAreas, which size the flag
// arrays for the same numbers.
std::span<const TVosk_Work::Rect> AreasOf(int32_t kind) {
    switch (kind) {
        case 1: return Trees;
        case 2: return Fishing;
        case 3: return Mining;
        default: return {};
    }
}

struct ToolRange {
    uint16_t first, last;
    uint8_t kind;
};

// Tools and seeds by the work they do: 1 trees, 2 fishing, 3 mining, 4 sowing, 5 tilling.
constexpr ToolRange ToolKinds[] = {
    {45010, 45010, 1}, {45023, 45023, 1}, {45035, 45035, 1}, {45039, 45039, 1}, {45403, 45403, 1}, {45423, 45423, 1},
    {45001, 45002, 2}, {45018, 45018, 2}, {45033, 45033, 2}, {45037, 45037, 2}, {45405, 45405, 2}, {45425, 45425, 2},
    {45007, 45007, 3}, {45021, 45021, 3}, {45034, 45034, 3}, {45038, 45038, 3}, {45401, 45401, 3}, {45421, 45421, 3},
    {16121, 16125, 4}, {44201, 44205, 4}, {44211, 44211, 4}, {44218, 44222, 4}, {44226, 44229, 4}, {44231, 44231, 4},
    {55001, 55003, 4}, {55028, 55048, 4}, {59601, 59630, 4}, {59634, 59663, 4}, {59667, 59696, 4},
    {45014, 45014, 5}, {45026, 45026, 5}, {45036, 45036, 5}, {45040, 45040, 5}, {45214, 45214, 5}, {45269, 45269, 5},
    {45321, 45321, 5}, {45408, 45408, 5}, {45428, 45428, 5},
};

// Without an own character the map is 0, for which the area search covers no numbers and returns
// -1.
int32_t OwnMap() {
    const auto* men = find<Tzor_ManManager>();
    const Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
    return own ? own->mapNumber : 0;
}

void EndWorkPointer() {
    if (auto* cursor = find<Tzor_Cursor>()) cursor->SetMode(0);
    if (auto* role = find<Tzor_Role>()) role->EndWorkCycle();
    EndTargetPicking();
}

void StopAutoWork(bool carryOn) {
    if (auto* role = find<Tzor_Role>()) role->ContinueOrStopAutoWork(carryOn);
}

// The level must be exactly 100; a missing role counts as not having the skill.
bool HasLifeSkillAtHundred(uint8_t skill) {
    const auto* role = find<Tzor_Role>();
    if (!role) return false;
    return std::any_of(role->lifeSkills.begin(), role->lifeSkills.end(),
                       [skill](const LifeSkillEntry& e) { return e.skill == skill && e.level == 100; });
}

const std::string& TiredNotice() {
    static const std::string text = "(精力不足)好..累..喔...."_gbk;
    return text;
}

}  // namespace

void EndTargetPicking() {
    if (auto* terrain = find<TVosk_Draw>()) terrain->workPickMode = false;
}

TVosk_Work::TVosk_Work() = default;

int32_t TVosk_Work::AreaCount(int32_t kind) { return static_cast<int32_t>(AreasOf(kind).size()); }

// Both ends of a range belong to it: 16121 and 16125 are kind 4, 16126 is 0. The ranges do not
// overlap, so their order does not matter.
uint8_t TVosk_Work::GetToolWorkKind(uint16_t item) {
    for (const ToolRange& r : ToolKinds)
        if (item >= r.first && item <= r.last) return r.kind;
    return 0;
}

int32_t TVosk_Work::FindWorkAreaOnMap(int32_t map, int32_t x, int32_t y, int32_t kind) {
    const auto areas = AreasOf(kind);
    if (areas.empty()) return -1;
    // Each thousand of map numbers owns five areas: map 2001 gives first 6, so areas 6 to 10 are
    // searched. A map below 1000 gives first -4 and an end of 1, so the loop below never runs.
    int32_t first = (map / 1000) * 5 - 4, count = 5;
    if (map == 9122 || map == 9123) first = 41;
    if (map == 9000) first = 42;
    if (map == 9140) first = 51;
    if (map == 9141) first = 58;
    if (map == 9151 || map == 9851 || map == 9852) first = 43, count = 8;
    if (map >= 9350 && map <= 9352) first = 50, count = 10;
    // These two narrower cases must follow the general ones, because they replace the 41 set above
    // for a single kind. Trees on 9122 search only area 57, and mining on 9123 only area 60, as
    // the tables end there.
    if (map == 9122 && kind == 1) first = 57;
    if (map == 9123 && kind == 3) first = 60;
    const int32_t size = static_cast<int32_t>(areas.size());
    // The window may run past the table, as 50 to 59 does for the 53 fishing areas, so the size
    // bounds it too. Where areas overlap, the lowest number wins.
    for (int32_t n = std::max(first, 1); n < first + count && n <= size; ++n)
        if (areas[static_cast<size_t>(n - 1)].Contains(x, y)) return n;
    return -1;
}

int32_t TVosk_Work::FindWorkArea(int32_t x, int32_t y, int32_t kind) const {
    // Plots are not looked up by coordinates: the number comes from the role while its
    // autoWorkKind is 1, otherwise from the terrain's pick. x and y are unused here.
    if (kind == 4) {
        const auto* role = find<Tzor_Role>();
        if (role && role->autoWorkKind == 1) return static_cast<int32_t>(role->areaId);
        const auto* terrain = find<TVosk_Draw>();
        return terrain ? terrain->pickedGroundIndex : 0;
    }
    return FindWorkAreaOnMap(OwnMap(), x, y, kind);
}

bool TVosk_Work::HasEnoughEssence() const {
    const auto* role = find<Tzor_Role>();
    if (!role) return false;
    // Integer division makes relief count in steps of 8: 7 changes nothing, 20 lowers the need
    // from 30 to 28.
    const int32_t need = 30 - EssenceRelief() / 8;
    return static_cast<uint16_t>(role->Attr(22)) >= need;
}

void TVosk_Work::SendGather(uint8_t sub, uint8_t kind, int32_t workArea, uint16_t item, uint16_t value, uint8_t uses) {
    if (auto* sender = find<Tzor_MsgSender>())
        sender->SendWorkAction(sub, kind, static_cast<uint8_t>(workArea), {item, value, uses});
}

bool TVosk_Work::StartWork(int32_t x, int32_t y, uint16_t item, uint16_t value, uint8_t uses) {
    const auto* terrain = find<TVosk_Draw>();
    // The target is stored even when the start then fails, and WorkTick later reads it to choose
    // between gathering and farming.
    targetKind = terrain ? terrain->pickedWorkKind : -1;
    if (targetKind == -1) return false;
    const uint8_t k = GetToolWorkKind(item);
    if (k == 0) return false;
    if (k <= 3) return StartGathering(k, x, y, item, value, uses);
    return StartFarmWork(k, x, y, item, value, uses);
}

bool TVosk_Work::StartGathering(int32_t kind, int32_t x, int32_t y, uint16_t item, uint16_t value, uint8_t uses) {
    // The tool must suit the picked target, so a fishing tool over trees ends here without a
    // notice or a request.
    if (targetKind != kind) return false;
    if (!HasEnoughEssence()) {
        StopAutoWork(false);
        notices::Notice(TiredNotice(), 0);
        return false;
    }
    // On a boat the map's areas are not searched. Area 0 stands for the deck and passes the
    // negative check below, while a failed search gives -1 and does not.
    if (kind == 2 && Tzor_Role::Host().OnBoat()) {
        area = 0;
    } else {
        area = FindWorkArea(x, y, kind);
    }
    // Tree area 56 and mining area 59 demand a life skill at level 100, skill 1 for trees and 6
    // for mining. miningLevelWaived lifts the demand for mining only.
    const bool levelNeeded = (kind == 1 && area == 56) || (kind == 3 && area == 59 && !miningLevelWaived);
    if (levelNeeded && !HasLifeSkillAtHundred(kind == 1 ? 1 : 6)) {
        notices::Notice("等级不足 无法在此工作区工作"_gbk, 0);
        return false;
    }
    notices::Notice(kind == 1 ? "砍树..."_gbk : kind == 2 ? "钓鱼..."_gbk : "挖矿..."_gbk, 0);
    // A point inside no area of the map names nothing the server could work, fishing included.
    if (area < 0) return false;
    SendGather(1, static_cast<uint8_t>(kind), area, item, value, uses);
    return true;
}

// Expects to be called repeatedly while work goes on. The call that finds the clock stopped only
// starts it, so the first step request comes more than StepMs later.
void TVosk_Work::WorkTick(uint16_t item, uint16_t value, uint8_t uses) {
    auto* cursor = find<Tzor_Cursor>();
    // Leaving mode 22 is how work gets cancelled from the cursor's side. Auto work is told to
    // carry on here, but not when essence runs out below.
    if (!cursor || cursor->mode != 22) {
        EndWorkPointer();
        StopWork();
        StopAutoWork(true);
        return;
    }
    // Farm work leaves before the essence check and the gathering clock, so neither applies to it
    // here.
    if (targetKind == 4) return TickFarmWork(item, value, uses);
    if (!HasEnoughEssence()) {
        notices::Notice(TiredNotice(), 0);
        if (auto* role = find<Tzor_Role>()) role->RelinkShortcutSlot(cursor->shortcutEntry);
        StopWork();
        StopAutoWork(false);
        return;
    }
    const uint32_t now = FrameTick;
    if (workStart == 0) {
        workStart = now;
        workCarry = 0;
    }
    // Unsigned subtraction keeps the interval right when the tick counter wraps around.
    const uint32_t elapsed = now - workStart + workCarry;
    if (targetKind < 1 || targetKind > 3) return;
    activity = static_cast<uint8_t>(targetKind);
    if (elapsed <= StepMs) return;
    // Time beyond the step counts towards the next one, so late frames do not slow the pace. At
    // 8100 ms elapsed, 100 is carried and the next step is due after 7900 more; at 15000 the cap
    // carries 2000, so a long stall cannot set off a burst of requests.
    workCarry = std::min(elapsed - StepMs, CarryCapMs);
    workStart = now;
    // The item may differ from the one that started the work, so its kind is checked again. On a
    // mismatch nothing is sent, yet the clock has already restarted.
    const uint8_t k = GetToolWorkKind(item);
    if (k >= 1 && k <= 3 && k == targetKind) SendGather(2, k, area, item, value, uses);
}

void TVosk_Work::TickFarmWork(uint16_t item, uint16_t value, uint8_t uses) {
    activity = 4;
    TendOwnPlot(item, value, uses);
}

// Sends action 3 on every call, even if no work was running. targetKind and area keep their
// values; ResetWork is what clears the target.
void TVosk_Work::StopWork() {
    EndWorkPointer();
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendWorkAction(3, 0, 0, {});
    workCarry = 0;
    workStart = 0;
    activity = 0;
}

// Local reset only: it sends nothing and leaves the cursor, the area and activity as they are.
void TVosk_Work::ResetWork() {
    targetKind = -1;
    workStart = 0;
    workCarry = 0;
}

// Any nonzero value is stored as 1. SetAreaState(2, 53, 7) sets the last fishing flag; number 54,
// or an unknown kind with its empty span, fails the bounds check and stores nothing.
void TVosk_Work::SetAreaState(int32_t kind, int32_t n, uint16_t value) {
    const uint8_t flag = value != 0 ? 1 : 0;
    std::span<uint8_t> table;
    if (kind == 1) table = trees_;
    if (kind == 2) table = fishing_;
    if (kind == 3) table = mining_;
    if (n >= 1 && n <= static_cast<int32_t>(table.size())) table[static_cast<size_t>(n - 1)] = flag;
    if (flag == 0) EndWorkPointer();
}

uint8_t TVosk_Work::AreaState(int32_t kind, int32_t n) const {
    std::span<const uint8_t> table;
    if (kind == 1) table = trees_;
    if (kind == 2) table = fishing_;
    if (kind == 3) table = mining_;
    return n >= 1 && n <= static_cast<int32_t>(table.size()) ? table[static_cast<size_t>(n - 1)] : 0;
}
