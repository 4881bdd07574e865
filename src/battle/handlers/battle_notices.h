#pragma once
// The lag probe, the end countdown, the tiger tally, refusals and the escape result (237, 244, 245, 246, 249).
#include <cstdint>
#include <string>

class TKesh_Fight;

void BattleNotices(TKesh_Fight& fight, uint8_t type, const std::string& body);
