#pragma once
// Type 174: proposals, bookings, gifts, invitations, the wedding on the scene, divorce, the partner
// names and the referrer bonus.
#include <cstdint>
#include <string>
#include <string_view>

#include "base/hook.h"

// The wedding windows, the wedding show on the map and the bonus window, which their own subsystems
// build. Each "open" query says whether that window is up; each "show" makes and registers the window
// when it is missing and fills it.
struct WeddingHooks {
    Hook<bool()> bookingOpen{"WeddingHooks.bookingOpen"};
    Hook<void(uint8_t mode, std::string_view data)> showBookings{"WeddingHooks.showBookings"};
    Hook<bool()> giftOpen{"WeddingHooks.giftOpen"};
    Hook<void(uint8_t mode, std::string_view data)> showGifts{"WeddingHooks.showGifts"};
    Hook<bool()> invitationsOpen{"WeddingHooks.invitationsOpen"};
    // Kind 1: a new received-invitations window (an open one is filled anew, never doubled).
    Hook<void(std::string_view data)> showInvitations{"WeddingHooks.showInvitations"};
    Hook<void(std::string_view data)> updateInvitations{"WeddingHooks.updateInvitations"};
    Hook<bool()> invitationOpen{"WeddingHooks.invitationOpen"};
    Hook<void(std::string_view data)> showInvitation{"WeddingHooks.showInvitation"};
    Hook<bool()> proposalOpen{"WeddingHooks.proposalOpen"};
    Hook<void(int32_t proposerId, const std::string& question)> askMarry{"WeddingHooks.askMarry"};
    // The wedding show: from `step` (0 the start, 65 the closing steps); the second layer when a
    // partner walks with the wedding pet.
    Hook<void(int32_t step, bool secondLayer)> startCelebration{"WeddingHooks.startCelebration"};
};
WeddingHooks& TheWeddingHooks();

// The booking deposit: taken when the booking succeeds, down to 0 at most.
inline constexpr uint32_t WeddingDeposit = 2000;

void HandleWeddingMessage(const std::string& body);
