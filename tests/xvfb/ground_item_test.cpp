// A ground item picked up in a real window: the pointer presses on the medicine lying east of the
// practice character, carries it onto the character and lets go; the practice server confirms and the
// bag, opened from the keyboard, holds one more.
#include "xvfb_road.h"

#include <algorithm>

#include "itemwin/zor_itemform.h"
#include "player/zor_role.h"
#include "ui/zor_cursor.h"
#include "world/zor_gditemmanager.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"

namespace {

constexpr uint16_t Medicine = 20001;

// The lying medicine's slot, -1 while there is none.
int32_t LyingMedicine() {
    auto* ground = find<Tzor_GdItemManager>();
    if (!ground) return -1;
    const auto& items = ground->Items();
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].item == Medicine && items[i].state == Tzor_GroundItem::Lying) return static_cast<int32_t>(i);
    return -1;
}

// Map points on the screen, through the view as the last frame drew it.
std::pair<int32_t, int32_t> OnScreen(int32_t x, int32_t y) {
    auto& map = the<Tzor_MapCtrl>();
    return {x - map.viewX, y - map.viewY};
}

// The ground's medicine (value 0, uses 1) in the bag, a placeholder for a pick-up still asked for included.
int32_t MedicineHeld() { return the<Tzor_Role>().CountMatchingItems(Medicine, 0, 1); }

// No medicine on the ground any more, not even one waiting for the server.
bool MedicineGone() {
    auto* ground = find<Tzor_GdItemManager>();
    if (!ground) return false;
    const auto& items = ground->Items();
    return std::none_of(items.begin(), items.end(), [](const Tzor_GroundItem& g) { return g.item == Medicine; });
}

TEST_F(XvfbRoad, ADraggedGroundItemGoesIntoTheBag) {
    InGame();
    auto held = std::make_shared<int32_t>(0);
    auto from = std::make_shared<std::pair<int32_t, int32_t>>();
    Then("the medicine lies on the ground", [] { return LyingMedicine() >= 0; }, [held, from] {
        *held = MedicineHeld();
        const Tzor_GroundItem& g = the<Tzor_GdItemManager>().Items()[size_t(LyingMedicine())];
        // The middle of its three-quarter picture, drawn from 18 pixels up and left of its point.
        auto [x, y] = OnScreen(g.x, g.y);
        *from = {x - 5, y - 5};
        PushMove(from->first, from->second);
    });
    Do("press on it", [from] { PushButton(true, from->first, from->second); });
    Then("the pointer carries it", [] { return the<Tzor_Cursor>().carrying; });
    auto to = std::make_shared<std::pair<int32_t, int32_t>>();
    Do("carry it over", [from, to] {
        const Tzor_Man& own = *the<Tzor_ManManager>().OwnCharacter();
        auto [x, y] = OnScreen(own.x, own.y);
        *to = {x, y - 30};  // on the figure, above its feet
        PushMove((from->first + to->first) / 2, (from->second + to->second) / 2);
    });
    Do("arrive on the character", [to] { PushMove(to->first, to->second); });
    Do("let go", [to] { PushButton(false, to->first, to->second); });
    Then("the server confirmed it", [held] { return MedicineGone() && MedicineHeld() == *held + 1; });
    OpenBagByKey();
    EXPECT_EQ(Run(), 0);
}

}  // namespace
