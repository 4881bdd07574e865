// The kind-28 board's teams read the stage controller (shell/), so these slots are filled here; the war
// chest and the kind-25 board are the events slice's (event_board_links).
#include "app/event_values_wiring.h"

#include "base/global.h"
#include "hud/event_texts.h"
#include "shell/zor_stagectrl.h"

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
}

void UnwireEventValues() {
    EventTextSources& s = TheEventTextSources();
    s.leadingTeams = nullptr;
    s.ownTeamCount = nullptr;
}
