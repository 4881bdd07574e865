#include "world/zor_scene.h"

#include "base/frametick.h"
#include "base/global.h"

int32_t MusicKindForMap(int32_t map, uint32_t tick) {
    const int32_t block = map / 100;
    if (block == 13 || block == 28 || block == 33 || block == 81 || (map >= 20 && map <= 24) ||
        (map >= 56 && map <= 60))
        return 2;
    if (map >= 9801 && map <= 9899) return 3;
    return (tick & 1) ? 1 : 4;
}

Tzor_SceneCtrl::~Tzor_SceneCtrl() { forget<Tzor_SceneCtrl>(this); }

int32_t Tzor_SceneCtrl::GetMusicKind() const { return MusicKindForMap(sceneNumber, FrameTick); }
