#pragma once
// The services of a house (type 188 sub-codes 38 to 45): the fees of its game board and bed, the prices
// the owner sets, the overnight rest, the game board, the safe box and the porter's deliveries. Each
// takes the whole body (sub-code at offset 0).
#include <cstdint>
#include <string>

void HandleMiniGameFee(const std::string& body);     // 38
void HandleRestFee(const std::string& body);         // 39
void HandleBoardPriceSet(const std::string& body);   // 40
void HandleBedPriceSet(const std::string& body);     // 41
void HandleOvernightRest(const std::string& body);   // 42
void HandleGameBoardOpen(const std::string& body);   // 43
void HandleSafeBoxOwned(const std::string& body);    // 44
// 45: the porter's delivery; returns the item and the count delivered (the routing puts porter food on
// the shortcut bar).
struct PorterDelivery {
    uint16_t item = 0;
    int32_t count = 0;
};
PorterDelivery HandlePorterDelivery(const std::string& body);

// The answers to the fee questions: accepted sends [158][36] (game) or [158][35] (rest).
void OnMiniGameFeeAnswer(bool accepted, int32_t id);
void OnRestFeeAnswer(bool accepted, int32_t id);
// How many items a porter brings of an item: 5 of 28007, 3 of the seven porter goods, else 0.
int32_t PorterDeliveryCount(uint16_t item);
