#pragma once
// Joining a battle already under way: the headquarters siege (attack, defend, watch) and the Bright Peak
// battle (join, watch). The battle-screen controller's requests live in TKesh (kesh.h); the arena join
// is its own routine because a scene effect calls it as well as the dialogue. The guard dialogues'
// choices come here too, so that every window that offers them refuses and asks in the same way.
#include <cstdint>

#include "base/hook.h"
#include "player/battle_services.h"

// The walks onto a battle map go through the scene host's scene-change request (world/scene_host.h),
// which the stage controller carries out.
// Sends the battle request (48) that the set-up record holds now, for the target, scene object and extra.
void SendRequestedBattle(int32_t targetId, uint16_t sceneObject, uint16_t extra);

// The Bright Peak battle: walks onto its map and asks to join.
void RequestArenaEntry();

// The own character walks onto a battle map: the stage controller's scene-change request.
void WalkOntoBattleMap(uint16_t map, uint16_t x, uint16_t y, uint8_t direction);

// The guard dialogues whose choices lead into these battles: GuardTalk (player/battle_services.h).
// Carries out option 1.. of the dialogue for headquarters 1..8 (the siege dialogue's current one):
// refuses a team member, and the holder's own members as attackers, with a notice; otherwise remembers
// the headquarters battle and sends the request. A game master's join choices do nothing.
void ChooseGuardTalkOption(GuardTalk talk, int32_t option, int32_t headquarters = 0);
