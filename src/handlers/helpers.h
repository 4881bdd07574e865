#pragma once
// Small routines of the stage controller that many handlers, windows and callbacks share: the windows
// a player-kill battle closes, the worn item that changes the battle, shortening names, delivered items
// on the shortcut bar, the holy beast pictures, the invitation answers, the name tests, the item
// clean-ups and the saved automatic activity. Their state lives here; what lies above the handlers
// (windows, the pointer, the advanced-skill controller) is reached through StageHelperHooks.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "base/notices.h"
#include "player/zor_role.h"

// What the saved activity is made from, gathered by app/ from the practice window, the role, the
// pointer, the advanced-skill controller and the command panel.
struct ActivitySources {
    bool practiceWindow = false, practising = false, practicePaused = false;
    uint8_t roleWorkState = 0;
    // The work-display byte of the own player record; -1 when the own player is not in the directory.
    int32_t ownWorkDisplay = -1;
    bool roleWorkIdIsOwn = false;
    int32_t pointerAdvancedMode = 0, pointerWorkKind = 0, pointerWorkValue = 0;
    // The advanced-skill controller: a job (kind 0 none), its items, the furnace and the supply.
    int32_t jobKind = 0, jobItem = 0, jobByte = 0, jobSecondByte = 0;
    bool furnaceRunning = false;
    int32_t furnaceRecipe = 0, furnaceValue = 0;
    bool furnaceExtra = false;
    uint8_t supplyKind = 0; // 0 the automatic supply does not run
    struct Supply {
        uint16_t item = 0, value = 0;
        uint8_t byte = 0;
    };
    std::array<Supply, 3> supplies{};
    uint16_t commandWorkItem = 0;
    bool pageBoy = false;
    uint8_t owlErrand = 0; // 0 no errand out
};

struct StageHelperHooks {
    // Each window of the player-kill list that exists and is shown is queued for hiding; the practice
    // window, the item text input and (after a hand-over) the cross-server windows close.
    std::function<void()> hideBattleWindows;
    // The auction sales window: open, and closing it.
    std::function<bool()> salesWindowOpen;
    std::function<void()> closeSalesWindow;
    // The main window's two name-shortening flags.
    std::function<bool()> shortNames;
    // The transport's hand-over flag.
    std::function<bool()> handedOver;
    std::function<bool()> serverListReadable;
    // The shortcut bar of the control panel.
    std::function<int32_t()> shortcutPage;
    std::function<void()> saveShortcutPage;
    std::function<void(int32_t page)> loadShortcutPage;
    // The advanced work and the windows a battle start closes.
    std::function<void()> stopAdvancedWork;
    std::function<void()> closeBattleBlockedWindows;
    // The stage controller's server number (the forbidden words are not tested on 201..400).
    std::function<int32_t()> serverNumber;
    std::function<bool(const std::string& name)> isValidNameText;
    std::function<bool()> simplifiedDisplay;
    std::function<bool()> busyWindowOpen;
    // The scene controller's practice-battle flag and the command panel's pending invitation value.
    std::function<void()> setPracticeBattle;
    std::function<void()> clearPendingInvitation;
    // A random number 0..n-1.
    std::function<int32_t(int32_t n)> random;
    // The advanced-skill controller's automatic-supply switch and the player's work.
    std::function<bool()> autoSupplyOn;
    std::function<void(uint16_t item)> checkEquippedWeapon;
    std::function<int32_t()> pointerWorkPhase;
    std::function<void(int32_t phase)> setPointerWorkPhase;
    std::function<void()> startWorkAtTarget;
    // Starts the next automatic cycle (1 materials, 2 tool); false when none started.
    std::function<bool(int32_t kind)> startAutoWorkCycle;
    // Automatic work stops: the role's work state, the pointer's mode, the map's work flag and mark.
    std::function<void()> stopAutoWork;
    // The command panel's current target, the skills panel, the faction directory's pending flag and
    // the own sect rank and values.
    std::function<std::string()> commandTargetName;
    std::function<void()> rebuildSkillLists;
    std::function<void()> clearFactionPending;
    std::function<void()> clearSectStanding;
    // The saved activity's sources, and marking the practice window as practising.
    std::function<ActivitySources()> activitySources;
    std::function<void()> markPractising;
};

struct StageHelperState {
    bool wearing27173 = false;
    uint8_t savedMoveRange = 0;
    bool battleWhileSelling = false;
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
    Tzor_Role::AutoWork savedWork{};
    std::array<ActivitySources::Supply, 3> savedSupplies{};
    // The bonus totals of the carried bonus items 58396, 58397, 58398 and 37147.
    std::array<int32_t, 4> bonusTotals{};
};

StageHelperHooks& HelperHooks();
StageHelperState& HelperState();

// The own character's id (0 before the scene exists).
int32_t OwnCharacterId();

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
void AnswerBoardInvite(bool accepted, int32_t inviterId);
void AnswerComboSkillInvite(bool accepted, int32_t inviterId);
bool HasForbiddenWord(std::string_view text);
void RemoveSectLeaveItems();
void ClearStudyItems();
// The launch point of the map; other maps leave the outputs as they were.
void BoatLaunchPoint(int32_t map, int32_t& x, int32_t& y, int32_t& launchMap);

// ---- names, callbacks and the saved activity ----
bool IsBusyWindowOpen();
bool IsAcceptableName(const std::string& name);
void AnswerLoveRequest(bool accepted);
void AnswerChildWish(bool accepted);
void OnSafeBoxRentAnswer(bool accepted, int64_t rent);
// Before a scene change and when the link ends: true when an activity was saved.
bool SaveActivity();
void ClearSavedActivity();
// The saved work values go back into the own role.
void RestoreWorkState();
void RestoreItemMarks();
void RestoreItemMark(uint16_t item, uint16_t value, uint8_t uses);
