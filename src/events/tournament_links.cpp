/*
 * Connects the champion tournament windows to the running game by filling the callbacks of the
 * shared ChampionServices, and empties them again on unwiring. The callbacks look up the role and
 * the character manager when they are called, so neither has to exist at wiring time.
 */
#include "events/tournament_links.h"

#include <algorithm>
#include <cctype>

#include "base/global.h"
#include "account/feature_choice_list.h"
#include "featurewin/xan_king.h"
#include "hud/zor_controlform.h"
#include "player/zor_role.h"
#include "world/zor_manmanager.h"

namespace {
Tzor_Man* TournamentOwn() {
    auto* men = find<Tzor_ManManager>();
    return men ? men->OwnCharacter() : nullptr;
}
}  // namespace

void WireTournamentWindows() {
    ChampionServices& c = TheChampionServices();
    c.ownName = [] { return find<Tzor_Role>() ? the<Tzor_Role>().GetName() : std::string(); };
    // The walking team is the own character's group, named by its leader.
    c.walkingTeamId = [] {
        Tzor_Man* own = TournamentOwn();
        return own ? own->groupLeader : 0;
    };
    // A group of 0 means no team, so it is ruled out before the ids are compared.
    c.leadsWalkingTeam = [] {
        Tzor_Man* own = TournamentOwn();
        return own && own->groupLeader != 0 && own->groupLeader == own->id;
    };
    // Counts the men the manager holds now, so a member it does not hold is left out. Without a
    // team the answer is 0 at once, as comparing leaders would count the ungrouped.
    c.walkingGroupSize = [] {
        auto* men = find<Tzor_ManManager>();
        Tzor_Man* own = TournamentOwn();
        if (!men || !own || own->groupLeader == 0) return 0;
        int32_t n = 0;
        for (int32_t i = 0; i < men->UsedCount(); ++i)
            if (Tzor_Man* m = men->GetMan(i); m && m->groupLeader == own->groupLeader) ++n;
        return n;
    };
    c.filterWords = [](const std::string& text) {
        std::string upper = text;
        // toupper is undefined for negative values, which GBK bytes can be as plain char.
        std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
        return Tzor_ControlForm::FilterDirtyWords(text, upper);
    };
    c.showMembers = [](const std::string& names) { ShowFeatureChoiceList(0, 20, names); };
}

void UnwireTournamentWindows() {
    ChampionServices& c = TheChampionServices();
    c.ownName = nullptr;
    c.walkingTeamId = nullptr;
    c.leadsWalkingTeam = nullptr;
    c.walkingGroupSize = nullptr;
    c.filterWords = nullptr;
    c.showMembers = nullptr;
}
