#pragma once
// The type-184 sub-codes of the board-game hall and the table games (32, 33, 35..42, 186..206), the
// mahjong table (51..65), and chess, disguises and point resets (16, 70..78, 150, 170..173, 181). The
// feature-event dispatcher hands each routine the sub-code and the body after it.
#include <cstdint>
#include <string>

#include "base/hook.h"

void HandleTableHallEvent(uint8_t sub, const std::string& rest);
void HandleMahjongEvent(uint8_t sub, const std::string& rest);
void HandleChessAndLookEvent(uint8_t sub, const std::string& rest);

// The chess-piece mahjong (186..197) and the four-seat card game (199..206) take their messages while
// their game objects run; both belong to the table games that are not part of this client yet.
struct TableGameHooks {
    Hook<void(uint8_t sub, const std::string& rest)> chessMahjongMessage{"TableGameHooks.chessMahjongMessage"};
    Hook<void(uint8_t sub, const std::string& rest)> pokerMessage{"TableGameHooks.pokerMessage"};
};
TableGameHooks& TheTableGameHooks();
