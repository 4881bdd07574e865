#include "events/event_board_links.h"

#include "base/global.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "hud/event_texts.h"
#include "hud/zor_controlform.h"
#include "player/zor_role.h"

void WireEventTexts() {
    EventTextSources& s = TheEventTextSources();
    s.battle = []() -> std::optional<std::pair<int32_t, int32_t>> {
        const auto* fight = find<TKesh_Fight>();
        if (!fight) return std::nullopt;
        return std::pair<int32_t, int32_t>{fight->setup.mode, fight->setup.battleNumber};
    };
    // Game-master mode is what the panel's own map line follows.
    s.gameMasterMode = [] {
        auto& listed = Tzor_ControlForm::panelValues.listedGameMaster;
        return listed && listed();
    };
    // The event counters the contest messages keep on the battle screen. The game master's count of
    // monsters left has no message that carries it, so it reads 0.
    s.managerCount = [](EventTextSources::Count which) -> int32_t {
        const TKesh& screen = BattleScreen();
        switch (which) {
            case EventTextSources::Kills: return screen.eventWord;
            case EventTextSources::Escaped: return screen.eventBytes[0];
            case EventTextSources::Killed: return screen.eventBytes[1];
            case EventTextSources::Counter: return static_cast<int32_t>(screen.eventValues[0]);
            case EventTextSources::Trees: return screen.pickCount;
            case EventTextSources::Monsters: break;
        }
        return 0;
    };
    s.campScores = [] {
        const TKesh& screen = BattleScreen();
        return std::array<int32_t, 3>{screen.eventScoreA, screen.eventScoreB, 0};
    };
    Tzor_ControlForm::scoreRankTexts = eventtexts::ScoreLevelTexts();
    // The war chest the famous-sect battle panel shows and the kind-25 board of the battle record.
    TKesh_Fight::ThePanelHooks().spoilsMoney = []() -> int64_t {
        const auto* role = find<Tzor_Role>();
        return role ? role->SpoilsMoney : 0;
    };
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
}

void UnwireEventTexts() {
    EventTextSources& s = TheEventTextSources();
    s.battle = nullptr;
    s.gameMasterMode = nullptr;
    s.managerCount = nullptr;
    s.campScores = nullptr;
    s.battleRecordKills = nullptr;
    TKesh_Fight::ThePanelHooks().spoilsMoney = nullptr;
    Tzor_ControlForm::scoreRankTexts.clear();
}
