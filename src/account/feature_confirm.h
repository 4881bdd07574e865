#pragma once
// The choices of the feature lists: what a click on a line of the list window does in the feature modes
// (treasures, prizes, practice dummies, the pet merchant's scroll, weapon attributes, memory points,
// islands, renaming, gang expulsion), the answers of the confirmations those clicks ask, and the handlers
// other subsystems hand to the list window or the shared dialogs (profession tools, item removal, sect
// merge, the sea headquarters). Line handlers take the 1-based line number.
//
// The feature-list filler sets the lines and values up and installs a mode's click handler through
// InstallFeatureConfirmHandler. Windows and values owned by subsystems not reachable from here (the
// appearance window, the pet stable, the raised-weapon table, the holy beast windows) come through
// FeatureConfirmHooks, wired by app/; the composition windows through the crafts door.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/hook.h"
#include "world/crafts_services.h"

class TDask_Form;
class Tzor_Role;

// One entry of the stage controller's four-entry raised-weapon table.
struct AttributeWeaponEntry {
    uint16_t key = 0;          // the weapon's item value
    uint16_t proficiency = 0;
    uint8_t points = 0;        // unspent attribute points
    std::array<uint8_t, 2> kinds{}, levels{};  // the two attribute places
    // --- the weapon class of the burst attribute's martial arts ---
    uint8_t classCode = 0;  // class code - 1 is the art class; code 1 is class 12
};

struct FeatureConfirmHooks {
    // The appearance-change window: whether it is open; open it with face, figure and the value 3.
    Hook<bool()> faceOffOpen{"FeatureConfirmHooks.faceOffOpen"};
    Hook<void(uint8_t face, uint8_t figure, int32_t kind)> openFaceOff{"FeatureConfirmHooks.openFaceOff"};
    // The current pet is away on an errand or at practice.
    Hook<bool()> petAway{"FeatureConfirmHooks.petAway"};
    // The command panel's answers to the rename prompts.
    Hook<void(bool ok, const std::string& text)> setNewNickname{"FeatureConfirmHooks.setNewNickname"};
    Hook<void(bool ok, const std::string& text)> sendNewName{"FeatureConfirmHooks.sendNewName"};
    // The holy beast window (made when absent); the feeding reward window (made and shown unless open).
};
FeatureConfirmHooks& TheFeatureConfirmHooks();

// Entry 1..4 of the raised-weapon table as message 50 filled it (the key, the class code, the two
// attribute places with kinds at 8 and 10 and levels at 9 and 11, the unspent points at 13 and the
// proficiency at 18..19); empty for a free place or an entry outside 1..4.
std::optional<AttributeWeaponEntry> RaisedAttributeWeapon(int32_t entry);

// Installs the click handler a feature mode's lines answer to; false for a mode with none here. Mode 9
// reads its kind byte (2 remember, 3 travel) from the front of the data.
bool InstallFeatureConfirmHandler(TDask_Form& list, int32_t mode, std::string_view data);

// ---- treasures, prizes, practice dummies, the pet merchant ----
void AskTreasure(TDask_Form& list, int32_t line);
void SendTreasure(TDask_Form& list, bool ok, int32_t id);
void AskPracticeDummy(TDask_Form& list, int32_t line);
void StartDummyPractice(TDask_Form& list, bool ok, int32_t id);
// The answer of the mode-3 prize confirmation (id prize + 30).
void AfterPrizeChoice(bool ok, int32_t id);
void AskSecondPrize(TDask_Form& list, int32_t line);
void SendPrizePair(TDask_Form& list, bool ok, int32_t id);
void AskGiftPrize(TDask_Form& list, int32_t line);
void SendGiftPrize(bool ok, int32_t id);
void AskRebirthTreasure(TDask_Form& list, int32_t line);
void SendRebirthTreasure(TDask_Form& list, bool ok, int32_t id);
void AskPokePrize(TDask_Form& list, int32_t line);
void SendPokePrize(TDask_Form& list, bool ok, int32_t id);
// The answer of the pet merchant's confirmation (id line + 30); the scroll's bag slot is user value 1.
void DoPetService(TDask_Form& list, bool ok, int32_t id);

// ---- weapon attributes, travel, naming, gang membership ----
void AskWeaponClass(TDask_Form& list, int32_t line);
void SendWeaponClass(bool ok, int32_t id);
void AskWeaponAttribute(TDask_Form& list, int32_t line);
void SetWeaponAttribute(TDask_Form& list, bool ok, int32_t id);
void ConfirmBurstWarning(TDask_Form& list, bool ok, int32_t id);
void AskBurstSkill(TDask_Form& list, int32_t line);
void SetBurstSkill(TDask_Form& list, bool ok, int32_t id);
void AskBurstSkillB(TDask_Form& list, int32_t line);
void SetBurstSkillB(TDask_Form& list, bool ok, int32_t id);
void AskForgetAttribute(TDask_Form& list, int32_t line);
void ForgetAttribute(TDask_Form& list, bool ok, int32_t id);
void ChooseMovementSkill(TDask_Form& list, int32_t line);
// Line 3 of the movement skill (travel by memory point) is refused on these maps.
bool IsNoMemoryTravelMap(int32_t map);
void AskRememberPlace(TDask_Form& list, int32_t line);
void RememberPlace(bool ok, int32_t id);
void GoToMemoryPoint(TDask_Form& list, int32_t line);
void AskIsland(TDask_Form& list, int32_t line);
void SendIsland(TDask_Form& list, bool ok, int32_t id);
void ChooseRename(TDask_Form& list, int32_t line);
void AskExpelGangMember(TDask_Form& list, int32_t line);
void ExpelGangMember(TDask_Form& list, bool ok, int32_t id);

// ---- special-skill and weapon points of the character panel ----
// Resistance i (1..5) with points asks to take them back; the answer sends [49][29][i].
void AskRemoveSkillPoints(int32_t index, uint8_t points, const std::string& resistanceName);
void RemoveSkillPoints(bool ok, int32_t id);
// The weapon attribute list (mode 6) of the weapon key.
void OpenWeaponAttributes(int32_t weaponKey);

// ---- profession tools, sea headquarters ----
// The profession guide (48033): the eleven professions; the list keeps the guide's bag slot.
void ShowProfessionChoice(TDask_Form& list, int32_t slot);
void ChooseProfession(TDask_Form& list, int32_t profession);
void ChooseTool(TDask_Form& list, int32_t line);
void ShowCandidateTip(TDask_Form& list, int32_t index);

// ---- item kind groups and the exchange tabs ----
bool IsWeaponKind(uint8_t kind);
bool IsArmourKind(uint8_t kind);
bool IsOtherKind(uint8_t kind);
bool IsMaterialKind(uint8_t kind);
// The exchange tab (1 weapons, 2 armour, 3 others, 4 materials) a kind is listed on, 0 for none.
int32_t ExchangeTabOfKind(uint8_t kind);
// Rebuilds the exchange list's lines from its stored 7-byte records for tab 1..4.
void ShowExchangeTab(TDask_Form& list, int32_t tab);

// ---- camp battles ----
// The own camp attacks an event NPC: the battle request against the monster of the NPC's kind when the
// camp may attack it; nothing otherwise.
void AttackCampNpc(uint16_t kind, int32_t x, int32_t flag, int32_t y);
// The monster the camp fights for an NPC kind (0 when the kind is none of the camp battle's, or the camp
// may not attack it); `coin` is the random 0 or 1 of the paired monsters.
uint16_t CampMonster(uint16_t kind, int32_t camp, int32_t coin);
