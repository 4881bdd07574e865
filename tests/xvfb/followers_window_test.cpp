// The client in a real window: in the start scene a practice walker passes with its escort cart, its
// bodyguard and its dog; they follow it on screen, and the dog's name is drawn over it while the pointer rests on it.
#include "xvfb_road.h"

#include <cmath>

#include "platform/surface.h"
#include "world/zor_followers.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"

namespace {

Tzor_Man* FollowersWalker() {
    auto* men = find<Tzor_ManManager>();
    return men ? men->FindMan(20001) : nullptr;
}

bool FollowerNear(const TFollowerBody* f, const Tzor_Man& owner) {
    return f && std::hypot(double(f->x - owner.x), double(f->y - owner.y)) < 120;
}

// Whether the back surface shows a pixel of the colour in the rectangle (clipped to the screen).
bool FollowerColourShown(uint16_t colour, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    const platform::PixelView v = platform::BackSurface().View();
    for (int32_t y = std::max(top, 0); y < std::min(bottom, v.height); ++y)
        for (int32_t x = std::max(left, 0); x < std::min(right, v.width); ++x)
            if (v.Row(y)[x] == colour) return true;
    return false;
}

TEST_F(XvfbRoad, AWalkerPassesWithItsCartBodyguardAndDog) {
    InGame();
    Then("the walker with its followers in view", [] {
        const Tzor_Man* w = FollowersWalker();
        return w && w->cargo && w->companion && w->pet;
    });
    auto start = std::make_shared<std::pair<int32_t, int32_t>>();
    Do("where the walker is", [start] { *start = {FollowersWalker()->x, FollowersWalker()->y}; });
    Then("the walker has walked on, its followers close behind", [start] {
        const Tzor_Man* w = FollowersWalker();
        if (!w || std::hypot(double(w->x - start->first), double(w->y - start->second)) < 120) return false;
        return FollowerNear(w->cargo.get(), *w) && FollowerNear(w->companion.get(), *w) &&
               FollowerNear(w->pet.get(), *w) && w->cargo->moving;
    });
    Then("the dog's name drawn in green over it", [] {
        const Tzor_Man* w = FollowersWalker();
        const auto* map = find<Tzor_MapCtrl>();
        if (!w || !w->pet || !map) return false;
        const int32_t sx = w->pet->x - map->viewX, sy = w->pet->y - map->viewY;
        if (sx < 40 || sx > 760 || sy < 100 || sy > 580) return false;  // on screen with room for the name
        // A pet is named while the pointer rests on its picture, which on the world map the practice dog
        // draws from 30 to 51 pixels below its point.
        PushMove(sx - 2, sy + 40);
        int drawn = 0;
        for (const MapDrawItem& e : map->drawList.Items()) drawn += e.kind == MapDrawKind::Follower && e.man == w;
        return drawn == 3 && FollowerColourShown(0x07E0, sx - 40, sy - 72, sx + 40, sy - 50);
    });
    EXPECT_EQ(Run(), 0);
}

}  // namespace
