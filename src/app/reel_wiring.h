#pragma once
// What the reel machine's NPC service and the zodiac band ask of the role and the shell's options.
void WireReels(), UnwireReels();  // reel_wiring.cpp
