// The own child's work at a work place: the tool (and seed) it carries, its reach, and the request.
#include <array>
#include <string>

#include "base/bytes.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "world/children/child_manager.h"
#include "world/children/child_services.h"
#include "world/children/kid_manager.h"

namespace {

// FindWorkItem tries the seeds in this order, so the order decides which carried seed is planted
// first. It looks for 55045 to 55048 after these.
constexpr std::array<uint16_t, 36> Seeds = {44201, 44202, 44203, 44204, 44205, 44211, 44218, 44219, 44220,
                                            44221, 44222, 44226, 44227, 44228, 44229, 44231, 55001, 55002,
                                            55003, 55028, 55029, 55030, 55031, 55032, 55033, 55034, 55035,
                                            55036, 55037, 55038, 55039, 55040, 55041, 55042, 55043, 55044};

bool IsSeed(int32_t item) {
    // The range takes in 55045 to 55048, which the table does not list.
    if (item >= 55028 && item <= 55048) return true;
    for (uint16_t s : Seeds)
        if (s == item) return true;
    return false;
}

void Notice(const std::string& text) { kidsvc::Notice(text); }

}  // namespace

// Limits are squared pixel distances, so no root is needed: 12100 is 110 pixels, 16900 is 130,
// 40000 is 200 and 52900 is 230. -1 marks an item that does no work.
int32_t TDask_ChildManager::WorkReachSquared(int32_t item) {
    if (IsSeed(item)) return 12100;
    switch (item) {
        case 45014: case 45026: case 45036: case 45040: case 45214: return 12100;
        case 45007: case 45010: case 45021: case 45023: case 45034: case 45035: case 45038: case 45039:
            return 16900;
        case 45001: case 45018: case 45033: case 45037: return 40000;
        case 45002: return 52900;
        default: return -1;
    }
}

// Returns the item to work with, or a negative reason: -1 when nothing suitable is carried, -2
// when work kind 4 lacks its tool. StartWorkAt picks its notice by that difference.
int32_t TDask_ChildManager::FindWorkItem() const {
    auto carried = [&](uint16_t item) { return CountItemStacks(1, item, 0, 0) > 0; };
    // The order of the list is the preference: with both 45010 and 45023 carried, 45010 is used.
    auto first = [&](std::initializer_list<uint16_t> tools) -> int32_t {
        for (uint16_t t : tools)
            if (carried(t)) return t;
        return -1;
    };
    switch (workKind) {
        case 1: return first({45010, 45023});
        case 2: return first({45001, 45002, 45018});
        case 3: return first({45007, 45021});
        case 4: {
            // Either tool will do, but the seed is what gets returned, so the reach and the
            // request go by the seed.
            if (!carried(45014) && !carried(45026)) return -2;
            for (uint16_t s : Seeds)
                if (carried(s)) return s;
            for (uint16_t s = 55045; s <= 55048; ++s)
                if (carried(s)) return s;
            return -1;
        }
        default: return -1;
    }
}

// The pointer is relative to the view, so view plus pointer is the scene position. With the child
// at x 500, the view at 300 and the pointer at 150, dx is 50. A distance equal to the limit still
// counts as within reach.
bool TDask_ChildManager::IsWithinWorkRange(int32_t pointerX, int32_t pointerY, int32_t item, int32_t viewX,
                                           int32_t viewY) const {
    const int32_t limit = WorkReachSquared(item);
    if (!ownChild || limit < 0) return false;
    const int64_t dx = int64_t{ownChild->x} - viewX - pointerX;
    const int64_t dy = int64_t{ownChild->y} - viewY - pointerY;
    return dx * dx + dy * dy <= limit;
}

// Tool and reach are checked before the area, so their notices appear even when the pointer is on
// no work place. Both failures also end the chosen work kind, while an unusable area leaves it set
// for another try.
void TDask_ChildManager::StartWorkAt(int32_t pointerX, int32_t pointerY, int32_t viewX, int32_t viewY,
                                     int32_t area) {
    const int32_t item = FindWorkItem();
    if (item < 0) {
        Notice(workKind == 4 && item == -1 ? "没有种子"_gbk : "小孩身上没有此技能的工具"_gbk);
        workKind = 0;
        return;
    }
    if (!IsWithinWorkRange(pointerX, pointerY, item, viewX, viewY)) {
        Notice("距离太远，无法工作"_gbk);
        workKind = 0;
        return;
    }
    if (area == -1) return;
    // Work places are numbered 1..20; an area the work component cannot show is not asked for.
    if (area < 1 || area > 20) return;
    // The payload is the work kind, the area and the item; kind 4 puts a tool number before the
    // seed, making it six bytes instead of four.
    std::string payload;
    bytes::PutU8(payload, workKind);
    bytes::PutU8(payload, static_cast<uint8_t>(area));
    if (workKind == 4) {
        bytes::PutU16(payload, 45014);
        bytes::PutU16(payload, static_cast<uint16_t>(item));
    } else {
        bytes::PutU16(payload, static_cast<uint16_t>(item));
    }
    kidsvc::SendCommand(16, payload);
    if (ownChild) {
        ownChild->workArea = static_cast<uint8_t>(area);
        ownChild->workItem = static_cast<uint16_t>(item);
    }
}

// Moves the work on by one step each time more than 3200 ms have passed. Steps run 1 to 6, and the
// next one returns to 0, where the seed is planted and the plot is set to 1, so a full round takes
// seven steps.
void TDask_ChildMan::TickWork() {
    if (!working || FrameTick - workTick <= 3200) return;
    const ChildHooks& h = TheChildHooks();
    const KidHooks& k = TheKidHooks();
    // The work component holds plots 1..20 only; another area byte animates nothing.
    const bool plot = workArea >= 1 && workArea <= 20;
    auto used = [&](uint8_t v) {
        if (plot && h.setPlotUsed) h.setPlotUsed(workArea, v);
    };
    if (++workStep > 6) {
        workStep = 0;
        if (plot && h.plantSeed) h.plantSeed(id, workArea, workItem);
        used(1);
    }
    if (workStep == 1 && plot && k.setPlotFlag) k.setPlotFlag(workArea);
    const auto* kids = find<TDask_ChildManager>();
    // The own child changes its plot only at step 6, setting it to 0. Another child's plot also
    // follows the step number from 2 on, before step 6 sets it to 0 as well.
    if (kids && kids->ownChild == this) {
        if (workStep >= 6) used(0);
    } else {
        if (workStep >= 2) used(workStep);
        if (workStep >= 6) used(0);
    }
    workTick = FrameTick;
}
