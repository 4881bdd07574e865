// A show picture drawn cell by cell lands on the screen exactly as the picture cache's keyed part draw,
// over a patterned ground, at every edge of the screen, and a cell outside the grid draws nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "base/global.h"
#include "media/zor_db_cachepic.h"
#include "media/zor_file.h"
#include "platform/surface.h"
#include "support/mrg_writer.h"
#include "support/rocket_art.h"
#include "world/shows/show_cells.h"

namespace {

void ShowCellsGround(platform::Surface& s) {
    const platform::PixelView v = s.View();
    for (int32_t y = 0; y < v.height; ++y)
        for (int32_t x = 0; x < v.width; ++x) v.Row(y)[x] = static_cast<uint16_t>(x * 31 + y * 7 + 1);
}

bool ShowCellsSame(const platform::Surface& a, const platform::Surface& b) {
    const platform::PixelView va = a.View(), vb = b.View();
    for (int32_t y = 0; y < va.height; ++y)
        if (std::memcmp(va.Row(y), vb.Row(y), static_cast<size_t>(va.width) * 2) != 0) return false;
    return true;
}

TEST(ShowCellSheet, EveryCellAtEveryEdgeMatchesTheCachesKeyedPartDraw) {
    Tzor_CachePicDB::UiArchives ui;
    ui[0] = Tzor_MrgFile::FromBytes(fixtures::BuildMrg(fixtures::RocketShowPictures()));
    Made<Tzor_CachePicDB> made(std::move(ui), Tzor_CachePicDB::NewsArchives{});
    Tzor_CachePicDB& pictures = the<Tzor_CachePicDB>();
    struct Grid {
        const char* name;
        int32_t w, h, columns, rows;
    };
    // A 40 × 30 screen: the 36-pixel shell frames reach past both edges from most places.
    const Grid grids[] = {{"cfb004", 12, 14, 20, 13}, {"cfb002", 36, 36, 8, 1}, {"cfr001", 7, 7, 4, 12}};
    const int32_t places[][2] = {{0, 0}, {5, 3}, {-5, -4}, {34, 25}, {-11, 20}, {30, -13}, {39, 29}, {-40, 0}};
    for (const Grid& g : grids) {
        const int32_t pic = pictures.FindPic(g.name);
        ASSERT_GE(pic, 0) << g.name;
        ShowCellSheet sheet;
        ASSERT_TRUE(sheet.Prepare(pictures, pic, g.w, g.h, g.columns, g.rows)) << g.name;
        for (int32_t r = 0; r < g.rows; ++r)
            for (int32_t c = 0; c < g.columns; ++c)
                for (const auto& at : places) {
                    platform::Surface ours(40, 30), cache(40, 30);
                    ShowCellsGround(ours);
                    ShowCellsGround(cache);
                    ASSERT_TRUE(sheet.DrawCell(ours, at[0], at[1], c, r));
                    pictures.DrawPicRect(pic, cache, at[0], at[1], {c * g.w, r * g.h, (c + 1) * g.w, (r + 1) * g.h}, true);
                    ASSERT_TRUE(ShowCellsSame(ours, cache)) << g.name << " cell " << c << "," << r << " at " << at[0]
                                                            << "," << at[1];
                }
        platform::Surface untouched(40, 30);
        EXPECT_FALSE(sheet.DrawCell(untouched, 0, 0, g.columns, 0));
        EXPECT_FALSE(sheet.DrawCell(untouched, 0, 0, 0, -1));
    }
    // A missing picture leaves the drawing to the cache (which draws nothing for it).
    ShowCellSheet none;
    EXPECT_FALSE(none.Prepare(pictures, pictures.FindPic("no-such-picture"), 12, 12, 20, 13));
    platform::Surface untouched(40, 30);
    EXPECT_FALSE(none.DrawCell(untouched, 0, 0, 0, 0));
}

}  // namespace
