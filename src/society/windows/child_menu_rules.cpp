/*
 * Holds the child window's arithmetic and tables as free functions that touch no window.
 * CapacityOf turns the bags into limits, which the deposit and unequip checks take as an argument,
 * while the withdrawal checks work from the numbers they are given. The check-list functions work
 * on a CheckList whose items and marks are parallel vectors, so an index means the same row in
 * both. Callers pass in the current counts and weights and act on the result.
 */
#include "society/windows/child_menu_rules.h"

#include <algorithm>

#include "world/children/child_route.h"

namespace childmenu {

namespace {

// Both ends of a run are included. The counter is 32 bits wide because a 16-bit one would wrap and
// loop forever on a run ending at 65535.
template <size_t N> std::vector<uint16_t> Runs(const std::array<std::pair<uint16_t, uint16_t>, N>& runs) {
    std::vector<uint16_t> out;
    for (const auto& [from, to] : runs)
        for (uint32_t i = from; i <= to; ++i) out.push_back(static_cast<uint16_t>(i));
    return out;
}

constexpr uint16_t WoodRows[] = {44151, 44152, 44153, 44154, 44155, 44156, 44169};
constexpr uint16_t OreRows[] = {44001, 44002, 44003, 44004, 44005, 44006, 44007, 44023, 44026, 44022, 44035};
constexpr uint16_t FarmRows[] = {44206, 44207, 44208, 44209, 44210, 44212, 44213, 44214, 44215, 44216, 44217,
                                 44223, 44224, 44225, 44230, 55701, 55702, 55703, 55704, 55705, 55706, 55707,
                                 55708, 55709, 55710, 55711, 55712, 55713, 55714, 55715, 55716, 55717};
// This list lacks 44057 to 44060 and 58249, which the own filter has. The same row number can
// therefore mean different items: 0-based row 6 is 44061 here and 44057 there.
constexpr uint16_t FishRowsChild[] = {44051, 44052, 44053, 44054, 44055, 44056, 44061, 44062, 44063,
                                      44064, 44065, 44066, 44067, 28197, 28198, 40937, 40938, 40939};
constexpr uint16_t FishRowsOwn[] = {44051, 44052, 44053, 44054, 44055, 44056, 44057, 44058,
                                    44059, 44060, 44061, 44062, 44063, 44064, 44065, 44066,
                                    44067, 58249, 28197, 28198, 40937, 40938, 40939};

// A few ids occur twice, for example 27077. BuildPickList searches from the front and marks the
// first occurrence.
constexpr uint16_t PickRows[] = {
    33002, 31002, 27075, 20027, 27072, 24020, 12055, 12050, 12049, 14015, 33001, 31004, 31001, 13001, 29001,
    32002, 31005, 31008, 28006, 28001, 12002, 34001, 32007, 11007, 40001, 24022, 14017, 12003, 11004, 27071,
    11005, 11008, 31004, 11063, 11006, 12001, 22024, 15012, 11003, 11002, 34006, 11001, 23001, 13002, 31006,
    12006, 15017, 12004, 11065, 12005, 11066, 12052, 26033, 27073, 25022, 20026, 28007, 41014, 27070, 12053,
    11067, 32010, 28005, 13023, 13021, 14016, 15019, 12054, 25024, 23027, 22027, 27074, 26031, 26032, 18012,
    23026, 18011, 25023, 27077, 22025, 14018, 15018, 11062, 24021, 13022, 27076, 27077, 28048, 12008, 12054};
static_assert(std::size(PickRows) == 90);

}  // namespace

// In each case slots is shownWeight plus 8. Since a deposit may reach depositBase plus 50, the
// deposit limits are 350, 250 and 50.
ChildCapacity CapacityOf(bool holdsLarge, bool holdsSmall) {
    if (holdsLarge) return {300, 300, 308};
    if (holdsSmall) return {200, 200, 208};
    return {50, 0, 58};
}

int32_t SlotOfPosition(int32_t position) {
    if (position < 1 || position > 9) return -1;
    // Positions 1 to 5 give slots 0 to 4 and positions 6 to 9 give slots 4 to 7, so 5 and 6 both
    // land on slot 4.
    return position <= 5 ? position - 1 : position - 2;
}

bool IsGirl(uint8_t looks) { return looks >= 128; }

std::string PortraitName(uint8_t looks) {
    // Girls are numbered from 1 again: looks 130 gives "hgd103", while looks 5 gives "hbd105".
    return IsGirl(looks) ? "hgd10" + std::to_string(looks - 127) : "hbd10" + std::to_string(looks);
}

bool DepositOverweight(const ChildCapacity& cap, int32_t listedWeight, int32_t baseLoad, int32_t added) {
    // Widening the first operand makes the whole sum 64-bit, so large weights cannot overflow.
    // Reaching the limit exactly is allowed: with the large bag 350 passes and 351 is too heavy.
    return int64_t{listedWeight} + baseLoad + added > cap.depositBase + 50;
}

bool DepositOutOfSlots(const ChildCapacity& cap, int32_t baseUsedSlots, int32_t count) {
    return cap.slots < int64_t{count} + baseUsedSlots;
}

Refusal UnequipRefusal(const ChildCapacity& cap, int32_t childWeight, int32_t itemWeight, int32_t usedSlots) {
    // Load is tested before space, so an item that breaks both limits is reported as Load. Without
    // a bag the 58th used slot is still accepted and the 59th is refused.
    if (childWeight + itemWeight > cap.shownWeight) return Refusal::Load;
    if (usedSlots + 1 > cap.shownWeight + 8) return Refusal::Space;
    return Refusal::None;
}

bool BagWithdrawalRefused(uint16_t item, int32_t same, int32_t other, int32_t totalWeight) {
    // With two or more of the same bag, one is left after the withdrawal, so the capacity does not
    // drop.
    if (same >= 2) return false;
    // At a total weight of 120 the large bag may leave if a small one remains, but not if none
    // does. Above 150 it is refused either way.
    if (item == LargeBag) return (totalWeight > 50 && other == 0) || totalWeight > 150;
    if (item == SmallBag) return totalWeight > 50 && other == 0;
    return false;
}

Refusal WithdrawalRefusal(int32_t maxLoad, int32_t carriedLoad, int32_t addedWeight, int32_t carriedItems) {
    if (maxLoad < int64_t{addedWeight} + carriedLoad) return Refusal::Load;
    if (int64_t{carriedItems} + 1 > PlayerItemLimit) return Refusal::Space;
    return Refusal::None;
}

// With 499 slots used the withdrawal passes, with 500 it is refused.
bool CountedWithdrawalOutOfSlots(int32_t baseUsedSlots) { return int64_t{baseUsedSlots} + 1 > CountedItemLimit; }

SaleRoute SaleRouteOf(int32_t city) {
    if (city == 9804) city = 7000;
    SaleRoute r;
    TChild_Route::JourneyLines(city, r.first, r.second, r.third);
    // A trip without a first line gets no third line either.
    if (r.first == 0) r.third = 0;
    return r;
}

std::span<const uint16_t> FilterGroup(int32_t group, bool ownFilter) {
    switch (group) {
        case 1: return WoodRows;
        case 2: return OreRows;
        case 3: return FarmRows;
        // The two arrays differ in length and so in type; the explicit spans give the conditional
        // a common type.
        case 4: return ownFilter ? std::span<const uint16_t>(FishRowsOwn) : std::span<const uint16_t>(FishRowsChild);
        default: return {};
    }
}

std::vector<uint16_t> FurtherItems(int32_t group) {
    using R = std::pair<uint16_t, uint16_t>;
    switch (group) {
        case 1: return Runs(std::array<R, 2>{R{61724, 61744}, R{36041, 36050}});
        case 2: return Runs(std::array<R, 2>{R{61745, 61765}, R{36011, 36020}});
        case 3: return Runs(std::array<R, 3>{R{59601, 59607}, R{59634, 59640}, R{59667, 59673}});
        case 4: return Runs(std::array<R, 1>{R{59501, 59507}});
        default: return {};
    }
}

// Base flags fill indexes 0 to 199 and further flags 200 to 599. For group 2 with 11 shown rows,
// row 3 gives 50 + 3 = 53, and row 11 is the first further item at 200 + 100 + 0 = 300. A shown
// row past 49 has no flag and gives -1.
int32_t FilterFlagIndex(int32_t group, int32_t row, int32_t shownRows) {
    if (group < 1 || group > 4 || row < 0) return -1;
    if (row < shownRows) return row < BaseFlags ? (group - 1) * BaseFlags + row : -1;
    const int32_t k = row - shownRows;
    return k < FurtherFlags ? 4 * BaseFlags + (group - 1) * FurtherFlags + k : -1;
}

Toggle ToggleRow(CheckList& list, size_t row, int32_t marked, int32_t limit) {
    if (row >= list.marks.size()) return Toggle::Refused;
    uint8_t& m = list.marks[row];
    // Unmarking comes before the limit check, so a full list can still be cleared. The caller's
    // count is not changed here and has to be taken afresh after a toggle.
    if (m != 0) {
        m = 0;
        return Toggle::Unmarked;
    }
    if (limit > 0 && marked >= limit) return Toggle::Refused;
    m = 1;
    return Toggle::Marked;
}

int32_t CountMarks(std::span<const CheckList> lists) {
    int32_t n = 0;
    for (const CheckList& l : lists) n += static_cast<int32_t>(std::count_if(l.marks.begin(), l.marks.end(), [](uint8_t m) { return m != 0; }));
    return n;
}

std::array<uint16_t, 10> CollectMarked(std::span<const CheckList> lists) {
    std::array<uint16_t, 10> out{};
    size_t n = 0;
    // Items past the tenth are silently left out, and the index stays inside both vectors even if
    // their lengths differ.
    for (const CheckList& l : lists)
        for (size_t i = 0; i < l.marks.size() && i < l.items.size() && n < out.size(); ++i)
            if (l.marks[i] != 0) out[n++] = l.items[i];
    return out;
}

CheckList BuildPickList(const std::array<uint16_t, 10>& model) {
    CheckList list;
    list.items.assign(PickRows, PickRows + std::size(PickRows));
    list.marks.assign(list.items.size(), 0);
    for (uint16_t item : model) {
        if (item == 0) continue;
        const auto at = std::find(list.items.begin(), list.items.end(), item);
        if (at != list.items.end()) {
            list.marks[static_cast<size_t>(at - list.items.begin())] = 1;
        } else {
            // Inserting into both vectors keeps the rows paired. Each unknown item goes to the
            // very top, so two of them end up in reverse order, and a repeated one is found by the
            // next search instead of being inserted again.
            list.items.insert(list.items.begin(), item);
            list.marks.insert(list.marks.begin(), 1);
        }
    }
    return list;
}

}  // namespace childmenu
