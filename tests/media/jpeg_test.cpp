/*
 * Encodes small pictures in memory, decodes them again through TIJL_JpgToBmp and compares the
 * results pixel by pixel. A decoder is opened first, from bytes or from an archive entry, and then
 * asked for rectangles, either as padded 24-bit rows or straight into a 16-bit picture. Loaded()
 * is the state the tests follow: a failed open or decode clears it, later decodes then leave the
 * buffer alone, and a new open sets it again.
 */
#include <gtest/gtest.h>

#include <vector>

#include "media/zor_file.h"
#include "media/zor_graph.h"
#include "media/zor_jil.h"
#include "platform/msgbox.h"
#include "support/jpeg_writer.h"
#include "support/mrg_writer.h"

namespace {

using fixtures::EncodeJpeg;
using fixtures::GradientPicture;

struct Picture {
    const char* what;
    int width, height, channels;
    fixtures::JpegOptions options;
};

// A grey picture is made from the middle byte of each gradient pixel, since the encoder expects
// exactly as many bytes per pixel as there are channels.
std::string Make(const Picture& p) {
    std::vector<uint8_t> px = GradientPicture(p.width, p.height, 3);
    if (p.channels == 1) {
        std::vector<uint8_t> grey(static_cast<size_t>(p.width) * static_cast<size_t>(p.height));
        for (size_t i = 0; i < grey.size(); ++i) grey[i] = px[i * 3 + 1];
        px = grey;
    }
    return EncodeJpeg(px, p.width, p.height, p.channels, p.options);
}

// The buffer is exactly as large as the rectangle needs and starts out as 0xAB, so bytes the
// decoder did not write can be recognised. After a failed open the whole buffer is still 0xAB.
std::vector<uint8_t> DecodeBgr(TIJL_JpgToBmp& d, PicRect r) {
    std::vector<uint8_t> buf(TIJL_JpgToBmp::RowStride(r.Width()) * static_cast<size_t>(r.Height()), 0xAB);
    d.DecodeRect(buf.data(), buf.size(), r);
    return buf;
}

// None of the widths and heights is a multiple of 8, so the last blocks to the right and at the
// bottom are only partly picture.
const Picture Pictures[] = {
    {"colour 4:4:4", 203, 141, 3, {}},
    {"colour 4:2:0", 203, 141, 3, {.fullColour = false}},
    {"grey", 130, 75, 1, {}},
    {"progressive 4:2:0", 150, 90, 3, {.fullColour = false, .progressive = true}},
};

// A rectangle decoded on its own must give exactly the pixels of the same place in the whole picture,
// whatever the block alignment of its corners.
TEST(Jpeg, RectanglesMatchTheWholePicture) {
    const PicRect rects[] = {{0, 0, 64, 64}, {10, 7, 20, 30}, {37, 50, 101, 99}, {64, 64, 128, 128}, {1, 1, 2, 2}};
    for (const auto& p : Pictures) {
        TIJL_JpgToBmp d;
        d.OpenFromBytes(Make(p));
        ASSERT_TRUE(d.Loaded()) << p.what;
        EXPECT_EQ(d.Width(), p.width);
        EXPECT_EQ(d.Height(), p.height);
        EXPECT_EQ(d.Channels(), p.channels);
        PicRect all{0, 0, p.width, p.height};
        std::vector<uint8_t> whole = DecodeBgr(d, all);
        size_t wholeStride = TIJL_JpgToBmp::RowStride(p.width);
        for (const auto& r : rects) {
            // The two smaller pictures, 130 x 75 and 150 x 90, do not contain the rectangles
            // ending at 99 and 128, so those are compared for the larger ones alone.
            if (r.Right > p.width || r.Bottom > p.height) continue;
            std::vector<uint8_t> part = DecodeBgr(d, r);
            size_t stride = TIJL_JpgToBmp::RowStride(r.Width());
            for (int y = 0; y < r.Height(); ++y) {
                const uint8_t* a = &part[static_cast<size_t>(y) * stride];
                const uint8_t* b = &whole[static_cast<size_t>(y + r.Top) * wholeStride + static_cast<size_t>(r.Left) * 3];
                // Just the pixel bytes are compared, because the padding at the end of a row is
                // not part of the picture.
                ASSERT_TRUE(std::equal(a, a + r.Width() * 3, b)) << p.what << " rect " << r.Left << "," << r.Top << " row " << y;
            }
        }
        // One open serves any number of rectangles; decoding does not use the picture up.
        EXPECT_TRUE(d.Loaded());
    }
}

TEST(Jpeg, RowsArePaddedToFourBytes) {
    // A row is three bytes a pixel rounded up to a multiple of four: 64 pixels take 192 bytes as
    // they are, 10 take 30 and become 32, and 1 takes 3 and becomes 4.
    EXPECT_EQ(TIJL_JpgToBmp::RowStride(64), 192u);
    EXPECT_EQ(TIJL_JpgToBmp::RowStride(10), 32u);
    EXPECT_EQ(TIJL_JpgToBmp::RowStride(1), 4u);

    TIJL_JpgToBmp d;
    d.OpenFromBytes(Make(Pictures[0]));
    // Rows of 10 pixels: 30 bytes of pixels, then 2 bytes the decoder leaves alone.
    std::vector<uint8_t> buf = DecodeBgr(d, {0, 0, 10, 4});
    ASSERT_EQ(buf.size(), 128u);
    for (int y = 0; y < 4; ++y) {
        EXPECT_EQ(buf[static_cast<size_t>(y) * 32 + 30], 0xAB);
        EXPECT_EQ(buf[static_cast<size_t>(y) * 32 + 31], 0xAB);
    }
    // The padded rows turn into the same picture as a straight 16-bit decode.
    Tzor_PlainPic via24(10, 4), direct(10, 4);
    ASSERT_TRUE(via24.LoadFrom24Bit(buf.data(), buf.size(), 32));
    d.DecodeRect(direct, {0, 0, 10, 4});
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 10; ++x) ASSERT_EQ(direct.PixelAt(x, y), via24.PixelAt(x, y)) << x << "," << y;
}

TEST(Jpeg, SixteenBitDecodeEqualsConvertedRows) {
    for (const auto& p : Pictures) {
        TIJL_JpgToBmp d;
        d.OpenFromBytes(Make(p));
        // In the 75-row grey picture this rectangle runs past the bottom from its row 54 on, so
        // both ways of decoding must agree on the part outside as well.
        PicRect r{13, 21, 77, 85};
        std::vector<uint8_t> bgr = DecodeBgr(d, r);
        Tzor_PlainPic pic(64, 64);
        d.DecodeRect(pic, r);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const uint8_t* s = &bgr[static_cast<size_t>(y) * 192 + static_cast<size_t>(x) * 3];
                // The bytes come as blue, green, red and are cut to 5, 6 and 5 bits without
                // rounding. Blue 200, green 100 and red 50 give 25 | 25 << 5 | 6 << 11 = 13113.
                auto expected = static_cast<uint16_t>((s[0] >> 3) | ((s[1] >> 2) << 5) | ((s[2] >> 3) << 11));
                ASSERT_EQ(pic.PixelAt(x, y), expected) << p.what << " " << x << "," << y;
            }
    }
}

TEST(Jpeg, PartsOutsideThePictureComeOutBlack) {
    TIJL_JpgToBmp d;
    d.OpenFromBytes(Make(Pictures[1]));  // 203 x 141
    Tzor_PlainPic inside(64, 64), edge(64, 64), outside(64, 64);
    d.DecodeRect(inside, {139, 77, 203, 141});
    // Of this rectangle 203 - 192 = 11 columns and 141 - 128 = 13 rows lie in the picture. The
    // same pixels sit in the first rectangle 192 - 139 = 53 further right and 128 - 77 = 51
    // further down.
    d.DecodeRect(edge, {192, 128, 256, 192});
    d.DecodeRect(outside, {-64, 0, 0, 64});
    EXPECT_TRUE(d.Loaded());
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            bool in = x < 11 && y < 13;
            if (in)
                ASSERT_EQ(edge.PixelAt(x, y), inside.PixelAt(x + 53, y + 51)) << x << "," << y;
            else
                ASSERT_EQ(edge.PixelAt(x, y), 0) << x << "," << y;
            ASSERT_EQ(outside.PixelAt(x, y), 0);
        }
}

TEST(Jpeg, FailedOpensLeaveTheDecoderSilentAndBuffersUntouched) {
    std::vector<uint8_t> cmyk(32 * 16 * 4, 90);
    std::string good = Make(Pictures[0]);
    auto archive = Tzor_MrgFile::FromBytes(fixtures::BuildMrg({{"bg", good}, {"empty", ""}, {"text", "not a picture"}}));
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"four channels", EncodeJpeg(cmyk, 32, 16, 4)},
        {"not a picture", "GIF89a not a jpeg at all"},
        {"cut inside the header", good.substr(0, 40)},
        {"nothing", ""},
    };
    for (const auto& c : cases) {
        TIJL_JpgToBmp d;
        // A good picture is opened first, so the test also shows that a failed open drops the
        // picture held before it.
        d.OpenFromMrg(archive->IndexOf("bg"), *archive);
        ASSERT_TRUE(d.Loaded());
        d.OpenFromBytes(c.bytes);
        EXPECT_FALSE(d.Loaded()) << c.what;
        std::vector<uint8_t> buf = DecodeBgr(d, {0, 0, 8, 8});
        EXPECT_TRUE(std::all_of(buf.begin(), buf.end(), [](uint8_t b) { return b == 0xAB; })) << c.what;
    }
    // The name missing is not in the archive; whatever IndexOf returns for it must leave the
    // decoder unloaded just as an empty or unreadable entry does.
    for (const char* name : {"empty", "text", "missing"}) {
        TIJL_JpgToBmp d;
        d.OpenFromMrg(archive->IndexOf(name), *archive);
        EXPECT_FALSE(d.Loaded()) << name;
    }
}

TEST(Jpeg, RefusesRectanglesItsBufferCannotHold) {
    TIJL_JpgToBmp d;
    d.OpenFromBytes(Make(Pictures[0]));
    // A 64-pixel row takes 192 bytes, so this buffer is 64 bytes short in total. The decoder must
    // refuse before writing anything, not stop at the end of the buffer.
    std::vector<uint8_t> small(191 * 64, 0xAB);
    int boxes = platform::MessageBoxCount();
    d.DecodeRect(small.data(), small.size(), {0, 0, 64, 64});
    EXPECT_FALSE(d.Loaded());  // reported like a decode error, once
    // The first refusal has unloaded the decoder, so this call returns without a second message
    // box.
    d.DecodeRect(small.data(), small.size(), {0, 0, 64, 64});
    EXPECT_EQ(platform::MessageBoxCount(), boxes + 1);
    EXPECT_TRUE(std::all_of(small.begin(), small.end(), [](uint8_t b) { return b == 0xAB; }));

    d.OpenFromBytes(Make(Pictures[0]));
    Tzor_PlainPic wrongSize(32, 32);
    wrongSize.Draw(0, 0, wrongSize, false);
    // A picture of another size than the rectangle does not unload the decoder, unlike the short
    // byte buffer above.
    d.DecodeRect(wrongSize, {0, 0, 64, 64});
    EXPECT_TRUE(d.Loaded());
}

TEST(Jpeg, ProgressivePicturesTooLargeToHoldAreRefused) {
    // A progressive picture is decoded through buffers for all of it, sized by its header alone. The same
    // small picture claiming 1,200 x 1,200 pixels decodes (its missing data comes out grey); claiming
    // 12,000 x 12,000 (some 860 MB of buffers) it is refused instead of allocated.
    const std::string small = Make({"progressive 4:4:4", 64, 48, 3, {.progressive = true}});
    // FF C2 starts the frame header of a progressive JPEG. After the marker come two bytes of
    // length and one of precision, so the height is at offset 5 and the width at offset 7, both
    // with the high byte first: 1200 is written as 04 B0.
    const size_t sof = small.find("\xFF\xC2");
    ASSERT_NE(sof, std::string::npos);
    auto claiming = [&](int side) {
        std::string b = small;
        for (size_t field : {sof + 5, sof + 7}) {
            b[field] = static_cast<char>(side >> 8);
            b[field + 1] = static_cast<char>(side & 0xFF);
        }
        return b;
    };
    for (auto [side, decodes] : {std::pair{1200, true}, {12000, false}}) {
        TIJL_JpgToBmp d;
        d.OpenFromBytes(claiming(side));
        // Opening reads the claimed size and succeeds for both; the refusal comes with the first
        // decode.
        ASSERT_TRUE(d.Loaded()) << side;
        EXPECT_EQ(d.Width(), side);
        DecodeBgr(d, {0, 0, 16, 16});
        EXPECT_EQ(d.Loaded(), decodes) << side;
    }
}

TEST(Jpeg, ProgressivePicturesWithEndlessScansAreRefused) {
    // Every scan walks the whole picture again; past a hundred (encoders write about ten) the decode
    // stops as damaged. The picture's own scans, with a few repeated, still decode.
    const std::string picture = Make({"progressive 4:4:4", 64, 48, 3, {.progressive = true}});
    const size_t sos = picture.find("\xFF\xDA");
    const size_t end = picture.rfind("\xFF\xD9");
    ASSERT_NE(sos, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    // The length in a segment counts its own two bytes but not the marker, hence the added 2: a
    // length of 12 makes a header of 14 bytes.
    const std::string scanHeader = picture.substr(sos, 2 + (uint8_t(picture[sos + 2]) << 8 | uint8_t(picture[sos + 3])));
    for (auto [extra, decodes] : {std::pair{5, true}, {150, false}}) {
        std::string bytes = picture.substr(0, end);
        // The repeated scans are headers without any picture data, put in front of the end marker
        // FF D9 that was cut off above.
        for (int i = 0; i < extra; ++i) bytes += scanHeader;
        bytes += "\xFF\xD9";
        TIJL_JpgToBmp d;
        d.OpenFromBytes(bytes);
        ASSERT_TRUE(d.Loaded()) << extra;
        DecodeBgr(d, {0, 0, 16, 16});
        EXPECT_EQ(d.Loaded(), decodes) << extra;
    }
}

TEST(Jpeg, ErrorTextCarriesTheCode) {
    std::string text = TIJL_JpgToBmp::ErrorText(53);
    // More than the four characters of the code means that some text stands before it.
    EXPECT_GT(text.size(), 4u);
    EXPECT_EQ(text.substr(text.size() - 4), "(53)");
}

}  // namespace
