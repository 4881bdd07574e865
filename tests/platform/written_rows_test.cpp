// What a frame wrote, per row and column chunk: the marks the present and the compositions skip by.
#include "platform/written_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/consumed_copy.h"
#include "platform/surface.h"

namespace {

using platform::WrittenMarks;

TEST(WrittenMarks, ARectangleMarksTheChunksItTouchesClippedToTheBuffer) {
    struct Case {
        int32_t x, y, w, h;
        int32_t row;
        WrittenMarks::ChunkMask chunks;  // expected mask of `row`
    };
    // 800 × 600: chunks of 32 columns, the twenty-fifth (768..799) the last.
    const Case cases[] = {
        {31, 5, 1, 1, 5, 0x00000001},      // the last column of the first chunk
        {32, 5, 1, 1, 5, 0x00000002},      // the first column of the second
        {31, 5, 2, 1, 5, 0x00000003},      // across the edge
        {799, 0, 1, 1, 0, 0x01000000},     // the last column of 800
        {700, 0, 500, 1, 0, 0x01E00000},   // past the right edge: clipped at the last chunk
        {-10, 3, 20, 1, 3, 0x00000001},    // left of the buffer: clipped to column 0
        {0, -5, 32, 6, 0, 0x00000001},     // above the buffer: row 0 is marked
        {0, 599, 32, 10, 599, 0x00000001}, // below the buffer: the last row only
        {0, 0, 800, 1, 0, 0x01FFFFFF},     // a whole row
    };
    for (const Case& c : cases) {
        WrittenMarks m;
        m.Reset(800, 600);
        m.Mark(c.x, c.y, c.w, c.h);
        EXPECT_EQ(m.Row(c.row), c.chunks) << c.x << "," << c.y << " " << c.w << "x" << c.h;
        EXPECT_TRUE(m.Any());
        EXPECT_FALSE(m.All());
        if (c.row > 0) {
            EXPECT_EQ(m.Row(c.row - 1), c.y < c.row ? c.chunks : WrittenMarks::ChunkMask{0});
        }
    }
    // Empty or wholly outside: nothing marked.
    for (const Case& c : {Case{10, 10, 0, 5, 10, 0}, Case{10, 10, 5, -1, 10, 0}, Case{800, 0, 10, 10, 0, 0},
                          Case{0, 600, 10, 10, 599, 0}, Case{-20, 0, 20, 5, 0, 0}}) {
        WrittenMarks m;
        m.Reset(800, 600);
        m.Mark(c.x, c.y, c.w, c.h);
        EXPECT_FALSE(m.Any()) << c.x << "," << c.y << " " << c.w << "x" << c.h;
        EXPECT_EQ(m.Row(c.row), 0);
    }
}

TEST(WrittenMarks, EachRunOfMarkedChunksIsOneSpanClippedToTheWidth) {
    WrittenMarks m;
    m.Reset(800, 600);
    using Spans = std::vector<std::pair<int32_t, int32_t>>;
    struct Case {
        WrittenMarks::ChunkMask chunks;
        Spans spans;
    };
    for (const Case& c : {Case{0x00000001, {{0, 32}}}, Case{0x00000002, {{32, 64}}}, Case{0x00000006, {{32, 96}}},
                          Case{0x01000001, {{0, 32}, {768, 800}}}, Case{0x00000A05, {{0, 32}, {64, 96}, {288, 320}, {352, 384}}},
                          Case{0x01FFFFFF, {{0, 800}}}, Case{0xFFFFFFFF, {{0, 800}}}, Case{0, {}}}) {
        Spans got;
        m.ForEachRun(c.chunks, [&got](int32_t first, int32_t end) { got.emplace_back(first, end); });
        EXPECT_EQ(got, c.spans) << std::hex << c.chunks;
    }
    // All marked: every row is one run over the whole width, as the last chunk is clipped.
    m.MarkAll();
    Spans got;
    m.ForEachRun(m.Row(599), [&got](int32_t first, int32_t end) { got.emplace_back(first, end); });
    EXPECT_EQ(got, (Spans{{0, 800}}));
    EXPECT_TRUE(m.All());
    m.Clear();
    EXPECT_FALSE(m.Any());
    EXPECT_EQ(m.Row(599), 0);
}

TEST(WrittenMarks, WiderBuffersHaveWiderChunks) {
    WrittenMarks m;
    m.Reset(1600, 10);
    EXPECT_EQ(m.ChunkShift(), 6);
    m.Mark(63, 0, 2, 1);
    EXPECT_EQ(m.Row(0), 0x00000003u);
    // 1,024 columns use every bit of a row's mask: a run up to the top chunk ends at the width.
    m.Reset(1024, 10);
    EXPECT_EQ(m.ChunkShift(), 5);
    m.Mark(0, 0, 1024, 1);
    EXPECT_EQ(m.Row(0), 0xFFFFFFFFu);
    std::vector<std::pair<int32_t, int32_t>> runs;
    m.ForEachRun(m.Row(0), [&runs](int32_t first, int32_t end) { runs.emplace_back(first, end); });
    EXPECT_EQ(runs, (std::vector<std::pair<int32_t, int32_t>>{{0, 1024}}));
    m.MarkAll();
    EXPECT_TRUE(m.All());
}

class TrackedSurface : public ::testing::Test {
  protected:
    void SetUp() override {
        surface.TrackWrites();
        ASSERT_EQ(platform::TrackedAt(surface.Pixels()), &surface.Writes());
        // A new buffer starts wholly changed and covered.
        EXPECT_TRUE(surface.Writes().changed.All());
        EXPECT_TRUE(surface.Writes().covered.All());
        surface.Writes().changed.Clear();
        surface.Writes().covered.Clear();
    }
    platform::Surface surface{800, 600};
};

TEST_F(TrackedSurface, AWriteThroughAViewOfPartOfTheBufferIsPlacedByItsOffset) {
    const platform::PixelView v = surface.View();
    // A window's own rectangle at (130, 40): its (5, 2) is the buffer's (135, 42).
    const uint16_t* windowCorner = v.Row(40) + 130;
    platform::NoteWrite(windowCorner, v.pitch, 5, 2, 3, 2);
    const auto& w = surface.Writes();
    EXPECT_EQ(w.changed.Row(41), 0);
    EXPECT_EQ(w.changed.Row(42), 0x0010u);
    EXPECT_EQ(w.changed.Row(43), 0x0010u);
    EXPECT_EQ(w.changed.Row(44), 0u);
    EXPECT_EQ(w.covered.Row(42), 0x0010u);
    // An address outside every tracked buffer marks nothing.
    platform::Surface other(800, 600);
    platform::NoteWrite(other.Pixels(), other.Pitch(), 0, 0, 800, 600);
    EXPECT_FALSE(w.changed.All());
}

TEST_F(TrackedSurface, AWriteWithAnotherPitchMarksEverything) {
    platform::NoteWrite(surface.Pixels(), surface.Pitch() / 2, 0, 0, 1, 1);
    EXPECT_TRUE(surface.Writes().changed.All());
    EXPECT_TRUE(surface.Writes().covered.All());
}

TEST_F(TrackedSurface, WritesWhileRestoringMarkChangedButNotCovered) {
    auto& w = surface.Writes();
    {
        platform::RestoringScope restore(w);
        {
            platform::RestoringScope inner(w);
        }
        EXPECT_TRUE(w.restoring);  // the inner scope puts back what the outer one set
        platform::NoteWrite(surface.Pixels(), surface.Pitch(), 0, 10, 800, 1);
    }
    EXPECT_FALSE(w.restoring);
    EXPECT_EQ(w.changed.Row(10), 0x01FFFFFFu);
    EXPECT_EQ(w.covered.Row(10), 0);
    surface.Fill(0x1234);  // a fill is a write like any other
    EXPECT_EQ(w.covered.Row(10), 0x01FFFFFFu);
}

TEST_F(TrackedSurface, TheBottomLayerIsTheSameOnlyForTheSameKeyAndAPartlyCoveredBuffer) {
    auto& w = surface.Writes();
    EXPECT_FALSE(w.SameBottom(7));  // first laying
    EXPECT_TRUE(w.SameBottom(7));
    EXPECT_FALSE(w.SameBottom(8));  // another picture
    EXPECT_TRUE(w.SameBottom(8));
    w.covered.MarkAll();
    EXPECT_FALSE(w.SameBottom(8));  // wholly covered: laid whole
    w.covered.Clear();
    EXPECT_FALSE(w.SameBottom(0));  // no key never matches
    EXPECT_FALSE(w.SameBottom(0));
    // A moved buffer starts over: everything changed and covered again.
    platform::Surface moved(800, 600);
    w.Place(moved.Pixels(), moved.Pitch(), 800, 600);
    EXPECT_TRUE(w.changed.All());
    EXPECT_TRUE(w.covered.All());
    w.Place(surface.Pixels(), surface.Pitch(), 800, 600);
}

// A consumer that reads only the marked chunks of a tracked picture (as the lit composite reads the scene
// picture) and the copy that keeps only real changes marked for it: after every frame the consumer's
// picture is the frame's, and what was drawn again as it was is not marked.
struct ConsumedScene : ::testing::Test {
    void SetUp() override {
        surface.TrackWrites();
        Fill(0x0101);
        Consume();
    }
    void Fill(uint16_t v) { surface.Fill(v); }
    void Put(int32_t x, int32_t y, uint16_t v) {
        surface.View().Row(y)[x] = v;
        platform::NoteWrite(surface.Pixels(), surface.Pitch(), x, y, 1, 1);
    }
    int ChunkRowsMarked() const {
        int n = 0;
        for (int32_t y = 0; y < 600; ++y) n += __builtin_popcount(surface.Writes().changed.Row(y));
        return n;
    }
    // The consumer reads the marked runs and takes the marks.
    void Consume() {
        auto& marks = surface.Writes().changed;
        const platform::PixelView v = surface.View();
        for (int32_t y = 0; y < 600; ++y)
            marks.ForEachRun(marks.Row(y), [&](int32_t first, int32_t end) {
                std::copy(v.Row(y) + first, v.Row(y) + end, shown.begin() + y * 800 + first);
            });
        marks.Clear();
    }
    void ExpectShownIsThePicture(const char* step) {
        const platform::PixelView v = surface.View();
        for (int32_t y = 0; y < 600; ++y)
            ASSERT_TRUE(std::equal(v.Row(y), v.Row(y) + 800, shown.begin() + y * 800)) << step << ": row " << y;
        EXPECT_EQ(copy.FirstRowDiffering(surface.Writes()), -1) << step;
    }
    platform::Surface surface{800, 600};
    std::vector<uint16_t> shown = std::vector<uint16_t>(800 * 600, 0);
    platform::ConsumedCopy copy;
};

TEST_F(ConsumedScene, OnlyChunksThatDifferFromWhatTheConsumerLastReadStayMarked) {
    // The first frame keeps every mark: the copy is made whole.
    Fill(0x0202);
    copy.KeepOnlyDiffering(surface.Writes());
    EXPECT_EQ(ChunkRowsMarked(), 25 * 600);
    Consume();
    ExpectShownIsThePicture("first");
    // The whole picture drawn again as it was, and one pixel drawn otherwise: only its chunk is marked.
    Fill(0x0202);
    Put(130, 77, 0xF800);
    copy.KeepOnlyDiffering(surface.Writes());
    EXPECT_EQ(ChunkRowsMarked(), 1);
    EXPECT_EQ(surface.Writes().changed.Row(77), 0x0010u);
    Consume();
    ExpectShownIsThePicture("one pixel");
    // It goes back: that chunk again; then the same frame once more: nothing.
    Fill(0x0202);
    copy.KeepOnlyDiffering(surface.Writes());
    EXPECT_EQ(ChunkRowsMarked(), 1);
    Consume();
    // A pixel changed anywhere in a chunk, its first, last or middle words, keeps that chunk marked.
    for (const int32_t x : {0, 15, 16, 31, 400, 784, 799}) {
        Fill(0x0202);
        Put(x, 599, 0x001F);
        copy.KeepOnlyDiffering(surface.Writes());
        EXPECT_EQ(ChunkRowsMarked(), 1) << x;
        EXPECT_EQ(surface.Writes().changed.Row(599), WrittenMarks::ChunkMask{1} << (x / 32)) << x;
        Consume();
        Fill(0x0202);
        copy.KeepOnlyDiffering(surface.Writes());
        EXPECT_EQ(ChunkRowsMarked(), 1) << x;
        Consume();
    }
    Fill(0x0202);
    copy.KeepOnlyDiffering(surface.Writes());
    EXPECT_FALSE(surface.Writes().changed.Any());
    Consume();
    ExpectShownIsThePicture("still");
}

TEST_F(ConsumedScene, MarksNotTakenRightAfterTheCompareKeepEverythingMarked) {
    copy.KeepOnlyDiffering(surface.Writes());
    Consume();
    struct Case {
        const char* name;
        uint16_t drawn;     // what the frames draw at (300, 200)
        bool take;          // the consumer takes the marks after the compare
        bool writeBetween;  // a write there after the compare, before the consumer takes them
    };
    // The next frame draws the pixel as the copy holds it: were that unmarked, the consumer would keep
    // what it showed (the last frame before the missed one, or what was written after the compare).
    for (const Case c : {Case{"a frame not consumed", 0xF800, false, false},
                         Case{"written after the compare", 0x0101, true, true}}) {
        Fill(0x0101);
        Put(300, 200, c.drawn);
        copy.KeepOnlyDiffering(surface.Writes());
        if (c.writeBetween) Put(300, 200, 0x07E0);
        if (c.take) Consume();
        Fill(0x0101);
        Put(300, 200, c.drawn);
        copy.KeepOnlyDiffering(surface.Writes());
        EXPECT_EQ(ChunkRowsMarked(), 25 * 600) << c.name;
        Consume();
        ExpectShownIsThePicture(c.name);
        // Back in step: only real changes again.
        Fill(0x0101);
        Put(300, 200, c.drawn);
        copy.KeepOnlyDiffering(surface.Writes());
        EXPECT_FALSE(surface.Writes().changed.Any()) << c.name;
        Consume();
    }
    // A moved picture is copied whole.
    platform::Surface moved(800, 600);
    surface.Writes().Place(moved.Pixels(), moved.Pitch(), 800, 600);
    copy.KeepOnlyDiffering(surface.Writes());
    EXPECT_TRUE(surface.Writes().changed.All());
    surface.Writes().Place(surface.Pixels(), surface.Pitch(), 800, 600);
}

}  // namespace
