#include "features/stalls/vosk_work.h"

#include "base/errors.h"
#include "base/global.h"
#include "net/msgsender.h"

void TVosk_Work::SetAreaAvailable(int32_t kind, int32_t area, int32_t value) {
    if (kind < 1 || kind > AreaKinds || area < 0 || area >= AreasPerKind) throw RangeError();
    areas_[static_cast<size_t>(kind - 1)][static_cast<size_t>(area)] = value != 0 ? 1 : 0;
}

bool TVosk_Work::AreaAvailable(int32_t kind, int32_t area) const {
    if (kind < 1 || kind > AreaKinds || area < 0 || area >= AreasPerKind) return false;
    return areas_[static_cast<size_t>(kind - 1)][static_cast<size_t>(area)] != 0;
}

void TVosk_Work::StopWork() {
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendWorkAction(3, 0, 0, Tzor_MsgSender::StoredItem{});
    workKind = 0;
}

TVosk_Work::Plot& TVosk_Work::PlotAt(int32_t plot) {
    if (plot < 1 || plot > PlotCount) throw RangeError();
    return plots_[static_cast<size_t>(plot - 1)];
}

const TVosk_Work::Plot& TVosk_Work::GetPlot(int32_t plot) const {
    return const_cast<TVosk_Work*>(this)->PlotAt(plot);
}

void TVosk_Work::PlantSeed(int32_t owner, int32_t plot, uint16_t seed) {
    Plot& p = PlotAt(plot);
    p.owner = owner;
    p.seed = seed;
    p.inUse = 1;
}

void TVosk_Work::SetPlotFlag(int32_t owner, int32_t plot) {
    Plot& p = PlotAt(plot);
    p.owner = owner;
    p.flag = 1;
}

void TVosk_Work::SetPlotUsed(int32_t plot, uint8_t inUse) {
    Plot& p = PlotAt(plot);
    p.inUse = inUse;
    if (inUse == 0) p.seed = 0;
}

void TVosk_Work::SetPlotState(int32_t plot, uint8_t inUse, uint16_t seed, uint8_t timeValue) {
    Plot& p = PlotAt(plot);
    if (p.owner > ChildIdBase && p.seed != 0) return;
    p.inUse = inUse;
    p.seed = seed;
    p.state = int32_t{timeValue} * 1000;
}
