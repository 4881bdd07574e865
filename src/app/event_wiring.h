#pragma once
// The event engine's neighbours: the own character, the dialogue window, the pointer, the clock.
class Tzor_StageCtrl;
void WireEventEngine(Tzor_StageCtrl& stage);
