#pragma once
// The logistics centre (188, sub-codes 46 to 53): the lists are read and shown by the storage lists'
// readers; the results apply to the line the player chose and the transfer he confirmed, and the
// authorised names feed the authorise prompt or their own list. A transfer runs: list (48 or 51), right
// click on a line, quantity, confirmation, request, result (47 or 52).
#include <array>
#include <cstdint>
#include <string>

struct LogisticsState {
    // The transfer the player confirmed: item number, item value, quantity (as sent).
    uint16_t pendingItem = 0, pendingValue = 0, pendingQuantity = 0;
    // 1 after an authorisation was sent, 2 after a cancellation.
    uint8_t pendingAuthorisation = 0;
    // Set when the client asks for the authorised names: 1 to authorise somebody, 2 to cancel, other
    // values only show them.
    uint8_t listMode = 0;
    std::array<std::string, 5> authorisedNames;
};
LogisticsState& TheLogisticsState();

// The whole body, sub-code at offset 0.
void HandleLogisticsMessage(uint8_t sub, const std::string& body);

// The quantity asked for the chosen line of the bank list (deposit) or the grantor list (withdrawal):
// a quantity above the line's count is refused, otherwise the transfer is kept and confirmed; on OK
// the request leaves when the money covers the fee.
void AnswerLogisticsDepositQuantity(bool ok, int32_t quantity);
void AnswerAuthorisedWithdrawQuantity(bool ok, int32_t quantity);
// The money a logistics transfer needs.
inline constexpr uint32_t LogisticsFee = 10000;
