#pragma once
// The practice server's reading of a battle request (48) whole: one that names neither a target nor a
// scene object asks to join or watch a battle under way (a siege, the Bright Peak), which the server
// does not run; it logs what was asked. Others it logs with their target and object.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

struct PracticeEntryRequest {
    uint32_t target = 0;
    // request flag, side, target kind, battle mode, reserved, entry kind
    std::array<uint8_t, 6> bytes{};
    uint32_t battleground = 0, seed = 0;
    uint16_t object = 0, extra = 0;
    uint32_t sequence = 0;
    bool JoinsBattle() const { return target == 0 && object == 0 && extra == 0; }
};

// Nothing unless the message is a whole 48 of 28 bytes whose check byte matches the connection's seed.
std::optional<PracticeEntryRequest> ReadPracticeEntryRequest(const std::string& message, uint32_t connectionSeed);
// The line the server logs: "entry request side 2 mode 5 entry 5 battleground 9607" for a join, else
// "battle request target 100040001 object 5 kind 1".
std::string DescribePracticeEntryRequest(const PracticeEntryRequest& request);
