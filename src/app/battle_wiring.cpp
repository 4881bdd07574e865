#include "app/battle_wiring.h"

#include "app/bag_wiring.h"
#include "base/global.h"
#include "battle/battle_slice.h"
#include "battle/handlers/battle_start.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "hud/zor_commandform_combat.h"
#include "hud/zor_controlform.h"
#include "player/rule_tables.h"
#include "player/role_lookups.h"
#include "player/zor_role.h"
#include "player/battle_services.h"
#include "handlers/helpers.h"

void WireBattleRenderer(), UnwireBattleRenderer();  // battle_sprite_composer.cpp

void WireBattle() {
    BattleServicesSlot().Install(&TheBattleSlice());  // the battle slice's door for the core
    BattleStartHooks& start = TheBattleStartHooks();
    start.stopWork = [] { StopWorkForBattle(); };
    start.hideWindows = [] { HideWindowsForBattle(); };

    BattleScreenHooks& screen = TheBattleScreenHooks();
    // The six panel buttons stand frozen through a battle; its end queues them for showing.
    screen.showMainWindows = [] { QueueShowSysButtons(); };

    RuleTableHooks& rules = RuleHooks();
    rules.battleMode = [] {
        const auto* fight = find<TKesh_Fight>();
        if (fight) return static_cast<int32_t>(fight->battleKind);
        const auto* kesh = find<TKesh>();
        return kesh ? static_cast<int32_t>(kesh->battleKind) : 0;
    };
    // The battleground the headquarters war is fought on; the battle's weather follows it.
    rules.battleMap = [] {
        const auto* kesh = find<TKesh>();
        return kesh ? static_cast<int32_t>(kesh->warBattlefield) : 0;
    };
    WireBattleRenderer();
}

void UnwireBattle() {
    BattleServicesSlot().Install(nullptr);
    TheBattleStartHooks().stopWork = nullptr;
    TheBattleStartHooks().hideWindows = nullptr;
    TheBattleStateHooks() = BattleStateHooks{};
    TheBattleScreenHooks() = BattleScreenHooks{};
    RuleHooks().battleMode = nullptr;
    RuleHooks().battleMap = nullptr;
    UnwireBattleRenderer();
}
