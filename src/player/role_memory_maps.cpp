/*
 * Tells whether a teleport point may be remembered on a map, from a table of closed ranges, and
 * counts an item's matching slots on its bag page.
 */
#include <algorithm>
#include <iterator>
#include <utility>

#include "player/zor_role.h"

namespace {

// The maps a teleport point may be remembered on, as closed ranges.
constexpr std::pair<int32_t, int32_t> RmmMaps[] = {
    {1000, 1000},   {1300, 1305},   {1820, 1868},   {1870, 1889},   {2000, 2000},   {2611, 2655},
    {2800, 2803},   {3000, 3000},   {3300, 3304},   {3611, 3647},   {3651, 3660},   {4000, 4000},
    {4711, 4770},   {5000, 5000},   {6000, 6000},   {7000, 7000},   {8000, 8000},   {8100, 8106},
    {9000, 9000},   {9151, 9151},   {9350, 9352},   {9851, 9854},   {13000, 13200}, {21000, 21009},
    {22000, 22006},
};

}  // namespace

bool Tzor_Role::CanRememberMap(int32_t map) {
    return std::any_of(std::begin(RmmMaps), std::end(RmmMaps),
                       [map](const auto& r) { return map >= r.first && map <= r.second; });
}

// Counts slots, not uses, and only on the page PageOfItem names, since an item is filed there. An
// item outside pages 1..4 gives 0. The clamp keeps the end iterator inside the slot array.
int32_t Tzor_Role::CountItemInBags(uint16_t item) const {
    const int32_t page = PageOfItem(item);
    if (page < 1 || page > 4) return 0;
    const BagPage& p = Page(page);
    const int32_t length = std::clamp(p.length, 0, BagPage::Slots);
    return static_cast<int32_t>(std::count_if(p.slots.begin(), p.slots.begin() + length, [item](const InventorySlot& s) {
        return s.item == item && s.Code() == 20;
    }));
}
