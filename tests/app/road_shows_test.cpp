// The scene shows against the practice server, as a new user in the practice hall: a chest's items fly
// out, land as ground items and one is picked up; fireworks burst and are drawn from the data folder's
// spark pictures.
#include <gtest/gtest.h>

#include <algorithm>

#include "hall_road.h"

#include "devserver/practice_shows.h"
#include "media/zor_db_cachepic.h"
#include "net/msgsender.h"
#include "platform/display.h"
#include "platform/surface.h"
#include "support/firework_art.h"
#include "world/shows/gush_items.h"
#include "world/zor_gditemmanager.h"
#include "world/zor_mapctrl.h"

namespace {

struct ShowsRoad : HallRoad {
    bool madeCache = false;
    void SetUp() override {
        fixtures::WriteMrg(dir / "pic" / "menu10.mrg", fixtures::ShowPictures());
        HallRoad::SetUp();
        // the scene is drawn (and with it the flying items stepped and the shows launched) only with a view
        platform::Display::Options view;
        view.headless = true;
        form->display = platform::Display::Open(view);
        form->viewInitialised = true;
        // the spark pictures come from this folder, not from a picture base an earlier road left behind
        make<Tzor_CachePicDB>("pic\\menu.mrg");
        madeCache = true;
    }
    void TearDown() override {
        form->viewInitialised = false;
        form->display.reset();
        if (madeCache) destroy<Tzor_CachePicDB>();
        HallRoad::TearDown();
    }
    void Say(const std::string& text) { the<Tzor_MsgSender>().SendLocalTalk({}, text); }
    int32_t Lying() const {
        int32_t n = 0;
        for (const Tzor_GroundItem& g : the<Tzor_GdItemManager>().Items())
            n += g.item != 0 && g.state == Tzor_GroundItem::Lying ? 1 : 0;
        return n;
    }
};

TEST_F(ShowsRoad, AChestsItemsLandAndOneIsPickedUp) {
    ASSERT_TRUE(EnterHall());
    const int32_t before = Lying();
    Say(PracticeChestCommand);
    ASSERT_TRUE(RunUntil([&] { return find<TBolk_GushItemMrg>() != nullptr; }));
    EXPECT_EQ(the<TBolk_GushItemMrg>().Count(), 3);
    // they fly for a while, then lie on the ground and the manager is gone
    ASSERT_TRUE(RunUntil([&] { return find<TBolk_GushItemMrg>() == nullptr; }, 1000));
    ASSERT_EQ(Lying(), before + 3);
    int32_t slot = -1;
    const auto& items = the<Tzor_GdItemManager>().Items();
    // the practice server refuses odd values, so take the chest's two-unit item whichever lands first
    const PracticeChestItem& wanted = PracticeChestItems()[2];
    for (size_t i = 0; i < items.size() && slot < 0; ++i)
        if (items[i].item == wanted.item && items[i].value == wanted.amount && items[i].state == Tzor_GroundItem::Lying)
            slot = int32_t(i);
    ASSERT_GE(slot, 0);
    const size_t confirmed = Routed(16);
    ASSERT_TRUE(the<Tzor_GdItemManager>().DropOn(slot));
    ASSERT_TRUE(RunUntil([&] { return Routed(16) > confirmed; }));
    EXPECT_EQ(Lying(), before + 2);
}

TEST_F(ShowsRoad, FireworksBurstAndAreDrawn) {
    ASSERT_TRUE(EnterHall());
    Say(PracticeFireworksCommand);
    Tzor_MapCtrl& map = the<Tzor_MapCtrl>();
    ASSERT_TRUE(RunUntil([&] { return std::count_if(map.fireworkSlots.ages.begin(), map.fireworkSlots.ages.end(), [](int16_t a) { return a > 0; }) >= 2; }));
    EXPECT_EQ(map.fireworkShowOn, 1);
    RunUntil([] { return false; }, 10);  // the sparks fly out
    platform::Surface back(800, 600);
    map.DrawFireworks(back);
    int32_t lit = 0;
    for (int32_t y = 0; y < 600; ++y)
        for (int32_t x = 0; x < 800; ++x) lit += back.PixelAt(x, y) != 0 ? 1 : 0;
    EXPECT_GT(lit, 100);
}

}  // namespace
