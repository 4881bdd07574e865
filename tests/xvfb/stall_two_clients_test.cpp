// Two players on the practice server trade through a street stall, the buyer in a real window: the
// second player stocks twelve cloth, prices them and sets up; the buyer clicks the laid-out good, types
// 5 into the buyer window, which the screen shows, and presses buy. The server's log holds the stall requests byte for byte and
// the buyer's bag and money follow the server's books.
#include "xvfb_two_clients.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "base/bytes.h"
#include "crafts/windows/stall_forms.h"
#include "platform/png.h"
#include "platform/surface.h"
#include "player/zor_role.h"
#include "world/zor_gditemmanager.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"

namespace {

using roadpeer::Raw;

constexpr uint16_t StallRoadCloth = 11001;

std::string StallRoadLe(int64_t v, int n) {
    std::string s;
    bytes::PutLE(s, static_cast<uint64_t>(v), n);
    return s;
}

// Pixels of a screen rectangle (clipped to the screen) that the test counts.
template <class Counted> int32_t StallRoadPixels(int32_t left, int32_t top, int32_t right, int32_t bottom, Counted counted) {
    const platform::PixelView v = platform::BackSurface().View();
    int32_t n = 0;
    for (int32_t y = std::max(top, 0); y < std::min(bottom, v.height); ++y)
        for (int32_t x = std::max(left, 0); x < std::min(right, v.width); ++x) n += counted(v.Row(y)[x]);
    return n;
}
// Clearly green pixels (the windows' text green, whatever the blending at its edges).
int32_t StallRoadGreen(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    return StallRoadPixels(left, top, right, bottom, [](uint16_t p) {
        const int32_t r = p >> 11, g = (p >> 5) & 63, b = p & 31;
        return g >= 40 && r < 10 && b < 10;
    });
}
int32_t StallRoadBlack(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    return StallRoadPixels(left, top, right, bottom, [](uint16_t p) { return p == 0; });
}
void StallRoadSave(const std::string& name) {
    const platform::PixelView v = platform::BackSurface().View();
    std::filesystem::create_directories("xvfb-shots");
    platform::WritePng565(std::filesystem::path("xvfb-shots") / (name + ".png"), v.pixels, v.width, v.height, v.pitch);
}

struct StallTwoClients : XvfbTwoClients {
    bool Logged(const std::string& request) const {
        return ServerLogged("stall request " + bytes::Hex(request));
    }
};

TEST_F(StallTwoClients, TheBuyerClicksALaidOutGoodAndBuysFive) {
    maxFrames = 6000;
    InGame();
    const std::string put = Raw({0xA0, 20}) + StallRoadLe(StallRoadCloth, 2) + StallRoadLe(0, 2) + Raw({50, 12, 0});
    const std::string price = Raw({0xA0, 22}) + StallRoadLe(StallRoadCloth, 2) + StallRoadLe(0, 6) + StallRoadLe(30, 4);
    auto held = std::make_shared<int32_t>(0);
    auto money = std::make_shared<int64_t>(0);
    SecondLogsIn();
    Do("the second player gets goods", [this] { second.link.QueueMessage(Raw({2, 1, 0}, "/stallgoods")); });
    Then("the goods given", [this] { return !second.OfType(119).empty(); });
    Do("the second player stocks, prices and sets up", [this, put, price] {
        second.link.QueueMessage(put);
        second.link.QueueMessage(price);
        second.link.QueueMessage(Raw({0xA0, 24}));
    });
    Then("the good laid out", [this] { return the<Tzor_GdItemManager>().FindStallGood(second.ownId, 1) >= 0; },
         [held, money] {
             *held = the<Tzor_Role>().CountItemSlots(StallRoadCloth);
             *money = the<Tzor_Role>().Money();
         });
    // The good's picture is drawn from 18 pixels up and left of its point: the pointer goes a little
    // above and left of it.
    ClickLive("the laid-out good", [this] {
        auto& ground = the<Tzor_GdItemManager>();
        const int32_t slot = std::max(0, ground.FindStallGood(second.ownId, 1));
        const Tzor_GroundItem& g = ground.Items()[size_t(slot)];
        auto& map = the<Tzor_MapCtrl>();
        return std::pair<int32_t, int32_t>{g.x - map.viewX - 5, g.y - map.viewY - 5};
    });
    Then("the buyer window offers twelve", [] {
        const auto* w = find<TB_StallTradeForm>();
        return w && w->offer.count == 12 && w->offeredMax > 0;
    });
    // The window as the screen shows it: the count left ("还剩12个") and the unit price line in the
    // window's green, over its background picture.
    Then("the buyer window drawn", [] {
        const auto& w = the<TB_StallTradeForm>();
        return StallRoadGreen(w.left + 160, w.top + 70, w.left + 310, w.top + 100) > 40 &&
               StallRoadGreen(w.left + 20, w.top + 185, w.left + 240, w.top + 210) > 40;
    }, [] { StallRoadSave("stall_buyer_window"); });
    Do("the background covers the window", [] {
        const auto& w = the<TB_StallTradeForm>();
        EXPECT_LT(StallRoadBlack(w.left + 20, w.top + 300, w.left + 300, w.top + 370), 280 * 70 / 2);
    });
    Do("type 5", [] { PushText("5"); });
    Click("buy", 300 + 60 + 28, 50 + 380 + 15);
    Then("five in the bag and 150 paid", [held, money] {
        return the<Tzor_Role>().CountItemSlots(StallRoadCloth) == *held + 5 && the<Tzor_Role>().Money() == *money - 150;
    });
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(Logged(put));
    EXPECT_TRUE(Logged(price));
    EXPECT_TRUE(Logged(Raw({0xA0, 24})));
    EXPECT_TRUE(Logged(Raw({0xA0, 47}) + StallRoadLe(second.ownId, 4) + Raw({1})));
    EXPECT_TRUE(Logged(Raw({0xA0, 27}) + StallRoadLe(second.ownId, 4) + Raw({1, 5, 0})));
}

}  // namespace
