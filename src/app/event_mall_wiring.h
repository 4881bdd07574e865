#pragma once
// The event NPCs' points, the battle mines and the battle-side events' slots.
void WireEventMall();
void UnwireEventMall();
