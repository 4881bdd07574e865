#pragma once
// The games keeper of the practice scenes: an NPC whose talk asks which game to play. Each game it
// offers is one row of KeeperGames(): a scene effect of kind 18 (the result goes to the server as a
// skill award) or of kind 26 (the result branches the script to a page for a win and one for a loss).
// The talk shows five games a page; a sixth answer, "更多", turns to the next page.
// Numbered from where the scene's own events, effects and texts leave off.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/event_writer.h"

namespace fixtures {

struct KeeperGame {
    std::string label;  // the answer's text
    uint8_t kind;       // 18 or 26
    int32_t code;       // the number the effect carries
};

// Every game the keeper offers, in the order of its pages.
const std::vector<KeeperGame>& KeeperGames();

struct GamesKeeperScript {
    std::vector<std::string> events;   // numbered from firstEvent; the first is the keeper's own
    std::vector<std::string> effects;  // numbered from firstEffect
    std::vector<std::pair<uint32_t, std::string>> texts;
};

// The offsets of the keeper's events from firstEvent that tests and the kit name.
constexpr int32_t KeeperTalkEvent = 0, KeeperDuelEvent = 1, KeeperContestEvent = 2, KeeperWonEvent = 3,
                  KeeperLostEvent = 4;
// The game codes the first two rows carry: 28 the duel, 0 the drinking contest.
constexpr int32_t KeeperDuelCode = 28, KeeperContestCode = 0;
constexpr int32_t KeeperGamesPerPage = 5;

// Where a game of KeeperGames() is picked: clicks on "更多" (answer KeeperGamesPerPage) to its page, then
// its answer there.
struct KeeperPick {
    int32_t page;
    int32_t answer;
};
KeeperPick KeeperPickOf(size_t gameIndex);
// The index in KeeperGames() of the first row with this label; -1 without one.
int32_t KeeperGameIndex(const std::string& label);

ObjectSpec GamesKeeperObject(uint16_t slot, int32_t x, int32_t y, uint16_t npcNumber, int32_t firstEvent);
GamesKeeperScript MakeGamesKeeperScript(int32_t firstEvent, int32_t firstEffect, uint32_t firstText);
// A scene effect of kind 26: the game code and the events for a result of 1 and of 0.
std::string EffectGameBranch(int32_t code, int32_t wonEvent, int32_t lostEvent);

}  // namespace fixtures
