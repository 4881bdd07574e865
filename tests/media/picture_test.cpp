// Software pictures: clipping, key rules and the hit test of the blit family, the shadow mask, and the
// raw, 24-bit and run-length loaders (including entries that lie about their sizes).
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "media/zor_file.h"
#include "media/zor_graph.h"
#include "platform/written_rows.h"
#include "base/errors.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"

namespace {

constexpr uint16_t Rgb(int r, int g, int b) {
    return uint16_t((r << 11) | (g << 5) | b);
}
constexpr uint16_t Fill = 0x0F0F;

Tzor_PlainPic Filled(int32_t w, int32_t h, uint16_t colour) {
    Tzor_PlainPic p(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.Row(y)[x] = colour;
    return p;
}

// Source pixels numbered 1 + x + 10 y, so every landed pixel tells where it came from.
Tzor_PlainPic Numbered(int32_t w, int32_t h) {
    Tzor_PlainPic p(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.Row(y)[x] = uint16_t(1 + x + 10 * y);
    return p;
}

std::vector<uint16_t> PixelsOf(const Tzor_MemSur& p) {
    std::vector<uint16_t> out;
    for (int y = 0; y < p.Height; ++y)
        for (int x = 0; x < p.Width; ++x)
            out.push_back(p.PixelAt(x, y));
    return out;
}

struct ObjectUnderPointerReset {
    ObjectUnderPointerReset() { ObjectUnderPointer = nullptr; }
    ~ObjectUnderPointerReset() { ObjectUnderPointer = nullptr; }
};

TEST(PictureDraw, ClipsAgainstEveryEdge) {
    struct Case {
        int32_t x, y;
    };
    // Fully outside on each side, straddling each edge and corner, inside, and larger than the target.
    const Case cases[] = {{-3, 0}, {0, -2},  {6, 0}, {0, 5}, {-1, 1},      {1, -1},         {4, 1},
                          {2, 4},  {-2, -1}, {4, 3}, {1, 1}, {-100, -100}, {2147483000, 0}, {-2147483000, 3}};
    const Tzor_PlainPic src = Numbered(3, 2);
    for (const Case& c : cases) {
        for (bool rect : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.x << "," << c.y << (rect ? " rect" : ""));
            Tzor_PlainPic dst = Filled(6, 5, Fill);
            if (rect)
                dst.DrawRect(c.x, c.y, src, {0, 0, 3, 2}, false);
            else
                dst.Draw(c.x, c.y, src, false);
            for (int y = 0; y < 5; ++y)
                for (int x = 0; x < 6; ++x) {
                    const int64_t sx = int64_t(x) - c.x, sy = int64_t(y) - c.y;
                    const bool covered = sx >= 0 && sx < 3 && sy >= 0 && sy < 2;
                    EXPECT_EQ(dst.PixelAt(x, y), covered ? uint16_t(1 + sx + 10 * sy) : Fill)
                        << x << "," << y;
                }
        }
    }
}

TEST(PictureDraw, RectangleFormsDrawOnlyTheRectangleInsideTheSource) {
    const Tzor_PlainPic src = Numbered(4, 3);
    Tzor_PlainPic dst = Filled(5, 5, Fill);
    dst.DrawRect(1, 1, src, {2, 1, 4, 3}, false); // 2 × 2 from (2, 1) lands at (1, 1)
    EXPECT_EQ(dst.PixelAt(1, 1), 13);
    EXPECT_EQ(dst.PixelAt(2, 2), 24);
    EXPECT_EQ(dst.PixelAt(3, 1), Fill);
    EXPECT_EQ(dst.PixelAt(0, 0), Fill);

    // A rectangle reaching past the source draws only its part inside the source, at its place.
    Tzor_PlainPic big = Filled(8, 8, Fill);
    big.DrawRect(0, 0, src, {-2, -1, 6, 5}, false);
    EXPECT_EQ(big.PixelAt(2, 1), 1);
    EXPECT_EQ(big.PixelAt(5, 3), 24);
    EXPECT_EQ(big.PixelAt(6, 3), Fill);
    EXPECT_EQ(big.PixelAt(1, 1), Fill);
    EXPECT_EQ(big.PixelAt(2, 4), Fill);
}

TEST(PictureDraw, KeyRulesPerForm) {
    Tzor_PlainPic src = Filled(2, 1, 0);
    src.Row(0)[1] = Rgb(1, 2, 3);
    const uint16_t under = Rgb(4, 4, 4);

    // Draw: keyed only when asked and the source's key flag is set.
    src.SetKeyColour(Rgb(1, 2, 3));
    Tzor_PlainPic dst = Filled(2, 1, under);
    dst.Draw(0, 0, src, true);
    EXPECT_EQ(PixelsOf(dst), (std::vector<uint16_t>{0, Rgb(1, 2, 3)}));
    src.SetKeyFlag(true);
    dst = Filled(2, 1, under);
    dst.Draw(0, 0, src, true);
    EXPECT_EQ(PixelsOf(dst), (std::vector<uint16_t>{0, under}));
    dst = Filled(2, 1, under);
    dst.Draw(0, 0, src, false);
    EXPECT_EQ(PixelsOf(dst), (std::vector<uint16_t>{0, Rgb(1, 2, 3)}));

    // Tinted: always the source's key colour, flag or not.
    src.SetKeyFlag(false);
    dst = Filled(2, 1, under);
    dst.DrawTinted(0, 0, src, Rgb(1, 1, 1));
    EXPECT_EQ(PixelsOf(dst), (std::vector<uint16_t>{Rgb(1, 1, 1), under}));

    // Additive, blended and brightness without a key leave black out.
    dst = Filled(2, 1, under);
    dst.DrawAdditive(0, 0, src, false);
    EXPECT_EQ(PixelsOf(dst), (std::vector<uint16_t>{under, Rgb(5, 6, 7)}));
    dst = Filled(2, 1, under);
    dst.DrawRectAlpha(0, 0, src, 256, {0, 0, 2, 1}, false);
    EXPECT_EQ(PixelsOf(dst), (std::vector<uint16_t>{under, Rgb(1, 2, 3)}));
    dst = Filled(2, 1, under);
    dst.DrawBrightness(0, 0, src, 128, false);
    EXPECT_EQ(PixelsOf(dst), (std::vector<uint16_t>{under, Rgb(2, 4, 6)}));
    // ... and with a key they leave the key out but draw black.
    src.SetKeyFlag(true);
    dst = Filled(2, 1, under);
    dst.DrawBrightness(0, 0, src, 128, true);
    EXPECT_EQ(PixelsOf(dst), (std::vector<uint16_t>{0, under}));
}

TEST(PictureDraw, StippleDrawsEvenDestinationPixels) {
    const Tzor_PlainPic src = Filled(1, 2, 5);
    Tzor_PlainPic dst = Filled(4, 4, Fill);
    dst.DrawStipple(1, 0, src); // x + y odd: nothing on the first row, the pixel of the second
    EXPECT_EQ(dst.PixelAt(1, 0), Fill);
    EXPECT_EQ(dst.PixelAt(1, 1), 5);

    const Tzor_PlainPic wide = Filled(3, 3, 6);
    for (int32_t x : {-1, 0, 1}) {
        dst = Filled(4, 4, Fill);
        dst.DrawTintedStipple(x, -1, wide, Rgb(0, 0, 1));
        for (int yy = 0; yy < 4; ++yy)
            for (int xx = 0; xx < 4; ++xx) {
                const bool covered = xx >= x && xx < x + 3 && yy < 2;
                EXPECT_EQ(dst.PixelAt(xx, yy), covered && (xx + yy) % 2 == 0 ? 7 : Fill)
                    << x << ":" << xx << "," << yy;
            }
    }
}

TEST(PictureDraw, IntoAPictureWithoutPixelsRaises) {
    Tzor_PlainPic empty;
    const Tzor_PlainPic src = Filled(1, 1, 1);
    EXPECT_THROW(empty.Draw(0, 0, src, false), GeneralError);
    try {
        empty.DrawRectAlpha(0, 0, src, 10, {0, 0, 1, 1}, true);
        FAIL();
    } catch (const GeneralError& e) {
        EXPECT_STREQ(e.what(), "memory not load");
    }
    // Drawing from an empty picture draws nothing.
    Tzor_PlainPic dst = Filled(2, 2, Fill);
    dst.Draw(0, 0, empty, true);
    EXPECT_EQ(PixelsOf(dst), std::vector<uint16_t>(4, Fill));
}

// A run form belongs to the pixels it was built from: new pixels (a new buffer, a borrowed one, none)
// drop it, so a later buffer at the same address never draws through stale runs.
TEST(PictureRunForm, NewPixelsDropTheRunForm) {
    Tzor_PlainPic src = Numbered(4, 3);
    src.Row(1)[2] = 0;
    src.SetKeyFlag(true);
    src.SetKeyColour(0);
    src.MakeRunForm();
    ASSERT_NE(src.RunForm(0), nullptr);
    EXPECT_EQ(src.RunForm(1), nullptr);  // another key
    Tzor_PlainPic dst = Filled(4, 3, Fill);
    dst.Draw(0, 0, src, true);
    EXPECT_EQ(dst.PixelAt(2, 1), Fill);
    EXPECT_EQ(dst.PixelAt(3, 1), src.PixelAt(3, 1));

    src.SetSize(4, 3);
    EXPECT_EQ(src.RunForm(0), nullptr);
    // The same buffer borrowed again after it was rewritten: its old runs would leave out pixel 0.
    std::vector<uint16_t> shared(12, 0);
    src.Borrow(shared.data(), 4, 3, 8);
    src.MakeRunForm();
    shared[0] = 7;
    src.Borrow(shared.data(), 4, 3, 8);
    EXPECT_EQ(src.RunForm(0), nullptr);
    src.MakeRunForm();
    dst.Draw(0, 0, src, true);
    EXPECT_EQ(dst.PixelAt(0, 0), 7);
    src.Release();
    EXPECT_EQ(src.RunForm(0), nullptr);
}

// A picture drawn by its runs notes as written only the box of its opaque pixels inside the rectangle
// drawn: the frame's consumers (restore, comparison, composite, present) then leave its clear margins
// alone. The same draws without the run form land the same pixels.
TEST(PictureRunForm, ARunDrawMarksOnlyTheBoxOfItsOpaquePixels) {
    // 200 x 100, clear but for a blob at columns 70..99 of rows 20..59 and one pixel at (150, 80).
    Tzor_PlainPic src(200, 100);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            src.Row(y)[x] = (x >= 70 && x < 100 && y >= 20 && y < 60) || (x == 150 && y == 80) ? uint16_t(1 + x + y) : 0;
    src.SetKeyFlag(true);
    src.SetKeyColour(0);
    Tzor_PlainPic plain(200, 100);
    for (int y = 0; y < 100; ++y) std::copy_n(src.Row(y), 200, plain.Row(y));
    plain.SetKeyFlag(true);
    plain.SetKeyColour(0);
    src.MakeRunForm();
    ASSERT_NE(src.RunForm(0), nullptr);

    struct Case {
        const char* what;
        int32_t x, y;
        PicRect rect;                       // the source rectangle drawn
        int32_t left, top, right, bottom;   // the box expected marked, in the target
    };
    const Case cases[] = {
        {"whole", 300, 200, {0, 0, 200, 100}, 370, 220, 451, 281},
        {"the blob's right part", 300, 200, {85, 0, 200, 70}, 300, 220, 366, 270},
        {"right of the blob", 300, 200, {120, 60, 200, 100}, 300, 200, 331, 221},
        {"past the left edge", -80, 10, {0, 0, 200, 100}, 0, 30, 71, 91},
        {"nothing opaque in it", 300, 200, {0, 0, 60, 100}, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Tzor_PlainPic target = Filled(800, 600, Fill), expected = Filled(800, 600, Fill);
        platform::TrackedBuffer writes;
        writes.Place(target.Pixels, target.Pitch, target.Width, target.Height);
        ASSERT_TRUE(platform::Track(writes));
        writes.changed.Clear();
        target.DrawRect(c.x, c.y, src, c.rect, true);
        platform::Untrack(writes);
        expected.DrawRect(c.x, c.y, plain, c.rect, true);
        EXPECT_EQ(PixelsOf(target), PixelsOf(expected)) << c.what;
        for (int32_t y = 0; y < 600; ++y) {
            uint32_t want = 0;
            if (y >= c.top && y < c.bottom)
                for (int32_t chunk = c.left >> 5; chunk <= (c.right - 1) >> 5; ++chunk) want |= 1u << chunk;
            ASSERT_EQ(writes.changed.Row(y), want) << c.what << " row " << y;
        }
    }
}

TEST(PictureColourAt, OutsideIsAlwaysTheColour) {
    Tzor_PlainPic p = Numbered(2, 2);
    EXPECT_TRUE(p.IsColourAt(-1, 0, 123));
    EXPECT_TRUE(p.IsColourAt(2, 0, 123));
    EXPECT_TRUE(p.IsColourAt(0, 2, 123));
    EXPECT_TRUE(p.IsColourAt(1, 1, 12));
    EXPECT_FALSE(p.IsColourAt(1, 1, 13));
    EXPECT_TRUE(p.IsColourAtStipple(-1, 0, 123));
    EXPECT_TRUE(p.IsColourAtStipple(2, 0, 123));
    EXPECT_TRUE(p.IsColourAtStipple(0, 0, 999));
    EXPECT_FALSE(p.IsColourAtStipple(1, 0, 999));
    EXPECT_TRUE(p.IsColourAtStipple(1, 0, 2));
}

TEST(PictureHitTest, RecordsTheOwnerOnlyOnDrawnPixels) {
    enum Form { Whole, Rect, Stipple };
    struct Case {
        const char* what;
        Form form;
        int32_t hitX, hitY, x, y;
        bool useKey, hit;
    };
    // The sprite is 3 × 3, opaque (non-zero) only at (1, 1); the target is 10 × 10.
    const Case cases[] = {
        {"keyed, transparent pixel", Whole, 4, 4, 4, 4, true, false},
        {"keyed, opaque pixel", Whole, 5, 5, 4, 4, true, true},
        {"unkeyed, anywhere on the picture", Whole, 4, 4, 4, 4, false, true},
        {"unkeyed, beside the picture", Whole, 7, 5, 4, 4, false, false},
        {"clipped at the top-left, opaque pixel drawn", Whole, 0, 0, -1, -1, true, true},
        {"opaque pixel clipped away", Whole, 10, 10, 9, 9, true, false},
        {"rect, opaque pixel", Rect, 4, 5, 4, 4, true, true},
        {"rect, source pixel outside the rectangle", Rect, 3, 5, 4, 4, false, false},
        {"stipple, opaque pixel on an even place", Stipple, 5, 5, 4, 4, false, true},
        {"stipple, opaque pixel on an odd place is not drawn", Stipple, 4, 5, 3, 4, false, false},
        {"stipple, black pixel", Stipple, 4, 4, 4, 4, false, false},
    };
    ObjectUnderPointerReset reset;
    int owner = 0, before = 0;
    Tzor_PlainPic sprite = Filled(3, 3, 0);
    sprite.Row(1)[1] = 0x7777;
    sprite.SetKeyFlag(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Tzor_PlainPic dst = Filled(10, 10, Fill);
        ObjectUnderPointer = &before;
        switch (c.form) {
        case Whole:
            dst.DrawAndHitTest(&owner, c.hitX, c.hitY, c.x, c.y, sprite, c.useKey);
            break;
        case Rect:
            dst.DrawRectAndHitTest(&owner, c.hitX, c.hitY, c.x, c.y, sprite, {1, 0, 3, 2}, c.useKey);
            break;
        case Stipple:
            dst.DrawStippleAndHitTest(&owner, c.hitX, c.hitY, c.x, c.y, sprite);
            break;
        }
        EXPECT_EQ(ObjectUnderPointer, c.hit ? static_cast<void*>(&owner) : static_cast<void*>(&before));
    }
    // A source entirely off the target tests nothing.
    Tzor_PlainPic dst = Filled(10, 10, Fill);
    ObjectUnderPointer = &before;
    dst.DrawAndHitTest(&owner, -4, -4, -5, -5, sprite, false);
    EXPECT_EQ(ObjectUnderPointer, &before);
}

TEST(PictureShadowMask, CheckerboardOfNonKeyPixels) {
    Tzor_PlainPic src = Filled(2, 2, 0x1234);
    Tzor_PlainPic dst = Filled(2, 2, Fill);
    EXPECT_TRUE(dst.MakeShadowMask(src, dst));
    EXPECT_EQ(PixelsOf(dst), (std::vector<uint16_t>{0x0841, 0, 0, 0x0841}));

    // Key pixels give 0; the output runs on without regard to the destination's width.
    Tzor_PlainPic row = Filled(3, 2, 5);
    row.SetKeyColour(5);
    row.Row(0)[2] = 6;
    row.Row(1)[1] = 6;
    Tzor_PlainPic wide = Filled(6, 1, Fill);
    EXPECT_TRUE(wide.MakeShadowMask(row, wide));
    EXPECT_EQ(PixelsOf(wide), (std::vector<uint16_t>{0, 0, 0x0841, 0, 0x0841, 0}));

    // A destination too small for the source is refused and left alone.
    Tzor_PlainPic small = Filled(2, 2, Fill);
    EXPECT_FALSE(small.MakeShadowMask(Filled(3, 2, 1), small));
    EXPECT_EQ(PixelsOf(small), std::vector<uint16_t>(4, Fill));
}

TEST(PictureBuffers, SetSizeReplacesAndBorrowLeavesTheBufferAlone) {
    Tzor_PlainPic p(3, 2);
    EXPECT_EQ(p.Pitch, 6);
    EXPECT_TRUE(p.Loaded);
    const uint16_t* first = p.Pixels;
    p.SetSize(3, 2);
    EXPECT_NE(p.Pixels, first); // a new buffer even at the same size
    EXPECT_THROW(p.SetSize(-1, 2), RangeError);
    // Twice the width is the pitch, an int32: rows of 2^30 pixels are refused even with no rows at all.
    EXPECT_THROW(p.SetSize(1 << 30, 0), RangeError);
    p.SetSize((1 << 30) - 1, 0);
    EXPECT_EQ(p.Pitch, INT32_MAX - 1);

    std::vector<uint16_t> outside(4 * 3, 0);
    {
        Tzor_PlainPic view;
        view.Borrow(outside.data(), 3, 3, 8);
        view.Draw(1, 1, Filled(2, 2, 9), false);
    } // destroying the view leaves the buffer to its owner
    EXPECT_EQ(outside, (std::vector<uint16_t>{0, 0, 0, 0, 0, 9, 9, 0, 0, 9, 9, 0}));

    Tzor_PlainPic moved = std::move(p);
    EXPECT_TRUE(moved.Loaded);
    EXPECT_FALSE(p.Loaded);
    EXPECT_EQ(p.Pixels, nullptr);
}

// A raw picture read as the icon and mask caches read it: an entry of an open archive.
bool LoadRaw(Tzor_PlainPic& p, const std::string& entry) {
    auto archive = Tzor_MrgFile::FromBytes(fixtures::BuildMrg({{"bm00001", entry}}));
    return p.LoadRawFromMrg(*archive, archive->IndexOf("bm00001"));
}

TEST(PictureLoadRaw, ReadsEntriesAndRefusesShortOnes) {
    const std::vector<uint16_t> pixels{1, 2, 3, 4, 5, 6};
    const std::string good = fixtures::RawPictureEntry(3, 2, pixels);
    Tzor_PlainPic p;
    ASSERT_TRUE(LoadRaw(p, good));
    EXPECT_EQ(PixelsOf(p), pixels);
    const uint16_t* buffer = p.Pixels;
    ASSERT_TRUE(LoadRaw(p, fixtures::RawPictureEntry(3, 2, std::vector<uint16_t>{7, 7, 7, 7, 7, 7})));
    EXPECT_EQ(p.Pixels, buffer); // same size: the buffer is kept

    const std::string bad[] = {
        good.substr(0, good.size() - 1),                   // one byte short
        good.substr(0, 6),                                 // not even a size
        fixtures::RawPictureEntry(-3, 2, pixels),          // negative width
        fixtures::RawPictureEntry(65536, 65536, pixels),   // claims 8 GiB
        fixtures::RawPictureEntry(-65536, -65536, pixels), // product positive
        fixtures::RawPictureEntry(1 << 30, 0, {}),         // no rows, but a row no pitch can span
    };
    for (const std::string& entry : bad) {
        Tzor_PlainPic q = Numbered(2, 2);
        EXPECT_FALSE(LoadRaw(q, entry));
        EXPECT_EQ(q.Width, 0);
        EXPECT_EQ(q.Height, 0);
        Tzor_PlainPic dst = Filled(2, 2, Fill);
        dst.Draw(0, 0, q, false); // draws nothing
        EXPECT_EQ(PixelsOf(dst), std::vector<uint16_t>(4, Fill));
    }
}

TEST(PictureLoadRaw, FromAnArchiveLeavesTheCursorAfterThePixels) {
    const std::vector<uint16_t> pixels{10, 20, 30, 40};
    auto archive = Tzor_MrgFile::FromBytes(
        fixtures::BuildMrg({{"bm00001", fixtures::RawPictureEntry(2, 2, pixels) + "tail"},
                            {"short", fixtures::RawPictureEntry(9, 9, pixels)}}));
    Tzor_PlainPic p;
    const int32_t e = archive->IndexOf("BM00001");
    ASSERT_TRUE(p.LoadRawFromMrg(*archive, e));
    EXPECT_EQ(PixelsOf(p), pixels);
    EXPECT_EQ(archive->Tell(e), 16);
    EXPECT_FALSE(p.LoadRawFromMrg(*archive, archive->IndexOf("short")));
    EXPECT_EQ(p.Width, 0);
    EXPECT_FALSE(p.LoadRawFromMrg(*archive, -1));
}

TEST(PictureLoad24Bit, ConvertsBlueGreenRedRowsWithTheirStride) {
    Tzor_PlainPic p(2, 2);
    // Rows of 6 bytes padded to 8.
    const uint8_t rows[] = {0xFF, 0, 0, 0, 0xFF, 0, 0xEE, 0xEE, 0, 0, 0xFF, 0x08, 0x04, 0x08, 0xEE, 0xEE};
    ASSERT_TRUE(p.LoadFrom24Bit(rows, sizeof rows, 8));
    EXPECT_EQ(PixelsOf(p),
              (std::vector<uint16_t>{Rgb(0, 0, 31), Rgb(0, 63, 0), Rgb(31, 0, 0), Rgb(1, 1, 1)}));
    EXPECT_FALSE(p.LoadFrom24Bit(rows, sizeof rows - 3, 8)); // last row cut short
    EXPECT_FALSE(p.LoadFrom24Bit(rows, sizeof rows, 4));     // stride below the row
    ASSERT_TRUE(p.LoadFrom24Bit(rows, 12));                  // unpadded rows
    EXPECT_EQ(p.PixelAt(0, 1), Rgb(0, 0xEE >> 2, 0xEE >> 3));
}

TEST(PictureRunLength, DecodesRunsRawTailsAndThePalette) {
    // Row 0: 3 × index 7, then raw 1, 2; row 1: runs only, 2 × 1 then 3 × 2.
    std::string packed = std::string("\x03\x07\x00\x01\x02", 5) + std::string("\x02\x01\x03\x02", 4);
    std::string palette;
    for (uint16_t c : {0x0000, 0x1111, 0x2222, 0x3333, 0x4444, 0x5555, 0x6666, 0x7777})
        fixtures::PutUInt16(palette, c);
    Tzor_Mem8bit pic;
    const std::string entry = fixtures::RlePictureEntryRaw(5, 2, -7, 12, palette, int32_t(palette.size()),
                                                           packed, int32_t(packed.size()));
    size_t consumed = 0;
    ASSERT_TRUE(pic.LoadFromBytes(entry + "more", &consumed));
    EXPECT_EQ(consumed, entry.size());
    EXPECT_EQ(PixelsOf(pic), (std::vector<uint16_t>{0x7777, 0x7777, 0x7777, 0x1111, 0x2222, 0x1111, 0x1111,
                                                    0x2222, 0x2222, 0x2222}));
    EXPECT_EQ(pic.OffsetX, -7);
    EXPECT_EQ(pic.OffsetY, 12);
    EXPECT_EQ(pic.Pitch, 10);
    EXPECT_TRUE(pic.IsColourAt(5, 0, 1));

    // Round trip through the writer, with indices past the palette drawing 0.
    std::mt19937 rng(3);
    std::vector<uint8_t> indices(37 * 5);
    for (auto& i : indices)
        i = uint8_t(rng() % 4 == 0 ? rng() : 2);
    const std::vector<uint16_t> pal{0xAAAA, 0xBBBB, 0xCCCC};
    ASSERT_TRUE(pic.LoadFromBytes(fixtures::RlePictureEntry(37, 5, 0, 0, pal, indices)));
    for (size_t i = 0; i < indices.size(); ++i)
        ASSERT_EQ(pic.Pixels[i], indices[i] < 3 ? pal[indices[i]] : 0) << i;
}

TEST(PictureRunLength, RefusesEntriesThatBreakTheLimits) {
    std::string palette(4, '\x11');
    auto entry = [&](int32_t w, int32_t h, std::string_view pal, int32_t palLen, std::string_view packed,
                     int32_t packedLen) {
        return fixtures::RlePictureEntryRaw(w, h, 0, 0, pal, palLen, packed, packedLen);
    };
    const std::string fine = entry(4, 1, palette, 4, std::string("\x04\x01", 2), 2);
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"run past the row end", entry(4, 1, palette, 4, std::string("\x03\x01\x02\x01", 4), 4)},
        {"runs stop before the last row", entry(4, 2, palette, 4, std::string("\x04\x01", 2), 2)},
        {"raw tail cut short", entry(4, 1, palette, 4, std::string("\x01\x01\x00\x01", 4), 4)},
        {"run without its value", entry(4, 1, palette, 4, std::string("\x04", 1), 1)},
        {"palette over 512 bytes", entry(4, 1, std::string(514, '\1'), 514, std::string("\x04\x01", 2), 2)},
        {"negative palette length", entry(4, 1, palette, -4, std::string("\x04\x01", 2), 2)},
        {"palette past the entry", entry(4, 1, palette, 400, "", 0)},
        {"packed length past the entry", entry(4, 1, palette, 4, std::string("\x04\x01", 2), 3)},
        {"negative packed length", entry(4, 1, palette, 4, std::string("\x04\x01", 2), -2)},
        {"negative size", entry(-4, 1, palette, 4, std::string("\x04\x01", 2), 2)},
        {"size far beyond the packed data",
         entry(1 << 20, 1 << 10, palette, 4, std::string("\x04\x01", 2), 2)},
        {"header cut short", fine.substr(0, 18)},
        {"rows too wide for a pitch", entry(1 << 30, 0, palette, 4, "", 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Tzor_Mem8bit pic;
        EXPECT_FALSE(pic.LoadFromBytes(c.bytes));
        EXPECT_EQ(pic.Width, 0);
        EXPECT_EQ(pic.Height, 0);
    }
    Tzor_Mem8bit pic;
    EXPECT_TRUE(pic.LoadFromBytes(fine));
    EXPECT_EQ(pic.Width, 4);
}

TEST(PictureRunLength, LoadsFromTheArchiveCursor) {
    const std::vector<uint16_t> pal{0, 0x4321};
    const std::vector<uint8_t> indices{1, 1, 0, 1};
    const std::string entry = fixtures::RlePictureEntry(2, 2, 3, 4, pal, indices);
    auto archive = Tzor_MrgFile::FromBytes(fixtures::BuildMrg({{"bone", entry + "xyz"}}));
    const int32_t e = archive->IndexOf("bone");
    archive->SeekEntry(e, 0);
    Tzor_Mem8bit pic;
    ASSERT_TRUE(pic.LoadFromMrg(*archive, e));
    EXPECT_EQ(PixelsOf(pic), (std::vector<uint16_t>{0x4321, 0x4321, 0, 0x4321}));
    EXPECT_EQ(archive->Tell(e), int32_t(entry.size()));
    EXPECT_FALSE(pic.LoadFromMrg(*archive, 5));
}

} // namespace
