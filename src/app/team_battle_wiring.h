#pragma once
// The team battle mode's heads-up window as the battle, the chat and the channel pop-up reach it.
void WireTeamBattle();
void UnwireTeamBattle();
