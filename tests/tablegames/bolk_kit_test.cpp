// The table games' widget kit: the helpers, the scroll controller, the frame animation's play modes,
// the hint pop-up's placement and line cap, and the item cell's tooltip timing, on the manual clock with
// a recording painter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/gbk.h"
#include "games/tablegames/bolk_ani.h"
#include "features/tablegames/bolk_scroll.h"
#include "features/tablegames/bolk_unit.h"
#include "media/zor_file.h"
#include "media/zor_graph.h"
#include "base/pack_raw.h"
#include "player/zor_role.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"
#include "support/tempdir.h"
#include "ui/kit_paint.h"
#include "ui/ui_fixture.h"

namespace {
using uitest::UiBench;

// Each unit is split off from the largest down and a zero part is skipped, so 86460 gives one day
// and one minute with no hour between. Only a total of 0 falls back to the word for none. The
// largest uint32_t pins the full range: 49710 days take 4294944000 seconds, and the 23295 left are
// 6 h, 28 min and 15 s.
TEST(BolkHelpers, FormatDurationTextLeavesOutZeroParts) {
    const struct {
        uint32_t seconds;
        const std::string& text;
    } cases[] = {
        {0, "无"_gbk},
        {61, "1分1秒"_gbk},
        {3600, "1小时"_gbk},
        {86400, "1天"_gbk},
        {90061, "1天1小时1分1秒"_gbk},
        {86460, "1天1分"_gbk},
        {4294967295u, "49710天6小时28分15秒"_gbk},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatDurationText(c.seconds), c.text) << c.seconds;
}

// The search needs a character to exist, runs over the first length slots of page 3 and returns
// the first match or -1. The test first asks without a role, then changes one property of the page
// at a time.
TEST(BolkHelpers, FindBagSlotOfItemLooksOnlyAtTheFilledThirdPage) {
    EXPECT_EQ(FindBagSlotOfItem(500), -1) << "no character";
    Made<Tzor_Role> role;
    BagPage& third = role->Page(3);
    third.slots[2].item = 500;
    third.slots[5].item = 500;
    third.slots[7].item = 600; // past the filled part
    // Length 6 makes slots 0 to 5 the filled part. Item 500 lies in slots 2 and 5, so the answer 2
    // also shows that the lowest slot wins on duplicates.
    third.length = 6;
    role->Page(1).slots[0].item = 700;
    role->Page(1).length = 1;
    EXPECT_EQ(FindBagSlotOfItem(500), 2);
    EXPECT_EQ(FindBagSlotOfItem(600), -1);
    EXPECT_EQ(FindBagSlotOfItem(700), -1) << "another page";
    // A length beyond the page never walks off it.
    third.length = 100000;
    // With the oversized length slot 7 counts as filled, so 600 is found now. Item 801 is nowhere,
    // which forces the search to run through to the page's own end.
    EXPECT_EQ(FindBagSlotOfItem(600), 7);
    EXPECT_EQ(FindBagSlotOfItem(801), -1);
    third.length = -5;
    // A negative length acts as an empty page: 500 still lies in slot 2 but is not reported.
    EXPECT_EQ(FindBagSlotOfItem(500), -1);
}

// Builds a one-colour sheet: every index is 1, so each pixel is 0xF800 and none has colour 0, the
// colour that LoadMrgSprite keys out.
std::string SheetEntry(int32_t w, int32_t h) {
    const std::vector<uint16_t> palette = {0, 0xF800};
    std::vector<uint8_t> indices(static_cast<size_t>(w * h), 1);
    return fixtures::RlePictureEntry(w, h, 0, 0, palette, indices);
}

// A failed load is told by size and not by a null pointer: callers get a sprite of width 0 whether
// the entry is unknown, the archive is damaged or the file does not exist.
TEST(BolkHelpers, LoadMrgSpriteIsKeyedAndEmptyWhenTheEntryOrArchiveIsBad) {
    TempDir dir;
    SetRoots(dir.path(), dir.path());
    fixtures::WriteMrg(dir / "pic" / "BolkGame.mrg", {{"F_feeling", SheetEntry(40, 20)}});
    dir.Write("pic/Broken.mrg", "\x05\x00");

    auto sprite = LoadMrgSprite("pic\\BolkGame.mrg", "F_feeling");
    EXPECT_EQ(sprite->Width, 40);
    EXPECT_EQ(sprite->Height, 20);
    EXPECT_TRUE(sprite->KeyFlag);
    EXPECT_EQ(sprite->KeyColour, 0);
    const struct {
        const char* path;
        const char* entry;
    } bad[] = {
        {"pic\\BolkGame.mrg", "F_none"}, {"pic\\Broken.mrg", "F_feeling"}, {"pic\\Missing.mrg", "F_feeling"}};
    for (const auto& b : bad) {
        auto empty = LoadMrgSprite(b.path, b.entry);
        // The assertion must come before the width check, which dereferences the pointer; a null
        // sprite would otherwise crash the run instead of failing the test.
        ASSERT_TRUE(empty) << b.path;
        EXPECT_EQ(empty->Width, 0) << b.path << " " << b.entry;
    }
    // The roots are global state. Left alone, they would keep naming the temporary directory after
    // this test has ended.
    SetRoots({}, {});
}

// ---- animation ----

// Counts what the kit draws into the scene's work picture.
class StripCounter : public KitPainter {
  public:
    // Construction installs the object as the kit's painter and remembers the one before;
    // destruction puts that one back. Instances must therefore end in the reverse order of their
    // creation, or a painter that is already gone could be reinstalled.
    StripCounter() { previous_ = SetKitPainter(this); }
    ~StripCounter() override { SetKitPainter(previous_); }
    int32_t FindPic(std::string_view) override { return -1; }
    void DrawPic(int32_t, int32_t, int32_t, bool) override {}
    void DrawPicRect(int32_t, int32_t, int32_t, const UiRect&, bool) override {}
    // Only the source rectangle is kept, because that is what tells which frame was drawn; the
    // target position is ignored.
    void DrawStripRect(const Tzor_Mem8bit&, int32_t, int32_t, const UiRect& src, bool) override {
        rects.push_back(src);
    }
    void DrawText(int32_t, int32_t, int32_t, uint16_t, uint16_t, int32_t, int32_t, std::string_view,
                  bool) override {}
    std::vector<UiRect> rects;

  private:
    KitPainter* previous_ = nullptr;
};

// Animations made from an archive sheet are checked through strips, those made from a UI picture
// through the bench's painter. As a member of the derived fixture, strips is destroyed before the
// UiBench part, so the earlier painter is back by the time the bench is torn down.
class BolkAni : public UiBench {
  protected:
    StripCounter strips;
    // Frames drawn since the last call, as their left source edges.
    std::vector<int32_t> DrawnLefts() {
        // The left edge identifies the frame within a row: with frames 10 pixels wide, an edge of
        // 140 is frame 14.
        std::vector<int32_t> out;
        for (const auto& p : painter.pics)
            out.push_back(p.src.left);
        painter.Clear();
        return out;
    }
};

// Frame size is the sheet size divided by the grid: 64 x 40 in 4 columns and 2 rows gives 16 x 20.
// Each due step sets FrameRect to the current frame and then moves the index on, so after n steps
// the rectangle shows frame n - 1.
TEST_F(BolkAni, FramesOfAnArchiveSheetAreCheckedAgainstItsSize) {
    auto archive = Tzor_MrgFile::FromBytes(fixtures::BuildMrg({{"sheet", SheetEntry(64, 40)}}));
    TBolk_Ani ani(*archive, "sheet", 4, 2);
    EXPECT_EQ(ani.FrameWidth, 16);
    EXPECT_EQ(ani.FrameHeight, 20);
    EXPECT_EQ(ani.FrameRect, (UiRect{0, 0, 16, 20}));
    EXPECT_EQ(ani.PlayMode, TBolk_Ani::Loop);
    EXPECT_FALSE(ani.Running);
    ani.Start(0, 0, 0, 0);
    // With a delay of 0 a step still needs more than 0 ms since the last one, hence the single
    // millisecond before each call. The five steps show frames 0, 1, 2, 3 and 4.
    for (int i = 0; i < 5; ++i) {
        Advance(1);
        ani.Advance();
    }
    // Frame 4 is the first of the second row.
    EXPECT_EQ(ani.FrameRect, (UiRect{0, 20, 16, 40}));
    // Steps six to nine show frames 5, 6, 7 and then 0, so the wrap comes after all eight frames.
    for (int i = 0; i < 4; ++i) {
        Advance(1);
        ani.Advance();
    }
    EXPECT_EQ(ani.FrameRect, (UiRect{0, 0, 16, 20})) << "loops back to frame 0";

    // No entry and no columns: an empty sheet that steps and draws nothing, and no division by zero.
    TBolk_Ani missing(*archive, "none", 0, -3);
    EXPECT_EQ(missing.FrameWidth, 0);
    missing.Start(0, 0, 0, 0);
    // Columns is set to zero once more after Start, so the stepping code itself meets the zero,
    // whatever the constructor made of its own arguments.
    missing.Columns = 0;
    Advance(1);
    missing.Run();
    EXPECT_TRUE(missing.Running);
    // Run still issues one draw call for the empty sheet, but its source rectangle has no area.
    ASSERT_EQ(strips.rects.size(), 1u);
    EXPECT_EQ(strips.rects[0], (UiRect{0, 0, 0, 0}));
}

// The mode ends on the column before the last: with 16 columns that is frame 14, whose left edge
// is 140, and column 15 at 150 is never drawn. With a single column the ending frame would be -1,
// which is never reached, so that animation runs on.
TEST_F(BolkAni, OnceAlongTheFirstRowNeverShowsItsLastColumn) {
    auto ani = TBolk_Ani::CreateFromUIPicture(7, 10, 10, 16, 1);
    ani->PlayMode = TBolk_Ani::OnceAlongFirstRow;
    int ends = 0;
    ani->OnEnd = [&] { ++ends; };
    ani->Start(5, 6, 0, 0);
    // Thirty turns are twice what the 15 frames need, so a repeated ending frame or a second OnEnd
    // would show up.
    for (int i = 0; i < 30; ++i) {
        Advance(1);
        ani->Run();
    }
    std::vector<int32_t> expected;
    for (int f = 0; f <= 14; ++f)
        expected.push_back(f * 10);
    EXPECT_EQ(DrawnLefts(), expected) << "frames 0..14, the ending one drawn once";
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(ani->Running);

    auto single = TBolk_Ani::CreateFromUIPicture(7, 10, 10, 1, 1);
    single->PlayMode = TBolk_Ani::OnceAlongFirstRow;
    single->OnEnd = [&] { ++ends; };
    single->Start(0, 0, 0, 0);
    for (int i = 0; i < 50; ++i) {
        Advance(1);
        single->Run();
    }
    EXPECT_TRUE(single->Running) << "one column never ends";
    // Both animations count into the same variable; it still holds 1 from the first, so the second
    // reported nothing.
    EXPECT_EQ(ends, 1);
}

// Each Run moves the picture 3 pixels left and calls OnEnd, so in this mode OnEnd means a step and
// not the end. From 329, 90 steps reach 59, which equals StopX and is not yet past it; step 91
// reaches 56 and stops.
TEST_F(BolkAni, SlidingLeftCallsOnEndEveryStepAndStopsPastItsMark) {
    auto ani = TBolk_Ani::CreateFromUIPicture(7, 10, 10, 2, 1);
    ani->PlayMode = TBolk_Ani::SlideLeft;
    ani->StopX = 59;
    int ends = 0, calls = 0;
    ani->OnEnd = [&] { ++ends; };
    ani->Start(329, 0, 100, 0);
    // The clock is never advanced in this loop, so the slide takes a step per call and does not
    // wait for the delay of 100 given to Start. The limit of 200 keeps a slide that never stops
    // from hanging the test.
    while (ani->Running && calls < 200) {
        ani->Run();
        ++calls;
    }
    EXPECT_EQ(calls, 91);
    EXPECT_EQ(ani->X, 56);
    EXPECT_EQ(ends, 91);
    ani->Run();
    EXPECT_EQ(ends, 91) << "a stopped animation does nothing";
}

// The last two arguments of Start are the frame delay and the duration in milliseconds. Both
// limits are strict: a step needs more than 100 ms since the last one, and play ends only after
// more than 1000 ms.
TEST_F(BolkAni, TimedPlayAndFrameDelay) {
    auto ani = TBolk_Ani::CreateFromUIPicture(7, 10, 10, 4, 1);
    ani->PlayMode = TBolk_Ani::ForDuration;
    int ends = 0;
    ani->OnEnd = [&] { ++ends; };
    ani->Start(0, 0, 100, 1000);
    ani->Advance(); // the first call steps at once
    EXPECT_EQ(ani->FrameIndex, 1);
    Advance(100);
    ani->Advance();
    EXPECT_EQ(ani->FrameIndex, 1) << "steps only once more than the delay passed";
    Advance(1);
    ani->Advance();
    EXPECT_EQ(ani->FrameIndex, 2);
    // 100 + 1 + 899 puts the clock at exactly 1000 ms since Start, where the animation still runs;
    // one more millisecond ends it.
    Advance(899);
    ani->Advance();
    EXPECT_TRUE(ani->Running);
    Advance(1);
    ani->Advance();
    EXPECT_FALSE(ani->Running);
    EXPECT_EQ(ends, 1);

    // Negative times are raised to 0. Stored unconverted in these unsigned fields, -5 would become
    // a huge delay or duration.
    ani->Start(0, 0, -5, -5);
    EXPECT_EQ(ani->FrameDelay, 0u);
    EXPECT_EQ(ani->Duration, 0u);
}

// ---- scroll ----

class BolkScroll : public UiBench {
  protected:
    // The owner stands at (100, 50) on the screen. Buttons and thumb are placed relative to it,
    // while the track is kept in screen coordinates, so the tests add 100 and 50 for the track
    // only.
    Tzor_Form* owner = ShownWindow(100, 50, 200, 300);
};

// The two controllers share the position logic and differ in what a position means. With a page
// size of 8, position 2 is the third page for TBolk_Scroll, rows 16 to 23, but a shift by two rows
// for TBolk_Scroll2, rows 2 to 9.
TEST_F(BolkScroll, PagesAndRowsShownAtAPosition) {
    TBolk_Scroll pages(owner, 1);
    TBolk_Scroll2 rows(owner, 1);
    for (TBolk_Scroll* s : {static_cast<TBolk_Scroll*>(&pages), static_cast<TBolk_Scroll*>(&rows)}) {
        s->Layout(180, 10, 10, 200);
        s->SetPageSize(8);
        s->SetMaxPosition(4);
        s->ScrollDown();
        s->ScrollDown();
        EXPECT_EQ(s->Position, 2);
    }
    EXPECT_EQ(pages.FirstIndex, 16);
    EXPECT_EQ(pages.LastIndex, 23);
    EXPECT_EQ(rows.FirstIndex, 2);
    EXPECT_EQ(rows.LastIndex, 9);

    // The ends hold, and values outside the range are ignored.
    for (int i = 0; i < 5; ++i)
        rows.ScrollDown();
    // Position 4 is the maximum set above, so the last row shown is 4 + 8 - 1 = 11.
    EXPECT_EQ(rows.Position, 4);
    EXPECT_EQ(rows.LastIndex, 11) << "never past the twelfth row";
    rows.SetPosition(5);
    rows.SetPosition(-1);
    // Position 4 after a request for -1 shows that a bad value is dropped; clamping would have
    // given 0.
    EXPECT_EQ(rows.Position, 4);
    for (int i = 0; i < 6; ++i)
        rows.ScrollUp();
    EXPECT_EQ(rows.Position, 0);
}

// Position and thumb drive each other over the drag range of 188 - 25 = 163 pixels. Moving the
// thumb, by drag or by code, fires OnChange, so a handler must expect calls where the position is
// the same as before.
TEST_F(BolkScroll, ThumbFollowsThePositionAndTheDragSetsIt) {
    TBolk_Scroll s(owner, 1);
    int changes = 0;
    s.OnChange = [&] { ++changes; };
    s.Layout(180, 10, 10, 200);
    // Drag range 25..188, relative to the owner.
    EXPECT_EQ(s.Thumb->minPos, 25);
    EXPECT_EQ(s.Thumb->maxPos, 188);
    s.SetMaxPosition(0);
    EXPECT_EQ(s.Thumb->top, 25);
    EXPECT_EQ(changes, 0) << "nothing to scroll, nothing reported";

    s.SetMaxPosition(5);
    EXPECT_EQ(changes, 1) << "placing the thumb reports even without a change";
    // The target lies far beyond the track on purpose: the thumb stops at 188, and that maps to
    // position 5 of 5.
    s.Thumb->DragTo(s.Thumb->Position() + 10000);
    EXPECT_EQ(s.Thumb->top, 188);
    EXPECT_EQ(s.Position, 5) << "the bottom of the drag is the last position";
    EXPECT_EQ(changes, 2);
    s.Thumb->OnRelease();
    EXPECT_EQ(s.Thumb->top, 188);
    s.ScrollUp();
    // Position 4 of 5 puts the thumb at 25 + 652 / 5, which is 155 in integer arithmetic.
    EXPECT_EQ(s.Thumb->top, 25 + 163 * 4 / 5);

    // A thumb without a drag range leaves the position alone.
    s.Thumb->SetMaxPos(25);
    s.ThumbMoved();
    EXPECT_EQ(s.Position, 4);
}

// Layout derives the track from its own rectangle: one pixel in from x, 16 below y and 31 shorter
// than the height, so 400 gives 369. DrawTrack paints the picture twice, the second time as the
// bottom cap.
TEST_F(BolkScroll, TrackAreaAndItsBottomCap) {
    TBolk_Scroll s(owner, 1);
    const int32_t pic = painter.Pic("scr004");
    s.Layout(180, 10, 10, 400);
    EXPECT_EQ(s.TrackX, 100 + 181);
    EXPECT_EQ(s.TrackY, 50 + 26);
    EXPECT_EQ(s.TrackHeight, 369);
    EXPECT_EQ(s.UpButton->GetBoundsRect(), (UiRect{180, 11, 192, 23}));
    EXPECT_EQ(s.DownButton->GetBoundsRect(), (UiRect{180, 398, 192, 410}));
    painter.Clear();
    s.DrawTrack();
    ASSERT_EQ(painter.pics.size(), 2u);
    EXPECT_EQ(painter.pics[0].pic, pic);
    // The cap is cut from the picture so that its source ends at row 296, and it is placed to end
    // with the track. Here it is 286 high and starts at 159, which ends at 445 = 76 + 369.
    EXPECT_EQ(painter.pics[1].src, (UiRect{0, 10, 10, 296}));
    EXPECT_EQ(painter.pics[1].y, 76 + 369 - 286);

    s.SetTrackArea(181, 26, 10, 100);
    painter.Clear();
    s.DrawTrack();
    ASSERT_EQ(painter.pics.size(), 2u);
    // On a track of 100 the cap shrinks to 10 rows, 286 to 296, and starts at 166 so that it again
    // ends with the track, at 176.
    EXPECT_EQ(painter.pics[1].src, (UiRect{0, 286, 10, 296}));
    EXPECT_EQ(painter.pics[1].y, 76 + 90);

    // No owner: no track area; no picture: nothing drawn.
    TBolk_Scroll loose(nullptr, 1);
    loose.SetTrackArea(5, 5, 5, 5);
    EXPECT_EQ(loose.TrackX, 0);
    painter.Clear();
    loose.DrawTrack();
    EXPECT_TRUE(painter.pics.empty());
}

// ---- hint pop-up ----

class BolkHint : public UiBench {
  protected:
    // ShowLines creates a single shared window that outlives the call. It has to leave the manager
    // before it is destroyed, or the manager would keep a dangling pointer, and this must happen
    // here while the bench's manager still exists. A test that never opened the hint has nothing
    // to remove.
    ~BolkHint() override {
        if (auto* hint = find<TBolk_ShowHint>()) {
            manager->RemoveForm(hint);
            destroy<TBolk_ShowHint>();
        }
    }
};

// The window is 316 x 288, so it starts 158 left of and 144 above the pointer: (400, 300) gives
// (242, 156). Results outside the 800 x 600 screen are pulled back, to 0 or to 800 - 316 = 484 and
// 600 - 288 = 312.
TEST_F(BolkHint, CentredOnThePointerAndKeptOnTheScreen) {
    const struct {
        int32_t px, py, left, top;
    } cases[] = {{10, 590, 0, 312}, {400, 300, 242, 156}, {790, 5, 484, 0}};
    for (const auto& c : cases) {
        manager->SetPointer(c.px, c.py);
        TBolk_ShowHint::ShowLines({"a"});
        auto& hint = the<TBolk_ShowHint>();
        EXPECT_EQ(hint.left, c.left) << c.px;
        EXPECT_EQ(hint.top, c.top) << c.py;
    }
    EXPECT_EQ(manager->WindowCount(), 1) << "one instance, registered once";
}

TEST_F(BolkHint, HoldsTenLinesModallyUntilClosed) {
    manager->SetPointer(400, 300);
    std::vector<std::string> lines;
    for (int i = 0; i < 12; ++i)
        lines.push_back("line" + std::to_string(i));
    // A line holds at most 128 bytes. Cutting there would keep the first half of the two-byte
    // character, so the whole character goes and 127 bytes remain.
    lines[1] = std::string(127, 'x') + "\xB0\xA1"; // a double-byte character across the 128th byte
    TBolk_ShowHint::ShowLines(lines);
    auto& hint = the<TBolk_ShowHint>();
    EXPECT_TRUE(hint.Shown);
    EXPECT_EQ(hint.LastLine, 9);
    EXPECT_EQ(hint.Lines.size(), 10u);
    EXPECT_EQ(hint.Lines[1], std::string(127, 'x'));
    EXPECT_TRUE(manager->modal);
    EXPECT_EQ(manager->modalWindow, &hint);

    painter.Clear();
    Frame(0, 0);
    ASSERT_EQ(painter.TextsOf("line9").size(), 1u);
    // Lines are 25 pixels apart and begin 30 below the window's top, so the tenth is at 255 and
    // still within the 288 pixels of height.
    EXPECT_EQ(painter.TextsOf("line9")[0].y, hint.top + 30 + 25 * 9);
    EXPECT_TRUE(painter.TextsOf("line10").empty());

    hint.CloseButton->MouseDown(0, 0, 0);
    EXPECT_FALSE(hint.Shown);
    EXPECT_FALSE(manager->modal);
    // Closing hides the window and ends the modal state but leaves it registered, so the next
    // ShowLines can reuse the same instance.
    EXPECT_TRUE(manager->IsRegistered(&hint));
    painter.Clear();
    Frame(0, 0);
    EXPECT_TRUE(painter.texts.empty());
}

// ---- controls ----

class BolkControls : public UiBench {
  protected:
    // The hook is global and its lambda captures this fixture, so the destructor has to clear it;
    // a tip shown later would otherwise call into a destroyed object.
    BolkControls() {
        TheBolkKitHooks().showItemTip = [this](uint16_t item, uint16_t value, uint8_t uses, int32_t x,
                                               int32_t y, int32_t price) {
            tips.push_back({item, value, uses, x, y, price});
        };
    }
    ~BolkControls() override { TheBolkKitHooks().showItemTip = nullptr; }
    struct Tip {
        int32_t item, value, uses, x, y, price;
        bool operator==(const Tip&) const = default;
    };
    std::vector<Tip> tips;
    Tzor_Form* owner = ShownWindow(100, 50, 300, 200);
};

// The mode decides what a filled cell shows: 0 gives icon and tip with price -1, 2 passes on the
// real price, 1 gives the icon alone and 23 nothing. Item 0 shows nothing either. The tip is
// placed at the cell's screen corner, 100 + 10 and 50 + 20.
TEST_F(BolkControls, ItemCellTooltipOpensOnceAfterItsRest) {
    auto* cell = new TBolk_ItemImage(owner);
    cell->SetBounds(10, 20, 36, 36);
    EXPECT_TRUE(cell->hidden) << "made empty";
    const struct {
        uint16_t item;
        uint8_t mode;
        bool tip, icon;
        int32_t price;
    } cases[] = {
        {0, 0, false, false, 0},    {900, 0, true, true, -1}, {900, 2, true, true, 77},
        {900, 23, false, false, 0}, {900, 1, false, true, 0},
    };
    for (const auto& c : cases) {
        tips.clear();
        cell->SetItem(c.item, 5, 3, 77, c.mode);
        Frame(0, 0);
        Frame(115, 75); // onto the cell: the next frame enters it
        Frame(115, 75);
        // Clearing after the pointer has entered means that icons are counted only from the frames
        // that follow.
        painter.Clear();
        Advance(400);
        Frame(115, 75);
        EXPECT_TRUE(tips.empty()) << "not before 400 ms";
        // Exactly 400 ms was not enough; the 401st opens the tip. The further 1000 ms check that
        // it is not opened again while the pointer stays.
        Advance(1);
        Frame(115, 75);
        Advance(1000);
        Frame(115, 75);
        EXPECT_EQ(!painter.icons.empty(), c.icon) << int(c.mode);
        if (c.tip)
            EXPECT_EQ(tips, (std::vector<Tip>{{900, 5, 3, 110, 70, c.price}})) << int(c.mode);
        else
            EXPECT_TRUE(tips.empty()) << int(c.item) << " " << int(c.mode);
        Frame(0, 0);
        Frame(0, 0); // the frame after leaving the cell leaves it
        EXPECT_FALSE(cell->Hovering);
    }
}

// The offset is half of what the text leaves free of the width of 100, at 8 pixels a byte in font
// 0 and 12 in font 1: "abc" gives (100 - 24) / 2 = 38 and (100 - 36) / 2 = 32. Text wider than the
// button, such as 13 x 8 = 104, starts at 0 instead of a negative offset.
TEST_F(BolkControls, CaptionButtonCentresByBytesAndTakesThePointerOnScreen) {
    auto* button = new TBolk_StrBtn(owner);
    button->SetBounds(20, 30, 100, 20);
    const struct {
        const char* text;
        uint8_t font;
        int32_t offset;
    } cases[] = {
        {"abc", 0, 38}, {"abc", 1, 32}, {"abcdefghijklm", 0, 0}, {"abcdefghi", 1, 0}, {"abcd", 1, 26}};
    for (const auto& c : cases) {
        button->SetText(c.text, c.font, 1);
        EXPECT_EQ(button->TextOffset, c.offset) << c.text << " " << int(c.font);
    }
    button->SetText("ok", 0, 1);
    std::vector<uint8_t> clicks;
    button->Id = 7;
    button->OnClick = [&](uint8_t id) { clicks.push_back(id); };
    painter.Clear();
    Frame(25, 35); // screen coordinates, not the owner's client area
    ASSERT_EQ(painter.TextsOf("ok").size(), 1u);
    EXPECT_EQ(painter.TextsOf("ok")[0].color, 0xFFE0);
    EXPECT_EQ(painter.TextsOf("ok")[0].style, 0) << "the 16-pixel font draws without style";
    EXPECT_EQ(manager->UnderPointer(), button);
    painter.Clear();
    Frame(300, 300);
    EXPECT_EQ(painter.TextsOf("ok")[0].color, 0xFFFF);

    button->MouseDown(0, 5, 5);
    EXPECT_FALSE(button->Selected);
    button->MouseDown(0, 25, 35);
    EXPECT_TRUE(button->Selected);
    // Both presses were reported, the one at (5, 5) outside the button too. Only Selected depends
    // on where the press fell, so a click handler can't take the call as proof of a hit.
    EXPECT_EQ(clicks, (std::vector<uint8_t>{7, 7}));
    painter.Clear();
    Frame(300, 300);
    EXPECT_EQ(painter.TextsOf("ok")[0].color, 0xFFE0) << "a selected button stays lit";

    button->Active = false;
    painter.Clear();
    Frame(25, 35);
    EXPECT_TRUE(painter.TextsOf("ok").empty());
}

// As with the caption button, OnClick fires for every press passed to the bar, while Pressed is
// set only when the point lies within its bounds. The text stands 20 right of and 15 below the
// bar's corner.
TEST_F(BolkControls, BarLightsItsTextUnderThePointerAndMarksPressesInside) {
    const int32_t pic = painter.Pic("bar");
    auto* bar = new TBolk_ShowBar(owner, pic);
    bar->SetBounds(10, 10, 120, 40); // screen coordinates
    bar->SetText("go");
    bar->Id = 3;
    std::vector<uint8_t> clicks;
    bar->OnClick = [&](uint8_t id) { clicks.push_back(id); };
    painter.Clear();
    Frame(20, 20);
    Frame(20, 20);
    ASSERT_EQ(painter.TextsOf("go").size(), 2u);
    // One text is drawn per frame, so index 1 is the second frame with the pointer on the bar.
    EXPECT_EQ(painter.TextsOf("go")[1].x, 30);
    EXPECT_EQ(painter.TextsOf("go")[1].y, 25);
    EXPECT_EQ(painter.TextsOf("go")[1].color, 0xFFE0);
    EXPECT_EQ(painter.pics.front().pic, pic);
    painter.Clear();
    Frame(300, 300);
    EXPECT_EQ(painter.TextsOf("go")[0].color, 0xFFFF);

    bar->MouseDown(0, 200, 200);
    EXPECT_FALSE(bar->Pressed);
    bar->MouseDown(0, 15, 15);
    EXPECT_TRUE(bar->Pressed);
    EXPECT_EQ(clicks, (std::vector<uint8_t>{3, 3}));
    bar->Shown = false;
    painter.Clear();
    Frame(20, 20);
    EXPECT_TRUE(painter.TextsOf("go").empty());
}

// The enabled flag does not hold back either callback; a handler that cares must look at it. A tab
// button also writes its own id into the owner's id before or while reporting, so the owner's id
// tells which tab was pressed last.
TEST_F(BolkControls, PressButtonsReportEvenWhenDisabled) {
    auto* add = new TBolk_AddButton(owner);
    add->id = 4;
    add->enabled = false;
    std::vector<int32_t> presses, rights;
    add->OnPress = [&](int32_t id) { presses.push_back(id); };
    add->OnRightPress = [&](int32_t id) { rights.push_back(id); };
    add->MouseDown(0, 0, 0);
    add->RightMouseDown(0, 0, 0);
    EXPECT_EQ(presses, std::vector<int32_t>{4});
    EXPECT_EQ(rights, std::vector<int32_t>{4});

    auto* tab = new TBolk_TabButton(owner);
    tab->id = 9;
    std::vector<int32_t> selected;
    tab->OnSelect = [&](int32_t id) { selected.push_back(id); };
    tab->MouseDown(0, 0, 0);
    EXPECT_EQ(owner->id, 9);
    EXPECT_EQ(selected, std::vector<int32_t>{9});
}

} // namespace

namespace {

// The expected bytes are spelled out, so the order is fixed whatever the host uses. Negative
// numbers go out in two's complement: -2 becomes FE FF FF FF.
TEST(BolkHelpers, PackRawIntegersLeastSignificantByteFirst) {
    EXPECT_EQ(PackRawInt32(0x12345678), std::string("\x78\x56\x34\x12", 4));
    EXPECT_EQ(PackRawInt32(-2), std::string("\xFE\xFF\xFF\xFF", 4));
    EXPECT_EQ(PackRawInt16(0x1234), std::string("\x34\x12", 2));
    EXPECT_EQ(PackRawInt16(-1), std::string("\xFF\xFF", 2));
}

} // namespace
