// The roads into a battle from the map: the siege and arena entry requests walk through the stage
// controller's scene change; the scene effect at the Bright Peak joins its battle; a click on an NPC
// that is fought asks the server for the battle against it; a fighting monster shows its fight mark.
#include <cstdint>

#include "base/global.h"
#include "battle/battle_prep.h"
#include "battle/entry_requests.h"
#include "featurewin/npc_services.h"
#include "media/mmxutil.h"
#include "media/zor_db_cachepic.h"
#include "net/msgsender.h"
#include "platform/surface.h"
#include "shell/zor_stagectrl.h"
#include "world/man_pictures.h"
#include "world/monsters.h"
#include "world/zor_manmanager.h"
#include "world/zor_npc.h"
#include "world/zor_scene.h"

namespace {

// The fight mark is a strip of six 80 x 60 frames, the first of the scene list's effect pictures.
constexpr int32_t FightMarkFrames = 6, FightMarkWidth = 80, FightMarkHeight = 60;
constexpr size_t FightMarkPicture = 1;

void DrawFightMark(int32_t frame, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    auto* cache = find<Tzor_CachePicDB>();
    const auto* men = find<Tzor_ManManager>();
    if (!cache || !men || !men->pictures || frame < 0 || frame >= FightMarkFrames) return;
    const int32_t picture = men->pictures->effectNumbers[FightMarkPicture];
    if (picture < 0) return;
    const PicRect source{FightMarkWidth * frame, 0, FightMarkWidth * frame + FightMarkWidth, FightMarkHeight};
    cache->DrawPicScaled(picture, platform::BackSurface(), PicRect{left, top, right, bottom}, source, true);
}

// An NPC that is fought: the scene's set-up for the target (an NPC's id is raised past the players'
// ids there), then the request naming the NPC's number.
void RequestNpcBattle(int32_t target, int32_t number) {
    auto* scene = find<Tzor_SceneCtrl>();
    if (!scene || !find<Tzor_MsgSender>()) return;
    int32_t id = target;
    FillBattleSetup(*scene, id, 1, 1, 0, 0, 1);
    SendRequestedBattle(id, static_cast<uint16_t>(number), 0);
}

}  // namespace

void WireBattleEntry() {
    EntryRequestHooks& entry = TheEntryRequestHooks();
    entry.requestSceneChange = [](uint16_t map, uint16_t x, uint16_t y, uint8_t direction) {
        if (auto* stage = find<Tzor_StageCtrl>()) stage->RequestSceneChange(map, x, y, direction);
    };
    TheServiceHooks().requestArenaEntry = [] { RequestArenaEntry(); };
    Tzor_NPCManager::Hooks().requestBattle = RequestNpcBattle;
    Tzor_HunterManager::Hooks().drawFightMark = DrawFightMark;
}

void UnwireBattleEntry() {
    TheEntryRequestHooks() = EntryRequestHooks{};
    TheServiceHooks().requestArenaEntry = nullptr;
    Tzor_NPCManager::Hooks().requestBattle = nullptr;
    Tzor_HunterManager::Hooks().drawFightMark = nullptr;
}
