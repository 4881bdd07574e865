#pragma once
// Point and month cards, the daily reward, the duel invitation and the assistant panel's automatic
// combining (the invitation's answer is the message builder's): requests outside the message builder, queued straight on the transport.
#include <cstdint>
#include <string_view>

class Tzor_MsgSender;

void SendPointCardUse(std::string_view cardNumber, std::string_view cardPassword, uint8_t kind);
void SendMonthCardUse(std::string_view cardNumber, std::string_view cardPassword, uint8_t kind);
void SendCardRefresh();
void SendDailyReward();
// Nothing is sent for id 0; refused for a negative id.
void SendDuelInvitation(int32_t targetId);
