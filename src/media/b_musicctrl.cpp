/*
 * Turns a music kind into a name, the custom choice taking precedence, and starts it with wave
 * errors caught.
 */
#include "media/b_musicctrl.h"

#include "base/filelog.h"
#include "media/sernsound.h"

bool CustomMusicOn = false;
std::string CustomMusicName;

const char* DefaultMusicName(int32_t kind) {
    switch (kind) {
        case 1: return "BAK001";
        case 2: return "SCENE1";
        case 3: return "sea";
        case 4: return "SCENE2";
        default: return nullptr;
    }
}

// The custom result points into CustomMusicName, so it is valid only until that string changes.
const char* ChosenMusicName(int32_t kind) { return CustomMusicOn ? CustomMusicName.c_str() : DefaultMusicName(kind); }

void PlayChosenMusic(int32_t kind) { PlayMusicLogged(ChosenMusicName(kind)); }

void PlayMusicLogged(const char* name) {
    if (!name) return;
    try {
        PlayMusic(name);
    } catch (const WaveStreamError& e) {
        // Only WaveStreamError ends here; other exceptions reach the caller.
        LogError(std::string("music ") + name + ": " + e.what());
    }
}
