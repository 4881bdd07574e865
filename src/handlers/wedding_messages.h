#pragma once
// Type 174: proposals, bookings, gifts, invitations, the wedding on the scene, divorce, the partner
// names and the referrer bonus.
#include <cstdint>
#include <string>
#include <string_view>

// The booking deposit: taken when the booking succeeds, down to 0 at most.
inline constexpr uint32_t WeddingDeposit = 2000;

void HandleWeddingMessage(const std::string& body);
