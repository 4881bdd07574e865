/*
 * Joins the gathering work object to the terrain renderer, the pointer, the children and the
 * per-frame tick. The role holds the tool in hand with its value and uses; the pointer hook
 * refreshes that copy from the bag, and the tick passes the role's tool fields on to the work. The
 * work object is looked up on each call, so the hooks can be wired before it exists and answer
 * with a neutral value until then.
 */
#include "crafts/gathering_work.h"

#include "base/global.h"
#include "features/stalls/vosk_work.h"
#include "player/zor_role.h"
#include "ui/zor_cursor.h"
#include "world/children/child_manager.h"
#include "world/children/kid_manager.h"
#include "world/vosk_draw.h"
#include "world/zor_manmanager.h"

namespace {

TVosk_Work* Work() { return find<TVosk_Work>(); }

}  // namespace

int32_t GatheringFarmPlotAt(int32_t x, int32_t y) {
    const TVosk_Work* work = Work();
    const int32_t plot = work ? work->FindWorkArea(x, y, 4) : 0;
    // Plot 0 doubles as "no plot here": a missing work object and a number ValidPlot refuses both
    // end as 0.
    return TVosk_Work::ValidPlot(plot) ? plot : 0;
}

bool GatheringFarmPlotSeeded(int32_t plot) {
    const TVosk_Work* work = Work();
    return work && work->GetPlot(plot).seed != 0;
}

bool GatheringTryWorkAt(int32_t x, int32_t y, uint8_t uses, uint16_t value, uint16_t tool) {
    TVosk_Work* work = Work();
    // The order turns round here: callers pass uses, value, tool, while StartWork takes tool,
    // value, uses.
    return work && work->StartWork(x, y, tool, value, uses);
}

void GatheringWorkTick(bool ownPlot) {
    TVosk_Work* work = Work();
    const Tzor_Role* role = find<Tzor_Role>();
    if (!work || !role) return;
    const auto tool = static_cast<uint16_t>(role->workTool);
    if (ownPlot) work->TickFarmWork(tool, role->workToolValue, role->workToolUses);
    else work->WorkTick(tool, role->workToolValue, role->workToolUses);
}

void GatheringGrowPlots() {
    if (TVosk_Work* work = Work()) work->GrowPlots();
}

int32_t GatheringWorkType() {
    const auto* draw = find<TVosk_Draw>();
    // -1 tells a missing terrain renderer apart from the kinds it reports.
    return draw ? draw->pickedWorkKind : -1;
}

void StopGatheringWork() {
    // Pick mode ends even when no work object exists, as the two lookups are independent.
    if (auto* draw = find<TVosk_Draw>()) draw->workPickMode = false;
    if (TVosk_Work* work = Work()) work->StopWork();
}

void WireGatheringPointer(Tzor_Cursor& cursor) {
    // The held tool counts only while the bag still has it; its value and uses come from that slot.
    cursor.hooks.workToolFound = [] {
        auto* role = find<Tzor_Role>();
        // The range test guards the narrowing to 16 bits below: a workTool of 65537 would
        // otherwise become 1 and search the bag for a different item.
        if (!role || role->workTool <= 0 || role->workTool > 0xFFFF) return false;
        uint16_t value = 0;
        uint8_t uses = 0;
        if (!role->FindToolSlot(static_cast<uint16_t>(role->workTool), value, uses)) return false;
        role->SetWorkToolCopy(value, uses);
        return true;
    };
    cursor.hooks.sendWorkStep = [](int32_t step) {
        if (auto* role = find<Tzor_Role>()) role->ReportAdvancedWork(static_cast<uint8_t>(step));
        // Every step is reported to the role, but only step 3 goes on to reset the pointer's work
        // kind and tool sub-kind.
        if (step != 3) return;
        if (auto* pointer = find<Tzor_Cursor>()) pointer->workKind = pointer->toolSubKind = 0;
    };
}

void WireGatheringWork() {
    ComponentHooks& c = TVosk_Draw::Hooks();
    c.farmPlot = [](int32_t plot) -> std::pair<uint8_t, uint16_t> {
        const TVosk_Work* work = Work();
        if (!work) return {0, 0};
        const TVosk_Work::Plot p = work->GetPlot(plot);
        return {p.stage, p.seed};
    };
    c.workAreaFlag = [](int32_t x, int32_t y, int32_t kind) -> std::optional<uint8_t> {
        const TVosk_Work* work = Work();
        // Farm plots are asked for as kind 4 elsewhere in this code, so this hook answers for
        // kinds 1 to 3 only. An empty result means no area, which differs from an area whose state
        // is 0.
        if (!work || kind < 1 || kind > 3) return std::nullopt;
        const int32_t area = work->FindWorkArea(x, y, kind);
        if (area < 1) return std::nullopt;
        return work->AreaState(kind, area);
    };

    ChildHooks& child = TheChildHooks();
    child.plantSeed = [](int32_t childId, uint8_t area, uint16_t item) {
        if (TVosk_Work* work = Work()) work->PlantSeed(childId, area, item);
    };
    child.setPlotUsed = [](uint8_t area, uint8_t value) {
        if (TVosk_Work* work = Work()) work->SetPlotUsed(area, value);
    };
    KidHooks& kid = TheKidHooks();
    kid.setPlotFlag = [](uint8_t area) {
        if (TVosk_Work* work = Work()) work->SetPlotFlag(0, area);
    };
    kid.findWorkArea = [](int32_t x, int32_t y, int32_t kind) {
        const TVosk_Work* work = Work();
        // Here -1 stands for a missing work object; any other answer is FindWorkArea's own, passed
        // on unchecked.
        return work ? work->FindWorkArea(x, y, kind) : -1;
    };
}
