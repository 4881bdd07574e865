#pragma once
// House furnishing (type 187 sub-codes 1 to 4): the furnishing mode, its result, the furniture layout of
// the floor the player stands on and the furniture stock; and the house's genuine-client answer (20).
// Each takes the whole body (sub-code at offset 0).
#include <cstdint>
#include <optional>
#include <string>

void HandleFurnishingStart(const std::string& body);   // 1
void HandleFurnishingResult(const std::string& body);  // 2
void HandleHouseLayout(const std::string& body);       // 3
void HandleFurnitureStock(const std::string& body);    // 4
// 20: the 7-byte answer [28][1][1] + the 32-bit value of [Codes] FurnitureReply, queued at once; nothing
// without the setting. The value is never logged.
void AnswerFurnitureProbe();
std::optional<std::string> FurnitureClientReply();

// The event-object scene of the house interior last chosen by a layout (0 before any).
int32_t& HouseInteriorScene();
