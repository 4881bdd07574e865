#include "app/children_wiring.h"

#include "base/global.h"
#include "base/notices.h"
#include "net/msgsender.h"
#include "player/npc_data.h"
#include "shell/zor_gameset.h"
#include "world/children/child_manager.h"
#include "world/interior.h"
#include "world/vosk_draw.h"
#include "world/zor_followers.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"
#include "world/zor_npc.h"

namespace {

using Event = ManManagerHooks::FollowerEvent;


void MarkPlayer(int32_t parentId, bool mark) {
    auto* players = find<Tzor_PlayerManager>();
    if (!players) return;
    if (Tzor_Player* p = players->GetPlayer(players->IndexOfId(parentId))) p->hasChild = mark ? 1 : 0;
}

}  // namespace

void ChildFollowsMan(Tzor_Man& man, ManManagerHooks::FollowerEvent event) {
    auto* kids = find<TDask_ChildManager>();
    if (!kids) return;
    const auto* men = find<Tzor_ManManager>();
    const bool own = men && men->OwnCharacter() == &man;
    switch (event) {
        case Event::Walk:
        case Event::WalkPetAlways:
            if (own) kids->FollowOwnParent(man.destX, man.destY, man.direction);
            else kids->FollowParent(man.id + TDask_ChildMan::IdOffset, man.destX, man.direction, man.destY);
            break;
        // The own character's walk on the ship's deck: its child moves its place aboard.
        case Event::WalkDisplay:
            if (own) kids->FollowOwnParentAtSea(man.destX, man.destY, man.direction);
            else kids->FollowParent(man.id + TDask_ChildMan::IdOffset, man.destX, man.direction, man.destY);
            break;
        case Event::Jump: kids->JumpWithParent(man.id, man.destX, man.destY); break;
        case Event::Speed: kids->SetChildSpeed(man.id, man.speed); break;
        default: break;
    }
}

void WireChildren() {
    ChildHooks& h = TheChildHooks();
    h.markParent = MarkPlayer;
    h.mountLooks = [](uint16_t npc) -> uint16_t {
        const auto* table = find<Tzor_NpcData>();
        return table ? table->FaceOf(npc).figure : 0;
    };
    h.sceneBlocked = [](int32_t column, int32_t row) {
        const auto* scene = find<TQuen_SceneHandle>();
        return scene && scene->IsBlocked(row, column);
    };
    h.shichen = [] { return CurrentNpcClock().shichen; };
    h.smallFigures = [] {
        const auto& npc = Tzor_NPCManager::Hooks();
        return npc.smallFigures && npc.smallFigures();
    };
    h.showNames = [] {
        const auto* options = find<Tzor_GameSet>();
        return !options || options->Option(69) != 0;
    };
    h.notice = [](const std::string& text) { notices::Notice(text, 0); };
    h.sendCommand = [](uint8_t sub, std::string_view payload) {
        if (auto* s = find<Tzor_MsgSender>()) s->SendChildCommand(sub, payload);
    };

    Tzor_MapCtrl::Hooks().ownChildPosition = []() -> std::optional<std::pair<int32_t, int32_t>> {
        const auto* kids = find<TDask_ChildManager>();
        if (!kids || !kids->ownChild) return std::nullopt;
        return std::pair{kids->ownChild->x, kids->ownChild->y};
    };
    TVosk_Draw::Hooks().childActivity = []() -> uint8_t {
        const auto* kids = find<TDask_ChildManager>();
        return kids ? kids->workKind : 0;
    };
}
