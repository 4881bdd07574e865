#pragma once
// The reel machine, the zodiac choice and the 0-31 lottery: the NPC services and the token item that open
// them, the variant-5 flag the service clears, and the draw option the zodiac band reads.
void WireReels(), UnwireReels();  // reel_wiring.cpp
