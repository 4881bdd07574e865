#pragma once
// The gathering work and the farm plots joined to the terrain renderer, the pointer, the children and
// the role and scene hosts.
#include <cstdint>

void WireGatheringWork();
class Tzor_Cursor;
// The pointer's skill work: the held tool's check and the work-step reports.
void WireGatheringPointer(Tzor_Cursor& cursor);
// What the role and scene hosts ask of the work.
int32_t GatheringFarmPlotAt(int32_t x, int32_t y);
bool GatheringFarmPlotSeeded(int32_t plot);
bool GatheringTryWorkAt(int32_t x, int32_t y, uint8_t uses, uint16_t value, uint16_t tool);
// The frame's work tick with the held tool: the own plot's tilling clock, or the gathering clock.
void GatheringWorkTick(bool ownPlot);
void GatheringGrowPlots();
// A press while working: the terrain's work type (1..4) under the pointer, -1 when the terrain is not up;
// the tool in hand keeps the work going when it suits it.
int32_t GatheringWorkType();
// Stops the running gathering work (the terrain's working flag and the work's own timer).
void StopGatheringWork();
