#pragma once
// The battle start's steps that reach the pointer, the command panel and the bag, and the refusal of a
// battle this client cannot show yet: the player is told and stays on the map instead of a battle scene
// with nothing drawn and no way back. The self-created-art and daily-gift windows the handlers would
// open are not part of this client (src/app/unwired.txt names their owners).
void WireArtAndBattleWindows();
void UnwireArtAndBattleWindows();
