// Memory surfaces seen as pixel views: fill, lock with the pitch, the view draws with colour key 0, and clipping.
#include <gtest/gtest.h>

#include <string>

#include "media/pixelview.h"
#include "platform/surface.h"

namespace {

using platform::Surface;

// Numbers each pixel 1 + x + 10 y, through a lock.
void Number(Surface& s) {
    auto lock = s.Lock();
    for (int y = 0; y < lock.height; ++y) {
        auto* row = reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(lock.pixels) + y * lock.pitch);
        for (int x = 0; x < lock.width; ++x)
            row[x] = uint16_t(1 + x + 10 * y);
    }
    s.Unlock();
}

// The surface as text rows, '.' for the fill value 0xF, else the pixel in decimal.
std::string Dump(const Surface& s) {
    std::string out;
    for (int y = 0; y < s.Height(); ++y) {
        for (int x = 0; x < s.Width(); ++x) {
            const uint16_t p = s.PixelAt(x, y);
            out += p == 0xF ? std::string(".") : std::to_string(p);
            out += ' ';
        }
        out += '|';
    }
    return out;
}

TEST(Surface, LockHandsOutThePitchAndFillCoversEveryRow) {
    Surface s(5, 3);
    auto lock = s.Lock();
    EXPECT_TRUE(s.Locked());
    EXPECT_EQ(lock.width, 5);
    EXPECT_EQ(lock.height, 3);
    EXPECT_GE(lock.pitch, 10);
    EXPECT_EQ(lock.pitch % 2, 0);
    s.Unlock();
    EXPECT_FALSE(s.Locked());
    EXPECT_EQ(s.PixelAt(4, 2), 0); // new surfaces are black
    s.Fill(0xF);
    EXPECT_EQ(Dump(s), ". . . . . |. . . . . |. . . . . |");
    EXPECT_EQ(s.RedMask(), 0xF800u);

    auto& back = platform::BackSurface();
    EXPECT_EQ(back.Width(), 800);
    EXPECT_EQ(back.Height(), 600);
    EXPECT_EQ(&back, &platform::BackSurface());
}

TEST(Surface, DrawsClipAndLeaveBlackOutWhenTransparent) {
    Surface src(3, 2);
    Number(src);
    {
        auto lock = src.Lock();
        lock.pixels[1] = 0; // (1, 0) is the key
        src.Unlock();
    }
    struct Case {
        const char* what;
        int x, y;
        bool transparent;
        const char* expected;
    };
    const Case cases[] = {
        {"inside, opaque", 1, 1, false, ". . . . |. 1 0 3 |. 11 12 13 |"},
        {"inside, transparent", 1, 1, true, ". . . . |. 1 . 3 |. 11 12 13 |"},
        {"over the top-left corner", -1, -1, false, "12 13 . . |. . . . |. . . . |"},
        {"over the right edge", 2, 0, true, ". . 1 . |. . 11 12 |. . . . |"},
        {"entirely off", 4, 0, false, ". . . . |. . . . |. . . . |"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Surface dst(4, 3);
        dst.Fill(0xF);
        DrawView(dst.View(), c.x, c.y, src.View(), c.transparent);
        EXPECT_EQ(Dump(dst), c.expected);
    }

    Surface dst(4, 3);
    dst.Fill(0xF);
    DrawView(dst.View(), 0, 1, src.View(), {1, 0, 3, 2}, true); // the right two columns
    EXPECT_EQ(Dump(dst), ". . . . |. 3 . . |12 13 . . |");
    dst.Fill(0xF);
    DrawView(dst.View(), 1, 0, src.View(), {-1, 1, 2, 9}, false); // reaches outside the source: only the part inside
    EXPECT_EQ(Dump(dst), ". . 11 12 |. . . . |. . . . |");
}

TEST(Surface, StretchedDrawPicksTheNearestSourcePixel) {
    Surface src(2, 2);
    Number(src);
    Surface dst(5, 4);
    dst.Fill(0xF);
    DrawViewStretched(dst.View(), {0, 0, 4, 4}, src.View(), {0, 0, 2, 2}, false);
    EXPECT_EQ(Dump(dst), "1 1 2 2 . |1 1 2 2 . |11 11 12 12 . |11 11 12 12 . |");
    dst.Fill(0xF);
    DrawViewStretched(dst.View(), {-1, 1, 2, 3}, src.View(), {0, 0, 2, 1}, false); // shrinking height, clipped on the left
    EXPECT_EQ(Dump(dst), ". . . . . |1 2 . . . |1 2 . . . |. . . . . |");
    dst.Fill(0xF);
    DrawViewStretched(dst.View(), {0, 0, 4, 4}, src.View(), {0, 0, 3, 2}, false); // source rectangle not inside the source
    EXPECT_EQ(Dump(dst), ". . . . . |. . . . . |. . . . . |. . . . . |");
}

} // namespace
