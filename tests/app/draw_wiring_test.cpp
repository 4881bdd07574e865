#include <gtest/gtest.h>

#include "app/draw_wiring.h"
#include "app/scene_wiring.h"
#include "base/global.h"
#include "shell/zor_gameset.h"
#include "world/zor_mapctrl.h"

TEST(DrawWiring, FlashRemovalLeadsWithItsSubCodeAndCarriesTheIdLowByteFirst) {
    EXPECT_EQ(FlashRemovalPayload(0x1234), std::string("\x3a\x03\x34\x12", 4));
    EXPECT_EQ(FlashRemovalPayload(0), std::string("\x3a\x03\x00\x00", 4));
}

// Client option 89 reaches the view's follow with the scene's frame: on, a standing character near the
// left edge is kept 40 pixels in; off, the view centres it.
TEST(DrawWiring, TheFollowOptionKeepsTheCharactersScreenPosition) {
    Made<Tzor_GameSet> options;
    Made<Tzor_MapCtrl> map;
    map->SetMapSize(4000, 3000);
    map->CenterOn(2000, 1500);
    options->SetOption(89, 1);
    TickScene();
    map->viewX = 1000;
    map->FollowView(1020, 1500);
    EXPECT_EQ(1020 - map->viewX, 40);
    options->SetOption(89, 0);
    TickScene();
    map->FollowView(1020, 1500);
    EXPECT_EQ(1020 - map->viewX, 400);
}
