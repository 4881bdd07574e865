#pragma once
// The alchemy furnace and its hired servant: the furnace state, each start and each product (type 189,
// sub-codes 34, 35, 36, routed by the type-189 dispatcher) and the servant's dismissal (188/57). Each
// routine takes the whole body, sub-code at offset 0.
#include <cstdint>
#include <string>

// The furnace the server last reported (189/34): kind 1 tools or 2 pills, level and experience.
struct FurnaceState {
    uint8_t kind = 0;
    uint16_t level = 0;
    int32_t experience = 0;
};
FurnaceState& TheFurnaceState();

// The money a hired servant needs for the next run, by grade (1..4) and furnace kind (1, 2); 0 when the
// pair has no threshold.
uint32_t ServantMoneyThreshold(uint8_t grade, uint8_t kind);

void HandleServantState(const std::string& body);    // 189/34
void HandleFurnaceStarted(const std::string& body);  // 189/35
void HandleFurnaceResult(const std::string& body);   // 189/36
void HandleServantDismissed(const std::string& body);  // 188/57
