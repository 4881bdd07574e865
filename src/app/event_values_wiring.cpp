// The kind-28 board's teams read the stage controller (shell/) and the scene-2885 stage NPC the sea
// slice's holy beast, so these slots are filled here; the war chest and the kind-25 board are the events
// slice's (event_board_links).
#include "app/event_values_wiring.h"

#include "base/global.h"
#include "hud/event_texts.h"
#include "sea/sea_base.h"
#include "shell/zor_stagectrl.h"
#include "world/zor_npc.h"

void WireEventValues() {
    EventTextSources& s = TheEventTextSources();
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
    // The kind-56666 NPC of scene 2885, the sea base, is its holy beast: the six figures it wears by the
    // stage value are the beast window's figures by level, so the value is the beast's level 0..5 that
    // 194/4 keeps while that window is closed (-1 until it came: the NPC keeps its own figure).
    Tzor_NPCManager::Hooks().eventStageValue = [] { return TheSeaBaseState().beastLevel; };
}

void UnwireEventValues() {
    EventTextSources& s = TheEventTextSources();
    s.leadingTeams = nullptr;
    s.ownTeamCount = nullptr;
    Tzor_NPCManager::Hooks().eventStageValue = nullptr;
}
