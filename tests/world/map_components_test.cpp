// World-map components: the picture cache (shared ids, the 51st picture, the budget), animation phases,
// records without a catalogue entry, and picking under the pointer.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/mrg_writer.h"
#include "support/picture_writer.h"
#include "world/worldmap_fixture.h"
#include "world/zor_mapctrl.h"

namespace {

using fixtures::WorldMapWriter;

// A size × size picture of one colour with a transparent left half when `halfClear`.
std::string Square(int32_t size, uint16_t colour, bool halfClear = false) {
    std::vector<uint8_t> idx(static_cast<size_t>(size) * size, 1);
    if (halfClear)
        for (int32_t y = 0; y < size; ++y)
            for (int32_t x = 0; x < size / 2; ++x) idx[static_cast<size_t>(y) * size + x] = 0;
    const std::vector<uint16_t> palette{0, colour};
    return fixtures::RlePictureEntry(size, size, 0, 0, palette, idx);
}

TVosk_Com Com(int32_t id, const std::string& name, int32_t size = 10) {
    TVosk_Com c;
    c.Id = id;
    c.Name = name;
    c.Width = c.FrameHeight = size;
    c.SourceRect = {0, 0, size, size};
    return c;
}

struct Components : ::testing::Test {
    WorldMapFolder folder;
    Tzor_PlainPic target{800, 600};
    TVosk_Draw* draw = nullptr;

    // Pictures p0 … p59 (10 × 10, colour 0x100 + n) in the third component archive.
    void SetUp() override {
        // A new picture's pixels are undefined; the checks below read places nothing was drawn.
        for (int32_t y = 0; y < target.Height; ++y) std::fill_n(target.Row(y), target.Width, uint16_t{0});
        std::vector<fixtures::MrgEntry> pictures;
        for (int32_t n = 0; n < 60; ++n) pictures.push_back({"p" + std::to_string(n), Square(10, uint16_t(0x100 + n))});
        pictures.push_back({"half", Square(20, 0x7777, true)});
        fixtures::WriteMrg(folder.dir.path() / "pic/Vosk_Com3.mrg", pictures);
    }
    void TearDown() override { Tzor_MapCtrl::Hooks().pointer = nullptr; }
    TVosk_Draw& Make(const WorldMapWriter& map = WorldMapWriter(20, 20)) {
        draw = &folder.Make({{"1001", map.Packed()}});
        EXPECT_TRUE(draw->LoadMap("1001"));
        return *draw;
    }
    bool Draw(TVosk_Com c, int32_t x = 0, int32_t y = 0, int32_t instance = 0) {
        return draw->DrawComponent(c, x, y, instance, target);
    }
};

TEST_F(Components, TheCacheSharesIdsReusesSlotsInTurnAndTrimsAfterTheCursor) {
    TVosk_Draw& d = Make();
    // Two components with one id share a slot even when their names differ: the first loaded picture stays.
    Draw(Com(7, "p7"), 0, 0);
    Draw(Com(7, "p8"), 20, 0);
    EXPECT_EQ(d.ComponentSlot(0).Id, 7);
    EXPECT_EQ(d.ComponentCursor(), 1);
    EXPECT_EQ(target.PixelAt(25, 5), 0x107);
    // Fifty distinct pictures fill the slots; the 51st goes into slot 0 and the cursor moves on.
    for (int32_t n = 1; n < 51; ++n) Draw(Com(100 + n, "p" + std::to_string(n)));
    EXPECT_EQ(d.ComponentSlot(0).Id, 150);
    EXPECT_EQ(d.ComponentSlot(1).Id, 101);
    EXPECT_EQ(d.ComponentCursor(), 1);
    // Each slot counts its pixels (200 bytes) and its run form.
    const int64_t each = d.ComponentSlot(1).Bytes();
    EXPECT_GT(each, 200);
    EXPECT_EQ(d.CachedPictureBytes(), 50 * each);

    // Over budget: the slots after the cursor are freed first, never the picture just loaded.
    d.SetPictureBudget(int32_t(3 * each));
    Draw(Com(300, "p55"));  // into slot 1
    EXPECT_EQ(d.ComponentSlot(1).Id, 300);
    EXPECT_EQ(d.CachedPictureBytes(), 3 * each);
    EXPECT_EQ(d.ComponentSlot(0).Id, 150);   // the last slots before the cursor survive
    EXPECT_EQ(d.ComponentSlot(49).Id, 149);
    EXPECT_EQ(d.ComponentSlot(2).Id, -1);
    // A budget below one picture keeps just the new one.
    d.SetPictureBudget(0);
    Draw(Com(301, "p56"));
    EXPECT_EQ(d.ComponentSlot(2).Id, 301);
    EXPECT_EQ(d.CachedPictureBytes(), each);
    // A name no archive holds still takes its slot, with nothing drawn (a new picture's pixels are not
    // cleared, so the test compares with what stood there).
    const uint16_t before = target.PixelAt(105, 105);
    Draw(Com(302, "nowhere"), 100, 100);
    EXPECT_EQ(d.ComponentSlot(3).Id, 302);
    EXPECT_EQ(target.PixelAt(105, 105), before);
}

TEST_F(Components, AnimationPhasesFollowTheInstanceTables) {
    TVosk_Draw& d = Make();
    TVosk_Com c = Com(9, "p9");
    c.FrameCount = 4;
    c.FrameDelay = 0;
    d.FrameVariants().fill(0);
    d.DelayVariants().fill(0);
    // Delay 0 becomes 2: the frame advances when (counter + 1) is even.
    std::vector<int32_t> frames;
    for (int32_t counter = 0; counter < 6; ++counter) {
        d.SetFrameCounter(counter);
        d.AdvanceFrame(c, 3);
        frames.push_back(c.SourceRect.Top / 10);
    }
    EXPECT_EQ(frames, (std::vector<int32_t>{0, 1, 1, 2, 2, 3}));
    // A delay entry of 5: only when (counter + 1) mod 5 is 0; instance 1030 uses entry 6.
    d.DelayVariants()[6] = 5;
    d.FrameVariants()[6] = 2;
    for (int32_t counter : {0, 1, 2, 3}) {
        d.SetFrameCounter(counter);
        d.AdvanceFrame(c, 1030);
        EXPECT_EQ(c.SourceRect.Top, 20) << counter;
    }
    d.SetFrameCounter(4);
    d.AdvanceFrame(c, 1030);
    EXPECT_EQ(c.SourceRect.Top, 30);
    EXPECT_EQ(c.SourceRect.Bottom, 40);
    // A negative frame delay that brings the delay to 0 or below counts as 2; no frames leaves it alone.
    c.FrameDelay = static_cast<uint8_t>(-9);
    d.DelayVariants()[0] = 3;
    d.FrameVariants()[0] = 0;
    d.SetFrameCounter(1);
    d.AdvanceFrame(c, 0);
    EXPECT_EQ(c.SourceRect.Top, 10);
    c.FrameCount = 0;
    d.AdvanceFrame(c, 0);
    EXPECT_EQ(c.SourceRect.Top, 10);
}

TEST_F(Components, RecordsWithoutACatalogueEntryAreSkipped) {
    WorldMapWriter m(20, 20);
    // 6000 has no slot, 5 names an empty slot; 3290 is the catalogue's stele (no picture in this folder).
    m.lists[0] = {{6000, 2, 2}, {5, 3, 3}, {3290, 4, 4}};
    m.lists[2] = {{6000, 1, 1}};
    TVosk_Draw& d = Make(m);
    std::vector<int32_t> visible;
    d.DrawGroundInto(target, 0, 0, visible);
    d.DrawUpperComponents(target);
    // Only the stele took a cache slot.
    EXPECT_EQ(d.ComponentSlot(0).Id, 4003);
    EXPECT_EQ(d.ComponentSlot(1).Id, -1);
    // A list-1 index outside the list draws nothing.
    d.DrawStandingComponent(0, 0, 99, 0, target);
    EXPECT_EQ(d.ComponentCursor(), 1);
}

TEST_F(Components, WorkPickingTakesTheFirstOpaqueComponentUnderThePointer) {
    TVosk_Draw& d = Make();
    Tzor_MapCtrl::Hooks().pointer = [] { return std::pair(112, 105); };
    d.workPickMode = true;
    // The pointer is over the transparent half of the first: no pick, and the kind is cleared.
    EXPECT_FALSE(Draw(Com(3546, "half", 20), 110, 100));
    EXPECT_EQ(d.pickedWorkKind, -1);
    // Over an opaque pixel: the rock is picked.
    EXPECT_TRUE(Draw(Com(3556, "half", 20), 100, 100));
    EXPECT_EQ(d.pickedWorkKind, 3);
    // A later component of the frame is not tested, even under the pointer.
    EXPECT_FALSE(Draw(Com(3560, "p1"), 108, 100));
    EXPECT_EQ(d.pickedWorkKind, 3);
    // The next frame's ground clears it.
    std::vector<int32_t> visible;
    d.DrawGroundInto(target, 0, 0, visible);
    EXPECT_EQ(d.pickedWorkKind, -1);
    for (auto [id, kind] : {std::pair(3544, 4), {3549, 1}, {3555, 3}, {3571, 2}, {3550, -1}, {4001, -1}})
        EXPECT_EQ(TVosk_Draw::WorkKindOfId(id), kind) << id;
}

}  // namespace
