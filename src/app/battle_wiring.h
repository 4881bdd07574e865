#pragma once
// The battle screen's reach into the windows, the role and the scene: what the battle state and the
// battle-screen controller ask of the layers above them, and the scene's battle frame.
void WireBattle();
void UnwireBattle();
