#include "media/b_musicctrl.h"

bool CustomMusicOn = false;
std::string CustomMusicName;
