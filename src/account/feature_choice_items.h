#pragma once
// The feature-choice lists of crystals, storage, guardians, skill books and the server move: their fills
// where the list is built from the bag, fixed tables or server.ini, the click handler each mode installs,
// and the answers of the confirmations and amounts those clicks ask. Line handlers take the 1-based line.
//
// A handler reads the line's values when the line is clicked: the answer sends what was asked about, even
// if the list window is refilled meanwhile.
#include <cstdint>
#include <istream>
#include <string>
#include <string_view>

#include "base/hook.h"

class TDask_Form;

struct FeatureChoiceSources {
    // The gateway address the client is connected through (the server-move list marks that server).
    Hook<std::string()> gatewayAddress{"FeatureChoiceSources.gatewayAddress"};
};
FeatureChoiceSources& TheFeatureChoiceSources();

// Fills and shows the list for a mode of this group (10, 18, 21, 22, 25, 27..29, 30, 32..36) and installs
// its handler; false for any other mode (the window is left untouched).
bool ShowItemFeatureChoice(TDask_Form& list, int32_t mode, std::string_view data);
// Installs the click (and hover) handler of a mode of this group, also 13 and 37..43 whose lines other
// fills build; false when the mode has none here.
bool InstallItemChoiceHandler(TDask_Form& list, int32_t mode);

// ---- server move ----
// Reads server.ini from the program folder into the list's 100-entry server table; lines past the 100th
// are ignored. Throws InOutError when the file is missing or unreadable.
void LoadServerList(TDask_Form& list);
void ReadServerList(TDask_Form& list, std::istream& in);
// Mode 18's lines: every entry with a name, the one at the gateway address in use marked " (※目前)".
bool ShowServerMoveList(TDask_Form& list);
void ChooseMoveServer(TDask_Form& list, int32_t line);
void AnswerMoveServer(TDask_Form& list, bool ok, int32_t id);

// ---- crystals, storage and the material box ----
void ConfirmCrystalliseWeapon(TDask_Form& list, int32_t line);
void ConfirmVirtualItemBuy(TDask_Form& list, int32_t line);
void AskMaterialDepositAmount(TDask_Form& list, int32_t line);
void ChooseMaterialBoxAction(TDask_Form& list, int32_t line);
void ChooseStorageAction(TDask_Form& list, int32_t line);
void ConfirmCrystalKnock(TDask_Form& list, int32_t line);
void ConfirmCrystalSource(TDask_Form& list, int32_t line);
void ConfirmCrystalTarget(TDask_Form& list, int32_t line);

// ---- guardians ----
void OfferToGuardian(TDask_Form& list, int32_t line);
void OfferFlowersToGuardian(TDask_Form& list, int32_t line);
void ConfirmEntrustGuardian(TDask_Form& list, int32_t line);
void ConfirmRecallGuardian(TDask_Form& list, int32_t line);
void ConfirmDismissGuardian(TDask_Form& list, int32_t line);

// ---- skill books (user value 1: the book's item number) ----
void ConfirmSkillChoice(TDask_Form& list, int32_t line);
// The request for the line's values (skill, second, third) by the book; empty when the book sends none.
std::string SkillChoiceRequest(int32_t book, int32_t skill, int32_t second, int32_t third);

// The explanation of true-martial row 0..6 ("" outside), drawn at (333, 320) while the row is hovered.
std::string ZhenwuEffectText(int32_t row);
