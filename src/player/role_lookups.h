#pragma once
// Small questions and helpers on the own role that several features share: the famous places a travel
// scroll goes to, whether an item may be used in the scene now, item counts and uses by number, the bag
// sort, the automatic practice potions, the special equipment, the life-skill entries, the ultimate-skill
// points, the total money and the attribute weapon records.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/hook.h"

class Tzor_Role;

// ---- famous places ----
inline constexpr int32_t FamousPlaceCount = 75;
// The 75 famous places (GBK), index 0 for place 1. "光明顶" stands at 59 and again at 73.
const std::array<std::string, FamousPlaceCount>& FamousPlaceNames();
// 1..75 for the first exact match, 0 when the name is none of them.
int32_t FindPlaceIndex(std::string_view name);

// ---- using an item in the scene ----
bool IsItemRefusedMap(int32_t map);
// The escort goods a bag may hold; any of them refuses item use.
bool IsEscortGoods(uint16_t item);

// What the scene check reads of the scene and the own character.
struct ItemSceneFacts {
    int32_t map = 0;
    // The scene's own notice for item use; true when it showed one (the item is then refused).
    std::function<bool()> sceneNotice;
    bool inGroup = false;      // the own character belongs to a walking group
    bool groupLeader = false;  // ... and leads it
    bool inBattle = false;
    bool hasHorse = false;
};
// True when an item may be used now; otherwise the first failing check posts its notice.
bool UseItemInScene(const Tzor_Role& role, const ItemSceneFacts& facts);

// Slot a moves behind slot b: a is empty or in state 17, or b holds a lower item number.
bool BagSlotGoesAfter(uint16_t itemA, uint16_t itemB, uint8_t stateA);
// Pages 1..4 in rising item-number order, empty slots and slots in state 17 behind them.
void SortBagPages(Tzor_Role& role);

// The full meal (31142): satiety (52) and water (54) at 100, and kept full from now on.
void EatFullMeal(Tzor_Role& role);

// ---- automatic practice potions ----
inline constexpr uint16_t PracticePotion = 28203;       // 练功丹
inline constexpr uint16_t ForcePracticePotion = 28204;  // 内力练功丹
inline constexpr int32_t PracticePotionSeconds = 7200;
// Whether each potion is used again by itself when its effect ends inside the practice caves.
struct PracticePotionAuto {
    uint8_t practice = 0, force = 0;
};
PracticePotionAuto& ThePracticePotionAuto();
// What the potion use needs of the control panel above the role.
struct OwnRoleHooks {
    Hook<int32_t()> shortcutPageCount{"OwnRoleHooks.shortcutPageCount"};
    Hook<void()> nextShortcutPage{"OwnRoleHooks.nextShortcutPage"};
};
OwnRoleHooks& TheOwnRoleHooks();
// Looks for the potion on the shortcut pages (turning them, at most page count + 1 times); not found:
// the automatic use stops with a notice. The first entry of the page shown holding it is used: the use
// request goes, the potion's timer runs for 7200 s and the entry is emptied.
void UsePracticePotion(Tzor_Role& role, uint32_t now);
void UseForcePracticePotion(Tzor_Role& role, uint32_t now);
// The frame step of the automatic use: a switched-on potion whose timer is idle is used again while the
// own character is in the practice caves (maps 13000..13185).
void StepAutomaticPracticePotions(Tzor_Role& role, int32_t ownMap, uint32_t now);

// The own role's level of basic-skill group 0 (基本刀法) .. 14 (基本暗器), kept in attribute 100 + 2g;
// 0 for any other group.
int32_t BasicSkillLevel(int32_t group);

// ---- equipment ----
bool IsShowItem(uint16_t item);
// A show item or one of the special equipment pieces; never item 0.
bool IsSpecialEquipment(uint16_t item);
// The payload of the pointer's item action on another character: sub-code, 0, item byte, id (LE).
std::string ItemActionPayload(uint8_t subCode, uint8_t itemByte, int32_t characterId);
// The item's byte that an item action carries: its table record's byte at 173, 0 for an unknown item.
uint8_t ItemActionByte(uint16_t item);
// The item action on another character (152/150 with the payload above).
void RequestItemAction(int32_t characterId, uint8_t subCode, uint8_t itemByte);

// ---- life skills, ultimate points, money ----
// Group 0: the first entry of the skill whose value is not 0; else the first entry of group and skill,
// even when its value is 0. 0 when none.
uint16_t GetLifeSkillValue(const Tzor_Role& role, int32_t group, int32_t skill);
inline constexpr int32_t NoLifeSkillEntry = 255;
// Group 0: the first entry of the skill whatever its group; 255 when none.
int32_t FindLifeSkillEntry(const Tzor_Role& role, int32_t group, int32_t skill);
// The five ultimate-skill (stunt) points spent, and how many the sum may reach: 249 once the third
// rebirth is done, 209 before it. The point exchange of the NPC services opens only up to that sum.
uint16_t SumUltimateSkillPoints(const Tzor_Role& role);
int32_t UltimateSkillPointLimit(const Tzor_Role& role);
inline constexpr int64_t MoneyOverflowUnit = 2'000'000'000;
// The role's money (unsigned) plus the overflow count times 2,000,000,000, in 64 bits.
int64_t GetTotalMoney(const Tzor_Role& role, uint8_t overflowCount);
// The count of money overflows: no message of the server sets it in this client, so it keeps 0.
uint8_t& MoneyOverflowCount();
// The role's money lock (0 off, 1 on): while it is on, nothing opens the bank. No message of the server
// sets it in this client, so it keeps its starting value 0.
uint8_t& RoleMoneyLock();

// ---- colour-ball cards ----
// Set to 1 once the own player agrees to exchange colour-ball cards with another player: the card data
// that follows belongs to the exchange.
uint8_t& ColourBallTradeMode();
// The answer to another player's trade request is Tzor_Role::AnswerColourBallTrade.

// ---- battle values kept across a sect contest ----
// The four current values a sect contest changes and gives back when it ends: jing, qi, shen and inner
// force (attribute codes). The copies are taken when a sect-contest battle starts.
inline constexpr std::array<int32_t, 4> ContestKeptValueCodes = {22, 24, 26, 27};
struct SavedBattleValues {
    bool saved = false;
    std::array<int64_t, 4> values{};
};
SavedBattleValues& TheSavedBattleValues();
void SaveBattleValues(const Tzor_Role& role);
// The four values come back from the copies, which are then used up; without copies nothing changes
// (the server's values stand).
void RestoreBattleValues(Tzor_Role& role);

// ---- attribute weapons ----
// The serial of the held weapon when its record (1..40) carries a burst attribute still without its
// martial art: the burst art question is then asked for it.
std::optional<uint16_t> BurstWeaponToAsk(const Tzor_Role& role);
// Own records 1..20 whose weapon item number is not 0.
int32_t CountWeaponRecords();
