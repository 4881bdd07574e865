#pragma once
// The games keeper of the practice scenes: an NPC whose talk asks which game to play. One answer starts
// the quick-blade duel (a scene effect of kind 18, whose result goes to the server as a skill award),
// the other the drinking contest (kind 26, whose result branches the script to a page for a win and a
// page for a loss). Numbered from where the scene's own events, effects and texts leave off.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/event_writer.h"

namespace fixtures {

struct GamesKeeperScript {
    std::vector<std::string> events;   // numbered from firstEvent; the first is the keeper's own
    std::vector<std::string> effects;  // numbered from firstEffect
    std::vector<std::pair<uint32_t, std::string>> texts;
};

// The offsets of the keeper's events from firstEvent.
constexpr int32_t KeeperTalkEvent = 0, KeeperDuelEvent = 1, KeeperContestEvent = 2, KeeperWonEvent = 3,
                  KeeperLostEvent = 4;
// The game codes the effects carry: 28 the duel, 0 the drinking contest.
constexpr int32_t KeeperDuelCode = 28, KeeperContestCode = 0;

ObjectSpec GamesKeeperObject(uint16_t slot, int32_t x, int32_t y, uint16_t npcNumber, int32_t firstEvent);
GamesKeeperScript MakeGamesKeeperScript(int32_t firstEvent, int32_t firstEffect, uint32_t firstText);
// A scene effect of kind 26: the game code and the events for a result of 1 and of 0.
std::string EffectGameBranch(int32_t code, int32_t wonEvent, int32_t lostEvent);

}  // namespace fixtures
