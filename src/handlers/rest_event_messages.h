#pragma once
// Message 181: joint practice, resting and the overnight rest, siege days and the headquarters
// dialogues, time-slot bookings, the riddle lanterns and their quiz, the auction query, the forced
// rename, the auction sales lists, the organisation rankings and the server's check after a rest. The body
// starts with its sub-code; unlisted sub-codes are dropped.
#include <cstdint>
#include <string>
#include <string_view>

#include "base/hook.h"

// What lies above the handlers: the champion record that the stage controller keeps.
struct RestEventHooks {
    // The champion record takes the ranking data.
    Hook<void(std::string_view data)> applyRanking{"RestEventHooks.applyRanking"};
};
RestEventHooks& TheRestEventHooks();

void HandleRestAndEventMessage(const std::string& body);

// The rename prompt's answer: a name cut to 16 bytes by whole characters is sent when acceptable; any
// other asks again without a Cancel button.
void ConfirmNewPlayerName(bool accepted, const std::string& text);

// The booking slot's name for slot numbers 1..10 (6..10 name 1..5 again); empty outside.
std::string BookingSlotName(uint8_t slot);
