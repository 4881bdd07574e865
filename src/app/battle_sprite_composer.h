#pragma once
// The battlefield renderer's sprite composer in the client: the character composer draws the fighters
// into the battle picture (the scene picture the battle frame draws into), the scene characters, the
// player directory and the NPC table give what it asks of the world.

// Sets the composer while a battle can be drawn, and takes it away again.
void WireBattleRenderer();
void UnwireBattleRenderer();
