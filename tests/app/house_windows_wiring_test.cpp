// The house windows' wiring: the tax voucher marks the house tax list it asks for, the command window's
// house command makes the attributes window, and the housing messages' slots reach the real windows.
#include <gtest/gtest.h>

#include "app/house_windows_wiring.h"
#include "base/global.h"
#include "housing/mirv_homehandle.h"
#include "housing/windows/mirv_homeatt.h"
#include "hud/zor_commandform_rules.h"
#include "player/item_use_frame.h"
#include "ui/zor_menuhandler.h"

namespace {

TEST(HouseWindowsWiring, TheVoucherAndTheCommandReachTheWindows) {
    Made<Tmirv_homeHandle> home;
    Made<Tzor_MenuHandler> manager;
    bool passedOn = false;
    Tzor_ItemUse::Hooks().openWindow = [&](std::string_view, int32_t, const ItemClick&) { return passedOn = true; };
    WireHouseWindows();

    EXPECT_TRUE(Tzor_ItemUse::Hooks().openWindow("house tax voucher", 0, ItemClick{}));
    EXPECT_TRUE(home->taxRequested);
    EXPECT_EQ(home->itemFlag, 1);
    EXPECT_FALSE(passedOn);
    EXPECT_TRUE(Tzor_ItemUse::Hooks().openWindow("another window", 0, ItemClick{}));
    EXPECT_TRUE(passedOn);

    TheSocialCommandServices().openWindow("Tmirv_homeAttForm", 0);
    ASSERT_NE(find<Tmirv_homeAttForm>(), nullptr);
    find<Tmirv_homeAttForm>()->Close();

    manager->ProcessQueues();
    UnwireHouseWindows();
    Tzor_ItemUse::Hooks().openWindow = nullptr;
    EXPECT_FALSE(TheSocialCommandServices().openWindow);
}

}  // namespace
