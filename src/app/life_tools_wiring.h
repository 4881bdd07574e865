#pragma once
// The advanced life skills' tool windows: equipment repair, the resource radar and its workers window, the
// alchemy furnace with its help window, and crystal refining; their messages, item uses and pointer.
void WireLifeTools();
void UnwireLifeTools();
