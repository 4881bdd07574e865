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

void WireBattleDeploy();  // battle_deploy_wiring.cpp
void UnwireBattleDeploy();

void WireBattleFrame();     // battle_frame_wiring.cpp
void WireBattleRenderer(), UnwireBattleRenderer();  // battle_sprite_composer.cpp
void WireBattleGauge();  // battle_gauge_wiring.cpp
void UnwireBattleGauge();

void WireBattle() {
    BattleServicesSlot().Install(&TheBattleSlice());  // the battle slice's door for the core
    BattleStartHooks& start = TheBattleStartHooks();
    start.stopWork = [] { StopWorkForBattle(); };
    start.hideWindows = [] { HideWindowsForBattle(); };
    WireBattleFrame();
    BattleStateHooks& state = TheBattleStateHooks();
    state.roleHoldsItem = [](uint16_t item) {
        const auto* role = find<Tzor_Role>();
        return role && role->CompareItemCount(item, 0, 1);
    };
    state.setPlaceName = [](const std::string& name) {
        if (auto* panel = find<Tzor_ControlForm>()) panel->mapCaption = name;
    };

    BattleScreenHooks& screen = TheBattleScreenHooks();
    // The six panel buttons stand frozen through a battle; its end queues them for showing.
    screen.showMainWindows = [] { QueueShowSysButtons(); };
    // The sect duel takes the role's values afresh: the battle update copies them into the own fighter.
    // The values the contest changes are kept, for its end (169/10) to give them back.
    screen.refreshBattleValues = [] {
        if (auto* fight = find<TKesh_Fight>()) fight->roleChanged = true;
        if (const auto* role = find<Tzor_Role>()) SaveBattleValues(*role);
    };
    screen.roleValues = [] {
        BattleScreenHooks::RoleValues v;
        if (const auto* role = find<Tzor_Role>()) {
            v.learnPoints = role->LearningPoints();
            v.money = GetTotalMoney(*role, MoneyOverflowCount());
        }
        return v;
    };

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
    WireBattleDeploy();
    WireBattleRenderer();
    WireBattleGauge();
}

void UnwireBattle() {
    BattleServicesSlot().Install(nullptr);
    TheBattleStartHooks().stopWork = nullptr;
    TheBattleStartHooks().hideWindows = nullptr;
    TheBattleStateHooks() = BattleStateHooks{};
    TheBattleScreenHooks() = BattleScreenHooks{};
    RuleHooks().battleMode = nullptr;
    RuleHooks().battleMap = nullptr;
    UnwireBattleDeploy();
    UnwireBattleRenderer();
    UnwireBattleGauge();
}
