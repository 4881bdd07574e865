#pragma once
// The advanced life skills' tool windows: equipment repair, the resource radar and its workers window, the
// alchemy furnace with its help window, and crystal refining; their messages, item uses and pointer.
#include <string_view>

void WireLifeTools();
void UnwireLifeTools();
// The bag's item uses: "crystal refining" (45032) and "alchemy help" (58256) open their windows (true).
bool OpenLifeToolFeature(std::string_view what);
// The shortcut bar's alchemy help row.
void OpenAlchemyHelp();
// Every frame of the scene: the furnace's piece timer.
void TickLifeTools();
// A press while the furnace window is open cancels its work by the pointer's mode; true when it was open.
bool CancelFurnaceByPress();
