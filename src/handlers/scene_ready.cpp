/*
 * Finishes a scene load when the server reports the scene ready. The second link's hand-over wait
 * is settled first, whether or not a load is running. The rest runs once per load, because
 * sceneLoading is cleared before the follow-up work starts. Groups are rebuilt and the role
 * settled before the ready answer goes out, and the saved activity is taken up last.
 */
#include "base/global.h"
#include "base/scene_need.h"
#include "handlers/scene.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "player/zor_role.h"
#include "ui/zor_cursor.h"
#include "world/zor_directory.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

void HandleSceneReady(const std::string&) {
    const SceneHandlerHooks& hooks = SceneHooks();
    if (auto* link = find<Tzor_Commute>(); link && link->ConfirmSecondLink())
        if (hooks.clearHandOverWait) hooks.clearHandOverWait();
    Tzor_SceneCtrl& scene = NeedForMessage<Tzor_SceneCtrl>();
    if (!scene.sceneLoading) return;
    scene.sceneLoading = 0;

    if (auto* cursor = find<Tzor_Cursor>(); cursor && cursor->mode == 11) cursor->mode = 0;
    auto* sender = find<Tzor_MsgSender>();
    if (sender) sender->SendOptionByte(1);
    if (scene.regroupPending) {
        if (auto* groups = find<Tzor_GroupManager>()) groups->RebuildFromParties();
        scene.regroupPending = 0;
    }
    if (auto* role = find<Tzor_Role>()) role->SettleOnSceneReady();
    if (sender) {
        sender->ResetWalkTarget();
        // The one-byte ready answer 'r' goes to the transport as it stands.
        if (find<Tzor_Commute>()) sender->SendActionResultAck();
    }

    // A follower reports its place so that the group walks on together; the leader walks by its own.
    Tzor_ManManager& men = NeedForMessage<Tzor_ManManager>();
    // With own id 7, a groupLeader of 0 or 7 sends nothing here, while 12 sends state 3 and then
    // the place.
    if (Tzor_Man* own = men.OwnCharacter(); sender && own && own->groupLeader != 0 && own->groupLeader != own->id) {
        sender->SendSceneState(3);
        sender->SendWalkTo(static_cast<uint16_t>(own->x), static_cast<uint16_t>(own->y), own->direction);
    }
    if (hooks.resumeActivity) hooks.resumeActivity();
}
