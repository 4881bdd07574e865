#include "handlers/table_game_messages.h"

#include "handlers/child_messages.h"
#include "handlers/point_reset.h"

void HandleTableHallEvent(uint8_t, const std::string&) {}

void HandleMahjongEvent(uint8_t, const std::string&) {}

void HandleChessAndLookEvent(uint8_t sub, const std::string& rest) {
    const std::string body = static_cast<char>(sub) + rest;
    if (IsPointResetSubCode(sub)) HandlePointReset(body);
    else if (sub == 181) HandleChildDisguise(body);
}
