// The ferry of line 5 in a real window against the practice server (an account of the ferry's road): the
// player enters the sea map by 扬州港, where the ferry stands, clicks it, picks 艋舯港 in the destination
// window and boards with the pass every rider is given. The ferry sails out of the sea map with the view
// following it, carries its rider into the port map and comes to 艋舯港; a click on the standing ferry asks
// whether to get off, and OK puts the rider ashore.
#include "xvfb_road.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "account/zor_dialogs.h"
#include "devserver/practice_carts.h"
#include "platform/png.h"
#include "platform/surface.h"
#include "player/zor_role.h"
#include "sea/transport/cart_goal.h"
#include "sea/transport/cart_manager.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"
#include "world/zor_scene.h"

namespace {

// Pixels of the screen in the rectangle (clipped to the scene above the control panel) that differ from
// the colour at the given point, which lies on the open ground or water the figure stands on.
int32_t FerryPixelsUnlike(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t groundX, int32_t groundY) {
    const platform::PixelView v = platform::BackSurface().View();
    const uint16_t ground = v.Row(std::clamp(groundY, 0, v.height - 1))[std::clamp(groundX, 0, v.width - 1)];
    int32_t n = 0;
    for (int32_t y = std::max(top, 0); y < std::min(bottom, 440); ++y)
        for (int32_t x = std::max(left, 0); x < std::min(right, v.width); ++x) n += v.Row(y)[x] != ground;
    return n;
}

// The screen's pixels over a rectangle of the map in the current view (0 where it is off the scene).
std::vector<uint16_t> FerryMapPixels(int32_t mapLeft, int32_t mapTop, int32_t w, int32_t h, int32_t viewX, int32_t viewY) {
    const platform::PixelView v = platform::BackSurface().View();
    std::vector<uint16_t> out;
    for (int32_t y = mapTop; y < mapTop + h; ++y)
        for (int32_t x = mapLeft; x < mapLeft + w; ++x) {
            const int32_t sx = x - viewX, sy = y - viewY;
            out.push_back(sx >= 0 && sy >= 0 && sx < v.width && sy < 440 ? v.Row(sy)[sx] : 0);
        }
    return out;
}

int32_t FerryDifferences(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b) {
    int32_t n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
    return n;
}

void FerryShot(const std::string& name) {
    const platform::PixelView v = platform::BackSurface().View();
    std::filesystem::create_directories("xvfb-shots");
    platform::WritePng565(std::filesystem::path("xvfb-shots") / (name + ".png"), v.pixels, v.width, v.height, v.pitch);
}

struct FerryRoad : XvfbRoad {
    static TDask_Cart* TheFerry() {
        auto* carts = find<TDask_CartManager>();
        return carts ? carts->GetVehicle(carts->FindVehicle(practicecarts::Ferry)) : nullptr;
    }
    static std::pair<int32_t, int32_t> OnScreen(int32_t mapX, int32_t mapY) {
        const auto& map = the<Tzor_MapCtrl>();
        return {mapX - map.viewX, mapY - map.viewY};
    }
    // The hull lies about 30 px above the figure's point.
    static std::pair<int32_t, int32_t> FerryOnScreen() {
        const TDask_Cart* f = TheFerry();
        const auto [x, y] = OnScreen(f->x, f->y);
        return {x, y - 30};
    }
    // The ferry's hull is drawn around its point: most of a band across it is not the water beside it.
    static int32_t HullPixels() {
        const auto [x, y] = OnScreen(TheFerry()->x, TheFerry()->y);
        return FerryPixelsUnlike(x - 40, y - 40, x + 40, y - 10, x - 150, y + 60);
    }
    static int32_t Map() { return the<Tzor_SceneCtrl>().sceneNumber; }
    // The ground where the rider steps ashore (his figure's box) and a box of ground beside it.
    static std::vector<uint16_t> AshoreBox(int32_t shiftX = 0) {
        const practicecarts::Point at = practicecarts::AlightPoint(practicecarts::FerryTo);
        const auto& map = the<Tzor_MapCtrl>();
        return FerryMapPixels(at.x - 15 + shiftX, at.y - 64, 30, 60, map.viewX, map.viewY);
    }
    static TDask_CartGoal* Goal() { return find<TDask_CartGoal>(); }
    static std::pair<int32_t, int32_t> Centre(const Tzor_GrBasic& c) {
        const UiRect r = c.ScreenRect();
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
};

TEST_F(FerryRoad, TheFerryTakesItsRiderFromYangzhouPortIntoThePortMapAndPutsHimAshore) {
    maxFrames = 6000;
    InGame();
    Then("the ferry stands at 扬州港 on the sea map", [] {
        const TDask_Cart* f = TheFerry();
        return Map() == practicecarts::FerrySea && f && !f->moving && f->boardable && f->station == practicecarts::FerryFrom;
    });
    Then("it is drawn at its berth", [] {
        const TDask_Cart* f = TheFerry();
        return f->x == practicecarts::StopPoint(practicecarts::FerryFrom).x && HullPixels() > 1200;
    });
    Do("the berth's picture", [] { FerryShot("ferry_at_yangzhou"); });
    ClickLive("the standing ferry", FerryOnScreen);
    Then("the destination window", [] { return Goal() && Goal()->visible; });
    ClickLive("its stop list", [] { return Centre(*Goal()->listButton); });
    Then("the stops ahead shown", [] { return Goal()->pop && Goal()->pop->visible; });
    ClickLive("艋舯港", [] { return std::pair{Goal()->pop->left + 40, Goal()->pop->top + 18}; });
    Then("艋舯港 chosen", [] { return Goal() && Goal()->pop->selected == 0 && !Goal()->pop->visible; });
    auto confirm = std::make_shared<std::pair<int32_t, int32_t>>();
    Do("the confirm button's place", [confirm] { *confirm = Centre(*Goal()->confirmButton); });
    ClickLive("confirm", [confirm] { return *confirm; });
    // Vehicle 501 (F5 01) at station 14 (0E), the pass 38101 (D5 94) with the destination position 2.
    Then("the server boarded the rider with the pass", [this] {
        return ServerLogged("carts: request [153] 01 F5 01 0E D5 94 00 00 01 02") && !Goal();
    });
    Then("seated on the ferry", [] {
        return the<Tzor_Role>().carriageId == practicecarts::Ferry && !the<TDask_CartManager>().BoardingPending;
    });
    Then("under way out of the port, the view following it", [] {
        const TDask_Cart* f = TheFerry();
        if (!f || !f->moving || f->x > 2000) return false;
        const auto [x, y] = OnScreen(f->x, f->y);
        return x == 400 && y == 270;
    });
    Do("the ferry is drawn at sea", [] {
        EXPECT_GT(HullPixels(), 1200);
        FerryShot("ferry_at_sea");
    });
    Then("carried into the port map", [] {
        const TDask_Cart* f = TheFerry();
        return Map() == practicecarts::FerryPortMap && f && the<Tzor_Role>().carriageId == practicecarts::Ferry;
    });
    Then("it stands at 艋舯港", [] {
        const TDask_Cart* f = TheFerry();
        return f && !f->moving && f->boardable && f->station == practicecarts::FerryTo &&
               f->x == practicecarts::StopPoint(practicecarts::FerryTo).x;
    });
    auto ground = std::make_shared<std::pair<std::vector<uint16_t>, std::vector<uint16_t>>>();
    Do("the ferry is drawn at 艋舯港", [ground] {
        EXPECT_GT(HullPixels(), 1200);
        FerryShot("ferry_at_mengzhong");
        *ground = {AshoreBox(), AshoreBox(-60)};
    });
    ClickLive("the own ferry at the quay", FerryOnScreen);
    Then("the question", [] {
        const auto* ask = find<Tzor_OKCancelForm>();
        return ask && ask->visible;
    });
    ClickLive("OK", [] { return Centre(*the<Tzor_OKCancelForm>().okButton); });
    Then("ashore at 艋舯港", [] {
        const Tzor_Man* own = the<Tzor_ManManager>().OwnCharacter();
        const practicecarts::Point at = practicecarts::AlightPoint(practicecarts::FerryTo);
        return the<Tzor_Role>().carriageId == 0 && own->x == at.x && own->y == at.y;
    });
    auto frames = std::make_shared<int32_t>(5);
    Then("the next frames drawn", [frames] { return --*frames <= 0; });
    Do("the rider is drawn where he stepped ashore, and only there", [ground] {
        EXPECT_FALSE(find<Tzor_OKCancelForm>() && the<Tzor_OKCancelForm>().visible);
        EXPECT_GT(FerryDifferences(ground->first, AshoreBox()), 300) << "his figure covers the ground there";
        EXPECT_LT(FerryDifferences(ground->second, AshoreBox(-60)), 30) << "the ground beside him is as it was";
        FerryShot("ferry_rider_ashore");
    });
    Run("testerferry");
    if (HasFailure())
        for (const std::string& l : serverLog)
            if (l.find("carts") != std::string::npos || l.find("ferry") != std::string::npos)
                std::fprintf(stderr, "server: %s\n", l.c_str());
    EXPECT_TRUE(ServerLogged("ferry: sent B9 03 F5 01 0E"));
    EXPECT_TRUE(ServerLogged("ferry: sent B9 02 F5 01 10"));
    EXPECT_TRUE(ServerLogged("carts: request [153] 02 F5 01 10 01"));
}

}  // namespace
