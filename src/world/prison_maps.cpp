#include "world/prison_maps.h"

#include <algorithm>
#include <array>

bool IsPrisonMap(int32_t map) {
    // The jails 6121, 6122, 6203 and 10333 that jailers serve are not among them.
    static constexpr std::array<int32_t, 17> Maps{98,   1206, 1802, 2106, 2206, 2446, 2505, 3102, 3207,
                                                  3406, 3504, 4103, 4306, 4385, 4505, 5102, 5202};
    return std::binary_search(Maps.begin(), Maps.end(), map);
}
