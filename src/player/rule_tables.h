#pragma once
// Game rules kept as plain functions over fixed tables: what battle code and item use ask before an
// action (state-flag changes per battle kind, ultimate-skill costs, how long a skill action lasts, the
// ultimate-art scrolls and skill books). They keep no state; only the fighter-record rules write, and
// only into the fighter records of the battle state.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>
#include "base/hook.h"

// What the rules read from layers above the player's own: the stage controller, the main window, the
// frame timer and the control panel. Empty hooks read as "off", 0 or the default noted.
struct RuleTableHooks {
    // Either of the stage controller's two reduced-cost switches is on.
    Hook<bool()> reducedCost{"RuleTableHooks.reducedCost"};
    // The main window's edition marks, index 0..3.
    Hook<bool(int32_t index)> editionMark{"RuleTableHooks.editionMark"};
    // The frame timer's measured frames per second (0 before the first measurement).
    Hook<int32_t()> frameRate{"RuleTableHooks.frameRate"};
    // The control panel's martial-art slot limit; empty = 16.
    Hook<int32_t()> martialSlotLimit{"RuleTableHooks.martialSlotLimit"};
    // The battle-screen controller's battle mode and map; empty = the battle screen's kept kind and
    // battleground.
    Hook<int32_t()> battleMode{"RuleTableHooks.battleMode"};
    Hook<int32_t()> battleMap{"RuleTableHooks.battleMap"};
};
RuleTableHooks& RuleHooks();

// ---- battle-side rules ----
// Flag kind 3 of the character-flag message: the first in-use fighter with the id takes the value (2
// reads as 0). Refused with a notice in conference, sect-duel and practice-duel battles.
void BattleSetFighterStateFlag(int32_t id, uint8_t value);
// Flag kinds 4..10: status slot `index` (0..27) of the first in-use fighter with the id; mode 1 = on.
// An index above 27 raises the range error.
void BattleSetFighterStatusSlot(int32_t id, int32_t mode, uint8_t index);
// The end of the state flags: every in-use fighter whose flag is 1 gets 2 (same refusals as above).
void BattleEndFighterStateFlags();
void GetUltimateSkillCostParams(int32_t skill, int32_t& levelFloor, int32_t& powerBase, int32_t& powerStep,
                                int32_t& intentBase, int32_t& intentStep);
// Empty text: the ultimate skill may be used now; else "等级不符", "内力不足" or "杀气不足".
void CheckUltimateSkillCost(int32_t skill, int32_t level, std::string& text);
// Milliseconds a skill action lasts on screen (at most 65500); factor 0..10. A skill number of more
// than 16 bits raises the range error.
int32_t GetActionDuration(int32_t action, int32_t factor);
int32_t GetCreatedSkillFrameCount(uint16_t skill);
int32_t GetActionDelayFactor(uint16_t level);
bool RoleKnowsSkill3004();
bool IsUndelayedActionSkill(int32_t action);
bool IsServerStartedBattle();
// The own character is a staff member: the role's game-master flag, which only the server sets (never
// told from the character's id).
bool IsStaff();
// 3 for a snowy battle (the battle screen's kind 3 on battlegrounds 5625..5640), else 0.
uint8_t GetBattleSnowStrength();

// The skill-action timing table: frames, pace and hit frame of an action (skill × 100 + step); all three
// 0 for an action without a row.
void GetSkillActionTiming(int32_t action, int32_t& frames, int32_t& pace, int32_t& hit);
// The table's rows in key order, for the checks that walk it.
struct SkillActionTiming {
    int32_t action;
    uint8_t frames, pace, hit;
};
const SkillActionTiming* SkillActionTimingRows(size_t& count);

// ---- ultimate-art scrolls and skill books ----
// The level an ultimate-art scroll would teach now: 200, 180, 150, or 0 when the player does not qualify.
int32_t GetUltimateScrollLevel(uint16_t item);
// Grade 1 or 3: the role knows a prerequisite art of the ultimate skill at that grade's level.
bool HasUltimatePrerequisite(int32_t skill, int32_t grade);
bool HasSkillAtLevel(int32_t skill, int32_t level);
void CheckUltimateBookUse(uint16_t item, std::string& text);
// The skill number comes as decimal text, as the scroll's item record gives it.
void CheckSkillScrollLearn(const std::string& skillText, std::string& text);
void CheckSkillSlotsFree(std::string& text);

// ---- item-use helpers ----
// Gate 0..4 of the battle-item rules: true when refused (the notice is already shown).
bool CheckBattleItemGate(int32_t gate);
// Clears the first saved shortcut entry holding the item and reloads the live page.
void RemoveFromShortcutPages(uint16_t item);
bool IsSpecialCampaignBattle();
// Empty text: the ultimate-skill figure may be used; else "门派比武,无法使用", "内力不足", "杀气不足" or
// "手上武器不符".
void CheckUltimateFigureUse(uint16_t item, std::string& text);
// 0 asks whether any equipment slot holds unified equipment.
bool IsUnifiedEquipment(uint16_t item);
void FormatAttributeWeaponText(int32_t record, int32_t line, std::string& text);
void FormatEquippedAttributeWeaponText(int32_t record, int32_t line, std::string& text);
bool IsInBattleSafeZone();

// ---- fighter and equipment updates from server messages ----
// The bodies come without their type and sub-code bytes. A cut or malformed body is rejected whole
// (range error) before anything changes.
void BattleApplyEffectValues(std::string_view body);
void ReplaceBrokenMusket(std::string_view body);
void ReplaceBrokenKite(std::string_view body);

// ---- shortcut pages, random order, module path ----
void RemoveAllItemShortcuts();
// Puts the item on the first free saved shortcut entry (page 1..50, entry 0..7); nothing when all are full.
void AddItemShortcut(uint16_t item, uint16_t value, uint8_t uses);
// The numbers 1..n in random order: format 0 joined as they are, format 1 each right-aligned in two
// characters; any other format and n = 0 give the empty text.
void MakeRandomOrderText(uint8_t n, uint8_t format, std::string& text);
// The module's copy of the data root path (under which dat\ lies); set at start, cleared at the end.
std::string& RuleModulePath();

// ---- abort of pending actions ----
// The windows and workers the abort ends, owned by subsystems above the rules; app/ wires what exists.
// Each is called in the abort's order and does nothing when its object is absent.
struct AbortHooks {
    Hook<void()> closeDrill{"AbortHooks.closeDrill"};
    Hook<void()> stopAdvancedWork{"AbortHooks.stopAdvancedWork"};  // modes 0 and 2 only; training goes on
    Hook<void()> resetOwnCharacterState{"AbortHooks.resetOwnCharacterState"};
    Hook<bool()> closeGoldStove{"AbortHooks.closeGoldStove"};  // true when a furnace was closed
    Hook<void()> closeStallWindows{"AbortHooks.closeStallWindows"};
    Hook<void()> hidePopups{"AbortHooks.hidePopups"};
};
// The abort itself combines the role with its map character: AbortPendingActions, world/role_scene.h.
AbortHooks& AbortActionHooks();

// ---- martial-art and item rule lists ----
// (The ultimate skills' selection code is GetUltimateSkillCategory, martial/ultimate_category.h.)
bool IsAdvancedDrillMap(uint16_t map);
bool IsAdvancedDrillSkill(uint16_t skill);
// The role knows an ultimate art and two groups of arts at the levels the third rebirth asks.
bool MeetsThirdRebirthSkillNeeds();
// 6 with the sight item in equipment slot 3, else 0.
uint8_t GetEquippedSightRange();
// The item is on the special list (or of special class 2), so the item window may recycle it although
// its kind cannot be dropped; in the transport's masked mode the sect weapons and tokens are not.
bool IsListedSpecialItem(uint16_t item);
