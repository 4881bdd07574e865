#pragma once
// The practice interiors (maps 103 and 104, doors from the open country 1000; the lantern hall 2808 behind
// 103) and their roaming monsters: a spotted monster ([130] id) is sent after the character that saw it (161, type 1) and a lost
// one ([131] id) ends the chase (161, type 3). Entering an interior also brings the game clock (51).
#include <cstdint>
#include <string>
#include <vector>

// The doors the interiors add to the practice world.
bool HasInteriorDoor(uint16_t from, uint16_t to);
// The answers to a monster request (type 130 or 131, u16 id) of the character `ownId`; empty for other
// types, a cut request or an id the scene has no monster for.
std::vector<std::string> AnswerMonsterContact(int32_t ownId, uint16_t scene, const std::string& message);
// The game-clock message (51: i32 clock, i32 world age) sent on entering an interior.
std::string PracticeClockMessage(int32_t clock, int32_t age);
// The monsters of a practice scene (0 for none).
int32_t PracticeMonsterCount(uint16_t scene);
