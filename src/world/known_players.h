#pragma once
// A player looked up by id in the player directory, for the messages that name him by id only.
#include <cstdint>
#include <string>

class Tzor_Player;

// The directory's record of the id; null when there is no directory or it does not know the id.
Tzor_Player* KnownPlayer(int32_t id);
// That record's name; empty for a player the directory does not know.
std::string KnownPlayerName(int32_t id);
