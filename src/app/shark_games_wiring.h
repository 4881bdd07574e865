#pragma once
// The pet shark's three games joined to the shark record, the race room's player list and the scene
// change that leaves the race room.
void WireSharkGames();
void UnwireSharkGames();
