// Role sprite files: model files and entry names, the equipment code table and its remaps, role palettes,
// frame pack checks; the recolour tables against their formulas; the frame buffer's expansions and the
// direct run draw against the buffer path.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "media/lzss.h"
#include "media/role_files.h"
#include "media/sprite_buffer.h"
#include "media/sprite_cache.h"
#include "media/zor_file.h"
#include "base/settings.h"
#include "player/zor_items.h"
#include "support/practice_items.h"
#include "support/mrg_writer.h"
#include "support/sprite_writer.h"

namespace {

TEST(RoleFiles, ModelsNameTheirArchivesAndPacks) {
    struct Case {
        int model;
        const char *archive, *body, *shadow, *prefix, *palette;
        bool male;
    } cases[] = {
        {1, "role\\boy01.mrg", "role\\m10000.cp", "role\\b10s.cp", "role\\m1", "M1", true},
        {2, "role\\boy02.mrg", "role\\m20000.cp", "role\\b20s.cp", "role\\m2", "M2", true},
        {21, "role\\boy11.mrg", "role\\b20000.cp", "role\\b100s.cp", "role\\B2", "B2", true},
        {128, "role\\girl.mrg", "role\\g10000.cp", "role\\g10s.cp", "role\\g1", "G1", false},
        {131, "role\\girl04.mrg", "role\\g40000.cp", "role\\g40s.cp", "role\\g4", "G4", false},
        {147, "role\\girl10.mrg", "role\\f20000.cp", "role\\b100s.cp", "role\\F2", "F2", false},
        {151, "role\\girl14.mrg", "role\\f70000.cp", "role\\b100s.cp", "role\\F7", "F7", false},
    };
    for (const Case& c : cases) {
        auto f = FilesOfModel(c.model);
        ASSERT_TRUE(f) << c.model;
        EXPECT_EQ(f->archive, c.archive) << c.model;
        EXPECT_EQ(f->bodyPack, c.body) << c.model;
        EXPECT_EQ(f->shadowPack, c.shadow) << c.model;
        EXPECT_EQ(f->layerPrefix, c.prefix) << c.model;
        EXPECT_EQ(f->palettePrefix, c.palette) << c.model;
        EXPECT_EQ(f->male, c.male) << c.model;
    }
    for (int model : {0, 10, 11, 19, 26, 136, 137, 152, 250}) EXPECT_FALSE(FilesOfModel(model)) << model;
    EXPECT_TRUE(RidesFromHorseArchive(4, 8));
    EXPECT_FALSE(RidesFromHorseArchive(6, 8));
    EXPECT_FALSE(RidesFromHorseArchive(4, 7));
    EXPECT_EQ(PackEntryName(FilesOfModel(4)->bodyPack, 8), "role\\m40000.cp8");
    EXPECT_EQ(LayerEntryName("role\\m1", "MA01", 3), "role\\m1MA01.cp3");
    EXPECT_EQ(FigureEntryName(10598, 1), "role\\10598w.cp");
    EXPECT_EQ(FigureEntryName(5, 2), "role\\0005s.cp");
    EXPECT_EQ(FigureEntryName(123, 4), "role\\0123.cp");
    EXPECT_EQ(FigureEntryName(7, 6), "role\\0007s-s.cp");
    EXPECT_EQ(RoleArchiveNames().size(), 65u);
    EXPECT_EQ(FigureSearchOrder().front(), std::string("role\\npc11.mrg"));
}

TEST(RoleFiles, EquipmentCodesFollowSexRemapsAndFallbacks) {
    std::vector<std::string> records = {
        fixtures::ItemSpriteRecord(10, "mb0304", "wa0203"), fixtures::ItemSpriteRecord(11, "pc0102", ""),
        fixtures::ItemSpriteRecord(12, "", "xy0405"),       fixtures::ItemSpriteRecord(0, "zz0101", "zz0101"),
        fixtures::ItemSpriteRecord(13, "hat1ab", "we0799"), std::string(100, '\0'), // cut short: skipped
    };
    EquipSpriteCodes codes;
    codes.Fill(records);
    struct Case {
        int item, model;
        const char* layer;
        int variant;
    } cases[] = {
        {10, 128, "MB03", 4},   // female model, plain
        {10, 131, "MA01", 0},   // special female model: MB remapped
        {10, 1, "WA02", 3},     // male code
        {10, 5, "WA01", 0},     // special male model: W + A..F remapped
        {11, 1, "PC01", 2},     // male without a code uses the female one
        {11, 148, "PA01", 0},   // remapped
        {12, 128, "XY04", 5},   // female without a code uses the male one
        {13, 128, "HAT1", -1},  // a variant that is no number
        {13, 1, "WE07", 99},    // a variant no palette has
        {0, 1, "", 0},          // item 0 is never filled
        {65535, 1, "MA01", 1},  // the default outfit
        {65535, 131, "MA01", 0},
        {99, 1, "", 0},
    };
    for (const Case& c : cases) {
        const EquipmentLayer l = codes.Lookup(uint16_t(c.item), c.model);
        EXPECT_EQ(l.layer, c.layer) << c.item << " " << c.model;
        if (!l.layer.empty()) {
            EXPECT_EQ(l.variant, c.variant) << c.item << " " << c.model;
        }
    }
    EXPECT_EQ(RemapSpecialCode("WF1234"), "WF0100");
    EXPECT_EQ(RemapSpecialCode("WG1234"), "WG1234");
    EXPECT_EQ(RemapSpecialCode("PD0000"), "PA0100");
    EXPECT_EQ(RemapSpecialCode("M"), "M");
}

// The practice items go through the item files (scrambled, loaded, indexed) into the code table: every
// robe, hat and weapon shows the practice layer of its slot, for both sexes, with a variant the practice
// palettes have; the renamed supplement item now shows a weapon, and so does the practice server's sword.
TEST(RoleFiles, PracticeItemsShowThePracticeLayers) {
    const uint32_t key = SharedKeys{}.itemTableKey;
    Tzor_ItemTable table;
    table.LoadItemImages({{"Dat\\Item3.dat", fixtures::ItemFileBytes(fixtures::PracticeItems(), key)},
                          {"Dat\\Item4.dat", fixtures::ItemFileBytes(fixtures::PracticeSupplementItems(), key)}},
                         key);
    table.BuildIndex();
    EquipSpriteCodes codes;
    codes.Fill(table.records);
    int dressed = 0;
    for (int32_t row = 1; row <= table.count; ++row) {
        const std::string& record = table.records[size_t(row)];
        const uint16_t item = table.ItemNumberAt(row);
        if (item == 0 || table.GetItemRecordIndex(item) != row) continue;
        const uint8_t slot = uint8_t(record[itemrec::Slot]);
        const char* layer = "";
        for (const fixtures::PracticeLayer& p : fixtures::PracticeLayers())
            if (p.slot == slot) layer = p.layer;
        for (int model : {1, 128}) {
            const EquipmentLayer shown = codes.Lookup(item, model);
            EXPECT_EQ(shown.layer, layer) << item << " " << model;
            if (*layer) {
                EXPECT_TRUE(shown.variant >= 0 && shown.variant <= 5) << item << " " << shown.variant;
            }
        }
        dressed += *layer != 0;
    }
    EXPECT_EQ(dressed, 12);
    EXPECT_EQ(codes.Lookup(10001, 1).layer, "WA01");
    EXPECT_EQ(codes.Lookup(11001, 1).layer, "WA01");  // the practice server's character wears it
    EXPECT_EQ(codes.Lookup(10002, 128).layer, "MA01");
    EXPECT_EQ(codes.Lookup(10002, 128).variant, 3);
}

TEST(RoleFiles, PalettesAppendWholeRecordsUpperCasedUpToTheLimit) {
    std::array<fixtures::SpritePalette, 6> v{};
    v[5][255] = 0xBEEF;
    std::string file = fixtures::RolePaletteRecord("m1ma01", v) + fixtures::RolePaletteRecord("g2wa01", v);
    file[3079] = 9; // a name length above 6 is held to 6
    std::vector<RolePalette> table;
    AppendRolePalettes(file + "partial", table);
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0].name, "M1MA01");
    EXPECT_EQ(table[1].name, "G2WA01");
    EXPECT_EQ(table[0].variants[5][255], 0xBEEF);
    table.resize(MaxRolePalettes);
    AppendRolePalettes(file, table);
    EXPECT_EQ(table.size(), size_t(MaxRolePalettes));
}

// A pack of 8 directions × 2 frames of 3 × 2 pixels.
std::string SmallPack() {
    std::vector<fixtures::PackFrame> frames;
    for (int i = 0; i < 16; ++i) frames.push_back({int16_t(i), int16_t(-i), 3, 2, std::string("\1\2\0\3\0\4", 6)});
    return fixtures::BuildFramePack(frames, fixtures::ArtPalette(0));
}

// A pack read as the composer reads it: an entry of a role archive.
std::optional<DecodedFrames> DecodePack(const std::string& pack, int32_t direction, int32_t maxFrames) {
    auto archive = Tzor_MrgFile::FromBytes(fixtures::BuildMrg({{"role\\0001w.cp", pack}}));
    return DecodePackDirection(*archive, archive->IndexOf("role\\0001w.cp"), direction, maxFrames);
}

TEST(FramePacks, DecodeOneDirectionAndRefuseBrokenPacks) {
    const std::string pack = SmallPack();
    auto d = DecodePack(pack, 3, 15);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->count, 2);
    EXPECT_EQ(d->info[1].x, 7);
    EXPECT_EQ(d->size, 12);
    const FrameView f = d->Frame(1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(f.pixels), 6), std::string("\1\2\0\3\0\4", 6));
    ASSERT_EQ(f.runs->runs.size(), 3u); // [0,2) on row 0; [0,1) and [2,3) on row 1
    EXPECT_FALSE(d->Frame(2).pixels);
    EXPECT_EQ(DecodePack(pack, 0, 1)->count, 1); // the cache's frame limit

    auto patched = [&](size_t at, int32_t value) {
        std::string p = pack;
        for (int i = 0; i < 4; ++i) p[at + size_t(i)] = char(value >> (8 * i));
        return p;
    };
    const size_t record = FramePackRecordsOffset;
    std::string cases[] = {
        patched(0, 202),                       // too many records
        patched(0, -8),                        // a negative count
        patched(0, 200),                       // records run past the entry
        patched(record + 12 * 6 + 8, 1),       // an end offset going backwards
        patched(record + 12 * 7 + 8, 1 << 20), // an end offset past the entry
        pack.substr(0, 300),                   // no whole head
    };
    // A frame promising more pixels than its block unpacks to.
    std::string big = pack;
    big[record + 12 * 6 + 4] = 4;
    for (std::string& bad : cases) EXPECT_FALSE(DecodePack(bad, 3, 15)) << &bad - cases;
    EXPECT_FALSE(DecodePack(big, 3, 15));
    EXPECT_FALSE(DecodePack(pack.substr(0, pack.size() - 1), 7, 15)); // the last frame cut short
    // A frame larger than the frame buffer holds is refused before anything is allocated.
    std::string huge = pack;
    huge[record + 4] = char(0xFF), huge[record + 5] = char(0xFF), huge[record + 6] = char(0xFF);
    huge[record + 7] = char(0xFF);
    EXPECT_FALSE(DecodePack(huge, 0, 15));
}

// ---- recolour tables ---------------------------------------------------------------------------------

// The table formulas in floating point, as written: brightness L, grey levels G6 and G5, nint as lround.
uint16_t Expected(int table, uint16_t colour) {
    const int r = colour >> 11, g = (colour >> 5) & 63, b = colour & 31;
    const int l = r + g / 2 + b;
    const long g6 = std::lround(l * 63.0 / 93.0), g5 = std::lround(l * 31.0 / 93.0);
    const long g6t = std::lround(2.0 * g6 / 3.0), g5t = std::lround(2.0 * g5 / 3.0);
    long R = 0, G = 0, B = 0;
    switch (table) {
    case 1: R = g5; break;
    case 2: G = g6; break;
    case 3: G = g6t, B = g5; break;
    case 4: R = g5, G = g6; break;
    case 5: R = g5, B = g5; break;
    case 6: case 28: G = g6, B = g5; break;
    case 7: R = g5, G = g6, B = g5; break;
    case 8: R = g5, G = g6t, B = g5t; break;
    case 9: R = g5, G = (2 * g6) / 3; break;
    case 21: R = g5 > 24 ? 31 : (9 * g5) / 7, G = (3 * g6) / 7, B = (6 * g5) / 7; break;
    case 22: R = g5, G = g6, B = (2 * g5) / 3; break;
    case 23: G = g6t, B = (2 * g5) / 3; break;
    case 24: R = g5, G = (3 * g6) / 7; break;
    case 25: G = g6t, B = (3 * g5) / 7; break;
    case 26: R = g5t; break;
    case 27: G = g6t; break;
    default: break;
    }
    return uint16_t((R << 11) | (G << 5) | B);
}

TEST(TintTables, EveryTableMatchesItsFormula) {
    for (int t = 1; t <= TintTableCount; ++t) {
        const uint16_t* table = TintTable(t);
        ASSERT_NE(table, nullptr);
        int wrong = 0;
        for (int c = 0; c < 65536; ++c) wrong += table[c] != Expected(t, uint16_t(c));
        EXPECT_EQ(wrong, 0) << "table " << t;
        EXPECT_EQ(table[0], 0) << t;
    }
    EXPECT_EQ(TintTable(0), nullptr);
    EXPECT_EQ(TintTable(41), nullptr);
    EXPECT_EQ(TintTable(1)[0xFFFF], 0xF800);
    EXPECT_EQ(TintTable(7)[0xFFFF], 0xFFFF);
    EXPECT_EQ(TintTable(21)[0xFFFF], 0xFB7A);
    EXPECT_EQ(TintTable(7)[(16 << 11) | (32 << 5) | 16], 0x8430);
}

TEST(TintTables, CodesChooseATableAndStippling) {
    struct Case {
        int code;
        bool flag;
        int table;
        bool stipple;
    } cases[] = {{0, false, 0, false}, {7, false, 7, false}, {7, true, 7, true},    {10, false, 0, true},
                 {17, false, 7, true}, {20, false, 0, true}, {21, false, 21, false}, {30, true, 30, true},
                 {31, false, 21, true}, {40, false, 20, true}, {255, false, 25, true}};
    for (const Case& c : cases) {
        const TintChoice t = DecodeTintCode(c.code, c.flag);
        EXPECT_EQ(t.table, c.table) << c.code;
        EXPECT_EQ(t.stipple, c.stipple) << c.code;
    }
}

// ---- the frame buffer -----------------------------------------------------------------------------------

class FrameBuffer : public ::testing::Test {
  protected:
    void SetUp() override { buffer.SetCapacity(700, 700); }
    std::vector<uint16_t> Pixels() const {
        return {buffer.Pixels(), buffer.Pixels() + buffer.Width() * buffer.Height()};
    }
    Tsernmem8bit buffer;
    Palette565 palette = [] {
        Palette565 p{};
        for (int i = 1; i < 256; ++i) p[size_t(i)] = uint16_t(i * 0x0101);
        return p;
    }();
};

TEST_F(FrameBuffer, StippleFollowsTheTargetPlaceAndCodesRecolour) {
    const uint8_t px[4] = {1, 2, 3, 4};
    ASSERT_TRUE(buffer.Expand(0, 0, 0, palette.data(), px, 2, 2, true));
    EXPECT_EQ(Pixels(), (std::vector<uint16_t>{0, 0x0202, 0x0303, 0}));
    buffer.Expand(1, 0, 0, palette.data(), px, 2, 2, true);
    EXPECT_EQ(Pixels(), (std::vector<uint16_t>{0x0101, 0, 0, 0x0404}));
    buffer.Expand(0, 0, 17, palette.data(), px, 2, 2, false);
    EXPECT_EQ(Pixels(), (std::vector<uint16_t>{0, TintTable(7)[0x0202], TintTable(7)[0x0303], 0}));
    buffer.Expand(0, 0, 30, palette.data(), px, 2, 2, false);
    EXPECT_EQ(Pixels(), (std::vector<uint16_t>(4, 0)));
    // Too large for the capacity: nothing expanded.
    std::vector<uint8_t> big(size_t(491) * 1000, 1);
    EXPECT_FALSE(buffer.Expand(0, 0, 0, palette.data(), big.data(), 1000, 491, false));
    EXPECT_EQ(buffer.Width(), 0);
}

TEST_F(FrameBuffer, ThreeQuarterSizeDropsEveryFourthRowAndColumn) {
    std::vector<uint8_t> px(16);
    for (int i = 0; i < 16; ++i) px[size_t(i)] = uint8_t(i + 1);
    ASSERT_TRUE(buffer.ExpandSmall(0, 0, 0, palette.data(), px.data(), 4, 4, false));
    EXPECT_EQ(buffer.Width(), 3);
    EXPECT_EQ(buffer.Height(), 3);
    EXPECT_EQ(buffer.PixelAt(0, 0), palette[6]); // row 1, column 1
    EXPECT_EQ(buffer.PixelAt(2, 2), palette[16]);
    buffer.ExpandSmall(0, 0, 0, palette.data(), px.data(), 1, 1, false);
    EXPECT_EQ(buffer.Width() * buffer.Height(), 0);
    std::vector<uint8_t> nine(45, 1);
    buffer.ExpandSmall(0, 0, 0, palette.data(), nine.data(), 9, 5, false);
    EXPECT_EQ(buffer.Width(), 6);
    EXPECT_EQ(buffer.Height(), 3);
    // Stippled: odd output x + y + place keep the plain palette colour; code 10 stipples too.
    buffer.ExpandSmall(0, 0, 10, palette.data(), px.data(), 4, 4, false);
    EXPECT_EQ(buffer.PixelAt(0, 0), 0);
    EXPECT_EQ(buffer.PixelAt(1, 0), palette[7]);
    buffer.ExpandSmall(0, 0, 7, palette.data(), px.data(), 4, 4, false);
    EXPECT_EQ(buffer.PixelAt(0, 0), TintTable(7)[palette[6]]);
}

// The three-quarter expansion walks whole groups of four columns and rows; every size remainder, tint
// code and stipple phase must give what a pixel-by-pixel walk gives, with nothing written past the frame.
TEST_F(FrameBuffer, ThreeQuarterSizeMatchesAPixelByPixelWalk) {
    auto reference = [&](int x, int y, int tint, const std::vector<uint8_t>& px, int w, int h, bool stipple) {
        const bool stippled = stipple || tint == 10;
        const uint16_t* table = !stippled && tint >= 1 && tint <= TintTableCount ? TintTable(tint) : nullptr;
        std::vector<uint16_t> out;
        int k = 0;
        for (int i = 0; i < h; ++i) {
            if (i % 4 == 0) continue;
            int m = 0;
            for (int j = 0; j < w; ++j) {
                if (j % 4 == 0) continue;
                uint16_t c = palette[px[size_t(i * w + j)]];
                if (stippled) c = ((k + m + x + y) & 1) ? c : 0;
                else if (table) c = table[c];
                out.push_back(c);
                ++m;
            }
            ++k;
        }
        return out;
    };
    std::mt19937 rng(5);
    struct Place {
        int x, y;
    };
    const Place places[] = {{0, 0}, {1, 0}, {0, 1}, {-3, 2}, {-7, -8}, {399, 250}};
    const int tints[] = {-4, 0, 1, 7, 9, 10, 15, 21, 28, 31, 40, 41, 255};
    for (int w = 0; w <= 11; ++w)
        for (int h = 0; h <= 9; ++h) {
            std::vector<uint8_t> px(size_t(w * h));
            for (uint8_t& v : px) v = uint8_t(rng() % 4 == 0 ? 0 : rng());
            for (int tint : tints)
                for (bool stipple : {false, true})
                    for (const Place& p : places) {
                        // A marker past the frame's last pixel shows an overrun.
                        const size_t outCount = size_t(w - (w + 3) / 4) * size_t(h - (h + 3) / 4);
                        const_cast<uint16_t*>(buffer.Pixels())[outCount] = 0xBEEF;
                        ASSERT_TRUE(buffer.ExpandSmall(p.x, p.y, tint, palette.data(), px.data(), w, h, stipple));
                        ASSERT_EQ(Pixels(), reference(p.x, p.y, tint, px, w, h, stipple))
                            << w << " x " << h << " tint " << tint << " stipple " << stipple << " at " << p.x << ","
                            << p.y;
                        ASSERT_EQ(buffer.Pixels()[outCount], 0xBEEF) << w << " x " << h;
                    }
        }
    // The capacity bounds the source frame: exactly full fits, one pixel more does not.
    std::vector<uint8_t> full(size_t(700) * 700, 3);
    EXPECT_TRUE(buffer.ExpandSmall(1, 0, 0, palette.data(), full.data(), 700, 700, true));
    EXPECT_EQ(buffer.Width(), 525);
    EXPECT_EQ(buffer.PixelAt(0, 0), palette[3]);
    EXPECT_EQ(buffer.PixelAt(524, 524), palette[3]);
    EXPECT_FALSE(buffer.ExpandSmall(0, 0, 0, palette.data(), full.data(), 701, 700, false) ||
                 buffer.ExpandSmall(0, 0, 0, palette.data(), full.data(), -4, -4, false));
    EXPECT_EQ(buffer.Width() * buffer.Height(), 0);
}

TEST_F(FrameBuffer, CopyToBitmapKeyedKeepsTheBackground) {
    const uint8_t px[4] = {1, 0, 0, 2};
    buffer.Expand(0, 0, 0, palette.data(), px, 2, 2, false);
    Tzor_PlainPic bitmap(3, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) bitmap.Row(y)[x] = 0x7777;
    ASSERT_TRUE(buffer.CopyToBitmap(bitmap, true));
    EXPECT_EQ(bitmap.PixelAt(0, 0), 0x0101);
    EXPECT_EQ(bitmap.PixelAt(1, 0), 0x7777);
    EXPECT_EQ(bitmap.PixelAt(1, 1), 0x0202);
    buffer.CopyToBitmap(bitmap, false);
    EXPECT_EQ(bitmap.PixelAt(1, 0), 0);
    Tzor_PlainPic small(1, 1);
    EXPECT_FALSE(buffer.CopyToBitmap(small, false));
}

// The direct run draw writes the pixels, and finds the owner, that Expand + DrawTo do, for random frames,
// palettes (index 0 sometimes coloured), tint codes, stippling, places and hit points.
TEST_F(FrameBuffer, DirectDrawEqualsExpandAndKeyedBlit) {
    std::mt19937 rng(7);
    for (int round = 0; round < 300; ++round) {
        const int w = 1 + int(rng() % 40), h = 1 + int(rng() % 40);
        std::vector<uint8_t> px(size_t(w * h));
        for (auto& p : px) p = rng() % 3 == 0 ? 0 : uint8_t(rng() % 8);
        Palette565 pal{};
        for (auto& c : pal) c = rng() % 5 == 0 ? 0 : uint16_t(rng());
        if (rng() % 2) pal[0] = 0;
        IndexRuns runs;
        runs.Build(px.data(), w, h);
        const int x = int(rng() % 100) - 30, y = int(rng() % 100) - 30;
        const int tint = int(rng() % 45);
        const bool stippleFlag = rng() % 4 == 0;
        Tzor_PlainPic a(64, 64), b(64, 64);
        for (int i = 0; i < 64 * 64; ++i) a.Pixels[i] = b.Pixels[i] = uint16_t(rng());
        SpriteHitX = int(rng() % 70);
        SpriteHitY = int(rng() % 70);
        int ownerA = 0, ownerB = 0;
        ObjectUnderPointer = nullptr;
        buffer.Expand(x, y, tint, pal.data(), px.data(), w, h, stippleFlag);
        buffer.DrawTo(x, y, a, true, &ownerA);
        void* const hitA = ObjectUnderPointer;
        ObjectUnderPointer = nullptr;
        const TintChoice t = DecodeTintCode(tint, stippleFlag);
        DrawFrameDirect(b, x, y, FrameView{px.data(), w, h, &runs}, pal.data(), t.table ? TintTable(t.table) : nullptr,
                        t.stipple, &ownerB);
        ASSERT_EQ(std::vector<uint16_t>(a.Pixels, a.Pixels + 64 * 64), std::vector<uint16_t>(b.Pixels, b.Pixels + 64 * 64))
            << "round " << round;
        EXPECT_EQ(hitA == &ownerA, ObjectUnderPointer == &ownerB) << "round " << round;
    }
    ObjectUnderPointer = nullptr;
    SpriteHitX = SpriteHitY = 0;
}

} // namespace
