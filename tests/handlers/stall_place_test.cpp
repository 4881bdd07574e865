// A street stall is refused where the footprint of a world object already stands: the place the stall
// windows read from the own character and the world-object table.
#include <gtest/gtest.h>

#include <string>

#include "base/global.h"
#include "crafts/stall_rules.h"
#include "crafts/windows/stall_forms.h"
#include "world/dask_itemnpcmanager.h"
#include "world/zor_manmanager.h"

namespace {

TEST(StallPlace, AWorldObjectsFootprintRefusesTheStall) {
    Made<Tzor_ManManager> men;
    men->ownId = 9;
    Tzor_Man* own = men->GetMan(men->AddMan(9));
    ASSERT_NE(own, nullptr);
    const std::string small = "这个地方太小了"_gbk;
    const auto refusal = [&](int32_t x, int32_t y) {
        own->x = x, own->y = y;
        return stallrules::StallPlaceRefusal(OwnStallPlace(), StallSet::Street);
    };
    EXPECT_EQ(refusal(800, 800), "") << "no world-object layer: the place is free";
    Made<TDask_ItemNpcManager> objects;
    objects->AddStreetStall(5, 1000, 1000, 1, 0, {});
    objects->AddObject(7, 6, 3000, 2000, 1, 0);  // a sand castle: its box is centred on (3025, 1919)
    objects->AddObject(8, 1, 1300, 1000, 1, 0);  // a camp fire takes no place
    struct Case { int32_t x, y; bool taken; };
    // The stall takes 875..1125 x 940..1070; a new stall at (x, y) would take x - 125..x + 125 and y..y + 150.
    for (const Case& c : {Case{1000, 1000, true}, Case{1249, 1000, true}, Case{1250, 1000, false},
                          Case{1000, 1069, true}, Case{1000, 1070, false}, Case{1000, 791, true},
                          Case{1000, 790, false}, Case{3124, 2018, true}, Case{3125, 1919, false},
                          Case{1300, 1000, false}})
        EXPECT_EQ(refusal(c.x, c.y) == small, c.taken) << c.x << "," << c.y;
}

}  // namespace
