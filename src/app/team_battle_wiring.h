#pragma once
// The team battle mode's heads-up window as the battle, the chat and the channel pop-up reach it.
void WireTeamBattle();
void UnwireTeamBattle();
// The team battle window's channel button gives the focus to the window's own chat line while the window
// exists and the control panel is hidden; false when that is not the case.
bool TeamBattleFocusChatLine();
