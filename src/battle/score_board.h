#pragma once
// The score board over the battle picture (area skills, the practice duel's countdown, the leave prompt
// and its countdown, the learn-point summary, the server events' countdowns, the spectator prompt), the
// small text panels the overlay pass puts over a participant, and the per-participant draw step of the
// depth pass. The board and the panels work out what they draw as a list first, then draw it.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/hook.h"

class TKesh_Fight;

// One thing the board or a panel draws into the battle picture: a 16-pixel text (DrawBattleText kind 1,
// line step 15), or the cell (row, column, w x h from the origin) of battle picture `slot`, keyed.
struct BoardDraw {
    enum Kind : uint8_t { Text, Cell } kind = Text;
    int32_t x = 0, y = 0;
    uint16_t colour = 0;
    std::string text;
    int32_t slot = 0, row = 0, column = 0, originX = 0, originY = 0, width = 0, height = 0;
    bool operator==(const BoardDraw&) const = default;
};

// The battle picture slots the board draws from.
namespace boardslots {
constexpr int32_t Chip2 = 1, Pic092 = 5, Pic048 = 12, Pic110 = 13, Pic217 = 15, Table5a = 17, Table6a = 18,
                  Pic003 = 25;
// "Twelve" n (1..16) is slot TwelveBase + n.
constexpr int32_t TwelveBase = 55;
}  // namespace boardslots

// What the board reads of the role beyond the battle state; app/ wires them.
struct ScoreBoardHooks {
    // The role's item-poison level and poison degree (status types 13 and 14 of the own fighter).
    Hook<std::pair<int32_t, int32_t>()> rolePoison{"ScoreBoardHooks.rolePoison"};
    // The role's timed effect ran out: it is cleared and true comes back (once).
    Hook<bool()> takeTimedEffectEnd{"ScoreBoardHooks.takeTimedEffectEnd"};
    // The automatic use of the two practice pills on map `map`: switched off outside the practice caves,
    // the next pill taken inside them while its timer is idle.
    Hook<void(int32_t map)> autoPracticePills{"ScoreBoardHooks.autoPracticePills"};
};
ScoreBoardHooks& TheScoreBoardHooks();

// The board's draws this frame. An expired leave countdown forces the outcome check (the only write).
std::vector<BoardDraw> ScoreBoardDraws(TKesh_Fight& fight);

// The fighter panels' draws for merged participant p at the anchor (x, y); nothing for a participant
// outside the merged table or one the own fighter cannot see.
enum class FighterPanel : uint8_t { Sect, Organisation, Status, TeamStatus, Life };
std::vector<BoardDraw> FighterPanelDraws(TKesh_Fight& fight, FighterPanel panel, int32_t p, int32_t x, int32_t y);
std::vector<BoardDraw> CompanionLifeLineDraws(TKesh_Fight& fight, int32_t unit, int32_t owner, int32_t y, int32_t x);

// The status panel's text for status type 1..27 with that counter; empty when the type shows nothing
// (types 13 and 14 are the own role's poison lines, built by the panel).
std::string StatusName(int32_t type, int32_t counter);
// The mode-19 status panel's text of effect flag 1..74; empty for the flags it does not list.
std::string EffectFlagName(int32_t flag);

// The renderer kind of a participant that is not defeated: 0 player, 1 figure or NPC unit, 2 giant,
// 3 a double (drawn beside its owner), -1 none (an id of 0, a hidden body, or an id of exactly
// 100,000,000).
int32_t ParticipantDrawKind(const TKesh_Fight& fight, int32_t merged, int32_t ownFighterId);
