#pragma once
// The type-184 sub-codes of the board-game hall and the table games (32, 33, 35..42, 186..206), the
// mahjong table (51..65), and chess, disguises and point resets (16, 70..78, 150, 170..173, 181). The
// feature-event dispatcher hands each routine the sub-code and the body after it.
#include <cstdint>
#include <string>

void HandleTableHallEvent(uint8_t sub, const std::string& rest);
void HandleMahjongEvent(uint8_t sub, const std::string& rest);
void HandleChessAndLookEvent(uint8_t sub, const std::string& rest);
