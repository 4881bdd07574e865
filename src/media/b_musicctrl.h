#pragma once
// The player's choice of background music, kept by the music window and saved with the character's
// files: when CustomMusicOn is set, every music start plays CustomMusicName instead of the scene's own.
#include <string>

inline constexpr size_t CustomMusicNameMax = 20;

extern bool CustomMusicOn;
extern std::string CustomMusicName;  // at most CustomMusicNameMax bytes
