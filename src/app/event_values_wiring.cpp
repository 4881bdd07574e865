#include "app/event_values_wiring.h"

#include "base/global.h"
#include "battle/kesh_fight.h"
#include "hud/event_texts.h"
#include "player/zor_role.h"
#include "shell/zor_stagectrl.h"
#include "world/zor_npc.h"

void WireEventValues() {
    TKesh_Fight::ThePanelHooks().spoilsMoney = []() -> int64_t {
        const auto* role = find<Tzor_Role>();
        return role ? role->SpoilsMoney : 0;
    };
    EventTextSources& s = TheEventTextSources();
    s.battleRecordKills = [] {
        EventTextSources::KillBoard board;
        if (const auto* fight = find<TKesh_Fight>()) {
            board.killValue = fight->recordKillValue;
            for (size_t i = 0; i < board.first.size(); ++i) {
                board.first[i] = {fight->recordKillsFirst[i].name, fight->recordKillsFirst[i].count};
                board.second[i] = {fight->recordKillsSecond[i].name, fight->recordKillsSecond[i].count};
            }
        }
        return board;
    };
    s.leadingTeams = [] {
        std::array<EventTextSources::NamedCount, 3> teams{};
        if (const auto* stage = find<Tzor_StageCtrl>())
            for (size_t i = 0; i < teams.size(); ++i) teams[i] = {stage->leadingTeams[i].name, stage->leadingTeams[i].count};
        return teams;
    };
    s.ownTeamCount = [] {
        const auto* stage = find<Tzor_StageCtrl>();
        return stage ? stage->ownTeamCount : 0;
    };
    Tzor_NPCManager::Hooks().eventStageValue = [] {
        const auto* stage = find<Tzor_StageCtrl>();
        return stage ? stage->eventStage : -1;
    };
}

void UnwireEventValues() {
    TKesh_Fight::ThePanelHooks().spoilsMoney = nullptr;
    EventTextSources& s = TheEventTextSources();
    s.battleRecordKills = nullptr;
    s.leadingTeams = nullptr;
    s.ownTeamCount = nullptr;
    Tzor_NPCManager::Hooks().eventStageValue = nullptr;
}
