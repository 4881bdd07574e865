// One client-side step of the own character's vitals between the server's stats messages: hunger and
// thirst grow, essence, qi, spirit and inner power recover, wounds and poisons drain qi.
#include <algorithm>
#include <array>
#include <cmath>

#include "player/zor_role.h"

namespace {

// maximum x 3 x bonus, rounded to the nearest whole number with halves going to even.
int64_t VtRoundedGain(int64_t maximum, double bonus) {
    return static_cast<int64_t>(std::nearbyint(static_cast<double>(maximum) * 3.0 * bonus));
}

double VtBonus(const Tzor_Role& role, int32_t sect) {
    const int64_t level = role.Attr(73);
    if (level >= 10 && role.GetSect() == sect) return 1.0 + static_cast<double>(level / 10) / 100.0;
    return 1.0;
}

}  // namespace

void Tzor_Role::VitalsTick() {
    RoleHost& h = Host();
    // The monthly-fee membership (157/3, cleared by 157/4) keeps the water full; the mineral water (item
    // 31142) keeps water and food full.
    const bool waterKept = monthlyFee != 0, foodAndWaterKept = fullFlag != 0;
    if (waterKept) StoreAttr(54, 100);
    bool recover = Attr(52) > 0 && Attr(54) > 0;
    if (Attr(43) > 100 && !ownOnCar) {
        auto fall = [&](int32_t code) { StoreAttr(code, Attr(code) < 4 ? 0 : Attr(code) - 4); };
        if (!h.HungerGuard()) fall(52);
        if (!h.ThirstGuard()) fall(54);
    }
    if (waterKept) StoreAttr(54, 100);
    if (foodAndWaterKept) {
        StoreAttr(54, 100);
        StoreAttr(52, 100);
    }
    StoreAttr(51, 0);
    auto status = [&](int32_t i) { return static_cast<int64_t>(statuses[static_cast<size_t>(i)]); };
    for (int32_t i : {2, 3, 5, 8, 9})
        if (status(i) != 0) recover = false;
    for (int32_t i = 11; i <= 27; ++i)
        if (status(i) != 0) recover = false;
    const int64_t factor = status(7) != 0 ? 2 : 1;
    if (recover) {
        constexpr std::array<std::pair<int32_t, int32_t>, 3> Pools{{{22, 21}, {24, 23}, {26, 25}}};  // current, maximum
        for (auto [cur, max] : Pools) {
            const int64_t gap = Attr(max) - Attr(cur);
            if (gap <= 0) continue;
            const int64_t gain = VtRoundedGain(Attr(max), VtBonus(*this, cur == 24 ? 12 : 26)) / (10 * factor);
            StoreAttr(cur, Attr(cur) + std::min(gain, gap));
        }
        const int64_t gap = Attr(28) - Attr(27);
        if (status(4) == 0 && status(9) == 0 && gap > 0) {
            const int64_t gain = std::max<int64_t>(1, VtRoundedGain(Attr(28), VtBonus(*this, 23)) / 10);
            StoreAttr(27, Attr(27) + std::min(gain, gap));
        }
    }
    auto drain = [&](int64_t amount) { StoreAttr(24, amount >= Attr(24) ? 0 : Attr(24) - amount); };
    if (status(2) != 0) drain(Attr(23) / 10);
    if (status(5) != 0) drain(-status(5));
    for (int32_t i : {11, 12, 15, 16, 18, 20, 21, 22, 23, 24, 25, 26, 27})
        if (status(i) != 0) drain(status(i));
    if (status(8) != 0) drain(Attr(23) / 10);
    statuses[9] = static_cast<int16_t>(statuses[9] < 20 ? 0 : statuses[9] - 20);
    if (status(14) != 0) {
        const int64_t divisor = Attr(100 + 2 * 8) / 10 + 1 + Attr(36) / 8;
        drain(std::max<int64_t>(1, status(14) * -status(13) / divisor));
    }
    UpdateStatusFlags();
}
