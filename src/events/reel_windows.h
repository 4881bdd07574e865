#pragma once
// The reel machine, the zodiac choice and the 0-31 lottery: the NPC services and the token item that open
// them, and the gift window and draw band freed with the game.
void AttachReelWindows(), DetachReelWindows();
