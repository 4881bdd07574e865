// The interior draw lists and the picture cache: depth order, anchoring, the cache ring and its missing
// pictures, the drawing modes of the editing passes, see-through pieces in front of the own character and
// the headquarters' near-view filter.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <tuple>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "housing/house_cover.h"
#include "housing/house_draw.h"
#include "media/zor_file.h"
#include "support/house_kind_files.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"

namespace {

constexpr uint16_t DrawTestColour = 0x1082;

// A solid picture of one colour (index 1), w x h.
std::string DrawTestPicture(int32_t w, int32_t h) {
    const std::vector<uint16_t> palette{0, DrawTestColour};
    const std::vector<uint8_t> indices(static_cast<size_t>(w * h), 1);
    return fixtures::RlePictureEntry(w, h, 0, 0, palette, indices);
}

struct DrawTestKit {
    KSceneRef scene{23003, 8};
    Tzor_PlainPic target{800, 600};
    std::unique_ptr<KInteriorEngine> engine;

    // Pictures t00005 (120 x 40, anchor 0), t00006 (120 x 40, anchor 1), t00031 (20 x 10), t00040 .. t00049
    // (10 x 10), t05000 (120 x 40) and the marker; attributes give picture 40 a sort lift of 3.
    // Extra entries are added to the archive.
    explicit DrawTestKit(InteriorKind kind = InteriorKind::House, const std::vector<fixtures::MrgEntry>& extra = {}) {
        std::vector<fixtures::MrgEntry> entries{{"t00005", DrawTestPicture(120, 40)}, {"t00006", DrawTestPicture(120, 40)},
                                                {"t00031", DrawTestPicture(20, 10)},  {"t05000", DrawTestPicture(120, 40)},
                                                {"Mark12", DrawTestPicture(96, 132)}};
        for (int i = 40; i < 50; ++i) entries.push_back({KPictureCache::PictureName(static_cast<uint16_t>(i)), DrawTestPicture(10, 10)});
        entries.insert(entries.end(), extra.begin(), extra.end());
        std::vector<std::unique_ptr<Tzor_MrgFile>> archives;
        archives.push_back(Tzor_MrgFile::FromBytes(fixtures::BuildMrg(entries)));
        engine = std::make_unique<KInteriorEngine>(kind, std::make_unique<KPictureCache>(kind, std::move(archives), 0));
        EXPECT_TRUE(engine->Pieces.LoadPieceBytes(
            fixtures::PieceAttrFile({{0, 0, 0, 0}, {5, 0, 0, 0}, {6, 1, 0, 0}, {40, 0, 0, 3}, {5000, 0, 0, 0}}),
            fixtures::KindFile({fixtures::KindRecipe{}}, fixtures::TestInteriorKindKeys), fixtures::TestInteriorKindKeys));
        engine->Store.scene = [this] { return scene; };
        engine->Target = &target;
        engine->Grid.SetSpans({1096, 640});
        std::fill_n(target.Pixels, 800 * 600, uint16_t{0});
    }
    uint16_t At(int32_t x, int32_t y) const { return target.PixelAt(x, y); }
};

TEST(HouseEngineDraw, LayersStayInDepthOrderAsPiecesAreAdded) {
    for (const InteriorKind kind : {InteriorKind::House, InteriorKind::Headquarters}) {
        DrawTestKit kit(kind);
        std::mt19937 rng(7);
        std::vector<std::pair<int32_t, int32_t>> cells;
        for (int32_t c = 0; c < 60; ++c)
            for (int32_t r = 0; r < 60; ++r) cells.emplace_back(c, r);
        std::shuffle(cells.begin(), cells.end(), rng);
        for (size_t i = 0; i < 800; ++i)
            kit.engine->AddPiece(static_cast<uint16_t>(40 + i % 10), cells[i].first, cells[i].second, static_cast<uint16_t>(i), 1,
                                 kind == InteriorKind::House && i % 2 == 0);
        if (kind == InteriorKind::Headquarters) kit.engine->Draw.SortLayer(1);
        std::vector<KDrawEntry> expected(kit.engine->Draw.Entries[1].begin(), kit.engine->Draw.Entries[1].begin() + 800);
        std::sort(expected.begin(), expected.end(), [](const KDrawEntry& a, const KDrawEntry& b) {
            return std::pair(a.SortY, a.AnchorX) < std::pair(b.SortY, b.AnchorX);
        });
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(kit.engine->Draw.Entries[1][i].RecordIndex, expected[i].RecordIndex) << i;
            if (i > 0) { EXPECT_NE(std::pair(expected[i].SortY, expected[i].AnchorX), std::pair(expected[i - 1].SortY, expected[i - 1].AnchorX)); }
        }
    }
}

TEST(HouseEngineDraw, AnchorsSortKeysAndFullLayers) {
    DrawTestKit kit;
    KInteriorEngine& e = *kit.engine;
    ASSERT_EQ(e.Grid.CellToMapPos(10, 10).x, 500);
    e.AddPiece(6, 10, 10, 1, 1);
    e.AddPiece(5, 10, 10, 2, 1);
    e.AddPiece(40, 10, 10, 3, 1);
    e.AddPiece(41, 10, 10, 4, 1);
    // Same SortY: left to right by AnchorX; the sort lift puts picture 40 before them.
    const auto& layer = e.Draw.Entries[1];
    EXPECT_EQ(layer[0].RecordIndex, 3);
    EXPECT_EQ(layer[0].SortY, e.Grid.CellToMapPos(10, 10).y - 3);
    EXPECT_EQ(layer[1].RecordIndex, 2);
    EXPECT_EQ(layer[1].AnchorX, 440);
    EXPECT_EQ(layer[2].RecordIndex, 1);
    EXPECT_EQ(layer[2].AnchorX, 488);
    EXPECT_EQ(layer[3].RecordIndex, 4);
    EXPECT_EQ(layer[3].AnchorX, 500);  // no attribute record: record 0, anchor 0, and under 97 px no half width
    EXPECT_EQ(e.LayerOfKind(70, 0), 0);
    EXPECT_EQ(e.LayerOfKind(12, 0), 1);
    for (int32_t i = 0; i < 2600; ++i) e.AddPiece(41, i % 300, i / 300, 0, 2, false);
    EXPECT_EQ(e.Draw.Counts[2], 2500);  // a full layer drops the rest
    e.ClearDrawTables();
    EXPECT_EQ(e.Draw.Counts[1], 0);
    EXPECT_EQ(e.Draw.Entries[2][0].Picture, 0);
}

TEST(HouseEngineDraw, CacheRingNamesAndMissingPictures) {
    EXPECT_EQ(KPictureCache::PictureName(7), "t00007");
    EXPECT_EQ(KPictureCache::PictureName(123), "t00123");
    EXPECT_EQ(KPictureCache::PictureName(65535), "t65535");
    DrawTestKit kit;
    KPictureCache& cache = *kit.engine->Cache;
    ASSERT_EQ(cache.SlotCount(), 150);
    EXPECT_EQ(cache.FindPicture(5), 0);
    EXPECT_EQ(cache.SlotPicture(0).Width, 120);
    EXPECT_EQ(cache.FindPicture(5), 0);  // a hit takes no slot
    for (uint16_t p = 1000; p < 1149; ++p) cache.FindPicture(p);
    EXPECT_EQ(cache.NextSlot(), 0);
    EXPECT_EQ(cache.FindPicture(5), 0);
    // The 151st distinct picture replaces slot 0; a picture missing from the archive empties it.
    EXPECT_EQ(cache.FindPicture(7777), 0);
    EXPECT_EQ(cache.SlotNumber(0), 7777);
    EXPECT_EQ(cache.SlotPicture(0).Width, 0);
    EXPECT_EQ(cache.SlotPicture(0).Height, 0);
    // Asked again it is found in its slot, not loaded into another.
    EXPECT_EQ(cache.FindPicture(7777), 0);
    EXPECT_EQ(cache.NextSlot(), 1);
    // Picture 5 lost its slot and comes back into the next one.
    EXPECT_EQ(cache.FindPicture(5), 1);
    EXPECT_EQ(cache.SlotPicture(1).Width, 120);
    EXPECT_EQ(KPictureCache::CorrectionOf(InteriorKind::House, 31), (KCorrection{-30, -5}));
    EXPECT_EQ(KPictureCache::CorrectionOf(InteriorKind::House, 27), (KCorrection{10, 0}));
    EXPECT_EQ(KPictureCache::CorrectionOf(InteriorKind::Headquarters, 954), (KCorrection{-150, -32}));
    EXPECT_EQ(KPictureCache::CorrectionOf(InteriorKind::Headquarters, 31), (KCorrection{}));
}

TEST(HouseEngineDraw, EditingModesTintAndSeeThrough) {
    DrawTestKit kit;
    kit.scene.sceneKind = 9;
    KInteriorEngine& e = *kit.engine;
    KPictureCache& cache = *e.Cache;
    KPieceDrawContext ctx;
    ctx.target = &kit.target;
    ctx.sceneKind = 9;
    ctx.spanX = e.Grid.SpanX;
    ctx.spanY = e.Grid.SpanY;
    ctx.attrs = &e.Pieces.Attrs();
    // Cell (10, 10) lies at screen x 400 for a view of 100: picture 5000 (120 wide, anchor 0) starts at 292.
    const InteriorPoint at = InteriorCellToScreen(10, 10, e.Grid.SpanX, e.Grid.SpanY, 100, -100);
    ASSERT_EQ(at.x, 400);
    const int32_t top = at.y - 40 + 16;
    ASSERT_GE(top, 0);
    EXPECT_EQ(cache.DrawPiece(ctx, 100, -100, 0, 3, false, 1, 5000, 2, 10, 10), -1);
    EXPECT_EQ(kit.At(291, top + 5), 0);
    EXPECT_EQ(kit.At(292, top + 5), DrawTestColour + 20480);
    EXPECT_EQ(kit.At(411, top + 5), DrawTestColour + 20480);
    EXPECT_EQ(kit.At(412, top + 5), 0);
    std::fill_n(kit.target.Pixels, 800 * 600, uint16_t{0});
    // See-through and tint 3: mode 13, every other pixel with colour 20 added.
    EXPECT_EQ(cache.DrawPiece(ctx, 100, -100, 0, 3, true, 3, 5000, 2, 10, 10), 3);
    const int32_t y = top + 5;
    const uint16_t even = kit.At(292 + ((292 + y) % 2), y), odd = kit.At(293 - ((292 + y) % 2), y);
    EXPECT_EQ(even, DrawTestColour + 20);
    EXPECT_EQ(odd, 0);
    std::fill_n(kit.target.Pixels, 800 * 600, uint16_t{0});
    EXPECT_EQ(cache.DrawPiece(ctx, 100, -100, 0, 3, true, 11, 5000, 2, 10, 10), -1);  // mode 21: nothing
    EXPECT_EQ(kit.At(300, y), 0);
    // The correction moves the picture: picture 31 is 30 px left and 5 up.
    cache.DrawPiece(ctx, 100, -100, 0, 0, false, 0, 31, 2, 10, 10);
    EXPECT_EQ(kit.At(400 - 48 - 30, at.y - 10 + 16 - 5), DrawTestColour);
    EXPECT_EQ(kit.At(400 - 48 - 31, at.y - 10 + 16 - 5), 0);
}

TEST(HouseEngineDraw, StandingPiecesInFrontOfTheOwnCharacterAreSeeThrough) {
    DrawTestKit kit;
    KInteriorEngine& e = *kit.engine;
    int32_t owner = 0;
    e.hitObject = [&owner](uint16_t record) -> void* { return record == 1 ? &owner : nullptr; };
    const InteriorPoint at = e.Grid.CellToMapPos(10, 10);
    e.ownScreenPos = [&](int32_t& x, int32_t& y) {
        x = at.x - 20;
        y = at.y - 10;
        return true;
    };
    e.AddPiece(5000, 10, 10, 1, 1);
    e.AddPiece(5000, 10, 10, 1, 1);
    e.AddPiece(5000, 12, 12, 2, 1);
    std::vector<int32_t> list;
    e.CollectForMapDraw(0, 0, list);
    ASSERT_EQ(list, (std::vector<int32_t>{0, 1, 2}));
    ObjectUnderPointer = nullptr;
    e.Grid.SetPointer(at.x - 30, at.y - 5);
    const int32_t y = at.y - 5;
    e.DrawPlacedPiece(0, 0, 0, false, 0);
    EXPECT_EQ(kit.At(at.x - 30 + ((at.x - 30 + y) % 2 == 0 ? 0 : 1), y), DrawTestColour);
    EXPECT_EQ(kit.At(at.x - 30 + ((at.x - 30 + y) % 2 == 0 ? 1 : 0), y), 0);  // see-through
    EXPECT_EQ(e.Cache->SeeThroughRecord, 1);
    EXPECT_EQ(ObjectUnderPointer, (at.x - 30 + y) % 2 == 0 ? &owner : nullptr);
    // A piece of another record far from the character is drawn whole.
    e.DrawPlacedPiece(0, 0, 0, false, 2);
    const InteriorPoint far = e.Grid.CellToMapPos(12, 12);
    EXPECT_EQ(kit.At(far.x + 10, far.y - 5), DrawTestColour);
    EXPECT_EQ(kit.At(far.x + 11, far.y - 5), DrawTestColour);
    // A floor record whose state is 1 shows picture 916 instead (missing here: nothing drawn).
    std::fill_n(kit.target.Pixels, 800 * 600, uint16_t{0});
    kit.engine->Store.Layout(6)[2].State = 1;
    e.DrawPlacedPiece(0, 0, 0, false, 2);
    EXPECT_EQ(kit.At(far.x + 10, far.y - 5), 0);
    e.DrawPlacedPiece(0, 0, 0, false, 7);  // no such entry
}

TEST(HouseEngineDraw, HeadquartersBeastsBattlePicturesAndExemptions) {
    DrawTestKit kit(InteriorKind::Headquarters);
    KInteriorEngine& e = *kit.engine;
    KPictureCache& cache = *e.Cache;
    std::vector<uint16_t> beasts;
    const std::function<void(uint16_t, int32_t, int32_t)> drawBeast = [&](uint16_t p, int32_t, int32_t) { beasts.push_back(p); };
    KPieceDrawContext ctx;
    ctx.target = &kit.target;
    ctx.sceneKind = 6;
    ctx.spanX = e.Grid.SpanX;
    ctx.spanY = e.Grid.SpanY;
    ctx.attrs = &e.Pieces.Attrs();
    ctx.drawBeast = &drawBeast;
    const InteriorPoint at = InteriorCellToScreen(10, 10, ctx.spanX, ctx.spanY, 0, -100);
    ctx.ownVisible = true;
    ctx.ownScreenX = at.x - 40;  // inside any 120 x 40 picture on this cell
    ctx.ownScreenY = at.y - 15;
    cache.BeginPass();
    // A standing piece over the character is see-through, picture 31 (a wall) never for that reason.
    EXPECT_EQ(cache.DrawPiece(ctx, 0, -100, 0, 4, false, 0, 5000, 1, 10, 10), 4);
    EXPECT_EQ(cache.DrawPiece(ctx, 0, -100, 0, 5, false, 0, 31, 1, 10, 10), -1);
    // A guardian-beast figure is drawn as a figure; a piece 0..5 cells past it is then drawn see-through.
    EXPECT_EQ(cache.DrawPiece(ctx, 0, -100, 0, 6, false, 0, 1003, 1, 20, 20), -1);
    EXPECT_EQ(beasts, (std::vector<uint16_t>{1003}));
    std::fill_n(kit.target.Pixels, 800 * 600, uint16_t{0});
    cache.DrawPiece(ctx, 0, -100, 0, 7, false, 0, 5000, 0, 23, 25);
    const InteriorPoint near = InteriorCellToScreen(25, 23, ctx.spanX, ctx.spanY, 0, -100);
    int32_t drawn = 0;
    for (int32_t x = near.x - 100; x < near.x - 60; ++x) drawn += kit.At(x, near.y - 5) != 0;
    EXPECT_EQ(drawn, 20);  // every other pixel
    // In a battle, picture 304 is drawn as 303 (missing here, so nothing shows), and pieces are drawn whole.
    ctx.sceneKind = 2;
    cache.BeginPass();
    cache.DrawPiece(ctx, 0, -100, 0, 8, false, 0, 304, 0, 10, 10);
    EXPECT_EQ(cache.SlotNumber((cache.NextSlot() + cache.SlotCount() - 1) % cache.SlotCount()), 303);
    std::fill_n(kit.target.Pixels, 800 * 600, uint16_t{0});
    cache.DrawPiece(ctx, 0, -100, 0, 7, false, 0, 5000, 0, 23, 25);
    drawn = 0;
    for (int32_t x = near.x - 100; x < near.x - 60; ++x) drawn += kit.At(x, near.y - 5) != 0;
    EXPECT_EQ(drawn, 40);
}

TEST(HouseEngineDraw, HeadquartersHandOnlyNearbyStandingPieces) {
    DrawTestKit kit(InteriorKind::Headquarters);
    kit.scene = {9606, 6};
    KInteriorEngine& e = *kit.engine;
    e.Grid.SetSpans({4000, 4000});
    const InteriorPoint a = e.Grid.CellToMapPos(100, 100);
    e.AddPiece(41, 100, 100, 0, 1);
    e.AddPiece(41, 100, 100 + 1300 / 48 + 1, 0, 1);  // about 1300 px further right
    std::vector<int32_t> list;
    e.CollectForMapDraw(a.x - 100, a.y - 100, list);
    EXPECT_EQ(list, (std::vector<int32_t>{0}));
    EXPECT_EQ(KInteriorEngine::GroundShift(InteriorKind::House, 24003), 35);
    EXPECT_EQ(KInteriorEngine::GroundShift(InteriorKind::House, 24004), 15);
    EXPECT_EQ(KInteriorEngine::GroundShift(InteriorKind::House, 23003), 15);
    EXPECT_EQ(KInteriorEngine::GroundShift(InteriorKind::Headquarters, 9703), 0);
}

TEST(HouseEngineDraw, EditingPassDrawsGroundPiecesCursorAndOverlay) {
    DrawTestKit kit;
    kit.scene = {24003, 9};
    KInteriorEngine& e = *kit.engine;
    std::vector<std::pair<int32_t, int32_t>> grounds;
    e.drawGround = [&](int32_t x, int32_t y) { grounds.emplace_back(x, y); };
    e.Grid.FreeAll();
    e.Grid.SetCellBlocked(10, 10, 1);
    e.OverlayOn = true;
    e.Grid.SetPointer(400, 300);
    e.DrawEditingScene(0, 0);
    EXPECT_EQ(grounds, (std::vector<std::pair<int32_t, int32_t>>{{0, 35}}));
    const InteriorPoint blocked = e.Grid.CellToScreenPos(10, 10);
    EXPECT_EQ(kit.At(blocked.x, blocked.y), DrawTestColour);  // the marker's blocked band
    // The delete cursor marks the cell under the pointer.
    std::fill_n(kit.target.Pixels, 800 * 600, uint16_t{0});
    e.OverlayOn = false;
    e.Editing = true;
    e.EditMode = 1;
    e.DrawEditingScene(0, 0);
    const InteriorCell under = e.Grid.ScreenPosToCell(400, 300);
    const InteriorPoint p = e.Grid.CellToScreenPos(under.col, under.row);
    EXPECT_EQ(kit.At(p.x, p.y), DrawTestColour);
    // The pointer at the left edge scrolls the next pass, not this one.
    e.Grid.SetSpans({2000, 2000});
    e.Grid.SetView(500, 500);
    e.Grid.SetPointer(2, 300);
    e.DrawEditingScene(500, 500);
    EXPECT_EQ(e.Grid.ViewX, 404);
    EXPECT_EQ(grounds.back(), (std::pair<int32_t, int32_t>{500, 535}));
}

// A keyed picture of several colours with keyed corners and a keyed hole somewhere inside.
std::string DrawTestHoledPicture(std::mt19937& rng, int32_t w, int32_t h) {
    std::vector<uint16_t> palette{0};
    for (int i = 0; i < 4; ++i) palette.push_back(static_cast<uint16_t>(rng() | 1));
    const int32_t hx = static_cast<int32_t>(rng() % static_cast<uint32_t>(w)), hy = static_cast<int32_t>(rng() % static_cast<uint32_t>(h));
    const int32_t hw = 1 + static_cast<int32_t>(rng() % 12), hh = 1 + static_cast<int32_t>(rng() % 12);
    std::vector<uint8_t> indices(static_cast<size_t>(w * h));
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const bool corner = std::min(x, w - 1 - x) + std::min(y, h - 1 - y) < 5;
            const bool hole = x >= hx && x < hx + hw && y >= hy && y < hy + hh;
            indices[static_cast<size_t>(y * w + x)] = corner || hole ? 0 : static_cast<uint8_t>(1 + (x / 3 + y) % 4);
        }
    return fixtures::RlePictureEntry(w, h, 0, 0, palette, indices);
}

// The editing pass skips what later pieces cover; the picture must be the one every piece drawn whole
// in depth order gives: through holes and keyed corners, at the screen's edges, across the layers, and
// when the pass needs more pictures than the cache has slots (a slot reused while draws are pending).
TEST(HouseEngineDraw, EditingPassThatSkipsCoveredPixelsDrawsTheWholePassPicture) {
    struct Case {
        const char* name;
        int32_t pictures, pieces, viewX, viewY;
    };
    for (const Case& c : {Case{"a crowded floor", 12, 600, 100, -100}, Case{"over the edges", 12, 300, 300, 100},
                          Case{"more pictures than slots", 170, 400, 100, -100}}) {
        std::mt19937 rng(static_cast<uint32_t>(c.pictures + c.pieces));
        std::vector<fixtures::MrgEntry> extra;
        for (int32_t p = 0; p < c.pictures; ++p) {
            const int32_t w = 8 + static_cast<int32_t>(rng() % 130), h = 8 + static_cast<int32_t>(rng() % 90);
            extra.push_back({KPictureCache::PictureName(static_cast<uint16_t>(2000 + p)), DrawTestHoledPicture(rng, w, h)});
        }
        std::array<DrawTestKit, 2> kits{DrawTestKit(InteriorKind::House, extra), DrawTestKit(InteriorKind::House, extra)};
        std::vector<std::array<int32_t, 3>> pieces;  // picture, cell, layer
        for (int32_t i = 0; i < c.pieces; ++i)
            pieces.push_back({2000 + static_cast<int32_t>(rng() % static_cast<uint32_t>(c.pictures)), static_cast<int32_t>(rng() % 400),
                              static_cast<int32_t>(rng() % 3)});
        for (size_t k = 0; k < kits.size(); ++k) {
            DrawTestKit& kit = kits[k];
            kit.scene.sceneKind = 9;
            std::fill_n(kit.target.Pixels, 800 * 600, uint16_t{0x5555});
            for (const auto& [picture, cell, layer] : pieces)
                kit.engine->AddPiece(static_cast<uint16_t>(picture), cell % 20, cell / 20, 0, layer);
            kit.engine->DrawCoveredPixels = k == 0;
            kit.engine->DrawEditingScene(c.viewX, c.viewY);
        }
        int64_t drawn = 0, differing = 0;
        for (int32_t y = 0; y < 600; ++y)
            for (int32_t x = 0; x < 800; ++x) {
                drawn += kits[0].At(x, y) != 0x5555;
                differing += kits[0].At(x, y) != kits[1].At(x, y);
            }
        EXPECT_GT(drawn, 50000) << c.name;  // the pieces do fill much of the screen
        EXPECT_EQ(differing, 0) << c.name;
        // The next pass over the pictures held now gives the same picture again.
        kits[1].engine->DrawEditingScene(c.viewX, c.viewY);
        EXPECT_TRUE(std::equal(kits[0].target.Pixels, kits[0].target.Pixels + 800 * 600, kits[1].target.Pixels)) << c.name;
    }
}

TEST(HouseEngineDraw, CoverMaskAndOpaqueRectangles) {
    // The largest opaque rectangle: rows of '#' opaque, '.' key.
    struct RectCase {
        std::vector<std::string> rows;
        PicRect expected;
    };
    for (const RectCase& c : {RectCase{{"...", "..."}, {0, 0, 0, 0}}, RectCase{{"###", "###"}, {0, 0, 3, 2}},
                              RectCase{{".##.", "####", "####", ".##."}, {0, 1, 4, 3}},
                              RectCase{{"##.##", "##.##", "#####"}, {0, 0, 2, 3}},
                              RectCase{{"#.....", ".####.", ".####.", "......"}, {1, 1, 5, 3}}}) {
        std::vector<uint16_t> pixels;
        for (const std::string& row : c.rows)
            for (char ch : row) pixels.push_back(ch == '#' ? 7 : 0);
        const int32_t w = static_cast<int32_t>(c.rows[0].size()), h = static_cast<int32_t>(c.rows.size());
        const PicRect r = LargestOpaqueRect(pixels.data(), w, h, 2 * w, 0);
        EXPECT_EQ(r.Width() * r.Height(), c.expected.Width() * c.expected.Height()) << c.rows[0];
        if (!c.expected.Empty()) EXPECT_EQ(std::tie(r.Left, r.Top, r.Right, r.Bottom), std::tie(c.expected.Left, c.expected.Top, c.expected.Right, c.expected.Bottom));
    }
    // Coverage counts only bands of four rows covered whole; columns are exact, also across words.
    KCoverMask mask;
    mask.Reset(130, 10);  // three words per band, the last band two rows high
    mask.Cover({60, 1, 70, 9});   // covers rows 4..7 only
    mask.Cover({0, 8, 130, 10});  // the short last band
    std::vector<PicRect> out;
    mask.Visible({-5, -5, 200, 200}, out);
    std::vector<std::array<int32_t, 4>> got;
    for (const PicRect& r : out) got.push_back({r.Left, r.Top, r.Right, r.Bottom});
    EXPECT_EQ(got, (std::vector<std::array<int32_t, 4>>{{0, 0, 130, 4}, {0, 4, 60, 8}, {70, 4, 130, 8}}));
    out.clear();
    mask.Visible({61, 4, 69, 8}, out);
    mask.Visible({10, 8, 120, 10}, out);
    EXPECT_TRUE(out.empty());
}

}  // namespace
