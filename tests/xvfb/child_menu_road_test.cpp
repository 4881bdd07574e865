// The own child's windows in a real window, as a new user reaches them: the practice server tells the
// own child on entry (191/68), a click on the child where it stands on the map opens its command menu,
// drawn with its yellow title and the twelve commands in cyan; its first command closes the menu and
// opens the child window on the status page, with the ten yellow labels and the child's name in white.
#include "xvfb_road.h"

#include <algorithm>
#include <memory>

#include "platform/surface.h"
#include "society/windows/dask_childmenu.h"
#include "society/windows/dask_kidsmenu.h"
#include "ui/zor_menuhandler.h"
#include "world/children/child_manager.h"
#include "world/children/child_man.h"

namespace {

int32_t CmrColourCount(uint16_t colour, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    const platform::PixelView v = platform::BackSurface().View();
    int32_t n = 0;
    for (int32_t y = std::max(top, 0); y < std::min(bottom, v.height); ++y)
        for (int32_t x = std::max(left, 0); x < std::min(right, v.width); ++x) n += v.Row(y)[x] == colour;
    return n;
}

const TDask_ChildMan* CmrOwnChild() {
    const auto* kids = find<TDask_ChildManager>();
    return kids ? kids->ownChild : nullptr;
}

TEST_F(XvfbRoad, AClickOnTheOwnChildOpensItsMenuAndItsStatusPage) {
    InGame();
    Then("the own child on the map", [] { return CmrOwnChild() != nullptr; });
    // The child's figure is found as the pointer finds it: the pointer steps over the cells around the
    // child's feet until the frame records the child under it.
    auto probe = std::make_shared<int32_t>(0);
    auto at = std::make_shared<std::pair<int32_t, int32_t>>();
    Then("the pointer on the child", [probe, at] {
        const TDask_ChildMan* child = CmrOwnChild();
        const auto* map = find<Tzor_MapCtrl>();
        const auto* windows = find<Tzor_MenuHandler>();
        if (!child || !map || !windows) return false;
        if (*probe > 0 && windows->UnderPointer() == &child->pointerHandle) return true;
        const int32_t i = (*probe)++ % 120;
        *at = {child->x - map->viewX - 20 + 8 * (i % 6), child->y - map->viewY - 76 + 8 * (i / 6)};
        PushMove(at->first, at->second);
        return false;
    });
    Do("the child: press", [at] { PushButton(true, at->first, at->second); });
    Do("the child: release", [at] { PushButton(false, at->first, at->second); });
    Then("the child's menu", [] {
        const auto* menu = find<TDask_KidsMenu>();
        return menu && menu->visible;
    });
    Do("the menu drawn", [] {
        const TDask_KidsMenu& m = the<TDask_KidsMenu>();
        // The title in yellow on its bar.
        EXPECT_GT(CmrColourCount(0xFFE0, m.left + 112, m.top + 37, m.left + 200, m.top + 55), 40);
        // Each of the twelve commands' labels in cyan on its button, two columns of six.
        for (int32_t c = 0; c < 12; ++c) {
            const int32_t x = m.left + (c < 6 ? 45 : 175) + 16, y = m.top + 80 + 50 * (c % 6) + 13;
            EXPECT_GT(CmrColourCount(0x07FF, x, y, x + 72, y + 18), 20) << "command " << c + 1;
        }
    });
    // The first command, "小孩状况": its button's label.
    Click("the status command", 280 + 45 + 40, 65 + 80 + 20);
    Then("the status page", [] {
        const auto* w = find<TDask_ChildMenu>();
        return w && w->visible && w->page == TDask_ChildMenu::StatusPage && !find<TDask_KidsMenu>();
    });
    Do("the status page drawn", [] {
        const TDask_ChildMenu& w = the<TDask_ChildMenu>();
        // The ten labels in yellow down one column.
        for (int32_t k = 0; k < 10; ++k)
            EXPECT_GT(CmrColourCount(0xFFE0, w.left + 215, w.top + 136 + 20 * k, w.left + 263, w.top + 154 + 20 * k), 15)
                << "label " << k;
        // The child's name in white beside the first label.
        EXPECT_GT(CmrColourCount(0xFFFF, w.left + 263, w.top + 136, w.left + 400, w.top + 154), 15);
    });
    EXPECT_EQ(Run(), 0);
}

}  // namespace
