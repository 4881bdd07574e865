// The event battle's battlefield comes from the scene handler: the scene named by the event is loaded and
// the battle state takes its battle layer.
#include <string>

#include "base/errors.h"
#include "base/filelog.h"
#include "base/global.h"
#include "battle/battle_files.h"
#include "battle/event_field.h"
#include "battle/kesh_fight.h"
#include "world/interior.h"

void WireBattlePictures() {
    battlefiles::TheBattleFileHooks().loadSceneLayer = [](const std::string& scene, uint8_t layer) {
        auto* fight = find<TKesh_Fight>();
        auto* handler = find<TQuen_SceneHandle>();
        if (!fight || !handler) return;
        try {
            handler->LoadScene(scene);
        } catch (const ClientError& err) {
            LogError("event battle scene " + scene + ": " + err.what() + "; the battlefield stays as it was");
            return;
        }
        if (layer >= TQuen_SceneHandle::MaxAreas) return;
        BattleEventSceneLayer(*fight, handler->areas[layer]);
    };
}
