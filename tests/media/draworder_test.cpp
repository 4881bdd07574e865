/*
 * Checks the list that keeps windows in drawing order, then the tile grid that reuses its objects
 * when the map scrolls. The list tests read the whole order back after each kind of change, with
 * plain addresses standing in for windows. The grid tests fill every cell with a numbered, marked
 * and loaded tile, move the origin, then compare which object each cell holds and whether it still
 * counts as loaded. The numbers reveal where an object went, and the marks reveal whether it was
 * cleared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "media/zor_util.h"
#include "media/zor_util_cache.h"

namespace {

// The list only compares references; these stand for three windows.
char windows[3];
Tzor_GrBasic* W(int i) { return reinterpret_cast<Tzor_GrBasic*>(&windows[i]); }

// Turns each stored pointer back into its window number by subtracting the array's start. The
// array holds chars, so the byte distance is the number itself.
std::vector<int> Order(const Tzor_ZOrderList& list) {
    std::vector<int> out;
    for (int32_t i = 0; i < list.Count(); ++i) out.push_back(static_cast<int>(reinterpret_cast<char*>(list.Items(i)) - windows));
    return out;
}

TEST(DrawOrder, KeepsWindowsInDrawingOrder) {
    Tzor_ZOrderList list;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(list.Add(W(i)), i);
    list.BringToTop(2);
    EXPECT_EQ(Order(list), (std::vector<int>{0, 1, 2}));
    // The argument is a position, not a window: the entry at 0 moves to the end and the others
    // close up, so {0, 1, 2} becomes {1, 2, 0}.
    list.BringToTop(0);
    EXPECT_EQ(Order(list), (std::vector<int>{1, 2, 0}));
    for (int32_t bad : {-1, 3}) {
        list.BringToTop(bad);
        EXPECT_EQ(list.Items(bad), nullptr);
    }
    EXPECT_EQ(Order(list), (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(list.IndexOf(W(0)), 2);
    // Remove returns the position the window had, or -1 once it is gone; Delete below takes a
    // position, so Delete(0) drops window 1.
    EXPECT_EQ(list.Remove(W(2)), 1);
    EXPECT_EQ(list.Remove(W(2)), -1);
    EXPECT_EQ(Order(list), (std::vector<int>{1, 0}));
    list.Delete(0);
    EXPECT_EQ(Order(list), (std::vector<int>{0}));
}

struct Tile : Tzor_CahPic {
    int id = 0;
};

// A 16 x 11 grid whose cells hold tiles numbered by their first place, all loaded and marked.
struct Grid {
    Tzor_CacheArray<Tile> cache;
    std::vector<Tile> tiles;
    // The vector gets its full size here and must not grow later, because the cache keeps pointers
    // to its elements.
    Grid(int columns = 16, int rows = 11) : tiles(static_cast<size_t>(columns * rows)) {
        cache.SetSize(columns, rows);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                Tile& t = tiles[static_cast<size_t>(r * columns + c)];
                t.id = r * columns + c;
                // Nonzero marks, so that a cleared tile can be told from an untouched one.
                t.Index = 7;
                t.SetStates(1);
                cache.SetObject(c, r, &t);
                cache.SetLoaded(c, r, true);
            }
    }
    int Id(int c, int r) const { return cache.GetCell(c, r).Object->id; }
};

TEST(TileCache, RefusesSmallGridsAndCellsOutsideIt) {
    Tzor_CacheArray<Tile> cache;
    try {
        cache.SetSize(2, 5);
        FAIL();
    } catch (const GeneralError& e) {
        EXPECT_STREQ(e.what(), "invalid row, col");
    }
    EXPECT_EQ(cache.Columns(), 0);
    cache.SetSize(3, 3);
    EXPECT_THROW(cache.SetSize(5, 2), GeneralError);
    EXPECT_EQ(cache.Columns(), 3);
    for (auto [c, r] : {std::pair{3, 0}, std::pair{0, 3}, std::pair{-1, 0}, std::pair{0, -1}}) {
        try {
            cache.GetCell(c, r);
            FAIL() << c << "," << r;
        } catch (const GeneralError& e) {
            EXPECT_STREQ(e.what(), "invalid index");
        }
        EXPECT_THROW(cache.SetLoaded(c, r, true), GeneralError);
        EXPECT_THROW(cache.SetObject(c, r, nullptr), GeneralError);
    }
}

TEST(TileCache, ScrollByOneColumnReusesTheObjectThatLeft) {
    Grid g;
    // Scroll takes the new origin, not a distance. Column 0 leaves on the left and its objects
    // return in column 15, waiting to be loaded.
    g.cache.Scroll(1, 0);
    EXPECT_EQ(g.cache.OriginColumn(), 1);
    EXPECT_EQ(g.Id(15, 0), 0);
    EXPECT_EQ(g.Id(0, 0), 1);
    for (int r = 0; r < 11; ++r) {
        EXPECT_FALSE(g.cache.GetCell(15, r).Loaded);
        for (int c = 0; c < 15; ++c) EXPECT_TRUE(g.cache.GetCell(c, r).Loaded) << c << "," << r;
    }
}

// For every shift: a cell whose tile stays in view holds the object that showed it, loaded; the cells
// that came into view are not loaded; no object is lost or doubled.
TEST(TileCache, ScrollKeepsTheOverlapAndReloadsOnlyWhatCameIntoView) {
    const std::pair<int, int> shifts[] = {{-2, 3}, {1, 1}, {-1, -1}, {3, -2}, {0, 2}, {0, -10},
                                          {15, 0}, {-15, 10}, {16, 0}, {0, -11}, {-40, 3}};
    for (auto [dx, dy] : shifts) {
        Grid g;
        // Starting away from zero shows that only the difference between origins counts. The
        // loaded flags are set again afterwards so that the scroll starts with all of them true.
        g.cache.Reset(100, 200);
        for (int r = 0; r < 11; ++r)
            for (int c = 0; c < 16; ++c) g.cache.SetLoaded(c, r, true);
        g.cache.Scroll(100 + dx, 200 + dy);
        EXPECT_EQ(g.cache.OriginColumn(), 100 + dx);
        EXPECT_EQ(g.cache.OriginRow(), 200 + dy);
        bool jump = std::abs(dx) >= 16 || std::abs(dy) >= 11;
        std::vector<int> seen;
        for (int r = 0; r < 11; ++r)
            for (int c = 0; c < 16; ++c) {
                seen.push_back(g.Id(c, r));
                // Cell (c, r) now shows what was at (c + dx, r + dy). With the shift {-2, 3}, cell
                // (2, 0) must hold the tile from (0, 3), number 48.
                bool kept = !jump && c + dx >= 0 && c + dx < 16 && r + dy >= 0 && r + dy < 11;
                EXPECT_EQ(bool(g.cache.GetCell(c, r).Loaded), kept) << dx << "," << dy << " cell " << c << "," << r;
                if (kept) {
                    EXPECT_EQ(g.Id(c, r), (r + dy) * 16 + c + dx) << dx << "," << dy;
                }
            }
        // Once sorted, the 176 numbers must be exactly 0 to 175; a lost or doubled object would
        // break the sequence.
        std::sort(seen.begin(), seen.end());
        for (int i = 0; i < 176; ++i) ASSERT_EQ(seen[static_cast<size_t>(i)], i) << dx << "," << dy;
    }
}

TEST(TileCache, ClearingVariantsResetTheObjectsThatCameIntoView) {
    Grid g;
    g.cache.Scroll(0, 0);  // no move: nothing changes
    EXPECT_TRUE(g.cache.GetCell(5, 5).Loaded);
    // Moving the origin up two rows brings rows 0 and 1 into view, so only their tiles lose the
    // marks.
    g.cache.ScrollClearing(0, -2);
    for (int r = 0; r < 11; ++r)
        for (int c = 0; c < 16; ++c) {
            const Tile* t = g.cache.GetCell(c, r).Object;
            bool fresh = r < 2;
            EXPECT_EQ(t->Index, fresh ? 0 : 7) << c << "," << r;
            EXPECT_EQ(t->States[2], fresh ? 0 : 1) << c << "," << r;
        }
    g.cache.ResetClearing(4, 4);
    for (const Tile& t : g.tiles) EXPECT_EQ(t.Index + t.States[0] + t.States[1], 0);
    EXPECT_FALSE(g.cache.GetCell(3, 3).Loaded);
}

}  // namespace
