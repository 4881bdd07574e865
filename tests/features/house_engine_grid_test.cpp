// The interior cell grid: cells and map positions against a search of every diamond, the blocking
// bitmap's bit layout and its edges, and the view's clamping and edge scrolling.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>
#include <random>
#include <tuple>

#include "world/interior_cells.h"
#include "housing/house_grid.h"

namespace {

// The cell whose true diamond (|dx| / 48 + |dy| / 16 < 1 around its centre) holds the map point well inside,
// by looking at every cell around (c0, r0); nothing when the point lies near a border.
std::optional<InteriorCell> GridSearchDiamond(const KCellGrid& g, int32_t c0, int32_t r0, int32_t x, int32_t y) {
    for (int32_t c = c0 - 4; c <= c0 + 4; ++c)
        for (int32_t r = r0 - 4; r <= r0 + 4; ++r) {
            const InteriorPoint p = g.CellToMapPos(c, r);
            const double d = std::abs(x - p.x) / 48.0 + std::abs(y - p.y) / 16.0;
            if (d < 0.9) return InteriorCell{c, r};
            if (d < 1.1) return std::nullopt;
        }
    return std::nullopt;
}

TEST(HouseEngineGrid, CellMapPositionsFollowTheGridOrigin) {
    KCellGrid g;
    g.SetSpans({960, 640});
    const std::tuple<int32_t, int32_t, int32_t, int32_t> vectors[] = {
        {0, 0, 432, -304}, {1, 0, 384, -288}, {0, 1, 480, -288}, {299, 299, 432, 9264}, {10, 3, 96, -96}};
    for (auto [c, r, x, y] : vectors) {
        EXPECT_EQ(g.CellToMapPos(c, r), (InteriorPoint{x, y})) << c << "," << r;
        EXPECT_EQ(g.MapPosToCell(x, y), (InteriorCell{c, r})) << c << "," << r;
    }
    // Odd spans halve toward zero, and the view moves only the screen position.
    g.SetSpans({961, 641});
    g.ViewX = 50;
    g.ViewY = 20;
    EXPECT_EQ(g.CellToMapPos(0, 0), (InteriorPoint{432, -304}));
    EXPECT_EQ(g.CellToScreenPos(0, 0), (InteriorPoint{382, -324}));
    EXPECT_EQ(g.ScreenPosToCell(382, -324 + 300), g.MapPosToCell(432, -4));
    EXPECT_EQ(KCellGrid::HouseSpans(1000, 650), (KSpans{960, 640}));
    EXPECT_EQ(KCellGrid::HeadquartersSpans(10, 20, 1210, 820), (KSpans{1300, 900}));
}

TEST(HouseEngineGrid, MapPosToCellAgreesWithASearchOfTheDiamonds) {
    std::mt19937 rng(11);
    for (const KSpans spans : {KSpans{960, 640}, KSpans{2400, 1600}, KSpans{1300, 901}}) {
        KCellGrid g;
        g.SetSpans(spans);
        int32_t compared = 0;
        for (int i = 0; i < 600; ++i) {
            // Points over the whole grid and a margin before its near edges.
            const int32_t c0 = static_cast<int32_t>(rng() % 304) - 2, r0 = static_cast<int32_t>(rng() % 304) - 2;
            const InteriorPoint a = g.CellToMapPos(c0, r0);
            const int32_t x = a.x + static_cast<int32_t>(rng() % 97) - 48, y = a.y + static_cast<int32_t>(rng() % 33) - 16;
            const auto expected = GridSearchDiamond(g, c0, r0, x, y);
            if (!expected) continue;
            ++compared;
            EXPECT_EQ(g.MapPosToCell(x, y), expected->col < 0 || expected->row < 0
                                                ? (InteriorCell{std::max(expected->col, 0), std::max(expected->row, 0)})
                                                : *expected)
                << x << "," << y;
        }
        EXPECT_GT(compared, 300);
    }
}

// The estimate as first written, in long double: the cell of a point on a diamond's edge (held by no
// diamond) is this estimate, so a faster estimate has to give the same one, halves and all.
InteriorCell LongDoubleScreenToCell(int32_t x, int32_t y, int32_t spanX, int32_t spanY, int32_t viewX, int32_t viewY) {
    const long double mx = static_cast<long double>(x) + viewX, my = static_cast<long double>(y) + viewY;
    const auto nearest = [](long double v) { return static_cast<int64_t>(std::nearbyint(std::clamp<long double>(v, -1e8L, 1e8L))); };
    const int64_t r = nearest(mx / 96 + my / 32 - static_cast<long double>(spanX) / 192 + static_cast<long double>(spanY) / 64);
    const int64_t c = nearest(my / 16 + static_cast<long double>(spanY) / 32 - static_cast<long double>(r) - 1);
    static constexpr int8_t Around[9][2] = {{0, 0}, {-1, 0}, {0, -1}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}, {1, 0}, {0, 1}};
    int64_t col = c, row = r;
    for (const auto& d : Around)
        if (InteriorPointInCell(c + d[0], r + d[1], spanX, spanY, viewX, viewY, x, y)) {
            col = c + d[0];
            row = r + d[1];
            break;
        }
    const auto clip = [](int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(std::max<int64_t>(v, 0), INT32_MIN, INT32_MAX)); };
    return {clip(col), clip(row)};
}

TEST(HouseEngineGrid, ScreenToCellMatchesTheLongDoubleEstimateOnEveryPixel) {
    // Every pixel of a few cells' surroundings (edges, corners and the halves of the estimate included),
    // for even and odd spans and views, and a few points far outside any grid.
    struct Case {
        int32_t spanX, spanY, viewX, viewY;
    };
    for (const Case k : {Case{1920, 1280, 0, 0}, Case{1300, 901, 37, -11}, Case{97, 33, -500, 251}, Case{0, 0, 3, 5}})
        for (const auto& [c0, r0] : {std::pair{0, 0}, std::pair{5, 9}, std::pair{299, 150}, std::pair{-3, 2}}) {
            const InteriorPoint a = InteriorCellToScreen(c0, r0, k.spanX, k.spanY, k.viewX, k.viewY);
            for (int32_t y = a.y - 40; y <= a.y + 40; ++y)
                for (int32_t x = a.x - 100; x <= a.x + 100; ++x)
                    ASSERT_EQ(InteriorScreenToCell(x, y, k.spanX, k.spanY, k.viewX, k.viewY),
                              LongDoubleScreenToCell(x, y, k.spanX, k.spanY, k.viewX, k.viewY))
                        << x << "," << y << " spans " << k.spanX << "x" << k.spanY;
        }
    for (const int32_t v : {INT32_MIN, -(1 << 24), (1 << 24) - 1, 1 << 24, INT32_MAX})
        EXPECT_EQ(InteriorScreenToCell(v, -v / 3, 1920, 1280, 7, 9), LongDoubleScreenToCell(v, -v / 3, 1920, 1280, 7, 9)) << v;
}

TEST(HouseEngineGrid, PointsBeyondTheGridCountAsBlocked) {
    KCellGrid g;
    g.SetSpans({960, 640});
    g.FreeAll();
    // Far past the last row and column the cell is above 299 and not clamped; before the first, it is 0.
    const InteriorPoint far = g.CellToMapPos(320, 310);
    EXPECT_EQ(g.MapPosToCell(far.x, far.y), (InteriorCell{320, 310}));
    EXPECT_TRUE(g.IsBlockedAtMapPos(far.x, far.y));
    const InteriorPoint before = g.CellToMapPos(-5, -7);
    EXPECT_EQ(g.MapPosToCell(before.x, before.y), (InteriorCell{0, 0}));
    EXPECT_FALSE(g.IsBlockedAtMapPos(before.x, before.y));
    // Huge coordinates neither overflow nor wrap into the grid.
    EXPECT_TRUE(g.IsBlockedAtMapPos(INT32_MAX, INT32_MAX));
    EXPECT_TRUE(g.IsBlockedAtMapPos(INT32_MIN, INT32_MAX));
}

TEST(HouseEngineGrid, BlockBitsLayoutAndEdges) {
    KCellGrid g;
    EXPECT_TRUE(g.IsCellBlocked(5, 5));  // a new grid is all blocked
    g.FreeAll();
    struct Case {
        int32_t c, r;
        size_t byte;
        uint8_t bit;
    };
    const Case cases[] = {{0, 0, 0, 0x80}, {7, 0, 0, 0x01}, {8, 0, 301, 0x80}, {5, 5, 5, 0x04},
                          {299, 299, 37 * 301 + 299, 0x10}, {303, 300, 37 * 301 + 300, 0x01}};
    for (const Case& k : cases) {
        g.SetCellBlocked(k.c, k.r, 1);
        EXPECT_EQ(g.BlockBits[k.byte], k.bit) << k.c << "," << k.r;
        g.SetCellBlocked(k.c, k.r, 2);  // neither 0 nor 1: nothing
        EXPECT_EQ(g.BlockBits[k.byte], k.bit);
        g.SetCellBlocked(k.c, k.r, 0);
        EXPECT_EQ(g.BlockBits[k.byte], 0);
    }
    g.SetCellBlocked(5, 5, 1);
    EXPECT_TRUE(g.IsCellBlocked(5, 5));
    EXPECT_FALSE(g.IsCellBlocked(5, 6));
    for (auto [c, r] : {std::pair{-1, 5}, {300, 5}, {5, 300}, {5, -1}}) EXPECT_TRUE(g.IsCellBlocked(c, r));
    // Writes beyond the bitmap's own extent change nothing.
    const auto before = g.BlockBits;
    for (auto [c, r] : {std::pair{304, 0}, {0, 301}, {-1, 0}, {0, -1}, {INT32_MAX, INT32_MIN}}) g.SetCellBlocked(c, r, 1);
    EXPECT_EQ(g.BlockBits, before);
}

TEST(HouseEngineGrid, ViewClampsAndScrollsAtTheEdges) {
    KCellGrid g;
    g.SetSpans({1920, 1024});
    g.SetView(500, 300);
    struct Case {
        int32_t px, py, dx, dy;
    };
    const Case cases[] = {{5, 100, -96, 0}, {6, 100, 0, 0}, {794, 100, 0, 0}, {795, 100, 96, 0},
                          {100, 5, 0, -32}, {100, 6, 0, 0}, {100, 506, 0, 0}, {100, 507, 0, 32}};
    for (const Case& k : cases) {
        g.SetView(500, 300);
        g.SetPointer(k.px, k.py);
        g.EdgeScroll();
        EXPECT_EQ(g.ViewX, 500 + k.dx) << k.px << "," << k.py;
        EXPECT_EQ(g.ViewY, 300 + k.dy) << k.px << "," << k.py;
    }
    g.SetView(1200, 600);
    EXPECT_EQ(g.ViewX, 1120);
    EXPECT_EQ(g.ViewY, 512);
    g.ScrollView(4);
    EXPECT_EQ(g.ViewX, 1120);
    g.ScrollView(1);
    EXPECT_EQ(g.ViewY, 480);
    // A span smaller than the screen leaves a negative origin.
    g.SetSpans({640, 320});
    g.SetView(30, 30);
    EXPECT_EQ(g.ViewX, -160);
    EXPECT_EQ(g.ViewY, -192);
}

TEST(HouseEngineGrid, CursorRectAndOverlayCells) {
    KCellGrid g(InteriorKind::Headquarters);
    g.SetSpans({960, 640});
    g.FreeAll();
    const InteriorPoint p = g.CellToScreenPos(12, 14);
    g.SetPointer(p.x + 3, p.y - 2);
    g.UpdateCursorRect();
    EXPECT_EQ(g.CursorRect, (KCellRect{p.x - 48, p.y - 16, p.x + 48, p.y + 16}));
    g.SetCellBlocked(12, 14, 1);
    std::vector<InteriorCell> marked;
    g.ForEachOverlayCell(g.ViewOriginCell(), 0, 0, -1, [&](int32_t c, int32_t r) {
        if (c >= 0 && r >= 0 && c < 300 && r < 300) marked.push_back({c, r});
    });
    EXPECT_EQ(marked, (std::vector<InteriorCell>{{12, 14}}));
    // Beyond a column limit free cells are marked too.
    marked.clear();
    g.ForEachOverlayCell(g.ViewOriginCell(), 0, 0, 20, [&](int32_t c, int32_t r) {
        if (c >= 0 && r >= 0 && c < 300 && r < 300 && c <= 21) marked.push_back({c, r});
    });
    EXPECT_FALSE(marked.empty());
    for (const InteriorCell& m : marked) EXPECT_TRUE(m.col == 21 || (m.col == 12 && m.row == 14));
}

}  // namespace
