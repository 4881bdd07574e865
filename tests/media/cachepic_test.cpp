// The UI picture cache: numbering, loading into the pool, ages, surfaces within their budget,
// compaction, news and QR pictures.
#include <gtest/gtest.h>

#include <tuple>

#include "media/zor_db.h"
#include "media/zor_db_cachepic.h"
#include "media/zor_file.h"
#include "media/zor_graph.h"
#include "platform/surface.h"
#include "base/errors.h"
#include "net/error_log.h"
#include "support/font_writer.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"

namespace {

using fixtures::MrgEntry;

// A w x h picture whose pixels tell where they are; the top-left pixel is 0 (transparent).
std::vector<uint16_t> Pattern(int w, int h, uint16_t seed) {
    std::vector<uint16_t> p(size_t(w) * h);
    for (int i = 0; i < w * h; ++i) p[i] = static_cast<uint16_t>(seed * 1000 + i + 1);
    if (!p.empty()) p[0] = 0;
    return p;
}

MrgEntry Ui(const std::string& name, int w, int h, uint16_t seed) {
    return {name, fixtures::UiPictureEntry(w, h, Pattern(w, h, seed))};
}

class CachePic : public ::testing::Test {
protected:
    void SetUp() override {
        PixelBudget = 10'000;
        Write("pic\\menu.mrg", {Ui("a", 4, 3, 1), Ui("b", 5, 5, 2), Ui("Cwugon2", 10, 10, 3), Ui("hgd00", 2, 2, 4),
                                Ui("hbd40", 2, 2, 5)});
        Write("pic\\menu2.mrg", {Ui("second", 3, 3, 6), Ui("hgd001", 2, 2, 7)});
        Write("pic\\menu6.mrg", {Ui("dup", 2, 2, 8)});
        Write("pic\\menu7.mrg", {Ui("dup", 2, 2, 9)});
        std::vector<uint16_t> palette{0, 0xF800, 0x07E0};
        std::vector<uint8_t> indices{0, 1, 2, 2, 1, 0};
        Write("pic\\KComMrg.mrg", {{"rle", fixtures::RlePictureEntry(3, 2, 0, 0, palette, indices)}});
    }
    void TearDown() override {
        QrPictureSource = nullptr;
        PassFormUpkeep = nullptr;
        Rgb555Display = false;
        FreeSharedIconSurface();
    }
    void Write(const char* name, std::vector<MrgEntry> entries) { root.Write(name, fixtures::BuildMrg(std::move(entries))); }

    fixtures::TempDataRoot root;
};

uint16_t Px(const platform::Surface& s, int x, int y) { return s.PixelAt(x, y); }

TEST_F(CachePic, NumbersFollowTheArchivesAndTheSearchOrder) {
    Tzor_CachePicDB cache("pic\\menu.mrg");
    EXPECT_EQ(cache.FindPic("a"), 0);
    EXPECT_EQ(cache.FindPic("CWUGON2"), 2);
    EXPECT_EQ(cache.FindPic("hgd001"), 5);  // the first picture of menu2 comes after menu's five
    EXPECT_EQ(cache.FindPic("second"), 6);
    EXPECT_EQ(cache.FindPic("dup"), 8);     // menu7 (base 8) is searched before menu6 (base 7)
    EXPECT_EQ(cache.FindPic("rle"), 9);
    EXPECT_EQ(cache.FindPic("none"), -1);
    EXPECT_EQ(cache.PictureCount(), 10);
    EXPECT_EQ(cache.QrPicture1(), 11);
    EXPECT_EQ(cache.QrPicture2(), 12);
    // Portrait tables: names missing from both archives give -1, group 4 goes through FindPic.
    EXPECT_EQ(cache.GetFramePic(0, 4, 1), cache.FindPic("hbd40"));
    EXPECT_EQ(cache.GetFramePic(1, 0, 7), cache.FindPic("hgd00"));
    EXPECT_EQ(cache.GetFramePic(1, 0, 16), cache.FindPic("hgd00"));
    EXPECT_EQ(cache.GetFramePic(1, 0, 1), cache.FindPic("hgd001"));
    EXPECT_EQ(cache.GetFramePic(0, 0, 1), -1);
    for (auto [s, g, f] : {std::tuple{2, 0, 1}, {0, 5, 1}, {0, 0, 0}, {0, 0, 17}, {-1, 0, 1}})
        EXPECT_THROW(cache.GetFramePic(s, g, f), RangeError);
}

TEST_F(CachePic, TooManyPicturesForTheTable) {
    std::vector<MrgEntry> many;
    for (int i = 0; i < 4488; ++i) many.push_back({"p" + std::to_string(i), ""});
    Write("pic\\menu3.mrg", many);  // 4,498 pictures: the second QR number would be 4,500
    EXPECT_THROW(Tzor_CachePicDB("pic\\menu.mrg"), RangeError);
    many.pop_back();
    Write("pic\\menu3.mrg", many);
    EXPECT_NO_THROW(Tzor_CachePicDB("pic\\menu.mrg"));
}

TEST_F(CachePic, AgesRiseWithUseAndFallEachFrame) {
    Tzor_CachePicDB cache("pic\\menu.mrg");
    cache.SetVideoTier(2);
    platform::Surface back(64, 64);
    const int a = cache.FindPic("a"), b = cache.FindPic("b");
    cache.DrawPic(a, back, 0, 0, false);
    cache.DrawPic(b, back, 0, 0, false);
    EXPECT_EQ(cache.AgeOf(a), 2);
    std::vector<int> ages;
    for (int frame = 0; frame < 4; ++frame) {
        cache.Upkeep();
        cache.DrawPic(b, back, 0, 0, false);  // b is used every frame
        ages.push_back(cache.AgeOf(a));
        EXPECT_GE(cache.AgeOf(b), 1);
    }
    EXPECT_EQ(ages, (std::vector<int>{1, 0, -1, -1}));
    cache.DrawPic(a, back, 0, 0, false);  // a purgeable picture used again starts over at 2
    EXPECT_EQ(cache.AgeOf(a), 2);
    cache.DrawPic(a, back, 0, 0, false);
    cache.DrawPic(a, back, 0, 0, false);
    EXPECT_EQ(cache.AgeOf(a), 4);
    cache.Upkeep();
    EXPECT_EQ(cache.AgeOf(a), 3);
    // The queries are no use.
    cache.IsOpaqueAt(a, 1, 1);
    cache.GetPixel(a, 1, 1);
    EXPECT_EQ(cache.AgeOf(a), 3);
}

TEST_F(CachePic, DrawsThroughSurfacesOrStraightFromThePool) {
    for (bool fromPool : {false, true}) {
        Tzor_CachePicDB cache("pic\\menu.mrg");
        cache.DrawFromPool = fromPool;
        cache.SurfaceBudget = 0;  // every surface is over the budget
        platform::Surface back(32, 32);
        back.Fill(0x7777);
        const int b = cache.FindPic("b");
        cache.DrawPic(b, back, 10, 10, true);
        EXPECT_EQ(Px(back, 10, 10), 0x7777);  // the picture's transparent corner
        EXPECT_EQ(Px(back, 11, 10), 2001 + 1);
        EXPECT_EQ(Px(back, 14, 14), 2001 + 24);
        EXPECT_EQ(cache.HasSurface(b), !fromPool);
        EXPECT_EQ(cache.SurfaceBytes(), fromPool ? 0 : 50);
        cache.DrawPic(b, back, 10, 10, false);
        EXPECT_EQ(Px(back, 10, 10), 0);
        // Rectangles and stretching agree between the two paths.
        back.Fill(0x7777);
        cache.DrawPicRect(b, back, -1, 0, {1, 1, 4, 3}, false);  // clipped on the left
        EXPECT_EQ(Px(back, 0, 0), 2001 + 7);
        EXPECT_EQ(Px(back, 1, 1), 2001 + 13);
        EXPECT_EQ(Px(back, 2, 0), 0x7777);
        cache.DrawPicScaled(b, back, {20, 20, 30, 30}, {0, 0, 5, 5}, true);
        EXPECT_EQ(Px(back, 20, 20), 0x7777);
        EXPECT_EQ(Px(back, 29, 29), 2001 + 24);
        EXPECT_EQ(Px(back, 22, 21), 2001 + 1);
        // A source rectangle outside the picture draws nothing.
        back.Fill(0x7777);
        cache.DrawPicScaled(b, back, {0, 0, 10, 10}, {0, 0, 50, 50}, false);
        EXPECT_EQ(Px(back, 5, 5), 0x7777) << fromPool;
    }
}

TEST_F(CachePic, SurfacesOverTheBudgetReleaseIdleOnes) {
    Tzor_CachePicDB cache("pic\\menu.mrg");
    cache.DrawFromPool = false;
    cache.SurfaceBudget = 60;
    platform::Surface back(32, 32);
    const int a = cache.FindPic("a"), b = cache.FindPic("b");
    cache.DrawPic(a, back, 0, 0, false);  // 24 bytes
    EXPECT_EQ(cache.SurfaceBytes(), 24);
    cache.Upkeep();
    cache.Upkeep();  // a is idle (age 0)
    cache.DrawPic(b, back, 0, 0, false);  // 50 more would pass 60: idle a goes
    EXPECT_FALSE(cache.HasSurface(a));
    EXPECT_TRUE(cache.HasSurface(b));
    EXPECT_EQ(cache.SurfaceBytes(), 50);
    cache.DrawPic(a, back, 0, 0, false);  // over the budget with nothing idle: made anyway
    EXPECT_TRUE(cache.HasSurface(a));
    EXPECT_EQ(cache.SurfaceBytes(), 74);
}

TEST_F(CachePic, CompactionKeepsLivePicturesAndTheirPixels) {
    PixelBudget = 50;  // 100 bytes of pool
    Tzor_CachePicDB cache("pic\\menu.mrg");
    cache.SetVideoTier(2);
    platform::Surface back(32, 32);
    const int a = cache.FindPic("a"), b = cache.FindPic("b"), second = cache.FindPic("second"),
              big = cache.FindPic("Cwugon2");
    cache.DrawPic(a, back, 0, 0, false);       // 24 bytes
    cache.DrawPic(b, back, 0, 0, false);       // 50
    cache.DrawPic(second, back, 0, 0, false);  // 18: 92 in use
    for (int i = 0; i < 3; ++i) {
        cache.Upkeep();
        cache.DrawPic(a, back, 0, 0, false);
        cache.DrawPic(second, back, 0, 0, false);
    }
    ASSERT_EQ(cache.AgeOf(b), -1);
    EXPECT_TRUE(cache.HasSurface(b));
    cache.DrawPic(cache.FindPic("hgd00"), back, 0, 0, false);  // 8 more fit without compaction
    EXPECT_TRUE(cache.IsLoaded(b));
    cache.DrawPic(cache.FindPic("hbd40"), back, 0, 0, false);  // 8 more do not: b goes
    EXPECT_FALSE(cache.IsLoaded(b));
    EXPECT_EQ(cache.SurfaceBytes(), 24 + 18 + 8 + 8);
    EXPECT_EQ(cache.SlotCount(), 4);
    EXPECT_EQ(cache.SlotOf(a), 0);
    EXPECT_EQ(cache.SlotOf(second), 1);
    EXPECT_EQ(cache.SlotOf(cache.FindPic("hbd40")), 3);
    EXPECT_EQ(cache.PoolBytes(), 58);
    const auto expected = Pattern(3, 3, 6);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), cache.PoolPixels(second)));
    EXPECT_EQ(cache.PoolPixels(second), cache.PoolPixels(a) + 12);
    // A picture larger than the whole pool is not loaded and draws nothing.
    back.Fill(0x7777);
    cache.DrawPic(big, back, 0, 0, false);
    EXPECT_FALSE(cache.IsLoaded(big));
    EXPECT_EQ(Px(back, 5, 5), 0x7777);
}

// The pool starts small and grows with what it holds: pictures loaded before it grows keep their pixels
// and draw as before, and the budget still bounds it.
TEST_F(CachePic, ThePoolGrowsWithoutLosingLoadedPictures) {
    Write("pic\\menu3.mrg", {Ui("wide", 400, 400, 11)});  // 320,000 bytes: past the first block
    PixelBudget = 200'000;
    Tzor_CachePicDB cache("pic\\menu.mrg");
    cache.SetVideoTier(0);  // drawn straight from the pool
    platform::Surface back(400, 400);
    const int a = cache.FindPic("a"), wide = cache.FindPic("wide");
    cache.DrawPic(a, back, 0, 0, false);
    cache.DrawPic(wide, back, 0, 0, false);
    ASSERT_TRUE(cache.IsLoaded(a) && cache.IsLoaded(wide));
    EXPECT_EQ(cache.PoolBytes(), 24 + 320'000);
    const auto pa = Pattern(4, 3, 1), pw = Pattern(400, 400, 11);
    EXPECT_TRUE(std::equal(pa.begin(), pa.end(), cache.PoolPixels(a)));
    EXPECT_TRUE(std::equal(pw.begin(), pw.end(), cache.PoolPixels(wide)));
    back.Fill(0);
    cache.DrawPic(a, back, 1, 1, false);
    EXPECT_EQ(std::tuple(Px(back, 2, 1), Px(back, 4, 3)), std::tuple(pa[1], pa[11]));
    // Past the budget nothing more loads, whatever the pool's size.
    Write("pic\\menu4.mrg", {Ui("more", 200, 200, 12)});
    Tzor_CachePicDB bounded("pic\\menu.mrg");
    bounded.DrawPic(bounded.FindPic("wide"), back, 0, 0, false);
    bounded.DrawPic(bounded.FindPic("more"), back, 0, 0, false);
    EXPECT_FALSE(bounded.IsLoaded(bounded.FindPic("more")));
}

// Run forms share the pixel budget: pool and runs together never pass it, and a picture whose runs do
// not fit still loads and draws keyed through the key test.
TEST_F(CachePic, RunFormsCountInThePixelBudget) {
    for (int32_t budget : {10'000, 50}) {
        PixelBudget = budget;
        Tzor_CachePicDB cache("pic\\menu.mrg");
        cache.DrawFromPool = true;
        platform::Surface back(32, 32);
        for (const char* name : {"a", "b", "second", "hgd00"}) {
            back.Fill(0x7777);
            cache.DrawPic(cache.FindPic(name), back, 1, 1, true);
            EXPECT_LE(cache.PoolBytes() + cache.RunBytes(), 2 * int64_t(budget)) << name;
            EXPECT_EQ(Px(back, 1, 1), 0x7777) << name;  // the transparent corner
            EXPECT_NE(Px(back, 2, 1), 0x7777) << name;
        }
        EXPECT_EQ(cache.RunBytes() > 0, budget == 10'000);
    }
}

TEST_F(CachePic, BrokenEntriesDrawNothing) {
    auto header = [](int32_t w, int32_t h, int32_t s, size_t pixels) {
        std::string e;
        fixtures::PutInt32(e, w);
        fixtures::PutInt32(e, h);
        fixtures::PutInt32(e, s);
        return e + std::string(pixels * 2, '\x11');
    };
    Write("pic\\menu4.mrg", {{"sizeMismatch", header(2, 2, 4, 2)},
                             {"short", header(4, 4, 32, 3)},
                             {"negative", header(-2, 2, -8, 0)},
                             {"tiny", std::string("\x01\x00", 2)},
                             {"empty", header(0, 0, 0, 0)}});
    Write("pic\\KComMrg4.mrg", {{"badRuns", fixtures::RlePictureEntryRaw(4, 1, 0, 0, "", 0, std::string("\x09\x00", 2), 2)}});
    Tzor_CachePicDB cache("pic\\menu.mrg");
    cache.SetVideoTier(0);
    platform::Surface back(16, 16);
    back.Fill(0x7777);
    for (const char* name : {"sizeMismatch", "short", "negative", "tiny", "empty", "badRuns"}) {
        const int pic = cache.FindPic(name);
        ASSERT_GE(pic, 0) << name;
        cache.DrawPic(pic, back, 0, 0, false);
        EXPECT_EQ(cache.IsLoaded(pic), std::string(name) == "empty") << name;
    }
    EXPECT_EQ(Px(back, 0, 0), 0x7777);
}

TEST_F(CachePic, RunLengthPicturesLoadTheirOwnWay) {
    Tzor_CachePicDB cache("pic\\menu.mrg");
    cache.SetVideoTier(1);
    const int rle = cache.FindPic("rle");
    platform::Surface back(8, 8);
    cache.DrawPic(rle, back, 0, 0, false);
    EXPECT_EQ(Px(back, 1, 0), 0xF800);
    EXPECT_EQ(Px(back, 0, 1), 0x07E0);
    // Copies into a picture read the same entry with the run-length loader.
    Tzor_CachePicDB fresh("pic\\menu.mrg");
    Tzor_PlainPic target(8, 8);
    for (int y = 0; y < 8; ++y) std::fill_n(target.Row(y), 8, uint16_t(0x7777));
    fresh.DrawPicToPic(rle, target, 2, 2, true);
    EXPECT_EQ(target.PixelAt(2, 2), 0x7777);
    EXPECT_EQ(target.PixelAt(3, 2), 0xF800);
    EXPECT_EQ(target.PixelAt(4, 3), 0x7777);
    fresh.DrawPicRectToPic(rle, target, 0, 0, {1, 0, 3, 2}, false);
    EXPECT_EQ(target.PixelAt(0, 0), 0xF800);
    EXPECT_EQ(target.PixelAt(0, 1), 0xF800);
    EXPECT_EQ(target.PixelAt(1, 1), 0);  // not keyed: black is copied
}

// A picture whose rows would pass int32 in bytes (a huge width over no rows: a damaged header) does not
// load and draws nothing; the widest allowed one over no rows loads as an empty picture.
TEST_F(CachePic, AWidthPastTheBoundDoesNotLoad) {
    Write("pic\\menu3.mrg", {{"wide", fixtures::UiPictureEntry(0x40000000, 0, {})},
                              {"widest", fixtures::UiPictureEntry(Tzor_CachePicDB::MaxPictureWidth, 0, {})},
                              {"over", fixtures::UiPictureEntry(Tzor_CachePicDB::MaxPictureWidth + 1, 0, {})}});
    Tzor_CachePicDB cache("pic\\menu.mrg");
    platform::Surface back(8, 8);
    back.Fill(0x7777);
    for (const char* name : {"wide", "over"}) {
        const int pic = cache.FindPic(name);
        cache.DrawPic(pic, back, 3, 0, false);
        cache.DrawPicRect(pic, back, 0, 2, {0, 0, 5, 5}, true);
        EXPECT_FALSE(cache.IsLoaded(pic)) << name;
    }
    const int widest = cache.FindPic("widest");
    cache.DrawPic(widest, back, 3, 0, false);
    EXPECT_TRUE(cache.IsLoaded(widest));
    EXPECT_EQ(Px(back, 3, 0), 0x7777);
}

// A copy of an archive that stopped early keeps the pictures that are whole; one whose index runs past its
// end counts as empty. The error log says which archive and how many pictures are lost.
TEST_F(CachePic, CutArchivesAreLoggedAndKeepWhatIsWhole) {
    ErrorLogCapture log;
    std::vector<MrgEntry> six;
    for (int i = 0; i < 6; ++i) six.push_back(Ui("cut" + std::to_string(i), 10, 10, static_cast<uint16_t>(i + 1)));
    const std::string whole = fixtures::BuildMrg(six);
    root.Write("pic\\menu4.mrg", whole.substr(0, whole.size() - 1000));  // each picture is 212 bytes
    root.Write("pic\\menu2.mrg", whole.substr(0, 40));
    Tzor_CachePicDB cache("pic\\menu.mrg");
    platform::Surface back(8, 8);
    EXPECT_EQ(cache.FindPic("second"), -1);
    int loaded = 0;
    for (int i = 0; i < 6; ++i) {
        const int pic = cache.FindPic("cut" + std::to_string(i));
        cache.DrawPic(pic, back, 0, 0, false);
        loaded += cache.IsLoaded(pic);
    }
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(log.Count("UI pictures: pic\\menu4.mrg: 5 of 6 pictures lie past the end of the file and are not shown"),
              1u) << log.Text();
    EXPECT_EQ(log.Count("UI pictures: pic\\menu2.mrg cannot be read, its pictures are not shown: archive index runs "
                        "past the end of"),
              1u) << log.Text();
    EXPECT_EQ(log.Lines().size(), 2u) << log.Text();
}

TEST_F(CachePic, RunLengthPictureWithoutColumnsLoadsWithoutARowWalk) {
    // No columns and the most rows a header can claim: there is nothing to copy, whatever the row count.
    Write("pic\\KComMrg4.mrg", {{"noColumns", fixtures::RlePictureEntryRaw(0, INT32_MAX, 0, 0, "", 0, "", 0)}});
    Tzor_CachePicDB cache("pic\\menu.mrg");
    cache.SetVideoTier(0);
    platform::Surface back(8, 8);
    back.Fill(0x7777);
    const int pic = cache.FindPic("noColumns");
    cache.DrawPic(pic, back, 0, 0, false);
    EXPECT_TRUE(cache.IsLoaded(pic));
    EXPECT_EQ(cache.PoolBytes(), 0);
    EXPECT_EQ(Px(back, 0, 0), 0x7777);
}

TEST_F(CachePic, ArchivesHeldInMemoryAreNumberedAsFiles) {
    Tzor_CachePicDB::UiArchives ui;
    ui[0] = Tzor_MrgFile::FromBytes(fixtures::BuildMrg({Ui("a", 4, 3, 1), Ui("b", 5, 5, 2)}));
    ui[6] = Tzor_MrgFile::FromBytes(fixtures::BuildMrg({Ui("dup", 2, 2, 9)}));
    Tzor_CachePicDB cache(std::move(ui), {});
    EXPECT_EQ(cache.PictureCount(), 3);
    EXPECT_EQ(cache.FindPic("dup"), 2);
    platform::Surface back(8, 8);
    cache.DrawPic(cache.FindPic("b"), back, 0, 0, false);
    EXPECT_EQ(Px(back, 1, 0), Pattern(5, 5, 2)[1]);
}

TEST_F(CachePic, NumbersOutsideTheTable) {
    Tzor_CachePicDB cache("pic\\menu.mrg");
    platform::Surface back(8, 8);
    Tzor_PlainPic pic(8, 8);
    EXPECT_THROW(cache.DrawPic(-1, back, 0, 0, true), RangeError);
    EXPECT_THROW(cache.DrawPic(4500, back, 0, 0, true), RangeError);
    EXPECT_THROW(cache.DrawPicScaled(-1, back, {0, 0, 1, 1}, {0, 0, 1, 1}, true), RangeError);
    EXPECT_THROW(cache.DrawPicToPic(4500, pic, 0, 0, true), RangeError);
    EXPECT_NO_THROW(cache.DrawPicRect(-1, back, 0, 0, {0, 0, 1, 1}, true));
    EXPECT_THROW(cache.DrawPicRect(4500, back, 0, 0, {0, 0, 1, 1}, true), RangeError);
    EXPECT_FALSE(cache.IsOpaqueAt(-1, 0, 0));
    EXPECT_THROW(cache.IsOpaqueAt(4500, 0, 0), RangeError);
    // The number between the archives and the QR pictures, and those after, name nothing.
    EXPECT_NO_THROW(cache.DrawPic(cache.PictureCount(), back, 0, 0, true));
    EXPECT_NO_THROW(cache.DrawPic(4499, back, 0, 0, true));
    EXPECT_FALSE(cache.IsLoaded(4499));
}

TEST_F(CachePic, QueriesReadLoadedPictures) {
    Tzor_CachePicDB cache("pic\\menu.mrg");
    const int a = cache.FindPic("a");
    EXPECT_FALSE(cache.IsOpaqueAt(a, 1, 0));  // not loaded yet
    platform::Surface back(8, 8);
    cache.DrawPic(a, back, 0, 0, true);
    EXPECT_FALSE(cache.IsOpaqueAt(a, 0, 0));
    EXPECT_TRUE(cache.IsOpaqueAt(a, 1, 0));
    EXPECT_TRUE(cache.IsOpaqueAt(a, 3, 2));
    for (auto [x, y] : {std::pair{4, 0}, {0, 3}, {-1, 0}, {0, -1}}) {
        EXPECT_FALSE(cache.IsOpaqueAt(a, x, y));
        EXPECT_EQ(cache.GetPixel(a, x, y), 0);
    }
    EXPECT_EQ(cache.GetPixel(a, 3, 2), 1000 + 12);
}

TEST_F(CachePic, QrPicturesComeFromTheirStreams) {
    std::string stream;
    fixtures::PutInt32(stream, 2);
    fixtures::PutInt32(stream, 1);
    fixtures::PutInt32(stream, 4);
    fixtures::PutUInt16(stream, 0x1234);
    fixtures::PutUInt16(stream, 0x4321);
    int asked = 0;
    QrPictureSource = [&](int which) {
        asked = which;
        return which == 2 ? stream : std::string("\x05", 1);
    };
    Tzor_CachePicDB cache("pic\\menu.mrg");
    cache.SetVideoTier(2);
    platform::Surface back(4, 4);
    cache.DrawPic(cache.QrPicture2(), back, 1, 1, false);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(Px(back, 1, 1), 0x1234);
    EXPECT_EQ(Px(back, 2, 1), 0x4321);
    cache.DrawPic(cache.QrPicture1(), back, 0, 0, false);  // a broken stream loads nothing
    EXPECT_FALSE(cache.IsLoaded(cache.QrPicture1()));
}

TEST_F(CachePic, Rgb555Surfaces) {
    Tzor_CachePicDB cache("pic\\menu.mrg");
    cache.SetVideoTier(2);
    Rgb555Display = true;
    platform::Surface back(8, 8);
    cache.DrawPic(cache.FindPic("second"), back, 0, 0, false);
    EXPECT_EQ(Px(back, 2, 2), To555(6001 + 8));
    cache.DrawFromPool = true;
    cache.SurfaceBudget = 0;
    cache.DrawPic(cache.FindPic("a"), back, 0, 0, false);
    EXPECT_EQ(Px(back, 3, 2), To555(1001 + 11));
}

TEST_F(CachePic, EachUpkeepRunsTheFormsUpkeep) {
    int passFrames = 0;
    PassFormUpkeep = [&] { ++passFrames; };
    Tzor_CachePicDB cache("pic\\menu.mrg");
    for (int i = 0; i < 3; ++i) cache.Upkeep();
    EXPECT_EQ(passFrames, 3);
}

}  // namespace
