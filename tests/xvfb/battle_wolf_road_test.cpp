// The hall's wolf in a real window, as a new user meets it: through the door into the hall, the wolf
// spots the character and catches it, and the battle the practice server starts shows on the screen with
// the own fighter, the wolf and the command strip, checked from the pixels of the shown picture.
#include "xvfb_road.h"

#include <algorithm>
#include <utility>

#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "features/events/vosk_objects.h"
#include "platform/surface.h"
#include "world/zor_mapctrl.h"
#include "world/zor_scene.h"

namespace {

constexpr uint16_t WrYellow = 0xFFE0;  // the own name and the strip's command pictures

struct WolfRoad : XvfbRoad {
    static Tzor_SceneCtrl* Scene() { return find<Tzor_SceneCtrl>(); }
    static std::pair<int32_t, int32_t> ObjectCentre(int32_t slot) {
        const TVosk_Object& o = the<TVosk_objArray>().At(slot);
        const int32_t cell = Scene() && Scene()->sceneKind == 1 ? 20 : 48;
        const auto* map = find<Tzor_MapCtrl>();
        const int32_t x = o.x * cell + cell / 2, y = o.y * cell + cell / 2;
        return map ? std::pair{x - map->viewX, y - map->viewY} : std::pair{x, y};
    }
    // Pixels of a colour in a box of the picture the frame drew.
    static int32_t Count(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t colour) {
        const platform::PixelView v = platform::BackSurface().View();
        int32_t n = 0;
        for (int32_t y = std::max(y0, 0); y < std::min(y1, v.height); ++y)
            for (int32_t x = std::max(x0, 0); x < std::min(x1, v.width); ++x) n += v.Row(y)[x] == colour;
        return n;
    }
    // Pixels in a box that are not the black the field leaves, and those of them that are green above all
    // (the data kit's wolf is a green round monster).
    static std::pair<int32_t, int32_t> Drawn(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
        const platform::PixelView v = platform::BackSurface().View();
        int32_t drawn = 0, green = 0;
        for (int32_t y = std::max(y0, 0); y < std::min(y1, v.height); ++y)
            for (int32_t x = std::max(x0, 0); x < std::min(x1, v.width); ++x) {
                const uint16_t c = v.Row(y)[x];
                const int32_t r = c >> 11, g = (c >> 6) & 31, b = c & 31;
                drawn += c != 0;
                green += g > r && g > b;
            }
        return {drawn, green};
    }
};

TEST_F(WolfRoad, TheWolfsBattleShowsTheFightersWhereTheyStandAndTheCommandStrip) {
    InGame();
    ClickLive("the door", [] { return ObjectCentre(0); });
    Then("the hall", [] { return Scene() && Scene()->sceneNumber == 103 && !Scene()->sceneLoading; });
    Then("the wolf's battle", [] { return find<TKesh_Fight>() && Scene()->sceneKind == 2; });
    Then("the command strip waits for a command", [] {
        const TKesh_Fight* f = find<TKesh_Fight>();
        return f && f->stripShown == 1 && f->entryState == 1;
    });
    Do("what the screen shows", [] {
        const TKesh_Fight& f = the<TKesh_Fight>();
        EXPECT_EQ(the<TKesh>().mapLayer, 0);
        const Human& own = f.fighters[0];
        const Human* wolf = nullptr;
        for (const Human& u : f.units)
            if (u.inUse && u.id == 100000000 + 1000) wolf = &u;
        ASSERT_NE(wolf, nullptr);
        // Each figure stands on the screen where its cell is drawn: its body in the box under its point,
        // the own name in yellow above it.
        const int32_t ox = own.screenX + f.viewX, oy = own.screenY + f.viewY;
        EXPECT_GT(Drawn(ox + 100, oy + 40, ox + 160, oy + 115).first, 500) << "the own fighter at " << ox << "," << oy;
        EXPECT_GT(Count(ox + 60, oy - 40, ox + 200, oy, WrYellow), 50) << "the own name";
        const int32_t wx = wolf->screenX + f.viewX, wy = wolf->screenY + f.viewY;
        EXPECT_GT(Drawn(wx + 100, wy + 40, wx + 160, wy + 115).second, 500) << "the wolf at " << wx << "," << wy;
        // The strip's command pictures along the bottom.
        EXPECT_GT(Count(0, 470, 560, 590, WrYellow), 2000);
    });
    maxFrames = 4000;
    EXPECT_EQ(Run(), 0);
}

}  // namespace
