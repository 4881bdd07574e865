/*
 * Checks which corpses and ground items enter the frame's draw list and which pixels a corpse
 * picture covers. The first test fills the two managers, culls them against one view position per
 * scene kind and compares the slots left in the list. The second paints numbered colours into the
 * shared bone pictures, draws bodies from them onto an empty target and reads single pixels back.
 * The bone pictures are globals, so they are filled before the first draw and freed at the end.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "base/global.h"
#include "media/zor_db.h"
#include "media/zor_graph.h"
#include "world/map_objects_draw.h"
#include "world/zor_directory.h"
#include "world/zor_gditemmanager.h"
#include "world/zor_mapctrl.h"

namespace {

std::vector<int32_t> SlotsOf(const MapDrawList& list, MapDrawKind kind) {
    std::vector<int32_t> v;
    for (const MapDrawItem& e : list.Items())
        if (e.kind == kind) v.push_back(e.value);
    return v;
}

TEST(MapObjectsDraw, CorpsesAndItemsEnterTheListInTheirSceneArea) {
    Made<Tzor_BodyManager> bodies;
    // (x, y) relative to the view at (1000, 2000); slots 0..5.
    for (auto [x, y] : {std::pair{-39, -15}, {-40, 0}, {838, 554}, {839, 0}, {0, 555}, {852, 559}})
        bodies->AddBody(7, 40193, 1, static_cast<uint16_t>(1000 + x), static_cast<uint16_t>(2000 + y));
    MapDrawList world, room, battle;
    AddVisibleBodies(*bodies, world, 0, 1000, 2000);
    AddVisibleBodies(*bodies, room, 1, 1000, 2000);
    AddVisibleBodies(*bodies, battle, 2, 1000, 2000);
    EXPECT_EQ(SlotsOf(world, MapDrawKind::Body), (std::vector<int32_t>{0, 2}));
    // The expected order is by map y, with equal y kept in slot order: slot 3 at y 0 comes before
    // slot 2 at y 554. The interior area also takes the bodies one pixel outside the world map's
    // limits, such as x -40 and 839.
    EXPECT_EQ(SlotsOf(room, MapDrawKind::Body), (std::vector<int32_t>{0, 1, 3, 2, 4, 5}));
    EXPECT_EQ(battle.Count(), 0);

    Made<Tzor_GdItemManager> items;
    items->AddItem(100, 0, 0, 1000 - 14, 2000 + 553);
    items->AddItem(101, 0, 0, 1000 - 15, 2000);
    const int32_t pending = items->AddItem(102, 0, 0, 1100, 2100);
    items->MarkPickUpPending(pending);  // the player's pick-up, waiting for the server
    MapDrawList ground;
    AddVisibleGroundItems(*items, ground, 0, 1000, 2000);
    // Slot 1 fails by one pixel, x -15 against the accepted -14. Slot 2 lies well inside the view,
    // so only its pending mark keeps it out.
    EXPECT_EQ(SlotsOf(ground, MapDrawKind::GroundItem), (std::vector<int32_t>{0}));
    EXPECT_EQ(pending, 2);
}

TEST(MapObjectsDraw, CorpsePictureFrameFollowsTheItemNumberAndShrinksOnTheWorldMap) {
    // Four frames, each filled with its own colour, at full and three-quarter size.
    auto fill = [](Tzor_MemSur& pic, int32_t frameWidth) {
        // The colour tells the frame: with frames 160 wide, x 160 to 319 holds 0x1001.
        for (int32_t y = 0; y < pic.Height; ++y)
            for (int32_t x = 0; x < pic.Width; ++x) pic.Row(y)[x] = static_cast<uint16_t>(0x1000 + x / frameWidth);
    };
    BonesPicture.Width = 4 * BodyFrameWidth;
    BonesPicture.Height = BodyFrameHeight;
    BonesPicture.AllocPixels();
    fill(BonesPicture, BodyFrameWidth);
    BonesPictureSmall.SetSize(4 * BodySmallFrameWidth, BodySmallFrameHeight);
    fill(BonesPictureSmall, BodySmallFrameWidth);
    BonesPicture.SetKeyFlag(true);
    BonesPictureSmall.SetKeyFlag(true);

    Made<Tzor_BodyManager> bodies;
    bodies->AddBody(7, 40193, 1, 500, 300);  // frame 1
    bodies->AddBody(7, 40197, 1, 500, 300);  // four apart: the same frame
    bodies->AddBody(7, 40194, 1, 500, 300);  // frame 2
    Tzor_PlainPic target(800, 600);
    auto pixel = [&](int32_t x, int32_t y) {
        // Pitch counts bytes, so the row offset is added to a byte pointer before the column is
        // indexed in 16-bit pixels.
        return reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(target.Pixels) +
                                                 static_cast<ptrdiff_t>(y) * target.Pitch)[x];
    };
    for (int32_t slot : {0, 1, 2}) {
        // All three bodies lie on the same point, so without clearing, pixels of the previous slot
        // could satisfy the checks.
        std::memset(target.Pixels, 0, static_cast<size_t>(target.Pitch) * 600);
        DrawBodyPicture(*bodies, slot, 1, 100, 100, target);
        const uint16_t want = slot == 2 ? 0x1002 : 0x1001;
        // Interior: full size, centred on the feet at (400, 200).
        EXPECT_EQ(pixel(320, 164), want);
        EXPECT_EQ(pixel(479, 235), want);
        EXPECT_EQ(pixel(480, 200), 0);
        EXPECT_EQ(pixel(319, 200), 0);
    }
    std::memset(target.Pixels, 0, static_cast<size_t>(target.Pitch) * 600);
    DrawBodyPicture(*bodies, 0, 0, 100, 100, target);
    EXPECT_EQ(pixel(340, 172), 0x1001);  // world map: 120 x 54 from (x - 60, y - 28)
    EXPECT_EQ(pixel(459, 225), 0x1001);
    EXPECT_EQ(pixel(460, 200), 0);
    DrawBodyPicture(*bodies, 99, 0, 100, 100, target);  // a slot past the list draws nothing
    // This must come after the last pixel check, because the draw below needs the pictures gone.
    FreeSharedPictures();
    DrawBodyPicture(*bodies, 0, 1, 100, 100, target);  // no picture: nothing, no fault
}

}  // namespace
