// The battle kit's dialogue is what selecting an NPC opens (it opens only for its own NPC and map).
#include "base/global.h"
#include "battle/kesh_menu.h"
#include "world/zor_npc.h"

void WireBattleMenu() {
    Tzor_NPCManager::Hooks().openTalkPanel = [](int32_t kind) {
        if (auto* menu = find<TKesh_Menu>()) menu->dialogue->Open(kind);
    };
}

void UnwireBattleMenu() { Tzor_NPCManager::Hooks().openTalkPanel = nullptr; }
