#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cursorfile.h"

namespace {

void Put16(std::string& s, uint32_t v) { s += char(v & 0xFF), s += char(v >> 8 & 0xFF); }
void Put32(std::string& s, uint32_t v) { Put16(s, v & 0xFFFF), Put16(s, v >> 16); }

// A cursor of one bitmap: colour rows and mask rows bottom-up, as the file keeps them.
std::string Cur(int32_t w, int32_t h, int bpp, const std::string& palette, const std::string& rows,
                const std::string& mask, int hotX, int hotY) {
    std::string dib;
    Put32(dib, 40), Put32(dib, w), Put32(dib, h * 2), Put16(dib, 1), Put16(dib, bpp);
    Put32(dib, 0), Put32(dib, 0), Put32(dib, 0), Put32(dib, 0), Put32(dib, uint32_t(palette.size() / 4)), Put32(dib, 0);
    dib += palette + rows + mask;
    std::string f;
    Put16(f, 0), Put16(f, 2), Put16(f, 1);
    f += char(w), f += char(h), f += '\0', f += '\0';
    Put16(f, hotX), Put16(f, hotY), Put32(f, uint32_t(dib.size())), Put32(f, 22);
    return f + dib;
}
std::string Chunk(const std::string& id, const std::string& body) {
    std::string c = id;
    Put32(c, uint32_t(body.size()));
    c += body;
    if (body.size() % 2) c += '\0';
    return c;
}

const std::string Mono = Cur(8, 2, 1, std::string("\0\0\0\0\xff\xff\xff\0", 8),
                             std::string("\xf0\0\0\0\x0f\0\0\0", 8), std::string("\x0f\0\0\0\xf0\0\0\0", 8), 3, 9);

TEST(CursorFile, MonochromeCursorsTakeTheMaskAsTransparency) {
    platform::CursorPicture p;
    ASSERT_TRUE(platform::ReadCursorFile(Mono, p));
    ASSERT_EQ(p.frames.size(), 1u);
    const auto& f = p.frames[0];
    EXPECT_EQ(f.width, 8);
    EXPECT_EQ(f.height, 2);
    EXPECT_EQ(f.hotX, 3);
    EXPECT_EQ(f.hotY, 1);  // a hot spot outside the picture is kept inside
    // Top row (stored last): colour bits 0x0f, mask 0xf0: the left half is transparent, the right white.
    EXPECT_EQ(f.argb[0], 0u);
    EXPECT_EQ(f.argb[7], 0xFFFFFFFFu);
    // Bottom row: colour 0xf0, mask 0x0f: white on the left, transparent on the right.
    EXPECT_EQ(f.argb[8], 0xFFFFFFFFu);
    EXPECT_EQ(f.argb[15], 0u);
}

TEST(CursorFile, AnimatedCursorsKeepTheirOrderAndRates) {
    std::string anih;
    for (uint32_t v : {36u, 2u, 3u, 0u, 0u, 0u, 0u, 6u, 1u}) Put32(anih, v);
    std::string rate, seq;
    for (uint32_t v : {5u, 0u, 7u}) Put32(rate, v);
    for (uint32_t v : {1u, 0u, 9u}) Put32(seq, v);
    std::string body = "ACON" + Chunk("anih", anih) + Chunk("rate", rate) + Chunk("seq ", seq) +
                       Chunk("LIST", "fram" + Chunk("icon", Mono) + Chunk("icon", Mono));
    std::string file = "RIFF";
    Put32(file, uint32_t(body.size()));
    file += body;
    platform::CursorPicture p;
    ASSERT_TRUE(platform::ReadCursorFile(file, p));
    EXPECT_EQ(p.frames.size(), 2u);
    EXPECT_EQ(p.sequence, (std::vector<int32_t>{1, 0, 0}));  // step 9 names no frame
    EXPECT_EQ(p.rates, (std::vector<int32_t>{5, 6, 7}));     // a zero rate takes the header's
}

TEST(CursorFile, LiesAboutSizesGiveNoPicture) {
    platform::CursorPicture p;
    const std::vector<std::string> bad = {
        "",
        Mono.substr(0, 40),                         // the bitmap is cut short
        Cur(300, 2, 1, "", std::string(2400, 0), "", 0, 0),  // wider than any pointer
        "RIFF\xff\xff\xff\x7f" "ACON" + Chunk("LIST", "fram"),  // a RIFF size past the end, no frames
    };
    for (const std::string& b : bad) EXPECT_FALSE(platform::ReadCursorFile(b, p)) << b.size();
    std::string hugeEntry = Mono;
    hugeEntry[14] = '\xff', hugeEntry[15] = '\xff', hugeEntry[16] = '\xff', hugeEntry[17] = '\x7f';
    EXPECT_FALSE(platform::ReadCursorFile(hugeEntry, p));
}

}  // namespace
