// The lantern hall's festival as a new user meets it in a real window: through the door into the hall and
// its door into the lantern hall, where a moment later money bags rain down around the player and land as
// ground items, and a little after that a chest bursts open beside him and throws its items around him.
#include "xvfb_road.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "devserver/practice_festival.h"
#include "devserver/practice_fireworks.h"
#include "platform/png.h"
#include "platform/surface.h"
#include "shell/zor_gameset.h"
#include "world/scene_events/vosk_objects.h"
#include "world/shows/cash_gift.h"
#include "world/shows/gush_items.h"
#include "world/zor_gditemmanager.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"
#include "world/zor_scene.h"

namespace {

// The gold of the bags the data kit draws for the shower: the shower falls over the lit scene, unlit, so
// the bags keep their own gold (255, 215, 0), green near twice the red in their scales, little blue. The lanterns'
// red, their grey and the ground's blue and green are not; the labels' yellow counts, but the labels stand
// before the shower as after it.
bool FrGold(uint16_t p) {
    const int32_t r = p >> 11, g = (p >> 5) & 63, b = p & 31;
    return r >= 8 && g / 2 >= r * 3 / 4 - 1 && g / 2 <= r + 2 && b * 2 <= r;
}

void FestivalShot(const std::string& name) {
    const platform::PixelView v = platform::BackSurface().View();
    std::filesystem::create_directories("xvfb-shots");
    platform::WritePng565(std::filesystem::path("xvfb-shots") / (name + ".png"), v.pixels, v.width, v.height, v.pitch);
}

struct FestivalRoad : XvfbRoad {
    static Tzor_SceneCtrl* Scene() { return find<Tzor_SceneCtrl>(); }
    static bool InScene(int32_t number) {
        return Scene() && Scene()->sceneNumber == number && !Scene()->sceneLoading;
    }
    static std::pair<int32_t, int32_t> ObjectCentre(int32_t slot) {
        const TVosk_Object& o = the<TVosk_objArray>().At(slot);
        const int32_t cell = Scene() && Scene()->sceneKind == 1 ? 20 : 48;
        const auto* map = find<Tzor_MapCtrl>();
        const int32_t x = o.x * cell + cell / 2, y = o.y * cell + cell / 2;
        return map ? std::pair{x - map->viewX, y - map->viewY} : std::pair{x, y};
    }
    static std::vector<uint16_t> Screen() {
        const platform::PixelView v = platform::BackSurface().View();
        std::vector<uint16_t> out;
        for (int32_t y = 0; y < v.height; ++y) out.insert(out.end(), v.Row(y), v.Row(y) + v.width);
        return out;
    }
    // The gold pixels of the map's part of the screen (above the control panel; the labels' yellow
    // counts too, so the road compares counts).
    static int32_t GoldOnMap() {
        const platform::PixelView v = platform::BackSurface().View();
        int32_t n = 0;
        for (int32_t y = 0; y < std::min(v.height, 460); ++y)
            for (int32_t x = 0; x < std::min(v.width, 750); ++x) n += FrGold(v.Row(y)[x]);
        return n;
    }
    // The share of the 36-pixel box centred on a map point that differs from an earlier picture.
    static double ChangedAround(const std::vector<uint16_t>& before, int32_t mapX, int32_t mapY) {
        const platform::PixelView v = platform::BackSurface().View();
        const auto* map = find<Tzor_MapCtrl>();
        const int32_t cx = mapX - map->viewX, cy = mapY - map->viewY;
        int32_t all = 0, changed = 0;
        for (int32_t y = std::max(cy - 18, 0); y < std::min(cy + 18, v.height); ++y)
            for (int32_t x = std::max(cx - 18, 0); x < std::min(cx + 18, v.width); ++x) {
                ++all;
                changed += v.Row(y)[x] != before[size_t(y) * size_t(v.width) + size_t(x)];
            }
        return all ? double(changed) / all : 0;
    }
    static bool LyingAt(uint16_t item, int32_t x, int32_t y) {
        const auto* ground = find<Tzor_GdItemManager>();
        if (!ground) return false;
        const auto& items = ground->Items();
        return std::any_of(items.begin(), items.end(), [&](const Tzor_GroundItem& g) {
            return g.item == item && g.x == x && g.y == y && g.state == Tzor_GroundItem::Lying;
        });
    }
    static std::pair<int32_t, int32_t> OwnPoint() {
        const auto* men = find<Tzor_ManManager>();
        const Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
        return own ? std::pair{own->x, own->y} : std::pair{0, 0};
    }
};

TEST_F(FestivalRoad, TheLanternHallShowersMoneyBagsThenAChestThrowsItsItemsAroundThePlayer) {
    maxFrames = 9000;
    InGame();
    Do("every label shown", [] { the<Tzor_GameSet>().SetOption(64, 1); });
    ClickLive("the door", [] { return ObjectCentre(0); });
    Then("the hall", [] { return InScene(103); });
    // A keeper walking over the lantern hall's door may take a click first; the click is tried again.
    auto frames = std::make_shared<int32_t>(0);
    Then("through the lantern hall's door", [frames] {
        if (InScene(PracticeLanternFestivalMap)) return true;
        if (InScene(103) && (*frames)++ % 200 == 0) {
            const auto [x, y] = ObjectCentre(7);
            PushMove(x, y);
            PushButton(true, x, y);
            PushButton(false, x, y);
        }
        return false;
    });
    // The chest may burst while the last bags still hop: each frame notes whether it came.
    auto chestSeen = std::make_shared<bool>(false);
    eachFrame = [chestSeen] { *chestSeen = *chestSeen || find<TBolk_GushItemMrg>() != nullptr; };
    auto entry = std::make_shared<std::pair<int32_t, int32_t>>();
    auto goldBefore = std::make_shared<int32_t>(0);
    auto atEntry = std::make_shared<std::vector<uint16_t>>();
    Do("where the player came in", [entry, goldBefore, atEntry] {
        *entry = OwnPoint();
        *atEntry = Screen();
        EXPECT_EQ(find<TDask_LetCashGift>(), nullptr);
        *goldBefore = GoldOnMap();
    });
    // The server's schedule: the shower a second after the entry. The bags start 600 pixels above their
    // places and come into the view as they fall.
    Then("the shower begins", [] {
        const auto* shower = find<TDask_LetCashGift>();
        return shower && shower->GiftCount() == 12;
    });
    Then("bags falling in the view", [] {
        const auto* shower = find<TDask_LetCashGift>();
        const auto* map = find<Tzor_MapCtrl>();
        if (!shower || !map) return false;
        return std::any_of(shower->gifts.begin(), shower->gifts.end(), [map](const auto& g) {
            return g && g->y - map->viewY > 150 && g->y - map->viewY < 450;
        });
    });
    Then("drawn", [] { return true; });
    Do("the bags in their gold", [goldBefore] {
        FestivalShot("festival_money_shower");
        EXPECT_GT(GoldOnMap(), *goldBefore + 300);
    });
    // Every bag lands on its own place around the player and lies there as a ground item.
    Then("the shower over", [] { return !find<TDask_LetCashGift>(); });
    Then("drawn", [] { return true; });
    Do("the bags on the ground", [this, entry, atEntry] {
        EXPECT_TRUE(ServerLogged("festival sent: b8 04 02"));
        const auto [x, y] = *entry;
        // Two bags of the lowest row, clear of the figures, lie in their ground pictures.
        EXPECT_GT(ChangedAround(*atEntry, std::max(x - 80, 0), y + 40), 0.1);
        EXPECT_GT(ChangedAround(*atEntry, x + 40, y + 40), 0.1);
        for (int i = 0; i < 12; ++i)
            EXPECT_TRUE(LyingAt(PracticeFestivalBags[i % 2], std::max(x + (i % 4 - 2) * 40, 0), std::max(y + (i / 4 - 1) * 40, 0)))
                << "bag " << i;
    });
    auto before = std::make_shared<std::vector<uint16_t>>();
    Do("the hall before the chest", [before] { *before = Screen(); });
    Then("the chest bursts", [chestSeen] { return *chestSeen; });
    Then("its items landed", [] { return !find<TBolk_GushItemMrg>(); });
    Then("drawn", [] { return true; });
    Do("the chest's items where they fell", [this, entry, before] {
        FestivalShot("festival_chest_thrown");
        EXPECT_TRUE(ServerLogged("festival sent: a9 d3 00"));
        const auto [x, y] = *entry;
        const int32_t chestX = x + 80;
        for (const PracticeChestItem& it : PracticeFestivalChestItems())
            EXPECT_TRUE(LyingAt(it.item, std::max(chestX + it.dx, 0), std::max(y + it.dy, 0))) << it.dx << "," << it.dy;
        // The two places clear of the bags now show an item's ground picture.
        EXPECT_GT(ChangedAround(*before, chestX + 40, y), 0.1);
        EXPECT_GT(ChangedAround(*before, chestX, y + 40), 0.1);
    });
    EXPECT_EQ(Run("testerfestival"), 0);
}

}  // namespace
