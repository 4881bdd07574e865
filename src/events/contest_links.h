#pragma once
// What the contest messages' state gives the core below the slice: the battle reads the panels' event
// flags and the role's timed effects, the command panel's label kind picks a cell row, the stage's event
// switches lower the event items' cost, and the tournament windows open through the opener table.
void WireContest();
void UnwireContest();
