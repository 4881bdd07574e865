#pragma once
// The type-184 messages of the two four-seat table games: chess-piece mahjong (186..197) and the card game
// (199..206). Each reads its body with the checked cursor and hands the running table one operation per
// record; a body cut short or holding a negative value where none may stand ends only its own message.
// Without a running table of that kind the message is dropped.
#include <cstdint>
#include <string>

void HandleChessMahjongMessage(uint8_t sub, const std::string& rest);
void HandlePokerMessage(uint8_t sub, const std::string& rest);
