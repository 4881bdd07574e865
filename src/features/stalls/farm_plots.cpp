// The farm half of the gathering work: the twenty plots, their shared growth clock, the tilling clock of
// the plot the player works, sowing and tilling requests, and the server's and the children's plot updates.
#include <algorithm>

#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "features/stalls/vosk_work.h"
#include "net/msgsender.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "ui/zor_cursor.h"
#include "world/zor_manmanager.h"

namespace {

constexpr uint32_t LastStage = 5, LastStageMs = 1000;

// Past the last stage, or in it longer than a second: the plot's work is done.
bool Ripe(uint32_t stage, uint32_t elapsed) { return stage > LastStage || (stage == LastStage && elapsed > LastStageMs); }

int32_t OwnId() {
    const auto* men = find<Tzor_ManManager>();
    return men ? men->ownId : 0;
}

}  // namespace

TVosk_Work::Plot TVosk_Work::GetPlot(int32_t plot) const {
    return ValidPlot(plot) ? plots_[static_cast<size_t>(plot - 1)] : Plot{};
}

void TVosk_Work::SendTillRequest(int32_t plot, uint8_t mode, uint16_t item, uint16_t value, uint8_t uses) {
    if (!ValidPlot(plot)) return;
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendFarmAction(static_cast<uint8_t>(plot), mode, {item, value, uses});
}

void TVosk_Work::SendSowRequest(int32_t plot, uint16_t seed) {
    if (!ValidPlot(plot)) return;
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendSowRequest(static_cast<uint8_t>(plot), seed);
}

bool TVosk_Work::StartFarmWork(int32_t kind, int32_t x, int32_t y, uint16_t item, uint16_t value, uint8_t uses) {
    if (targetKind != 4) return false;
    if (kind == 4) {
        if (!HasEnoughEssence()) {
            if (auto* role = find<Tzor_Role>()) role->ContinueOrStopAutoWork(false);
            notices::Notice("(精力不足)好..累..喔...."_gbk, 0);
            return false;
        }
        area = FindWorkArea(x, y, 4);
        if (!ValidPlot(area)) return false;
        notices::Notice("播种..."_gbk, 0);
        SendSowRequest(area, item);
        return true;
    }
    area = FindWorkArea(x, y, 4);
    if (!ValidPlot(area) || PlotRef(area).seed == 0) return false;
    notices::Notice("耕种..."_gbk, 0);
    SendTillRequest(area, 1, item, value, uses);
    return true;
}

void TVosk_Work::TendOwnPlot(uint16_t item, uint16_t value, uint8_t uses) {
    if (!ValidPlot(area)) return;
    Plot& p = PlotRef(area);
    if (p.seed == 0) return;
    const uint32_t now = FrameTick;
    if (workStart == 0) {
        workStart = now;
        workCarry = 0;
    }
    const uint32_t elapsed = now - workStart + workCarry;
    if (GetToolWorkKind(item) != targetKind + 1) return;
    const uint32_t steps = elapsed / StageMs;
    workCarry = elapsed % StageMs;
    // Counted wide: a long gap must not wrap the stage byte back into the growing stages.
    const uint32_t stage = p.stage + steps;
    p.elapsed = steps > 0 ? elapsed % StageMs : elapsed;
    if (Ripe(stage, p.elapsed)) {
        p.stage = 0;
        FinishTilling(item, value, uses);
        return;
    }
    p.stage = static_cast<uint8_t>(stage);
    workStart = now;
}

void TVosk_Work::FinishTilling(uint16_t item, uint16_t value, uint8_t uses) {
    SendTillRequest(area, 2, item, value, uses);
    if (ValidPlot(area)) {
        Plot& p = PlotRef(area);
        p.stage = 0;
        p.seed = 0;
        p.elapsed = 0;
    }
    area = 0;
    if (auto* cursor = find<Tzor_Cursor>()) cursor->SetMode(0);
    if (auto* role = find<Tzor_Role>()) role->EndWorkCycle();
    EndTargetPicking();
    workStart = 0;
    workCarry = 0;
}

void TVosk_Work::GrowPlots() {
    const uint32_t now = FrameTick;
    if (growthLast == 0) {
        growthLast = now;
        growthCarry = 0;
    }
    // Without time passed (the clock's first pass, a second pass in one frame) a pass would set every
    // flagged plot's elapsed to 0, which reads as "clock not started" and would stop it growing.
    if (now == growthLast) return;
    // Plot 20 is never aged here; every growing plot draws on the one shared carry in turn.
    for (int32_t i = 1; i < PlotCount; ++i) {
        Plot& p = PlotRef(i);
        if (i == area || p.seed == 0 || p.stage == 0 || (p.stage == 1 && p.elapsed == 0)) continue;
        const uint32_t d = (now - growthLast) + growthCarry;
        p.elapsed = d;
        const uint32_t steps = std::min<uint32_t>(d / StageMs, 200);
        growthCarry = d % StageMs;
        const uint32_t stage = p.stage + steps;
        if (steps > 0) p.elapsed = d % StageMs;
        p.stage = Ripe(stage, p.elapsed) ? 0 : static_cast<uint8_t>(stage);
    }
    growthLast = now;
}

void TVosk_Work::PlantSeed(int32_t owner, int32_t plot, uint16_t seed) {
    if (!ValidPlot(plot)) return;
    Plot& p = PlotRef(plot);
    p.seed = seed;
    p.stage = 1;
    p.owner = owner;
    // A sown plot waits, clock stopped, for the server's word that it grows.
    p.elapsed = 0;
    if (owner != OwnId()) return;
    area = plot;
    EndTargetPicking();
    auto* role = find<Tzor_Role>();
    if (!role) return;
    BagPage& page = role->Page(4);
    for (int32_t i = 0; i < page.length; ++i) {
        InventorySlot& s = page.slots[static_cast<size_t>(i)];
        if (s.item != seed) continue;
        s.state = static_cast<uint8_t>((s.state & 0x80) | 17);
        break;
    }
    const auto* table = find<Tzor_ItemTable>();
    role->RemoveItem(seed, 0, 17, table ? table->UsesMaxOf(seed) : 0);
}

void TVosk_Work::SetPlotFlag(int32_t, int32_t plot) {
    if (ValidPlot(plot)) PlotRef(plot).elapsed = 1;
}

void TVosk_Work::SetPlotUsed(int32_t plot, uint8_t stage) {
    if (!ValidPlot(plot)) return;
    Plot& p = PlotRef(plot);
    p.stage = stage;
    p.elapsed = 0;
    if (stage == 0) p.seed = 0;
}

void TVosk_Work::SetPlotState(int32_t plot, uint8_t stage, uint8_t seconds, uint16_t seed) {
    if (!ValidPlot(plot)) return;
    Plot& p = PlotRef(plot);
    if (static_cast<uint32_t>(p.owner) > ChildIdBase && p.seed != 0) return;
    p.stage = stage;
    p.seed = seed;
    p.elapsed = uint32_t{seconds} * 1000;
}
