#include "player/books.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

constexpr std::pair<uint16_t, uint16_t> BkUnbindable[] = {
    {57003, 57003}, {57027, 57027}, {57031, 57032}, {57034, 57035}, {57037, 57039}, {57055, 57060},
    {57087, 57089}, {57092, 57093}, {57113, 57113}, {57122, 57122}, {57130, 57130}, {57137, 57137},
    {57159, 57160}, {57163, 57163},
};

// Treasure book -> source manual. The pairs come with the item tables' book data, which this client
// does not carry yet: every book answers 0 until they do.
constexpr std::pair<uint16_t, uint16_t> BkSources[] = {{0, 0}};

}  // namespace

bool IsUnbindableManual(uint16_t item) {
    return std::any_of(std::begin(BkUnbindable), std::end(BkUnbindable),
                       [item](const auto& r) { return item >= r.first && item <= r.second; });
}

uint16_t GetBookSourceManual(uint16_t item) {
    if (item == 0) return 0;
    for (const auto& [book, manual] : BkSources)
        if (book == item) return manual;
    return 0;
}
