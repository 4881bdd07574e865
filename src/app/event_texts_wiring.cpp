/*
 * Lets the event texts ask for the current battle, game-master mode and the kill board through
 * slots that look them up at each call. The score level texts differ: they are taken once at
 * wiring and stay until unwiring clears them.
 */
#include "app/event_texts_wiring.h"

#include "base/global.h"
#include "battle/kesh_fight.h"
#include "hud/event_texts.h"
#include "hud/zor_controlform.h"
#include "player/zor_role.h"

void WireEventTexts() {
    EventTextSources& s = TheEventTextSources();
    s.battle = []() -> std::optional<std::pair<int32_t, int32_t>> {
        const auto* fight = find<TKesh_Fight>();
        // An empty result keeps "no battle" apart from a battle whose mode or number is 0.
        if (!fight) return std::nullopt;
        return std::pair<int32_t, int32_t>{fight->setup.mode, fight->setup.battleNumber};
    };
    // Game-master mode is what the panel's own map line follows.
    s.gameMasterMode = [] {
        auto& listed = Tzor_ControlForm::panelValues.listedGameMaster;
        // The source is itself a slot that may be empty, so it is tested before the call.
        return listed && listed();
    };
    s.roleKills = [] {
        EventTextSources::KillBoard board;
        if (const auto* role = find<Tzor_Role>()) {
            board.killValue = role->KillValue;
            // The board's size sets the count, so the role's list must hold at least as many rows.
            for (size_t i = 0; i < board.first.size(); ++i)
                board.first[i] = {role->BattleTopList[i].text, role->BattleTopList[i].value};
        }
        return board;
    };
    Tzor_ControlForm::scoreRankTexts = eventtexts::ScoreLevelTexts();
}

void UnwireEventTexts() {
    EventTextSources& s = TheEventTextSources();
    s.battle = nullptr;
    s.gameMasterMode = nullptr;
    s.roleKills = nullptr;
    Tzor_ControlForm::scoreRankTexts.clear();
}
