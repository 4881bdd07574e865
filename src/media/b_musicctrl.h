#pragma once
// The player's choice of background music, kept by the music window and saved with the character's
// files: when CustomMusicOn is set, every music start plays CustomMusicName instead of the scene's own.
// The window itself (TB_SetBackMusicForm) lives with the game windows (hud/b_setbackmusicform.h).
#include <cstddef>
#include <cstdint>
#include <string>

inline constexpr size_t CustomMusicNameMax = 20;

extern bool CustomMusicOn;
extern std::string CustomMusicName;  // at most CustomMusicNameMax bytes

// The scene's own music by its music kind: 1 "BAK001", 2 "SCENE1", 3 "sea", 4 "SCENE2"; null for any
// other kind (nothing new plays).
const char* DefaultMusicName(int32_t kind);
// The music a start plays: the custom one when chosen, else the default of the kind; null for none.
const char* ChosenMusicName(int32_t kind);
// Plays ChosenMusicName (nothing for none).
void PlayChosenMusic(int32_t kind);
// PlayMusic of the name (nothing for null). A music entry that is not a wave is logged and stays silent:
// a scene change, an option switch or a click must not fail over a damaged sound file.
void PlayMusicLogged(const char* name);
