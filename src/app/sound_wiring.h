#pragma once
// The sound manager's place in the client: made with the view's first set-up, fed by the stage
// controller's tick, and the login stage's music.

// The piece the login stage plays (the open-country theme of the default music).
inline constexpr const char* LoginMusicName = "BAK001";

// Makes the sound manager over the seven sound archives; silent when no audio device opens.
void MakeSoundManager();
// Switches the music on for the login stage and plays its piece; the per-character options decide
// from the game stage on.
void PlayLoginMusic();
