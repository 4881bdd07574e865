/*
 * Writes maps as bytes with WorldMapWriter, packs them into archives in a fixture folder, loads
 * them through TVosk_Draw and compares its queries with what was written. Three scales run through
 * the checks: a map cell is 48 world units wide, a walk cell 16, so one map cell covers 3 × 3 walk
 * cells. Several tests load a number of maps into one TVosk_Draw, so state left over from an
 * earlier map shows up as a failure. The last tests work on the global terrain and finder objects
 * instead, which they create with MakeWorldTerrain and destroy themselves. The message box hook is
 * global too and is taken off again by the tests that set it.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "base/errors.h"
#include "support/lzss_writer.h"
#include "world/worldmap_fixture.h"
#include "world/world_terrain.h"
#include "world/zor_findpath.h"
#include "world/zor_scene.h"
#include "base/global.h"
#include "base/gbk.h"
#include "platform/msgbox.h"

namespace {

using fixtures::WorldMapWriter;

// Cells that are not set here keep the writer's default ground, which loads as "Dirt1". List
// entries are number, column, row. List 2 stays empty so that an empty list between filled ones is
// read too, and mazeStepY is negative to prove that the step is read as signed.
WorldMapWriter SmallMap() {
    WorldMapWriter m(4, 3);
    m.SetGround(1, 2, 44);
    m.SetLayer(1, 2, 1, 7);
    m.SetLayer(2, 0, 3, 4);
    m.SetLayer(3, 1, 4, 49);
    m.lists[0] = {{3290, 1, 1}};
    m.lists[1] = {{700, 2, 2}, {1200, 0, 1}};
    m.lists[3] = {{9995, 3, 2}};
    m.mazeStepX = 2;
    m.mazeStepY = -1;
    m.BlockCell(2, 1);
    return m;
}

TEST(WorldMapLoader, ReadsCellsListsAndWalkMask) {
    WorldMapFolder folder;
    TVosk_Draw& draw = folder.Make({{"1001", SmallMap().Packed()}});
    ASSERT_TRUE(draw.LoadMap("1001"));
    EXPECT_EQ(draw.MapWidth(), 4);
    EXPECT_EQ(draw.MapHeight(), 3);
    EXPECT_EQ(draw.GroundCodeAt(1, 2), 44);
    EXPECT_EQ(draw.CellLayer(1, 2, 1), 7);
    EXPECT_EQ(draw.CellLayer(2, 0, 3), 4);
    EXPECT_EQ(draw.CellLayer(3, 1, 4), 49);
    // Column 4 is one past the last column of a map 4 wide; the query answers 0 there.
    EXPECT_EQ(draw.CellLayer(4, 0, 0), 0);
    ASSERT_EQ(draw.Components(1).size(), 2u);
    EXPECT_EQ(draw.Components(1)[1].Number, 1200);
    EXPECT_EQ(draw.Components(1)[1].Row, 1);
    EXPECT_EQ(draw.Components(3)[0].Number, 9995);
    EXPECT_TRUE(draw.Components(2).empty());
    EXPECT_EQ(draw.MazeStepX(), 2);
    EXPECT_EQ(draw.MazeStepY(), -1);
    // BlockCell(2, 1) blocks walk columns 6 to 8 and walk rows 3 to 5, three per map cell. The
    // four checks take two opposite corners of that square and the walk cells just left and right
    // of it.
    EXPECT_TRUE(draw.IsCellBlocked(6, 3));
    EXPECT_TRUE(draw.IsCellBlocked(8, 5));
    EXPECT_FALSE(draw.IsCellBlocked(5, 3));
    EXPECT_FALSE(draw.IsCellBlocked(9, 5));
    // Dirt1 and Grass1 from the map's textures, the default last.
    EXPECT_EQ(draw.TextureCount(), 3);
    // A slot is the fixed number of a texture, an index its place among the textures this map
    // loaded. Slot 10 belongs to ground code 44 and comes second after the dirt; slot 18 is water,
    // which this map does not use, so it has no index.
    EXPECT_EQ(draw.TextureIndexOfSlot(0), 0);
    EXPECT_EQ(draw.TextureIndexOfSlot(10), 1);
    EXPECT_EQ(draw.TextureIndexOfSlot(18), -1);
}

// The fixed seed gives the same maps on every run. Sizes run from 1 × 1 to 19 × 13, so widths that
// are no multiple of 8 leave partly used bytes in the walk mask.
TEST(WorldMapLoader, RandomMapsReadBackCellForCellAndBitForBit) {
    WorldMapFolder folder;
    std::mt19937 rng(5);
    std::vector<WorldMapWriter> maps;
    std::vector<std::pair<std::string, std::string>> entries;
    for (int i = 0; i < 4; ++i) {
        WorldMapWriter m(1 + static_cast<int32_t>(rng() % 19), 1 + static_cast<int32_t>(rng() % 13));
        for (int32_t c = 0; c < m.width(); ++c)
            for (int32_t r = 0; r < m.height(); ++r)
                for (int32_t layer = 0; layer < 5; ++layer) m.SetLayer(c, r, layer, static_cast<uint8_t>(rng()));
        // The number of draws is a third of the map's 9 × width × height walk cells, and repeats
        // may hit the same one, so blocked and free cells are mixed.
        for (int32_t k = 0; k < m.width() * m.height() * 3; ++k)
            m.BlockWalkCell(static_cast<int32_t>(rng() % (3 * m.width())), static_cast<int32_t>(rng() % (3 * m.height())));
        entries.emplace_back(std::to_string(3001 + i), m.Packed());
        maps.push_back(m);
    }
    TVosk_Draw& draw = folder.Make(entries);
    for (size_t i = 0; i < maps.size(); ++i) {
        const WorldMapWriter& m = maps[i];
        ASSERT_TRUE(draw.LoadMap(entries[i].first));
        ASSERT_EQ(draw.MapWidth(), m.width());
        // The writer's bytes, read back through the queries: every layer and every walk cell, with the
        // ring of walk cells around the map blocked.
        const std::string bytes = m.Bytes();
        // Cells are stored column by column, five layer bytes each, after a 6-byte header. In a
        // map 13 high, layer 4 of cell (2, 3) is at 6 + (2 × 13 + 3) × 5 + 4 = 155.
        for (int32_t c = 0; c < m.width(); ++c)
            for (int32_t r = 0; r < m.height(); ++r)
                for (int32_t layer = 0; layer < 5; ++layer)
                    ASSERT_EQ(draw.CellLayer(c, r, layer), static_cast<uint8_t>(bytes[6 + (c * m.height() + r) * 5 + layer]));
        // The walk mask is the last block of the file and has a fixed size whatever the map's
        // size, so its start is found by counting back from the end.
        const size_t mask = bytes.size() - WorldMapWriter::WalkMaskBytes;
        for (int32_t x = -1; x <= 3 * m.width(); ++x)
            for (int32_t y = -1; y <= 3 * m.height(); ++y) {
                const bool inside = x >= 0 && y >= 0 && x < 3 * m.width() && y < 3 * m.height();
                // One mask byte holds eight neighbouring columns of one row, and each group of
                // eight columns takes 1441 bytes. Walk cell (10, 4) is in byte 1441 + 4 under bit
                // 0x80 >> 2 = 0x20. Testing inside first keeps negative coordinates out of the
                // index.
                const bool set = inside && (static_cast<uint8_t>(bytes[mask + (x / 8) * 1441 + y]) & (0x80 >> (x % 8))) != 0;
                ASSERT_EQ(draw.IsCellBlocked(x, y), !inside || set) << x << "," << y;
            }
    }
}

// A map key resolves to two archive keys, one for the sea mask and one for the map data, plus
// three flags. The two can differ: 9853 keeps its own sea mask but takes its data from 9120, while
// 9115 takes both from 9114.
TEST(WorldMapLoader, KeyRemaps) {
    struct Case {
        const char* key;
        const char* sea;
        const char* data;
        bool coast, maze, zone;
    };
    const Case cases[] = {
        {"1001", "1001", "1001", false, false, false}, {"9115", "9114", "9114", false, false, false},
        {"9853", "9853", "9120", true, false, false},  {"9856", "9856", "9120", true, false, false},
        {"9141", "9141", "9122", false, false, false}, {"6457", "6457", "1000", false, false, false},
        {"8201", "8201", "9501", false, false, false}, {"9302", "9302", "9103", false, false, false},
        {"9301", "9301", "9104", false, false, false}, {"9587", "9587", "9501", false, false, false},
        {"9857", "9857", "9857", true, false, true},   {"9221", "9221", "9221", true, false, false},
        {"9137", "9137", "9137", true, false, false},  {"9131", "9131", "9131", false, true, false},
        {"9306", "9306", "9306", false, true, false},  {"9314", "9314", "9314", true, false, false},
        {"9312", "9312", "9312", false, true, false},  {"9305", "9305", "9305", false, false, false},
    };
    for (const Case& c : cases) {
        const WorldMapKeys k = TVosk_Draw::ResolveMapKeys(c.key);
        EXPECT_EQ(k.SeaKey, c.sea) << c.key;
        EXPECT_EQ(k.DataKey, c.data) << c.key;
        EXPECT_EQ(k.SeaCoast, c.coast) << c.key;
        EXPECT_EQ(k.Maze, c.maze) << c.key;
        EXPECT_EQ(k.SeaZone, c.zone) << c.key;
    }
}

TEST(WorldMapLoader, RemappedKeysReadTheirEntriesAndGetTheWalkFixes) {
    WorldMapFolder folder;
    // Map 1000 with its two known passages blocked, large enough to hold them.
    WorldMapWriter big(201, 47);
    // The divisions turn world units into walk cells: (601, 125) here and (581, 137) on the next
    // line. A map of 201 × 47 cells has walk columns 0 to 602 and rows 0 to 140, so both fit.
    big.BlockWalkCell(9624 / 16, 2011 / 16);
    big.BlockWalkCell(9305 / 16, 2200 / 16);
    // An ordinary blocked cell, to show that only the two passages are opened and the rest of the
    // mask is kept.
    big.BlockWalkCell(10, 10);
    WorldMapWriter coast(3, 3);
    coast.FillGround(80);
    TVosk_Draw& draw = folder.Make({{"1000", big.Packed()}, {"1001", big.Packed()}, {"9114", SmallMap().Packed()}, {"9120", coast.Packed()}},
                                   {{"9114", fixtures::SeaMask({{1, 1}})}, {"9853", fixtures::SeaMask({{2, 2}})}});
    ASSERT_TRUE(draw.LoadMap("6457"));
    EXPECT_FALSE(draw.IsCellBlocked(9624 / 16, 2011 / 16));
    EXPECT_FALSE(draw.IsCellBlocked(9305 / 16, 2200 / 16));
    EXPECT_TRUE(draw.IsCellBlocked(10, 10));
    // The same bytes under key 1001 keep the passage blocked, so the opening depends on the key
    // and not on the map's contents.
    ASSERT_TRUE(draw.LoadMap("1001"));
    EXPECT_TRUE(draw.IsCellBlocked(9624 / 16, 2011 / 16));

    ASSERT_TRUE(draw.LoadMap("9115"));
    EXPECT_EQ(draw.MapWidth(), 4);
    // SeaMask names map cells, IsSeaAt takes world units: cell (1, 1) starts at 48, 48. Only a
    // 9114 sea entry exists, so the answer also proves that the sea key was remapped.
    EXPECT_TRUE(draw.IsSeaAt(48, 48));

    // 9853 keeps its own sea mask but draws map 9120, a sea-coast map whose water has its second names.
    ASSERT_TRUE(draw.LoadMap("9853"));
    EXPECT_TRUE(draw.SeaCoastMap());
    EXPECT_TRUE(draw.IsSeaAt(96, 96));
    EXPECT_FALSE(draw.IsSeaAt(48, 48));
    EXPECT_EQ(draw.TextureCount(), 4);  // codes 80, 84 and 88 though only 80 is used, and the default
    const Tzor_PlainPic* water = draw.TexturePictureOf(80);
    ASSERT_NE(water, nullptr);
    EXPECT_TRUE(NearColour(water->PixelAt(5, 5), TextureRgb565("water7")));
    // The flag chooses between the two sets of water names: slot 25 is "water12" on a sea-coast
    // map and "Water6" on others.
    EXPECT_EQ(TVosk_Draw::TextureNameOf(18, true), "water7");
    EXPECT_EQ(TVosk_Draw::TextureNameOf(25, true), "water12");
    EXPECT_EQ(TVosk_Draw::TextureNameOf(25, false), "Water6");
}

TEST(WorldMapLoader, DamagedEntriesLeaveAnEmptyMapAndALogLine) {
    const std::string good = SmallMap().Bytes();
    // Writes the low byte first, as the file stores its numbers: 641 becomes 0x81, 0x02. Offset 0
    // is the width and offset 2 the height.
    auto withU16 = [&](size_t at, uint16_t v) {
        std::string s = good;
        s[at] = static_cast<char>(v & 0xFF);
        s[at + 1] = static_cast<char>(v >> 8);
        return s;
    };
    auto withListCount = [&](int32_t v) {
        std::string s = good;
        const size_t at = 6 + 4 * 3 * 5;  // the count of list 0
        // The cast to unsigned makes the shifts work on a negative count as well: -1 is written as
        // four 0xFF bytes.
        for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
        return s;
    };
    struct Case {
        const char* what;
        std::string packed;
    };
    // The limits are tested from just beyond: 640 columns, 480 rows and 3600 list entries are the
    // most allowed. A count of 3600 passes that limit but asks for more entries than the file
    // holds, so it fails at the end of the data instead. The last two cases damage the pack
    // itself, and the box check in the loop relies on their being last.
    const std::vector<Case> cases{
        {"too wide", fixtures::PackLzss(withU16(0, 641))},
        {"too tall", fixtures::PackLzss(withU16(2, 481))},
        {"list over its room", fixtures::PackLzss(withListCount(3601))},
        {"negative list", fixtures::PackLzss(withListCount(-1))},
        {"list past the end", fixtures::PackLzss(withListCount(3600))},
        {"short walk mask", fixtures::PackLzss(good.substr(0, good.size() - 1))},
        {"header only", fixtures::PackLzss(good.substr(0, 6))},
        {"no pack header", fixtures::PackLzss(good, false)},
        {"pack shorter than announced", fixtures::PackLzss(good).substr(0, 2000)},
    };
    WorldMapFolder folder;
    std::vector<std::pair<std::string, std::string>> maps{{"1001", SmallMap().Packed()}};
    for (size_t i = 0; i < cases.size(); ++i) maps.emplace_back(std::to_string(2001 + i), cases[i].packed);
    TVosk_Draw& draw = folder.Make(maps);
    std::vector<std::string> boxes;
    platform::SetMessageBoxHook([&](const std::string& text, const std::string&) { boxes.push_back(text); });
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const std::string key = std::to_string(2001 + i);
        // A good map is loaded before each damaged one, so that the checks below can tell a
        // cleared map from one that was never filled.
        ASSERT_TRUE(draw.LoadMap("1001"));
        boxes.clear();
        EXPECT_FALSE(draw.LoadMap(key)) << c.what;
        // A pack that does not unpack to its announced length is told in a box; bad map data only logs.
        const bool damagedPack = i + 2 >= cases.size();
        EXPECT_EQ(boxes, damagedPack ? std::vector<std::string>{"express error"} : std::vector<std::string>{}) << c.what;
        // Nothing of the earlier map, nothing of the damaged one.
        EXPECT_EQ(draw.MapWidth(), 0) << c.what;
        EXPECT_EQ(draw.MapHeight(), 0) << c.what;
        for (int32_t list = 0; list < 4; ++list) EXPECT_TRUE(draw.Components(list).empty()) << c.what;
        EXPECT_EQ(draw.GroundCodeAt(1, 2), 0) << c.what;
        // With a size of 0 × 0 every walk cell lies outside the map, and outside counts as
        // blocked.
        EXPECT_TRUE(draw.IsCellBlocked(0, 0)) << c.what;
        EXPECT_EQ(draw.TextureCount(), 1) << c.what;
        EXPECT_EQ(folder.log.Count("world map " + key), 1u) << c.what;
    }
    EXPECT_FALSE(draw.LoadMap("7777"));
    EXPECT_EQ(folder.log.Count("no map archive holds it"), 1u);
    // The hook holds a reference to the local boxes, so it has to go before the test returns.
    platform::SetMessageBoxHook(nullptr);
}

TEST(WorldMapLoader, AMissingTextureIsNamedInABoxAndItsGroundTakesTheDefault) {
    WorldMapFolder folder;
    WorldMapWriter m(3, 2);
    m.SetGround(1, 1, 98);  // "water13", "water14" and "water15": none of them in the texture archives
    m.SetGround(2, 1, 44);  // "Grass1"
    TVosk_Draw& draw = folder.Make({{"1001", m.Packed()}});
    std::vector<std::string> boxes;
    platform::SetMessageBoxHook([&](const std::string& text, const std::string&) { boxes.push_back(text); });
    ASSERT_TRUE(draw.LoadMap("1001"));
    platform::SetMessageBoxHook(nullptr);
    // One ground code can need several textures: code 98 asks for three and gets one box for each,
    // in order. The map still loads, and "Grass1", which the archives hold, is not reported.
    EXPECT_EQ(boxes, (std::vector<std::string>{"water13" + "缺图"_gbk, "water14" + "缺图"_gbk, "water15" + "缺图"_gbk}));
    EXPECT_EQ(draw.MapWidth(), 3);
}

TEST(WorldMapLoader, EmptyMapHasOnlyTheDefaultTexture) {
    WorldMapFolder folder;
    WorldMapWriter dirt(3, 2);
    TVosk_Draw& draw = folder.Make({{"1001", dirt.Packed()}, {"1002", WorldMapWriter(0, 0).Packed()}});
    ASSERT_TRUE(draw.LoadMap("1001"));
    EXPECT_EQ(draw.TextureCount(), 2);
    ASSERT_TRUE(draw.LoadMap("1002"));
    EXPECT_EQ(draw.TextureCount(), 1);
    // Releasing drops the default texture as well, so the count goes to 0 rather than 1 and a
    // lookup gives null.
    draw.ReleaseTextures();
    EXPECT_EQ(draw.TextureCount(), 0);
    EXPECT_EQ(draw.TexturePictureOf(0), nullptr);
}

TEST(WorldMapLoader, SeaMasks) {
    WorldMapFolder folder;
    std::string zone = fixtures::SeaMask({{0, 0}});
    // Sea mask bytes are found at (column / 8) × 480 + row. Byte 8736 is 18 × 480 + 96, so columns
    // 144 to 151 of row 96; bytes 9216 to 9220 are columns 152 to 159 of rows 96 to 100. Loading
    // the zone clears 8736 and 9216 to 9219, and 9220 is set here to show where the clearing
    // stops.
    for (size_t i : {8736u, 9216u, 9219u, 9220u}) zone[i] = static_cast<char>(0xFF);
    folder.dir.Write("dat/9857.sbk", zone);
    TVosk_Draw& draw = folder.Make({{"9857", WorldMapWriter(2, 2).Packed()}, {"1001", WorldMapWriter(2, 2).Packed()}},
                                   {{"9857", fixtures::SeaMask({{5, 5}})}});
    ASSERT_TRUE(draw.LoadMap("9857"));
    EXPECT_FALSE(draw.IsSeaAt(5 * 48, 5 * 48));  // the archive's mask was replaced
    EXPECT_TRUE(draw.IsSeaAt(0, 0));
    for (size_t i : {8736u, 9216u, 9217u, 9218u, 9219u}) EXPECT_EQ(draw.SeaMask()[i], 0) << i;
    EXPECT_EQ(draw.SeaMask()[9220], 0xFF);

    // A key without a sea entry has no sea; an over-long zone mask is refused.
    ASSERT_TRUE(draw.LoadMap("1001"));
    EXPECT_FALSE(draw.IsSeaAt(0, 0));
    // One byte more than the 80 × 480 = 38400 of a full mask. Every bit is set, so if any of it
    // had been copied, cell (0, 0) would read as sea.
    folder.dir.Write("dat/9857.sbk", std::string(38401, '\xFF'));
    draw.LoadSeaZoneMask();
    EXPECT_FALSE(draw.IsSeaAt(0, 0));
    EXPECT_EQ(folder.log.Count("9857.sbk is longer"), 1u);
}

TEST(WorldMapLoader, Catalogue) {
    WorldMapFolder folder;
    TVosk_Draw& draw = folder.Make({});
    // The base lists 700 and then 1200, which share slot 700: the later record wins.
    EXPECT_EQ(draw.Catalogue(700).Name, "house02");
    EXPECT_EQ(draw.Catalogue(700).Id, 4002);
    EXPECT_EQ(draw.Catalogue(700).SourceRect.Right, 144);
    // Numbers from 3200 on are stored 2250 lower, so record 3290 is in slot 1040.
    EXPECT_EQ(draw.Catalogue(3290 - 2250).FrameCount, 4);
    EXPECT_EQ(draw.Catalogue(3290 - 2250).AnchorY, 48);
    EXPECT_EQ(draw.Catalogue(5).Id, -1);

    // Number 6000 has no slot, so its record is dropped; the other two are the ones ReadCatalogue
    // counts.
    auto files = fixtures::Catalogue({{10, "noextension", 1}, {11, "a_rather_long_picture_name_indeed.bmp", 2}, {6000, "x.bmp", 3}});
    // A position beyond the record file is skipped.
    fixtures::PutInt32(files.positions, 12);
    // The position itself is inside the record file, but only 100 bytes follow it, too few for a
    // whole record. Slot 12 therefore stays unfilled, with Id -1.
    fixtures::PutInt32(files.positions, static_cast<int32_t>(files.records.size()) - 100);
    EXPECT_EQ(draw.ReadCatalogue(files.positions, files.records), 2);
    // The name is what stands before the extension, so a file name without one gives an empty name
    // while the rest of the record is kept. Longer names are cut to 20 characters.
    EXPECT_EQ(draw.Catalogue(10).Name, "");
    EXPECT_EQ(draw.Catalogue(10).Id, 1);
    EXPECT_EQ(draw.Catalogue(11).Name, "a_rather_long_pictur");
    EXPECT_EQ(draw.Catalogue(12).Id, -1);

    struct Slot {
        int32_t number, slot;
    };
    // Each number range has its own offset, and the pairs test the ranges at their edges. Ranges
    // can overlap in the slots they use: 700, 1200 and 2000 all give slot 700. Numbers in the gap
    // from 5840 to 9989, negative ones and those from 10000 on give -1.
    for (Slot s : {Slot{0, 0}, {999, 999}, {1000, 500}, {1999, 1499}, {2000, 700}, {2199, 899}, {2200, 750}, {2400, 800},
                   {2600, 850}, {2999, 1249}, {3000, 900}, {3199, 1099}, {3200, 950}, {5839, 3589}, {9990, 3590},
                   {9999, 3599}, {5840, -1}, {-1, -1}, {9989, -1}, {10000, -1}})
        EXPECT_EQ(TVosk_Draw::CatalogueSlotOf(s.number), s.slot) << s.number;
}

TEST(WorldMapLoader, MissingCatalogueFailsConstruction) {
    WorldMapFolder folder;
    std::filesystem::remove(folder.dir / "pic/S02.pak");
    // The constructor reads the catalogue itself, so the error comes before any map is asked for.
    EXPECT_THROW(TVosk_Draw{}, InOutError);
}

// ---- terrain queries ---------------------------------------------------------------------------------

TEST(TerrainQueries, WalkAndSeaMaskBitsAndEdges) {
    WorldMapFolder folder;
    WorldMapWriter hundred(100, 100);
    hundred.BlockWalkCell(299, 299);
    TVosk_Draw& draw = folder.Make({{"1001", hundred.Packed()}}, {{"1001", [] {
                                                                     std::string m(38400, '\0');
                                                                     m[480] = 0x01;  // cell (8, 0)
                                                                     m[5] = static_cast<char>(0x80);  // cell (7, 5)
                                                                     return m;
                                                                 }()}});
    ASSERT_TRUE(draw.LoadMap("1001"));
    EXPECT_TRUE(draw.IsCellBlocked(299, 299));
    EXPECT_FALSE(draw.IsCellBlocked(298, 299));
    EXPECT_TRUE(draw.IsCellBlocked(300, 0));
    EXPECT_TRUE(draw.IsCellBlocked(0, 300));
    EXPECT_TRUE(draw.IsCellBlocked(-1, 0));
    EXPECT_TRUE(draw.IsCellBlocked(0, -1));

    // Walk cells: most significant bit first.
    draw.SetWalkBit(8 * 16, 0, true);
    draw.SetWalkBit(7 * 16 + 15, 15, true);
    // World x 128 is walk column 8, the first column of the second group of eight, so its bit is
    // the top one of byte 1441. World x 127 is still column 7, the lowest bit of byte 0.
    EXPECT_EQ(draw.WalkMask()[1441], 0x80);
    EXPECT_EQ(draw.WalkMask()[0], 0x01);
    draw.SetWalkBit(8 * 16, 0, false);
    EXPECT_EQ(draw.WalkMask()[1441], 0x00);
    draw.SetWalkBit(300 * 16, 0, true);  // outside the map: nothing
    draw.SetWalkBit(-16, 0, true);
    EXPECT_TRUE(draw.IsCellBlocked(300, 0));

    // Sea cells: least significant bit first.
    EXPECT_TRUE(draw.IsSeaAt(8 * 48, 0));
    EXPECT_TRUE(draw.IsSeaAt(7 * 48 + 47, 5 * 48 + 47));
    EXPECT_FALSE(draw.IsSeaAt(9 * 48, 0));
    EXPECT_FALSE(draw.IsSeaAt(7 * 48, 4 * 48));
    // Dividing -1 by 48 gives 0 in C++, so without a check of the sign this would read cell (0,
    // 0), which is dry in this mask.
    EXPECT_TRUE(draw.IsSeaAt(-1, 10));
    EXPECT_TRUE(draw.IsSeaAt(10, -1));
    // The sea mask covers 640 × 480 cells whatever the map's size: cell (639, 479) lies far
    // outside this 100 × 100 map and is still answered from the mask, while one step further
    // counts as sea.
    EXPECT_TRUE(draw.IsSeaAt(640 * 48, 0));
    EXPECT_TRUE(draw.IsSeaAt(0, 480 * 48));
    EXPECT_FALSE(draw.IsSeaAt(639 * 48, 479 * 48));
}

TEST(TerrainQueries, BattleGroundCodes) {
    WorldMapFolder folder;
    WorldMapWriter m(200, 200);
    // Around cell (100, 100): grass on exactly 74 of the 11 × 11 cells.
    int grass = 0;
    // The loop fills column by column: columns 95 to 100 in full, 66 cells, then 8 cells of column
    // 101. Moving the window one column right loses the 11 cells of column 95 and leaves 63, which
    // is what the case at x = 4801 relies on.
    for (int32_t c = 95; c <= 105; ++c)
        for (int32_t r = 95; r <= 105; ++r)
            if (grass < 74) {
                m.SetGround(c, r, 44);
                ++grass;
            }
    // Around cell (40, 40): 73 grass cells, two water cells and one mountain.
    grass = 0;
    for (int32_t c = 35; c <= 45; ++c)
        for (int32_t r = 35; r <= 45; ++r)
            if (grass < 73) {
                m.SetGround(c, r, 48);
                ++grass;
            }
    m.SetGround(41, 41, 80);
    m.SetGround(39, 38, 90);
    m.SetLayer(44, 46, 3, 5);
    // Around (150, 150): snow everywhere, mountains outnumbering water, and a landmark at (160, 160).
    for (int32_t c = 140; c <= 170; ++c)
        for (int32_t r = 140; r <= 170; ++r) m.SetGround(c, r, 62);
    m.SetLayer(150, 150, 3, 7);
    m.SetLayer(151, 150, 3, 7);
    m.SetGround(149, 149, 80);
    // Order matters here. 3255 is nearer to (160, 160) than 3290, but 3290 comes first in the list
    // and decides the code.
    m.lists[0] = {{3000, 160, 160}, {3290, 161, 161}, {3255, 160, 161}};
    TVosk_Draw& draw = folder.Make({{"1001", m.Packed()}});
    ASSERT_TRUE(draw.LoadMap("1001"));

    struct Case {
        uint16_t x, y;
        uint8_t direction;
        uint16_t code;
    };
    const Case cases[] = {
        {4800, 4800, 0, 11002},   // grass group dominant, facing north
        {4800, 4800, 3, 10002},   // facing south-west
        {4801, 4800, 4, 10001},   // rounded up into column 101: the grass no longer dominates
        {1920, 1920, 5, 11201},   // 73 grass cells are not enough; water without more mountains
        {7200, 7200, 6, 11103},   // snow group, mountains outnumber water
        {7680, 7680, 1, 10314},   // the first landmark in reach, one cell diagonally away
        {0, 0, 0, 11001},         // 36 dirt cells at the corner: no group dominates
    };
    for (const Case& c : cases) {
        // The result is left in BattleGroundCode rather than returned, so it is read right after
        // each call.
        draw.ComputeBattleGround(c.x, c.y, c.direction);
        EXPECT_EQ(draw.BattleGroundCode, c.code) << c.x << "," << c.y << " dir " << int(c.direction);
    }
}

TEST(TerrainQueries, AFinderFilledFromTheWalkMaskGoesThroughThePassage) {
    WorldMapFolder folder;
    WorldMapWriter m(20, 14);
    // The wall takes walk columns 30 to 32, and its gap at map rows 6 and 7 is walk rows 18 to 23.
    // The second block, walk columns 42 to 53 and rows 6 to 14, stands in the way beyond it.
    for (int32_t r = 0; r < 14; ++r)
        if (r != 6 && r != 7) m.BlockCell(10, r);
    for (int32_t c = 14; c < 18; ++c)
        for (int32_t r = 2; r < 5; ++r) m.BlockCell(c, r);
    TVosk_Draw& draw = folder.Make({{"1001", m.Packed()}});
    ASSERT_TRUE(draw.LoadMap("1001"));

    // The world finder's window, 51 × 39 walk cells, placed over the map from walk cell (10, 1).
    const int32_t ox = 10, oy = 1;
    Tzor_FindPath finder;
    finder.SetSize(51, 39);
    finder.SetMaxPathLength(360);
    // The finder knows nothing of the map; each of its cells is filled from the walk mask, -1 for
    // blocked and 0 for free. Finder cell (i, j) is walk cell (10 + i, 1 + j), and path cells need
    // the same offset added to be compared with the map.
    for (int32_t j = 0; j < 39; ++j)
        for (int32_t i = 0; i < 51; ++i) finder.SetCell(i, j, draw.IsCellBlocked(ox + i, oy + j) ? -1 : 0);
    // From walk cell (10, 5) to (59, 5). Column 59 is the last of a map 20 cells wide, so finder
    // column 50 is the first one outside.
    ASSERT_TRUE(finder.Search(0, 4, 49, 4));
    bool crossed = false;
    for (const GridCell& cell : finder.Path()) {
        EXPECT_FALSE(draw.IsCellBlocked(ox + cell.Column, oy + cell.Row));
        // Walk column 31 is the middle of the wall, so a path cell there must lie within the gap.
        // The flag catches a path that never has a cell in that column, which would otherwise pass
        // unchecked.
        if (ox + cell.Column == 31) {
            crossed = true;
            EXPECT_GE(oy + cell.Row, 18);
            EXPECT_LE(oy + cell.Row, 23);
        }
    }
    EXPECT_TRUE(crossed);
    // Beyond the map's right edge every walk cell is blocked: no route leads there.
    EXPECT_FALSE(finder.Search(0, 4, 50, 4));
}

TEST(TerrainQueries, ArrivalSpots) {
    struct Case {
        int32_t map, x, y, expectX, expectY;
    };
    const Case cases[] = {
        {6000, 2500, 4000, 59 * 48, 103 * 48}, {5000, 2500, 4000, 65 * 48, 92 * 48},
        {1000, 100, 100, 25 * 48, 21 * 48},    {1000, 12000, 9000, 230 * 48, 178 * 48},
        {1000, 2111, 100, 2111, 100},           {1000, 100, 1919, 100, 1919},
        {1001, 2500, 4000, 2500, 4000},         {1000, 12815, 100, 12815, 100},
    };
    // The point is changed in place, so copies are passed. Points outside an area come back as
    // they were: on map 1000, (100, 100) is moved, but (2111, 100) and (100, 1919) are not, so
    // both coordinates have to be in range.
    for (const Case& c : cases) {
        int32_t x = c.x, y = c.y;
        TVosk_Draw::MoveToArrivalSpot(c.map, x, y);
        EXPECT_EQ(x, c.expectX) << c.map << " " << c.x << "," << c.y;
        EXPECT_EQ(y, c.expectY) << c.map << " " << c.x << "," << c.y;
    }
}

}  // namespace

namespace {

TEST(WorldTerrainSetup, MakesTheTerrainAndFindersAndEntersMaps) {
    WorldMapFolder folder;
    fixtures::WorldMapWriter m(100, 50);
    m.BlockCell(10, 10);
    // Both keys hold the same map, so any difference in arrival between 6000 and 6001 comes from
    // the key alone.
    fixtures::WriteMapArchive(folder.dir.path(), 7, {{"6000", m.Packed()}, {"6001", m.Packed()}});
    MakeWorldTerrain();
    EXPECT_EQ(the<TVosk_Draw>().PictureBudget(), TerrainPictureBudget);
    const WalkFinders& finders = the<WalkFinders>();
    EXPECT_EQ(finders.World[2].Columns(), 51);
    EXPECT_EQ(finders.World[0].MaxPathLength(), 360);
    EXPECT_EQ(finders.Interior[1].Rows(), 31);
    EXPECT_EQ(finders.Interior[1].MaxPathLength(), 288);
    EXPECT_EQ(finders.Building[1].MaxLength(), 224);

    // Arrival on a blocked walk cell of map 6000 moves to the area's spot; a free one stays.
    WorldMapArrival a = EnterWorldMap(6000, 10 * 48 + 20, 10 * 48 + 20);
    EXPECT_TRUE(a.Loaded);
    EXPECT_EQ(a.Width, 4800);
    EXPECT_EQ(a.Height, 2400);
    EXPECT_EQ(a.X, 28 * 48);
    EXPECT_EQ(a.Y, 18 * 48);
    a = EnterWorldMap(6000, 300, 300);
    EXPECT_EQ(a.X, 300);
    a = EnterWorldMap(6001, 10 * 48 + 20, 10 * 48 + 20);
    EXPECT_EQ(a.X, 10 * 48 + 20);  // not one of the six big maps
    // No archive entry has this key: the arrival reports that nothing was loaded, with a width of
    // 0.
    a = EnterWorldMap(6002, 40, 40);
    EXPECT_FALSE(a.Loaded);
    EXPECT_EQ(a.Width, 0);
    // These objects are global and would outlive the test, so each test that calls
    // MakeWorldTerrain destroys both at its end.
    destroy<WalkFinders>();
    destroy<TVosk_Draw>();
}

// Every scene change frees the ground textures of the world map left; an interior keeps none.
TEST(WorldTerrainSetup, ASceneChangeFreesTheGroundTextures) {
    WorldMapFolder folder;
    fixtures::WorldMapWriter m(4, 3);
    m.SetGround(1, 1, 44);
    fixtures::WriteMapArchive(folder.dir.path(), 7, {{"6000", m.Packed()}});
    MakeWorldTerrain();
    Tzor_SceneCtrl scene;
    EnterWorldMap(6000, 40, 40);  // the world map's load on entering it
    EXPECT_EQ(the<TVosk_Draw>().TextureCount(), 3);  // "Dirt1", "Grass1" and the default
    // The scene controller is given no terrain object; it reaches the global one, which therefore
    // has to exist before the change.
    scene.ChangeScene(1303);
    EXPECT_EQ(the<TVosk_Draw>().TextureCount(), 0);
    destroy<WalkFinders>();
    destroy<TVosk_Draw>();
}

}  // namespace
