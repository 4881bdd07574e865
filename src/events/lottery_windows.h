#pragma once
// The number lottery's windows: the NPC services that open the ticket and prize windows, and the ticket
// window and its picker freed with the game.
void AttachLotteryWindows(), DetachLotteryWindows();
