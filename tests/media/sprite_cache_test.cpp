// The frame caches: hits without reading again, the cursor's round, eviction from the oldest fill within
// the budget, loads through the composer's archives with the model-4 layer exchange and the figure search.
#include <gtest/gtest.h>

#include "media/mainrole.h"
#include "media/sprite_cache.h"
#include "shell/startup_files.h"
#include "sprite_fixture.h"

namespace {

SlotKey Key(int id) { return SlotKey{id, 1, 0, 0, 0}; }

// A loader producing frames of the given size, counting its calls.
auto Frames(int32_t size, int* calls = nullptr) {
    return [=]() -> std::optional<DecodedFrames> {
        if (calls) ++*calls;
        DecodedFrames f;
        f.size = size;
        return f;
    };
}

std::vector<int> Ids(const SpriteFrameCache& c) {
    std::vector<int> ids;
    for (int i = 0; i < c.SlotsInUse(); ++i) ids.push_back(c.Slot(i).key.id);
    return ids;
}

TEST(FrameCache, HitsReturnTheSlotWithoutLoadingAgain) {
    SpriteFrameCache c(5, 15);
    c.SetBudget(1000);
    int calls = 0;
    EXPECT_EQ(c.Load(Key(7), Frames(10, &calls)), 0);
    EXPECT_EQ(c.Load(Key(8), Frames(10, &calls)), 1);
    EXPECT_EQ(c.Load(Key(7), Frames(10, &calls)), 0);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(c.BytesInUse(), 20);
    // A missing entry: -1, the slot untouched, the cursor on it; the archives are not searched for it
    // again on the next frame.
    int misses = 0;
    const auto missing = [&misses] {
        ++misses;
        return std::optional<DecodedFrames>();
    };
    EXPECT_EQ(c.Load(Key(9), missing), -1);
    EXPECT_EQ(c.Cursor(), 2);
    EXPECT_EQ(c.SlotsInUse(), 2);
    EXPECT_EQ(c.Load(Key(9), missing), -1);
    EXPECT_EQ(misses, 1);
    c.Free(1);
    c.Free(1);
    EXPECT_EQ(c.BytesInUse(), 10);
}

TEST(FrameCache, AFullCacheReusesTheSlotAfterTheCursor) {
    SpriteFrameCache c(400, 15);
    c.SetBudget(1 << 30);
    for (int i = 1; i <= 400; ++i) ASSERT_EQ(c.Load(Key(i), Frames(1)), i - 1);
    EXPECT_EQ(c.Cursor(), 399);
    EXPECT_EQ(c.Load(Key(401), Frames(1)), 0);
    EXPECT_EQ(c.Load(Key(402), Frames(1)), 1);
    EXPECT_EQ(c.Find(Key(1)), -1);
    EXPECT_EQ(c.BytesInUse(), 400);
}

TEST(FrameCache, PurgeEvictsOldestFillsFirstAndClosesUp) {
    SpriteFrameCache c(4, 15);
    c.SetBudget(80);
    for (int i = 1; i <= 4; ++i) c.Load(Key(i), Frames(20)); // full at the budget, cursor 3
    // The wrap refills slot 0 (id 5); over a lowered budget the fills after it, the oldest, go first.
    c.SetBudget(70);
    EXPECT_EQ(c.Load(Key(5), Frames(20)), 0);
    EXPECT_EQ(Ids(c), (std::vector<int>{5, 3, 4}));
    EXPECT_EQ(c.BytesInUse(), 60);
    // Nothing after the new fill (slot 3): the ones before it go, oldest first, and the slots close up
    // with the new one at the returned index.
    c.SetBudget(45);
    const int32_t at = c.Load(Key(6), Frames(20));
    EXPECT_EQ(Ids(c), (std::vector<int>{4, 6}));
    EXPECT_EQ(at, 1);
    EXPECT_EQ(c.Cursor(), 1);
    EXPECT_EQ(c.BytesInUse(), 40);
    // One load larger than the whole budget leaves exactly that one, at slot 0.
    EXPECT_EQ(c.Load(Key(7), Frames(500)), 0);
    EXPECT_EQ(Ids(c), (std::vector<int>{7}));
    EXPECT_EQ(c.BytesInUse(), 500);
}

class Composer : public ::testing::Test {
  protected:
    void SetUp() override {
        data.Archive("role/boy04.mrg", {{"role\\m4MB01.cp3", spritefix::DotPack(2, 0x4000)},
                                        {"role\\m40000.cp2", spritefix::DotPack(2, 0x4100)}});
        data.Archive("role/Horse.mrg", {{"role\\m40000.cp8", spritefix::DotPack(2, 0x4200)}});
        data.Archive("role/npc07.mrg", {{"role\\0005s.cp", spritefix::DotPack(2, 0x5000)}});
        data.Archive("role/npc11.mrg", {{"role\\0005s.cp", spritefix::DotPack(2, 0x5100)}});
        records.push_back(fixtures::ItemSpriteRecord(40, "", "mb0101"));
    }
    spritefix::SpriteData data;
    std::vector<std::string> records;
};

TEST_F(Composer, MakingNeedsTheThreePalettesAndItemTable) {
    Tmainrole role(records);
    EXPECT_EQ(role.RolePalettes().size(), 8u);
    EXPECT_EQ(role.FindLayerPalette("m1wa01"), 2);
    EXPECT_EQ(role.FindLayerPalette("NONE"), 0);
    EXPECT_EQ(role.GetEquipmentCode(40, 4).layer, "MB01");
    std::filesystem::remove(data.dir / "share/dat/item3.dat");
    const int boxes = platform::MessageBoxCount();
    Tmainrole noItems(records);
    EXPECT_EQ(platform::MessageBoxCount(), boxes + 1);
    EXPECT_EQ(noItems.GetEquipmentCode(40, 4).layer, "");
    // A damaged archive counts as a missing one.
    data.dir.Write("share/role/npc09.mrg", std::string("\xFF\xFF\xFF\x7F\0\0\0\0", 8));
    Tmainrole damaged(records);
    EXPECT_GE(damaged.LoadFigureFrames(5, 2, 1), 0);
    std::filesystem::remove(data.dir / "share/role/boy02.pal");
    EXPECT_THROW(Tmainrole{records}, InOutError);
}

TEST_F(Composer, LoadsReadTheRightArchiveAndEntry) {
    Tmainrole role(records);
    int32_t variant = -1;
    // Model 4's MB layers serve action 2 from the action-3 pack, cached under action 3.
    const int32_t layer = role.LoadLayerFrames(4, 2, 40, 5, variant);
    ASSERT_GE(layer, 0);
    EXPECT_EQ(variant, 1);
    EXPECT_EQ(role.LayerCache().Slot(layer).key.action, 3);
    EXPECT_EQ(role.LayerCache().Slot(layer).frames->palette[1], 0x4000);
    EXPECT_EQ(role.LayerCache().Slot(layer).rolePalette, 7); // M4MB01
    EXPECT_EQ(role.LoadLayerFrames(4, 3, 40, 5, variant), -1);  // no action-2 layer pack
    EXPECT_EQ(role.LoadLayerFrames(4, 1, 0, 5, variant), -1);   // item 0: no layer
    // Mounted: the horse archive for model 4.
    const int32_t horse = role.LoadBodyFrames(4, 8, false, 0);
    ASSERT_GE(horse, 0);
    EXPECT_EQ(role.BodyCache().Slot(horse).frames->palette[1], 0x4200);
    EXPECT_EQ(role.LoadBodyFrames(4, 2, false, 8), -1); // direction outside 0 … 7
    // Figures: the first archive of the search order that holds the entry.
    const int32_t figure = role.LoadFigureFrames(5, 2, 1);
    ASSERT_GE(figure, 0);
    EXPECT_EQ(role.FigureCache().Slot(figure).frames->palette[1], 0x5100);
    EXPECT_EQ(role.LoadFigureFrames(6, 2, 1), -1);
    EXPECT_EQ(role.FigureCache().Cursor(), 1);
}

} // namespace

namespace {

// Directions of 20 frames of 100 × 100 (200,000 bytes decoded) for four figures: 32 loads, 6.4 MB in all.
TEST_F(Composer, EveryTierKeepsItsFigureCacheWithinBudget) {
    std::vector<fixtures::PackFrame> frames;
    for (int i = 0; i < 8 * 20; ++i) frames.push_back({0, 0, 100, 100, std::string(10000, char(1 + i % 7))});
    const std::string pack = fixtures::BuildFramePack(frames, fixtures::ArtPalette(0));
    data.Archive("role/npc13.mrg", {{"role\\0101w.cp", pack}, {"role\\0102w.cp", pack},
                                    {"role\\0103w.cp", pack}, {"role\\0104w.cp", pack}});
    for (int tier = 0; tier <= 3; ++tier) {
        Tmainrole role(records);
        const MemoryBudgets b = BudgetsForMemoryTier(tier);
        role.SetBudgets(b.bodyFrames, b.equipmentLayers, b.figures);
        for (int figure = 101; figure <= 104; ++figure)
            for (int d = 0; d < 8; ++d) {
                const int32_t slot = role.LoadFigureFrames(figure, 1, d);
                ASSERT_GE(slot, 0);
                EXPECT_EQ(role.FigureCache().Slot(slot).key.id, figure);
                EXPECT_LE(role.FigureCache().BytesInUse(), b.figures) << tier;
                EXPECT_EQ(role.FigureCache().BytesInUse(), role.FigureCache().SlotsInUse() * 200'000) << tier;
            }
        // Tier 3's 10 MiB keep all 32 directions; tier 0's 4 MiB the newest 20.
        EXPECT_EQ(role.FigureCache().SlotsInUse(), tier == 3 ? 32 : int(b.figures / 200'000)) << tier;
        EXPECT_GE(role.FigureCache().Find(SlotKey{104, 1, 7, 0, 0}), 0);
    }
}

} // namespace
