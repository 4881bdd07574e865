#include "app/scene_wiring.h"

#include "base/global.h"
#include "base/settings.h"
#include "handlers/scene.h"
#include "net/msgsender.h"
#include "player/zor_role.h"
#include "shell/zor_gameset.h"
#include "shell/zor_stagectrl.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

void MakeSceneWithManagers(Tzor_StageCtrl* stage) {
    Tzor_SceneCtrl& scene = make<Tzor_SceneCtrl>();
    scene.CreateManagers();
    // The own id is known from the login answer on: the role and the scene's own character take it.
    if (!stage) return;
    the<Tzor_ManManager>().ownId = stage->ownCharacterId;
    if (auto* role = find<Tzor_Role>()) role->id = stage->ownCharacterId;
}

void FreeSceneWithManagers() {
    if (auto* scene = find<Tzor_SceneCtrl>()) scene->FreeManagers();
    destroy<Tzor_SceneCtrl>();
}

void WireSceneHandlers(Tzor_StageCtrl& stage) {
    if (!find<Tzor_Role>()) make<Tzor_Role>();
    SceneHandlerHooks& h = SceneHooks();
    const SharedKeys& keys = TheSharedKeys();
    h.probeX = keys.probeMoveX;
    h.probeY = keys.probeMoveY;
    h.probeDirection = keys.probeDirection;
    h.probeReply = {static_cast<char>(keys.probeReply & 0xFF), static_cast<char>(keys.probeReply >> 8)};
    h.leaveStage = [&stage] { stage.LeaveStage(); };
    h.currentStage = [&stage] { return static_cast<int32_t>(stage.currentStage); };
    h.setWorldAge = [&stage](int32_t age) { stage.worldAge = age; };
    h.option = [](int32_t n) -> int32_t {
        auto* options = find<Tzor_GameSet>();
        return options ? options->Option(n) : 0;
    };
    h.resetLastTarget = [] {
        if (auto* sender = find<Tzor_MsgSender>()) sender->ResetWalkTarget();
    };
}
