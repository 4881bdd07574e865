// The client in a real window: the pointer over the own character's figure makes the character the
// object under the pointer, as a map object that names it (the sprite blits test the pointer).
#include "xvfb_road.h"

#include "ui/zor_menuhandler.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"
#include "world/zor_mapobject.h"

namespace {

TEST_F(XvfbRoad, ThePointerOverTheOwnFigureFindsTheOwnCharacter) {
    InGame();
    // The pointer sweeps a grid over the figure, one point a frame, until a frame's draw records it.
    auto step = std::make_shared<int32_t>(0);
    Then("the own character under the pointer", [step] {
        auto* men = find<Tzor_ManManager>();
        auto* map = find<Tzor_MapCtrl>();
        auto* windows = find<Tzor_MenuHandler>();
        const Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
        if (!own || !map || !windows) return false;
        if (const auto* o = dynamic_cast<const Tzor_MapObject*>(windows->UnderPointer());
            o && o->kind == Tzor_MapObject::Kind::Character)
            return o->own && o->characterId == own->id;
        const int32_t i = (*step)++ % (21 * 31);
        PushMove(own->x - map->viewX + (i % 21 - 10) * 4, own->y - map->viewY + (i / 21 - 26) * 4);
        return false;
    });
    EXPECT_EQ(Run(), 0);
}

}  // namespace
