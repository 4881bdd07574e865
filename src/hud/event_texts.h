#pragma once
// What the control panel writes over the screen during events: the remaining-monster counter and the
// score board that the running battle's kind and number pick. The texts are worked out apart from the
// drawing so that what a board shows can be checked without a screen.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>
#include "base/hook.h"

class Tzor_ControlForm;
class Tzor_ControlEvents;

// One text the panel writes: screen position, 16- or 24-pixel glyphs, colours and wrap width.
struct EventTextItem {
    int32_t x = 0, y = 0;
    std::string text;  // GBK
    uint16_t colour = 0;
    bool big = false;     // 24-pixel glyphs
    bool shadow = false;  // shadowed style
    int32_t width = 400;
    bool operator==(const EventTextItem&) const = default;
};

// The values of the boards that live outside the panel; unset ones read as none or 0.
struct EventTextSources {
    struct NamedCount {
        std::string name;  // GBK
        int32_t count = 0;
    };
    struct KillBoard {
        int32_t killValue = 0;
        std::array<NamedCount, 5> first{};
        std::array<NamedCount, 5> second{};  // names already looked up from their codes
    };
    // The battle state's kind and number, none while no battle state exists.
    Hook<std::optional<std::pair<int32_t, int32_t>>()> battle{"EventTextSources.battle"};
    Hook<bool()> gameMasterMode{"EventTextSources.gameMasterMode"};
    // The event manager's counts: monsters left, kills, villagers escaped, villagers killed, the event
    // counter and the Christmas trees left.
    enum Count { Monsters, Kills, Escaped, Killed, Counter, Trees };
    Hook<int32_t(Count which)> managerCount{"EventTextSources.managerCount"};
    Hook<std::array<int32_t, 3>()> campScores{"EventTextSources.campScores"};
    // The battle record's kill value and (name, count) entries, for kind 25.
    Hook<KillBoard()> battleRecordKills{"EventTextSources.battleRecordKills"};
    // The stage controller's three leading teams (empty name: the place is vacant) and the own count.
    Hook<std::array<NamedCount, 3>()> leadingTeams{"EventTextSources.leadingTeams"};
    Hook<int32_t()> ownTeamCount{"EventTextSources.ownTeamCount"};
};
EventTextSources& TheEventTextSources();

namespace eventtexts {
// "盗贼" .. "鬼怪" for kinds 1..4; empty otherwise.
std::string KindName(int32_t kind);
// Verse v (1..20) character j (1..8), GBK; empty outside.
std::string VerseCharacter(int32_t verse, int32_t j);
// The rank texts the score level 0..3 picks ("0", "1260", "900", "540").
std::vector<std::string> ScoreLevelTexts();
}  // namespace eventtexts

// The remaining counter, at panel position (left, top) of the given panel.
std::vector<EventTextItem> RemainingCounterTexts(const Tzor_ControlForm& panel, const Tzor_ControlEvents* events);
// The board of battle kind `kind` and number `number` at tick `now`. Timed texts that ran out are cleared
// on the panel, so they do not come back until the event messages set them again.
std::vector<EventTextItem> ScoreBoardTexts(Tzor_ControlForm& panel, int32_t kind, int32_t number, uint32_t now);
// The panel's last draw step: the counter, and the board while a battle state exists.
void DrawEventTexts(Tzor_ControlForm& panel, uint32_t now);
