#include "app/leftover_slots_wiring.h"

#include <cstdint>

#include <string>
#include <utility>
#include <vector>

#include "base/global.h"
#include "battle/kesh_fight.h"
#include "hud/vosk_grouppicform.h"
#include "hud/zor_commandform_rules.h"
#include "hud/zor_controlform.h"
#include "martial/quen_kf_unit.h"
#include "media/zor_graph.h"
#include "pets/windows/rald_inputeditform.h"
#include "player/zor_role.h"
#include "shell/zor_stagectrl_helpers.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_directory.h"
#include "world/zor_npc.h"
#include "world/zor_scene.h"

void WireLeftoverSlots() {
    // The champion statues read "organisation-champion"; the champion's name is the side text.
    Tzor_NPCManager::Hooks().rankSideText = [] {
        const auto* rank = find<Tzor_RankUnion>();
        return rank ? rank->championName : std::string();
    };
    // Switch 0 of the faction switches (message 47) is the sect contest's registration flag.
    TheSceneEffectHooks().contestRegistration = [] {
        const auto* factions = find<Tzor_FactionManager>();
        return factions && factions->switches[0].on;
    };
    TQuen_KFManager::Hooks().scenePicture = [] { return &SceneFramePic; };
    // Entries 0..3 of the third marker list hold the token holders of the station battle.
    TVosk_GroupPicForm::Hooks().commandHolders = [] {
        std::vector<int32_t> holders;
        if (const auto* fight = find<TKesh_Fight>())
            for (size_t e = 0; e < 4; ++e) holders.push_back(fight->markers[2][e].value);
        return holders;
    };
}

void UnwireLeftoverSlots() {
    Tzor_NPCManager::Hooks().rankSideText = nullptr;
    TheSceneEffectHooks().contestRegistration = nullptr;
    TQuen_KFManager::Hooks().scenePicture = nullptr;
    TVosk_GroupPicForm::Hooks().commandHolders = nullptr;
}
