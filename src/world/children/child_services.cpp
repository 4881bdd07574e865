/*
 * Forwards the children's requests to the directories, scene, clock and sender of the core,
 * looking each one up at the time of the call and falling back to a neutral result or doing
 * nothing when it does not exist.
 */
#include "world/children/child_services.h"

#include "base/global.h"
#include "base/notices.h"
#include "net/msgsender.h"
#include "player/npc_data.h"
#include "world/children/kid_manager.h"
#include "world/interior.h"
#include "world/vosk_draw.h"
#include "world/zor_man.h"
#include "world/zor_npc.h"
#include "world/zor_scene.h"

namespace kidsvc {

// An unknown parent is ignored, so a mark can be asked for before the player is in the directory.
void MarkParent(int32_t parentId, bool mark) {
    auto* players = find<Tzor_PlayerManager>();
    if (!players) return;
    if (Tzor_Player* p = players->GetPlayer(players->IndexOfId(parentId))) p->hasChild = mark ? 1 : 0;
}

uint16_t MountLooks(uint16_t npc) {
    const auto* table = find<Tzor_NpcData>();
    return table ? table->FaceOf(npc).figure : 0;
}

bool SceneBlocked(int32_t column, int32_t row) {
    const auto* scene = find<TQuen_SceneHandle>();
    // The handler takes the row first, the reverse of this function's own order.
    return scene && scene->IsBlocked(row, column);
}

int32_t Shichen() {
    // Before any scene the clock stands at noon's double hour, as the looks were drawn by day.
    return find<Tzor_SceneCtrl>() ? CurrentNpcClock().shichen : 6;
}

bool SmallFigures() {
    const auto& npc = Tzor_NPCManager::Hooks();
    // An unset hook counts as no small figures.
    return npc.smallFigures && npc.smallFigures();
}

void Notice(const std::string& text) { notices::Notice(text, 0); }

void SendCommand(uint8_t subCode, std::string_view payload) {
    if (auto* s = find<Tzor_MsgSender>()) s->SendChildCommand(subCode, payload);
}

void ClearWorkPick() {
    if (auto* draw = find<TVosk_Draw>()) {
        draw->childPickMode = false;
        draw->childPicked = false;
        // -1 stands for no chosen activity, since 0 could be read as a value.
        draw->childActivity = -1;
    }
}

TDask_KidManager* Travels() { return find<TDask_KidManager>(); }

}  // namespace kidsvc
