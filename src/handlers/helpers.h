#pragma once
// Small routines of the stage controller that many handlers, windows and callbacks share: the windows
// a player-kill battle closes, the worn item that changes the battle, shortening names, delivered items
// on the shortcut bar, the holy beast pictures, the invitation answers, the name tests, the item
// clean-ups and the saved automatic activity. Their state lives here; what lies above the handlers
// (windows, the pointer, the advanced-skill controller) is reached through the HelperHost.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "base/notices.h"
#include "handlers/helper_host.h"
#include "player/zor_role.h"
#include "world/own_character.h"

struct StageHelperState {
    // Holy beasts 1..8: grown byte, stage byte and picture number.
    std::array<uint8_t, 9> beastGrown{}, beastStage{};
    std::array<uint16_t, 9> beastPicture{};
    // The saved activity.
    uint8_t resumeKind = 0, resumeFlags = 0, resumeByte = 0, resumeOwl = 0;
    uint16_t resumeSlot = 0, resumeItem = 0;
    int32_t resumeTarget = 0, resumeMode = 0;
    bool resumeNoPointer = false;
    uint8_t practiceFlag = 0;
    std::array<int32_t, 3> savedValues{};
    // The role's automatic work as it last started at a target (its tool is resumeItem); a stop of the
    // work and a scene-change effect clear it with the rest of the saved activity.
    Tzor_Role::AutoWork savedWork{};
    std::array<ActivitySources::Supply, 3> savedSupplies{};
    // The bonus totals of the carried bonus items 58396, 58397, 58398 and 37147.
    std::array<int32_t, 4> bonusTotals{};
};

StageHelperState& HelperState();


// ---- shared handler helpers ----
void HideWindowsForBattle();
void MarkEscortRobbery();
// The name cut to 5 bytes (a name flag set) or 6 bytes, never inside a double-byte character.
std::string ShortenName(std::string_view name);
// InOutError when the server list cannot be read, unless the client came through a hand-over.
void CheckServerList();
// change: 0 put on, 1 taken off.
void OnWornItemChanged(uint16_t item, int32_t change);
void PutItemsOnShortcutBar(uint16_t item, int32_t count);
void StopWorkForBattle();
// RangeError for a beast outside 1..8 or a picture beyond the table.
void SetHolyBeastPicture(int32_t beast);

// ---- shared callbacks, the forbidden-word test and clean-ups ----
void AnswerComboSkillInvite(bool accepted, int32_t inviterId);
bool HasForbiddenWord(std::string_view text);
void RemoveSectLeaveItems();
void ClearStudyItems();

// ---- names, callbacks and the saved activity ----
bool IsBusyWindowOpen();
bool IsAcceptableName(const std::string& name);
void AnswerLoveRequest(bool accepted);
void AnswerChildWish(bool accepted);
// Before a scene change and when the link ends: true when an activity was saved.
bool SaveActivity();
void ClearSavedActivity();
// The saved work values go back into the own role.
void RestoreWorkState();
void RestoreItemMarks();
void RestoreItemMark(uint16_t item, uint16_t value, uint8_t uses);
