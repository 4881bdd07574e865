#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "base/frametick.h"
#include "platform/written_rows.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"
#include "world/worldmap_fixture.h"
#include "world/zor_mapctrl.h"

namespace {

using fixtures::WorldMapWriter;

struct GroundScene {
    WorldMapFolder folder;
    Tzor_PlainPic target{800, 600};
    std::vector<int32_t> visible;
    TVosk_Draw* draw = nullptr;

    GroundScene(const std::string& key, const WorldMapWriter& map) {
        draw = &folder.Make({{key, map.Packed()}});
        EXPECT_TRUE(draw->LoadMap(key));
    }
    void Draw(int32_t x = 0, int32_t y = 0) { draw->DrawGroundInto(target, x, y, visible); }
    uint16_t At(int32_t x, int32_t y) const { return target.PixelAt(x, y); }
    bool Shows(int32_t x, int32_t y, const char* texture) const { return NearColour(At(x, y), TextureRgb565(texture)); }
};

// The scene picture is not cleared before the ground: whatever the tiles leave uncovered (past the map's
// top left, below the last tile row) is cleared by the ground itself, so nothing of the last frame shows.
TEST(WorldGround, TheGroundClearsWhatItsTilesLeaveUncovered) {
    WorldMapWriter m(30, 20);
    m.SetGround(2, 1, 44);
    GroundScene s("1001", m);
    for (auto [x, y] : {std::pair{0, 0}, std::pair{30, 40}, std::pair{-10, -20}, std::pair{100, 500}}) {
        std::fill_n(s.target.Row(0), 800 * 600, uint16_t{0});
        s.Draw(x, y);
        const std::vector<uint16_t> cleared(s.target.Row(0), s.target.Row(0) + 800 * 600);
        std::fill_n(s.target.Row(0), 800 * 600, uint16_t{0xA5A5});
        s.draw->DrawGroundInto(s.target, x, y, s.visible, true);
        EXPECT_EQ(std::vector<uint16_t>(s.target.Row(0), s.target.Row(0) + 800 * 600), cleared) << x << "," << y;
    }
}

// The fixture's edge mask, style 0, lets a neighbour through only on rows 6·direction .. +5 of the tile.
int32_t BandRow(int32_t direction) { return direction * 6 + 2; }

TEST(WorldGround, HigherRankedNeighboursBlendOntoTheTileInTheirDirection) {
    WorldMapWriter m(5, 5);
    m.SetGround(2, 1, 44);   // grass, rank 17, over dirt (rank 0)
    m.SetGround(4, 4, 80);   // water next to dirt: no edge on the dirt
    GroundScene s("1001", m);
    s.Draw();
    // Cell (2, 2) has the grass above it: direction 6.
    EXPECT_TRUE(s.Shows(96 + 10, 96 + BandRow(6), "Grass1"));
    for (int32_t d : {0, 1, 2, 3, 4, 5, 7}) EXPECT_TRUE(s.Shows(96 + 10, 96 + BandRow(d), "Dirt1")) << d;
    // Cell (1, 2) has it at its top right (direction 5), cell (3, 0) at its bottom left (direction 2),
    // cell (1, 1) at its right (direction 3) and cell (3, 2) at its top left (direction 7).
    EXPECT_TRUE(s.Shows(48 + 10, 96 + BandRow(5), "Grass1"));
    EXPECT_TRUE(s.Shows(144 + 10, 0 + BandRow(2), "Grass1"));
    EXPECT_TRUE(s.Shows(48 + 10, 48 + BandRow(3), "Grass1"));
    EXPECT_TRUE(s.Shows(144 + 10, 96 + BandRow(7), "Grass1"));
    EXPECT_TRUE(s.Shows(144 + 10, 96 + BandRow(6), "Dirt1"));
    // The grass takes nothing from the lower-ranked dirt around it.
    for (int32_t d = 0; d < 8; ++d) EXPECT_TRUE(s.Shows(96 + 20, 48 + BandRow(d), "Grass1")) << d;
    // The water at (4, 4) is the bottom right (direction 0) of (3, 3) but only blends onto water.
    EXPECT_TRUE(s.Shows(144 + 10, 144 + BandRow(0), "Dirt1"));
    // Equal ranks never blend: dirt amid dirt stays dirt on every band.
    for (int32_t d = 0; d < 8; ++d) EXPECT_TRUE(s.Shows(0 + 20, 192 + BandRow(d), "Dirt1")) << d;
}

// The data kit's ground: a grass cell amid dirt must reach each of its eight neighbours along the shared
// edge or corner only, leaving their middles and far sides dirt, so a played scene shows no bands.
TEST(WorldGround, TheDataKitMaskBlendsFromTheSharedEdgeOnly) {
    WorldMapFolder folder;
    fixtures::WriteWorldMapBase(folder.dir.path(), fixtures::WorldMapBaseFiles(FixtureTextures(), /*groundLook=*/true));
    WorldMapWriter m(5, 5);
    m.SetGround(2, 2, 44);  // grass, rank 17, over dirt (rank 0)
    TVosk_Draw& draw = folder.Make({{"1001", m.Packed()}});
    ASSERT_TRUE(draw.LoadMap("1001"));
    Tzor_PlainPic target{800, 600};
    std::vector<int32_t> visible;
    draw.DrawGroundInto(target, 0, 0, visible);
    auto look = [](const char* name) {
        auto [r, g, b] = fixtures::GroundLookColour(name);
        return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
    };
    auto shows = [&](int32_t x, int32_t y, const char* name) { return NearColour(target.PixelAt(x, y), look(name)); };
    auto local = [](int32_t side, bool nearSide) { return side == 0 ? 24 : (side < 0) == nearSide ? 47 : 0; };
    for (int32_t sx = -1; sx <= 1; ++sx)
        for (int32_t sy = -1; sy <= 1; ++sy) {
            const int32_t x0 = (2 + sx) * 48, y0 = (2 + sy) * 48;
            if (sx == 0 && sy == 0) {
                EXPECT_TRUE(shows(x0 + 24, y0 + 24, "Grass1"));
                continue;
            }
            // sx, sy: where the cell lies from the grass; its side facing the grass is the other one.
            EXPECT_TRUE(shows(x0 + local(sx, true), y0 + local(sy, true), "Grass1")) << sx << "," << sy;
            EXPECT_TRUE(shows(x0 + 24, y0 + 24, "Dirt1")) << sx << "," << sy;
            EXPECT_TRUE(shows(x0 + local(sx, false), y0 + local(sy, false), "Dirt1")) << sx << "," << sy;
        }
}

TEST(WorldGround, EdgesBlendInAscendingRank) {
    // Style 1 lets the whole neighbour texture through, so the last blended edge covers the tile.
    for (bool roadLeft : {true, false}) {
        WorldMapWriter m(4, 4);
        const uint8_t low = 20, high = 40;  // Road1 rank 8, Leave rank 16
        m.SetGround(0, 1, roadLeft ? low : high);
        m.SetGround(1, 0, roadLeft ? high : low);
        m.SetLayer(0, 1, 1, 1);
        m.SetLayer(1, 0, 1, 1);
        GroundScene s("1001", m);
        s.Draw();
        EXPECT_TRUE(s.Shows(48 + 24, 48 + 24, "Leave")) << roadLeft;
        EXPECT_TRUE(s.Shows(48 + 2, 48 + 45, "Leave")) << roadLeft;
    }
}

TEST(WorldGround, WaterFramesFollowTheDrawCountOrTheClockOnCoasts) {
    WorldMapWriter m(3, 3);
    m.SetGround(1, 1, 80);
    {
        GroundScene s("1001", m);
        std::vector<int32_t> frames;
        for (int i = 0; i < 21; ++i) {
            s.Draw();
            frames.push_back(s.draw->WaterFrame());
            const char* const shown = i == 0 ? "Water1" : i == 7 ? "Water2" : i == 14 ? "Water3" : nullptr;
            if (shown) {
                EXPECT_TRUE(s.Shows(48 + 24, 48 + 24, shown)) << i;
            }
        }
        const std::vector<int32_t> expected{0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 0};
        EXPECT_EQ(frames, expected);
        // All three frames of the water tile are cached now.
        const TVosk_CahPic* tile = s.draw->TileAt(1, 1);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->States[0] + tile->States[1] + tile->States[2], 3);
    }
    {
        FrameTick = 50000;
        GroundScene s("9801", m);
        ASSERT_TRUE(s.draw->SeaCoastMap());
        s.Draw();
        EXPECT_EQ(s.draw->WaterFrame(), 0);
        EXPECT_TRUE(s.Shows(48 + 24, 48 + 24, "water7"));
        FrameTick += 1200;
        s.Draw();
        EXPECT_EQ(s.draw->WaterFrame(), 0);
        FrameTick += 1;
        s.Draw();
        s.Draw();
        EXPECT_EQ(s.draw->WaterFrame(), 1);  // once per draw at most, then another 1,200 ms
        EXPECT_TRUE(s.Shows(48 + 24, 48 + 24, "water8"));
        FrameTick += 5000;
        s.Draw();
        EXPECT_EQ(s.draw->WaterFrame(), 2);
        FrameTick = 0;
    }
}

// A still view whose tiles are all drawn needs no walk over its cells; a new map under the same view
// and water coming into view must still reach the picture.
TEST(WorldGround, AStillViewStillTakesANewMapAndAnimatesWaterItMovesOnto) {
    WorldMapWriter grass(40, 20), road(40, 20);
    grass.FillGround(44);
    road.FillGround(20);
    road.SetGround(30, 2, 80);
    WorldMapFolder folder;
    TVosk_Draw& draw = folder.Make({{"1001", grass.Packed()}, {"1002", road.Packed()}});
    Tzor_PlainPic target{800, 600};
    std::vector<int32_t> visible;
    const auto shows = [&](int32_t x, int32_t y, const char* texture) {
        return NearColour(target.PixelAt(x, y), TextureRgb565(texture));
    };
    ASSERT_TRUE(draw.LoadMap("1001"));
    for (int i = 0; i < 3; ++i) draw.DrawGroundInto(target, 0, 0, visible, true);
    EXPECT_TRUE(shows(100, 100, "Grass1"));
    ASSERT_TRUE(draw.LoadMap("1002"));
    for (int i = 0; i < 2; ++i) {
        draw.DrawGroundInto(target, 0, 0, visible, true);
        EXPECT_TRUE(shows(100, 100, "Road1")) << i;
    }
    // The water cell (30, 2) lands at (100, 96) of a view at 1,340.
    const char* const waterTextures[] = {"Water1", "Water2", "Water3"};
    std::vector<int32_t> framesSeen(3, 0);
    for (int i = 0; i < 21; ++i) {
        draw.DrawGroundInto(target, 1340, 0, visible, true);
        const int32_t frame = draw.WaterFrame();
        ++framesSeen[static_cast<size_t>(frame)];
        EXPECT_TRUE(shows(100 + 24, 96 + 24, waterTextures[frame])) << i;
        EXPECT_TRUE(shows(300, 300, "Road1")) << i;
    }
    for (int32_t seen : framesSeen) EXPECT_GT(seen, 0);
}

TEST(WorldGround, CoastAndMountainPieces) {
    WorldMapWriter m(8, 8);
    m.SetLayer(1, 1, 4, 49);  // coast kind 16: the second half's kind 1, rows 1488 .. 1632
    m.SetLayer(5, 1, 4, 47);  // kind 15: nothing
    m.SetLayer(2, 4, 3, 4);   // mountain kind 1 over an empty cell two rows below: the tall piece
    m.SetLayer(6, 4, 3, 4);
    m.SetLayer(6, 6, 3, 1);   // kind 0 two rows below: the short piece
    GroundScene s("1001", m);
    s.Draw();
    // Banded sheets: colour 0x0100 + source row div 48.
    EXPECT_EQ(s.At(48 + 5, 48 + 5), 0x0100 + 1488 / 48);
    EXPECT_EQ(s.At(48 + 5, 48 + 140), 0x0100 + (1488 + 140) / 48);
    EXPECT_TRUE(s.Shows(240 + 5, 48 + 5, "Dirt1"));
    // The mountain piece lands one cell to the left (offset -48).
    EXPECT_EQ(s.At(48 + 5, 192 + 200), 0x0100 + 200 / 48);
    EXPECT_EQ(s.At(240 + 5, 192 + 100), 0x0100 + 100 / 48);
    EXPECT_TRUE(s.Shows(240 + 5, 192 + 150, "Dirt1"));
}

TEST(WorldGround, ViewCellsScrollAndTheTileCache) {
    WorldMapWriter m(40, 20);
    m.SetGround(1, 0, 44);
    m.SetGround(2, 0, 20);
    m.SetLayer(5, 5, 2, 1);  // skipped: never painted
    m.lists[1] = {{700, 3, 3}, {700, 25, 3}, {700, 3, 30}};
    GroundScene s("1001", m);
    s.Draw(95, 0);
    EXPECT_EQ(s.draw->ViewColumn(), 1);
    EXPECT_EQ(s.draw->ScrollX(), 47);
    EXPECT_TRUE(s.Shows(0, 10, "Grass1"));
    EXPECT_TRUE(s.Shows(1, 10, "Road1"));
    EXPECT_EQ(s.visible, (std::vector<int32_t>{0, 1}));  // 30 rows down is beyond the view's reach

    const TVosk_CahPic* kept = s.draw->TileAt(3, 3);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->States[0], 1);
    EXPECT_EQ(s.draw->TileAt(5, 5)->States[0], 0);
    s.Draw(95 + 48, 0);
    EXPECT_EQ(s.draw->TileAt(3, 3), kept);
    EXPECT_EQ(kept->States[0], 1);
    EXPECT_EQ(s.draw->TileAt(0, 3), nullptr);  // left the cache
    EXPECT_EQ(s.draw->TileAt(19, 3)->States[0], 1);
    EXPECT_EQ(s.draw->TileAt(20, 3)->States[0], 0);  // the margin is not painted
}

TEST(WorldGround, MazeMapsScrollTheirTextures) {
    WorldMapWriter m(3, 3);
    m.SetGround(1, 1, 1);
    m.mazeStepX = 2;
    m.mazeStepY = -1;
    GroundScene s("9131", m);
    ASSERT_TRUE(s.draw->MazeMap());
    for (int i = 0; i < 5; ++i) s.Draw();
    EXPECT_EQ(s.draw->MazeScrollX(), 0);
    s.Draw();
    EXPECT_EQ(s.draw->MazeScrollX(), 430);
    EXPECT_EQ(s.draw->MazeScrollY(), 1);
    for (int i = 0; i < 6; ++i) s.Draw();
    EXPECT_EQ(s.draw->MazeScrollX(), 428);
    EXPECT_EQ(s.draw->MazeScrollY(), 2);
    int32_t x = 0, y = 0;
    s.draw->TextureOffset(10, 8, 1, x, y);
    EXPECT_EQ(x, (48 + 428) % 432);
    EXPECT_EQ(y, (48 + 2) % 336);
    s.draw->TextureOffset(10, 8, 44, x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

// A screen-sized ground that stands still is copied from the picture kept of it instead of being drawn
// tile by tile again; every frame must still show exactly what a fresh draw shows, whatever was drawn over
// the last one, as the water animates, the view moves, the map is loaded again or its pictures are let go.
TEST(WorldGround, AStillGroundIsCopiedAndShowsWhatADrawWould) {
    WorldMapWriter m(40, 30);
    m.SetGround(2, 1, 44);
    m.SetGround(4, 3, 80);    // animated water in view
    m.SetLayer(1, 1, 4, 49);  // a coast piece
    m.SetLayer(2, 4, 3, 4);   // a mountain piece
    GroundScene kept("1001", m);
    // The fresh draw, over the same files, alternates between two pictures, so no frame of it can take a
    // kept ground.
    TVosk_Draw fresh;
    ASSERT_TRUE(fresh.LoadMap("1001"));
    Tzor_PlainPic freshTarget{800, 600}, other{800, 600};
    std::vector<int32_t> freshVisible;
    struct TileBlits final : BlitObserver {
        int count = 0;
        void OnBlit(const Tzor_PlainPic&, const BlitEvent& b) override { count += b.rect.Width() == 48 ? 1 : 0; }
    } blits;
    const auto pixels = [](const Tzor_PlainPic& p) { return std::vector<uint16_t>(p.Row(0), p.Row(0) + 800 * 600); };
    int copiedFrames = 0;
    const auto frame = [&](int32_t x, int32_t y, int i) {
        std::fill_n(kept.target.Row(100), 800 * 50, uint16_t(0x1234 + i));  // what the figures drew last frame
        blits.count = 0;
        Tzor_PlainPic::Observer = &blits;
        kept.draw->DrawGroundInto(kept.target, x, y, kept.visible, true);
        Tzor_PlainPic::Observer = nullptr;
        copiedFrames += blits.count == 0 ? 1 : 0;
        Tzor_PlainPic& to = i % 2 ? other : freshTarget;
        std::fill_n(to.Row(0), 800 * 600, uint16_t(0xA5A5));
        fresh.DrawGroundInto(to, x, y, freshVisible, true);
        EXPECT_EQ(pixels(kept.target), pixels(to)) << "frame " << i << " at " << x << "," << y;
    };
    int i = 0;
    for (int n = 0; n < 24; ++n) frame(30, 20, i++);  // the water changes its frame on the 7th, 14th, 21st
    EXPECT_GE(copiedFrames, 16);
    for (int n = 0; n < 3; ++n) frame(30 + 5 * n, 20, i++);  // walking: drawn each frame
    for (int n = 0; n < 4; ++n) frame(40, 20, i++);
    ASSERT_TRUE(kept.draw->LoadMap("1001"));
    ASSERT_TRUE(fresh.LoadMap("1001"));
    for (int n = 0; n < 4; ++n) frame(40, 20, i++);
    kept.draw->ReleaseMapPictures();
    fresh.ReleaseMapPictures();
    for (int n = 0; n < 4; ++n) frame(40, 20, i++);
}

// On a tracked target (the screen's scene picture) a still ground puts back only what the frame drew over
// it since it was laid; every frame still shows what a fresh draw of the ground and the same figure shows,
// as the figure walks across, stops, the view moves and the target is made again.
TEST(WorldGround, ATrackedStillGroundPutsBackOnlyWhatWasDrawnOverIt) {
    WorldMapWriter m(40, 30);
    m.SetGround(2, 1, 44);
    m.SetLayer(1, 1, 4, 49);  // a coast piece
    m.SetLayer(2, 4, 3, 4);   // a mountain piece
    GroundScene kept("1001", m);
    TVosk_Draw fresh;
    ASSERT_TRUE(fresh.LoadMap("1001"));
    Tzor_PlainPic freshTarget{800, 600};
    std::vector<int32_t> freshVisible;
    Tzor_PlainPic figure{40, 70};
    std::fill_n(figure.Row(0), 40 * 70, uint16_t{0xF81F});
    platform::TrackedBuffer writes;
    const auto place = [&] { writes.Place(kept.target.Pixels, kept.target.Pitch, kept.target.Width, kept.target.Height); };
    place();
    ASSERT_TRUE(platform::Track(writes));
    const auto pixels = [](const Tzor_PlainPic& p) { return std::vector<uint16_t>(p.Row(0), p.Row(0) + 800 * 600); };
    const auto rowsChanged = [&] {
        int rows = 0;
        for (int32_t y = 0; y < 600; ++y) rows += writes.changed.Row(y) != 0;
        return rows;
    };
    // One frame: the ground, then the figure over it; returns how many rows the ground wrote.
    const auto frame = [&](int32_t x, int32_t y, int32_t figureX, int32_t figureY) {
        writes.changed.Clear();
        kept.draw->DrawGroundInto(kept.target, x, y, kept.visible, true);
        const int rows = rowsChanged();
        kept.target.Draw(figureX, figureY, figure, false);
        std::fill_n(freshTarget.Row(0), 800 * 600, uint16_t(0xA5A5));
        fresh.DrawGroundInto(freshTarget, x, y, freshVisible, true);
        freshTarget.Draw(figureX, figureY, figure, false);
        EXPECT_EQ(pixels(kept.target), pixels(freshTarget)) << "view " << x << "," << y << " figure " << figureX;
        return rows;
    };
    EXPECT_EQ(frame(30, 20, 100, 100), 600);  // laid whole, then kept on the next still frame
    EXPECT_EQ(frame(30, 20, 100, 100), 600);
    // Walking across a still view: the rows the figure stood on last frame are put back, no others.
    for (int32_t n = 1; n <= 6; ++n) EXPECT_EQ(frame(30, 20, 100 + 30 * n, 100 + 5 * n), 70) << n;
    // It stops; its rows are still drawn over every frame.
    EXPECT_EQ(frame(30, 20, 280, 130), 70);
    EXPECT_EQ(frame(30, 20, 280, 130), 70);
    // The view moves: laid whole again; then still again and kept anew.
    EXPECT_EQ(frame(42, 20, 280, 130), 600);
    EXPECT_EQ(frame(42, 20, 280, 130), 600);
    EXPECT_EQ(frame(42, 20, 300, 130), 70);
    // Everything of the target counts as written (a new buffer, a window that lost its contents).
    writes.covered.MarkAll();
    EXPECT_EQ(frame(42, 20, 300, 130), 600);
    EXPECT_EQ(frame(42, 20, 330, 130), 70);
    // The target made again: its new pixels hold nothing of the ground until it is laid.
    kept.target.SetSize(800, 600);
    std::fill_n(kept.target.Row(0), 800 * 600, uint16_t{0x1234});
    place();
    EXPECT_EQ(frame(42, 20, 330, 130), 600);
    EXPECT_EQ(frame(42, 20, 330, 130), 600);
    EXPECT_EQ(frame(42, 20, 360, 130), 70);
    platform::Untrack(writes);
}

// The flat components of a still view are kept with its ground when none of them can change: every
// frame still shows what a fresh draw shows, as a figure walks over them, and the pick under the
// pointer still follows the pointer; an animated one in view keeps them drawn every frame.
TEST(WorldGround, StillFlatComponentsAreKeptWithTheGroundAndStillPicked) {
    const auto picture = [](int32_t w, int32_t h, int32_t frames, bool halfClear) {
        std::vector<uint8_t> idx(static_cast<size_t>(w) * static_cast<size_t>(h));
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x)
                idx[static_cast<size_t>(y * w + x)] = halfClear && x < w / 2 ? 0 : static_cast<uint8_t>(1 + y / (h / frames));
        const std::vector<uint16_t> palette{0, 0xF800, 0x07E0, 0x001F, 0xFFE0};
        return fixtures::RlePictureEntry(w, h, 0, 0, palette, idx);
    };
    WorldMapFolder folder;
    fixtures::WriteMrg(folder.dir.path() / "pic/Vosk_Com3.mrg", {{"tree01", picture(96, 144, 1, true)},
                                                                 {"house02", picture(144, 144, 1, false)},
                                                                 {"stele", picture(48, 384, 4, false)}});
    WorldMapWriter still(40, 30), animated(40, 30);
    still.SetGround(2, 1, 44);
    // At the view (30, 20): the tree at (90, 52), its right half opaque; the house at (306, 172).
    still.lists[0] = {{700, 3, 4}, {1200, 8, 6}};
    animated.lists[0] = {{700, 3, 4}, {1200, 8, 6}, {3290, 12, 8}};  // the stele at (546, 316), 4 frames
    TVosk_Draw& kept = folder.Make({{"1001", still.Packed()}, {"1002", animated.Packed()}});
    TVosk_Draw fresh;
    ASSERT_TRUE(kept.LoadMap("1001"));
    ASSERT_TRUE(fresh.LoadMap("1001"));
    kept.workPickMode = fresh.workPickMode = true;
    std::pair<int32_t, int32_t> pointer{306 + 70, 172 + 70};
    Tzor_MapCtrl::Hooks().pointer = [&] { return pointer; };

    Tzor_PlainPic target{800, 600}, freshOne{800, 600}, freshTwo{800, 600};
    std::vector<int32_t> visible;
    Tzor_PlainPic figure{40, 70};
    std::fill_n(figure.Row(0), 40 * 70, uint16_t{0xF81F});
    platform::TrackedBuffer writes;
    writes.Place(target.Pixels, target.Pitch, target.Width, target.Height);
    ASSERT_TRUE(platform::Track(writes));
    struct ComponentBlits final : BlitObserver {
        int count = 0;
        void OnBlit(const Tzor_PlainPic&, const BlitEvent& b) override { count += b.rect.Width() != 48 ? 1 : 0; }
    } blits;
    const auto pixels = [](const Tzor_PlainPic& p) { return std::vector<uint16_t>(p.Row(0), p.Row(0) + 800 * 600); };
    // One frame of both: the ground, then the figure over it; returns the kept draw's component blits.
    int i = 0;
    const auto frame = [&](int32_t figureX) {
        blits.count = 0;
        Tzor_PlainPic::Observer = &blits;
        kept.DrawGroundInto(target, 30, 20, visible, true);
        Tzor_PlainPic::Observer = nullptr;
        target.Draw(figureX, 80, figure, false);
        Tzor_PlainPic& to = i++ % 2 ? freshTwo : freshOne;
        std::fill_n(to.Row(0), 800 * 600, uint16_t(0xA5A5));
        fresh.DrawGroundInto(to, 30, 20, visible, true);
        to.Draw(figureX, 80, figure, false);
        EXPECT_EQ(pixels(target), pixels(to)) << "frame " << i << " figure at " << figureX;
        EXPECT_EQ(kept.pickedGroundIndex, fresh.pickedGroundIndex) << "frame " << i;
        return blits.count;
    };
    for (int32_t n = 0; n < 8; ++n) {
        if (n == 4) pointer = {90 + 70, 52 + 70};
        const int componentBlits = frame(60 + 15 * n);
        EXPECT_EQ(kept.pickedGroundIndex, n < 4 ? 2 : 1) << n;
        if (n >= 2) {
            EXPECT_EQ(componentBlits, 0) << n;
        }
    }
    ASSERT_TRUE(kept.LoadMap("1002"));
    ASSERT_TRUE(fresh.LoadMap("1002"));
    // A map's animation phases are drawn at random: both draws take the same.
    fresh.FrameVariants() = kept.FrameVariants();
    fresh.DelayVariants() = kept.DelayVariants();
    std::vector<uint16_t> steleShown;
    for (int32_t n = 0; n < 12; ++n) {
        EXPECT_EQ(frame(60 + 15 * n), 2) << n;  // the tree and the house (the stele is as wide as a tile)
        steleShown.push_back(target.PixelAt(546 + 24, 316 + 48));
    }
    EXPECT_NE(std::count(steleShown.begin(), steleShown.end(), steleShown.front()), 12) << "the stele animates";
    platform::Untrack(writes);
    Tzor_MapCtrl::Hooks().pointer = nullptr;
}

}  // namespace
