#include "world/zor_scene.h"

#include "base/frametick.h"
#include "base/global.h"
#include "media/b_musicctrl.h"
#include "world/zor_directory.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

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

void Tzor_SceneCtrl::SetClock(int32_t value) {
    clockValue = value & ~3;
    clockStart = FrameTick - 75'000u * static_cast<uint32_t>(value & 3);
}

void Tzor_SceneCtrl::SetClockExact(int32_t value) {
    clockValue = value;
    clockStart = FrameTick;
}

void Tzor_SceneCtrl::ChangeScene(int32_t scene) {
    sceneNumber = scene;
    if (sceneKind == 2) sceneKind = 0;
    sceneLoading = 1;
    currentMusicKind = GetMusicKind();
    PlayChosenMusic(currentMusicKind);
    ++sceneChanges;
}

void Tzor_SceneCtrl::EndBattle() {
    if (sceneKind == 2) sceneKind = 0;
}

void Tzor_SceneCtrl::ResetForSceneChange() { queuedEffects = 0; }

void Tzor_SceneCtrl::CreateManagers() {
    make<Tzor_PlayerManager>();
    make<Tzor_ManManager>();
    make<Tzor_FactionManager>();
    make<Tzor_OrgManager>();
    make<Tzor_PartyManager>();
    make<Tzor_GroupManager>();
    make<Tzor_BodyManager>();
    make<Tzor_HunterManager>();
}

void Tzor_SceneCtrl::FreeManagers() {
    // Characters refer to their directory records: they go first.
    destroy<Tzor_HunterManager>();
    destroy<Tzor_BodyManager>();
    destroy<Tzor_GroupManager>();
    destroy<Tzor_ManManager>();
    destroy<Tzor_PartyManager>();
    destroy<Tzor_OrgManager>();
    destroy<Tzor_FactionManager>();
    destroy<Tzor_PlayerManager>();
}
