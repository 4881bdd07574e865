#pragma once
// The pointer the fire-toad and bee games change, through the pointer controller.
void WireGameCursors();
void UnwireGameCursors();
