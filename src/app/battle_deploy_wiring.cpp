// What the control panel's bars show in the contest battles.
#include <cstring>

#include "app/battle_wiring.h"
#include "base/global.h"
#include "battle/command_buttons.h"
#include "battle/deployment.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "handlers/helpers.h"
#include "hud/zor_controlform.h"
#include "net/zor_comm.h"
#include "player/npc_data.h"
#include "player/zor_role.h"
#include "world/scene_events/vosk_objects.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

void WireBattleDeploy() {
    // In the contest battles the panel's bars show the own fighter's battle life and inner power.
    Tzor_ControlForm::panelValues.battle = [] {
        PanelValues::BattleCounters b;
        const auto* fight = find<TKesh_Fight>();
        if (!fight) return b;
        const uint8_t mode = fight->battleKind;
        if (mode != 11 && mode != 13 && mode != 15) return b;
        const Human& me = fight->fighters[0];
        b.kind = mode;
        b.counter = me.life;
        b.counterMax = me.maxLife;
        b.value = me.innerPower;
        b.second = me.innerPower;
        return b;
    };
}

void UnwireBattleDeploy() {
    Tzor_ControlForm::panelValues.battle = nullptr;
}
