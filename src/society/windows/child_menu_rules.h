#pragma once
// The rules of the own child's window that hold without drawing: what the child may carry by the bags it
// holds, which equipment slot shows which position, the checks of equipping, depositing and withdrawing,
// the sale trip's lines, and the check lists of kept resources and picked-up items.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace childmenu {

// Bag items that raise what the child carries; they count only with this uses byte.
inline constexpr uint16_t LargeBag = 58413;
inline constexpr uint16_t SmallBag = 58415;
inline constexpr uint8_t BagUses = 200;
inline constexpr int32_t MarkLimit = 10;
// What the player may carry when one item comes back from the child; a counted withdrawal checks only
// the items the player held when the page opened against the larger limit, and no load.
inline constexpr int32_t PlayerItemLimit = 300;
inline constexpr int32_t CountedItemLimit = 500;

struct ChildCapacity {
    int32_t shownWeight = 50;  // the status page and the unequip check
    int32_t depositBase = 0;   // a deposit may load the child up to this + 50
    int32_t slots = 58;        // items plus the eight equipment places
};
// The large bag wins when the child holds both.
ChildCapacity CapacityOf(bool holdsLarge, bool holdsSmall);

// The eight slots of the equipment page and the positions they show.
inline constexpr std::array<int32_t, 8> SlotPositions{1, 2, 3, 4, 6, 7, 8, 9};
// The slot (0..7) of an equipment position; position 5 shares the slot of position 6 (there are nine
// positions and eight slots); -1 outside 1..9.
int32_t SlotOfPosition(int32_t position);

// The child's portrait name and gender text by its looks byte (128 and above a girl).
std::string PortraitName(uint8_t looks);
bool IsGirl(uint8_t looks);

// A deposit: the listed items' weight, the child's load when the page opened and the new weight.
bool DepositOverweight(const ChildCapacity& cap, int32_t listedWeight, int32_t baseLoad, int32_t added);
bool DepositOutOfSlots(const ChildCapacity& cap, int32_t baseUsedSlots, int32_t count);

enum class Refusal : uint8_t { None, Load, Space, BagNeeded };
// Taking an item off a slot back into the child's items.
Refusal UnequipRefusal(const ChildCapacity& cap, int32_t childWeight, int32_t itemWeight, int32_t usedSlots);
// Withdrawing a capacity bag from the child: the child's shown items weigh totalWeight; the third tab
// holds `same` of the item and `other` of the other bag.
bool BagWithdrawalRefused(uint16_t item, int32_t same, int32_t other, int32_t totalWeight);
// One item coming back into the player's bag: its capacity, carried load and carried item count.
Refusal WithdrawalRefusal(int32_t maxLoad, int32_t carriedLoad, int32_t addedWeight, int32_t carriedItems);
// Items coming back by a count: the player's used slots when the page opened.
bool CountedWithdrawalOutOfSlots(int32_t baseUsedSlots);

// The three travel lines of a sale trip from a route city (9804 counts as 7000); an unknown city
// gives zeros.
struct SaleRoute {
    uint16_t first = 0, second = 0, third = 0;
};
SaleRoute SaleRouteOf(int32_t city);

// ---- check lists ----
// The shown resources of a group 1..4 on the child's page or the own filter page.
std::span<const uint16_t> FilterGroup(int32_t group, bool ownFilter);
// The further items of a group that the own filter keeps flags for but does not show.
std::vector<uint16_t> FurtherItems(int32_t group);

// The own filter's flags: 50 base flags per group, then 100 further flags per group.
inline constexpr int32_t BaseFlags = 50, FurtherFlags = 100, FilterFlagCount = 4 * (BaseFlags + FurtherFlags);
// The flag index of row r (0-based) of a group, -1 past the stored flags.
int32_t FilterFlagIndex(int32_t group, int32_t row, int32_t shownRows);

struct CheckList {
    std::vector<uint16_t> items;
    std::vector<uint8_t> marks;
};
enum class Toggle : uint8_t { Marked, Unmarked, Refused };
// A row click with a limit (0: none); `marked` is the count the limit applies to.
Toggle ToggleRow(CheckList& list, size_t row, int32_t marked, int32_t limit);
int32_t CountMarks(std::span<const CheckList> lists);
// The first ten marked items, list after list; empty places 0.
std::array<uint16_t, 10> CollectMarked(std::span<const CheckList> lists);
// The pick-up list: the candidates, model items outside them on top and marked.
CheckList BuildPickList(const std::array<uint16_t, 10>& model);

}  // namespace childmenu
