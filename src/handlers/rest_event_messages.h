#pragma once
// Message 181: joint practice, resting and the overnight rest, siege days and the headquarters
// dialogues, time-slot bookings, the riddle lanterns and their quiz, the auction query, the forced
// rename, the auction sales lists, the organisation rankings and the server's check after a rest. The body
// starts with its sub-code; unlisted sub-codes are dropped.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/hook.h"

// What lies above the handlers: the siege and ranking windows, the lantern event and its quiz, the sales
// window, the champion record and the celebration display.
struct RestEventHooks {
    // The siege-day view (8 one-byte entries and a date-time), made or filled.
    Hook<void(std::string_view data)> showOrgFightDays{"RestEventHooks.showOrgFightDays"};
    // The siege-time setting window, made unless open.
    Hook<void(std::string_view data)> setOrgFightDays{"RestEventHooks.setOrgFightDays"};
    // The organisation ranking window: an open one is filled again, never a second made.
    Hook<void(std::string_view data)> showOrgRanks{"RestEventHooks.showOrgRanks"};
    // The champion record takes the ranking data.
    Hook<void(std::string_view data)> applyRanking{"RestEventHooks.applyRanking"};
    // The lantern quiz window: open?, made and loaded (kind 1 the event quiz, 2 a lantern's riddle), closed.
    Hook<bool()> quizOpen{"RestEventHooks.quizOpen"};
    Hook<void(int32_t kind, std::string_view questions)> openQuiz{"RestEventHooks.openQuiz"};
    Hook<void()> closeQuiz{"RestEventHooks.closeQuiz"};
    // The riddle-lantern handler of 20 lanterns: exists?, made, removed and freed.
    Hook<bool()> lanternsExist{"RestEventHooks.lanternsExist"};
    Hook<void()> createLanterns{"RestEventHooks.createLanterns"};
    Hook<void()> removeLanterns{"RestEventHooks.removeLanterns"};
    Hook<void(std::string_view questions)> setLanternQuestions{"RestEventHooks.setLanternQuestions"};
    Hook<void(uint8_t lantern)> hideLantern{"RestEventHooks.hideLantern"};
    Hook<void(uint8_t lantern, uint16_t question)> setLanternQuestion{"RestEventHooks.setLanternQuestion"};
    Hook<int32_t()> currentLantern{"RestEventHooks.currentLantern"};
    // A solved lantern: its winner (player id) and the prize item.
    Hook<void(uint8_t lantern, int32_t winner, uint16_t prize)> showLanternAnswer{"RestEventHooks.showLanternAnswer"};
    // The scene's celebration display from a step.
    Hook<void(int32_t step)> startCelebration{"RestEventHooks.startCelebration"};
};
RestEventHooks& TheRestEventHooks();

void HandleRestAndEventMessage(const std::string& body);

// The rename prompt's answer: a name cut to 16 bytes by whole characters is sent when acceptable; any
// other asks again without a Cancel button.
void ConfirmNewPlayerName(bool accepted, const std::string& text);

// The booking slot's name for slot numbers 1..10 (6..10 name 1..5 again); empty outside.
std::string BookingSlotName(uint8_t slot);
