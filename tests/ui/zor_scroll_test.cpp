// Scroll thumb, scroll bar, composite scroll bar and the pop-up kinds: the arithmetic of positions,
// rows and thumbs.
#include <gtest/gtest.h>

#include "ui/zor_popform.h"
#include "ui/zor_scroll.h"
#include "ui_fixture.h"

using uitest::UiBench;

namespace {

class Scrolling : public UiBench {};

// The window stands at (0, 0), so screen and window coordinates are the same here. The handlers
// are set after the bounds, so the counts cover just the drags and releases below.
TEST_F(Scrolling, ThumbStopsAtItsBoundsAndReportsEveryStep) {
    Tzor_Form* form = ShownWindow(0, 0, 600, 100);
    auto* thumb = new Tzor_ScrollButton(form);
    thumb->SetBounds(300, 5, 10, 10);
    thumb->SetMinPos(293);
    thumb->SetMaxPos(448);
    int moves = 0, releases = 0;
    thumb->OnMove = [&] { ++moves; };
    thumb->OnRelease = [&] { ++releases; };

    // The grab offset, 305 - 300 = 5, is kept for the whole drag: a pointer at 405 puts the thumb
    // at 400, while 505 would give 500 and is held at 448, and 100 would give 95 and is held at
    // 293.
    thumb->MouseDown(LeftButton, 305, 10);  // grabbed 5 pixels into the thumb
    thumb->MouseDrag(LeftButton, 405, 10);
    EXPECT_EQ(thumb->left, 400);
    thumb->MouseDrag(LeftButton, 505, 10);
    EXPECT_EQ(thumb->left, 448);
    thumb->MouseDrag(LeftButton, 100, 10);
    EXPECT_EQ(thumb->left, 293);
    // A drag that ends on a bound still reports a move, so three drags give three.
    EXPECT_EQ(moves, 3);
    thumb->MouseUp(LeftButton, 0, 0);
    // The second release finds no press held and must not call OnRelease again.
    thumb->MouseUp(LeftButton, 0, 0);
    EXPECT_EQ(releases, 1);

    // Bounds set after the fact pull the thumb in along its own axis only.
    auto* vertical = new Tzor_ScrollButton(form);
    // The orientation is set before the bounds because it decides which coordinate they act on:
    // top is pulled from 80 to 60, while left stays at 500 although that is far above the maximum.
    vertical->orientation = Tzor_ScrollButton::Vertical;
    vertical->SetBounds(500, 80, 10, 10);
    vertical->SetMaxPos(60);
    EXPECT_EQ(vertical->top, 60);
    EXPECT_EQ(vertical->left, 500);
    // This minimum lies above the maximum of 60 set before it; the thumb ends at the bound set
    // last.
    vertical->SetMinPos(70);
    EXPECT_EQ(vertical->top, 70);
}

class ScrollBarTest : public UiBench {
protected:
    // A bar 166 high at (20, 10) of a window at (100, 100): range 0..10, 110-pixel track, 24x20 thumb.
    Tzor_ScrollBar* MakeBar() {
        // The track begins 28 pixels down the bar, as (166 - 110) / 2, and the thumb can travel
        // 110 - 20 = 90 pixels. The offsets in the tests below follow from these two numbers.
        form = ShownWindow(100, 100, 300, 300);
        auto* bar = new Tzor_ScrollBar(form);
        bar->SetBounds(20, 10, 24, 166);
        bar->lineStep = 1;
        bar->buttonWidth = 18;
        bar->buttonHeight = 20;
        bar->trackWidth = 10;
        bar->trackLength = 110;
        bar->thumbWidth = 24;
        bar->thumbHeight = 20;
        bar->upPressedPicture = painter.Pic("scr001");
        bar->downPressedPicture = painter.Pic("scr002");
        bar->thumbPicture = painter.Pic("scr003");
        bar->OnChange = [this] { ++changes; };
        form->SetVisible(true);
        return bar;
    }
    // Screen point of a place in the bar's own coordinates.
    int32_t X(int32_t x) const { return 100 + 20 + x; }
    int32_t Y(int32_t y) const { return 100 + 10 + y; }

    Tzor_Form* form = nullptr;
    int changes = 0;
};

TEST_F(ScrollBarTest, ThumbFollowsTheValueAndTheDragTheThumb) {
    Tzor_ScrollBar* bar = MakeBar();
    bar->SetRange(0, 10, 5);
    EXPECT_TRUE(bar->enabled);
    // Halfway through the range is halfway along the travel: 90 * 5 / 10 = 45.
    EXPECT_EQ(bar->thumbOffset, 45);

    // The press lands 3 pixels into the thumb, and the later drag points carry the same 3, so the
    // middle term of each sum is the offset expected.
    bar->MouseDown(LeftButton, X(5), Y(28 + 45 + 3));  // on the thumb
    EXPECT_TRUE(bar->dragging);
    bar->MouseDrag(LeftButton, X(5), Y(28 + 44 + 3));
    EXPECT_EQ(bar->thumbOffset, 44);
    // Position comes from the offset by whole-number division: 44 * 10 / 90 = 4. Offset 43 also
    // gives 4, which is why the next drag raises no event.
    EXPECT_EQ(bar->position, 4);
    EXPECT_EQ(changes, 1);
    bar->MouseDrag(LeftButton, X(5), Y(28 + 43 + 3));  // still position 4: no event
    EXPECT_EQ(changes, 1);
    // A pointer far below the bar holds the thumb at the end of its 90-pixel travel, which is
    // position 10.
    bar->MouseDrag(LeftButton, X(5), Y(500));
    EXPECT_EQ(bar->thumbOffset, 90);
    EXPECT_EQ(bar->position, 10);
    bar->MouseDrag(LeftButton, X(5), Y(28 + 44 + 3));
    bar->MouseUp(LeftButton, 0, 0);
    // During the drag the thumb follows the pointer freely, at 44 for position 4; the release
    // moves it to the exact place of that position, 90 * 4 / 10 = 36.
    EXPECT_EQ(bar->thumbOffset, 36);  // snapped to position 4

    // SetPosition clamps but leaves the thumb until the next click or SetRange.
    bar->SetPosition(99);
    EXPECT_EQ(bar->position, 10);
    // A frame is run first, so the check also shows that drawing does not move the thumb.
    Frame(0, 0);
    EXPECT_EQ(bar->thumbOffset, 36);
}

TEST_F(ScrollBarTest, StepButtonsMoveByTheLineStepAndShowTheirPressedLookOnce) {
    Tzor_ScrollBar* bar = MakeBar();
    bar->SetRange(0, 10, 0);
    // The position is already at the minimum, so the step changes nothing and raises no event, yet
    // the button must still show as pressed.
    bar->MouseDown(LeftButton, X(10), Y(10));  // up at the start of the range
    EXPECT_EQ(bar->position, 0);
    EXPECT_EQ(changes, 0);
    Frame(0, 0);
    ASSERT_GE(painter.pics.size(), 2u);
    // The thumb is drawn last, so the pressed button is the picture before it. Its source starts
    // one button width in, at 18, and is 18 by 20 pixels.
    EXPECT_EQ(painter.pics[painter.pics.size() - 2].src, (UiRect{18, 0, 36, 20}));
    EXPECT_EQ(painter.pics[painter.pics.size() - 2].x, X(4));
    // Pictures pile up in the painter over frames, so they are cleared to count the second frame
    // alone.
    painter.Clear();
    Frame(0, 0);
    EXPECT_EQ(painter.pics.size(), 1u);  // only the thumb: the pressed look lasted one frame

    bar->MouseDown(LeftButton, X(10), Y(166 - 10));  // down
    EXPECT_EQ(bar->position, 1);
    // One line step is a tenth of the range, so the thumb moves 90 * 1 / 10 = 9 pixels.
    EXPECT_EQ(bar->thumbOffset, 9);
    EXPECT_EQ(changes, 1);
    // At offset 9 the thumb covers rows 37 to 57 of the bar, so row 88 is bare track below it.
    bar->MouseDown(LeftButton, X(6), Y(28 + 60));  // the track does not page
    EXPECT_EQ(bar->position, 1);
}

TEST_F(ScrollBarTest, EmptyRangeDisablesTheBar) {
    Tzor_ScrollBar* bar = MakeBar();
    // A maximum equal to the minimum leaves nothing to scroll, and the press on the down button
    // below must then have no effect.
    bar->SetRange(0, 0, 0);
    EXPECT_FALSE(bar->enabled);
    bar->MouseDown(LeftButton, X(10), Y(166 - 10));
    EXPECT_EQ(bar->position, 0);
    EXPECT_EQ(bar->thumbOffset, 0);
    Frame(X(10), Y(50));
    // The pointer is over the bar, but a disabled bar is passed over and the window behind it is
    // found.
    EXPECT_EQ(manager->UnderPointer(), form);

    bar->SetRange(0, 5, 5);
    // The maximum is raised from -3 to the minimum 0, the position is pulled from 5 to 0 with it,
    // and the range that is now empty disables the bar.
    bar->SetMax(-3);  // never below the minimum
    EXPECT_EQ(bar->maximum, 0);
    EXPECT_EQ(bar->position, 0);
    EXPECT_FALSE(bar->enabled);
}

class CompositeBar : public UiBench {
protected:
    // A bar at (230, 60), 150 high, on a window without border at (100, 50).
    TDask_ScrollBar* MakeBar() {
        form = ShownWindow(100, 50, 300, 300);
        auto* bar = new TDask_ScrollBar(form);
        bar->SetBounds(230, 60, 15, 150);
        form->SetVisible(true);
        return bar;
    }
    Tzor_Form* form = nullptr;
};

TEST_F(CompositeBar, ItsControlsComeBeforeItAndItLaysItselfOut) {
    TDask_ScrollBar* bar = MakeBar();
    // The two buttons and the thumb are the window's children beside the bar, not children of the
    // bar, so one bar adds four controls.
    ASSERT_EQ(form->ChildCount(), 4);
    EXPECT_EQ(form->Child(0), bar->upButton);
    EXPECT_EQ(form->Child(1), bar->downButton);
    EXPECT_EQ(form->Child(2), bar->thumb);
    EXPECT_EQ(form->Child(3), bar);

    EXPECT_EQ(bar->downButton->top, 60 + 150 - 15);
    // The track lies between the buttons with a gap of 2 pixels at each end: it starts at 60 + 15
    // + 2 = 77 and ends at 193, 2 above the down button at 195.
    EXPECT_EQ(bar->trackLength, 195 - 60 - 15 - 4);  // 116
    EXPECT_EQ(bar->thumb->top, 78);
    EXPECT_EQ(bar->thumb->minPos, 78);
    // The thumb is 13 high, so at its lowest place, 180, its bottom edge meets the end of the
    // track at 193.
    EXPECT_EQ(bar->thumb->maxPos, 77 + 116 - 13);
    EXPECT_EQ(bar->rowsShown, (195 - 60 - 2 - 15 - 2) / 20);  // 5
    EXPECT_EQ(bar->trackY, 77);

    // Track pieces: a track of 120 pixels takes picture rows 0..100 and 180..200.
    bar->SetDownButtonBounds(230, 60 + 15 + 4 + 120, 15, 15);
    // Moving the down button to 199 lays the track out anew: 199 - 60 - 15 - 4 = 120.
    EXPECT_EQ(bar->trackLength, 120);
    painter.Clear();
    // Draw is called on the bar alone, so the two pictures counted are its own track pieces,
    // without buttons or thumb.
    bar->Draw();
    ASSERT_EQ(painter.pics.size(), 2u);
    EXPECT_EQ(painter.pics[0].src, (UiRect{0, 0, 15, 100}));
    // The first piece takes 100 rows; the 20 left over come from the bottom end of the picture, so
    // that the track keeps its lower edge.
    EXPECT_EQ(painter.pics[1].src, (UiRect{0, 180, 15, 200}));
    EXPECT_EQ(painter.pics[1].y, 50 + 77 + 100);
}

TEST_F(CompositeBar, RepeatIntervalFollowsTheRowCount) {
    TDask_ScrollBar* bar = MakeBar();
    // The row counts sit on both sides of each change: 10 and 11, 20 and 21, 30 and 31. A count of
    // -1 gets the same 60 ms as a long list.
    struct Case {
        int32_t rows;
        uint32_t interval;
    } cases[] = {{-1, 60}, {0, 200}, {10, 200}, {11, 150}, {20, 150}, {21, 100}, {25, 100}, {30, 100}, {31, 60}};
    for (const auto& c : cases) {
        bar->SetItemCount(c.rows);
        EXPECT_EQ(bar->repeatInterval, c.interval) << c.rows;
    }
}

TEST_F(CompositeBar, HoldingTheTrackStepsAtOnceThenEveryIntervalAndStopsAtTheEnd) {
    TDask_ScrollBar* bar = MakeBar();
    // With 5 of 10 rows shown, the first row can reach 5; ten rows also set the repeat interval to
    // 200 ms.
    bar->SetItemCount(10);  // 5 shown
    const int32_t x = 100 + 232;
    // Window top 50, thumb top 78, thumb height 13 and 5 pixels more: the press falls on the track
    // at 146, just below the thumb.
    const int32_t belowThumb = 50 + bar->thumb->top + 13 + 5;
    bar->MouseDown(LeftButton, x, belowThumb);
    EXPECT_EQ(bar->firstRow, 1);
    EXPECT_TRUE(bar->downAreaHeld);
    std::vector<int32_t> rows;
    for (int64_t step : {199, 2, 200, 1}) {  // a step once more than 200 ms have passed since the last
        Advance(step);
        // The pointer is reported away from the bar, so the repeat depends on the held press and
        // not on where the pointer is.
        Frame(0, 0);
        rows.push_back(bar->firstRow);
    }
    // After 199 ms nothing moves; 2 more make 201 and give row 2. The count starts again there, so
    // exactly 200 ms keeps row 2 and one more gives row 3.
    EXPECT_EQ(rows, (std::vector<int32_t>{1, 2, 2, 3}));
    for (int i = 0; i < 10; ++i) {
        Advance(201);
        Frame(0, 0);
    }
    // Ten more intervals have passed but just two rows were left. The thumb has gone past the
    // pressed point and the hold still ran on to the end.
    EXPECT_EQ(bar->firstRow, 5);
    EXPECT_EQ(bar->thumb->top, bar->thumb->maxPos);
    bar->MouseUp(LeftButton, 0, 0);
    EXPECT_FALSE(bar->downAreaHeld);

    // Holding above the thumb walks back.
    bar->MouseDown(LeftButton, x, 50 + bar->trackY + 1);
    // The press steps at once in this direction too, from row 5 to 4.
    EXPECT_EQ(bar->firstRow, 4);
    bar->MouseUp(LeftButton, 0, 0);
}

TEST_F(CompositeBar, FewRowsKeepTheThumbAtTheTopAndDrawNoHeldTrack) {
    TDask_ScrollBar* bar = MakeBar();
    // As many rows as are shown: there is nothing beyond them to scroll to.
    bar->SetItemCount(5);
    const int32_t x = 100 + 232;
    bar->MouseDown(LeftButton, x, 50 + bar->thumb->top + 13 + 5);
    EXPECT_EQ(bar->firstRow, 0);
    painter.Clear();
    // 300 ms is longer than the 200 ms interval for 5 rows, so a repeat would be due in this
    // frame.
    Advance(300);
    Frame(0, 0);
    EXPECT_EQ(bar->thumb->top, bar->thumb->minPos);
    for (const auto& p : painter.pics) EXPECT_NE(p.pic, bar->heldPicture);
}

TEST_F(CompositeBar, ThumbDragSetsTheFirstRowAndTheReleaseSnapsIt) {
    TDask_ScrollBar* bar = MakeBar();
    bar->SetItemCount(25);  // 20 rows beyond the 5 shown
    while (bar->firstRow < 20) {
        bar->LineDown();
        // PlaceThumb sets the thumb from the first row; ScrollToTop below needs no such call.
        bar->PlaceThumb();
    }
    EXPECT_EQ(bar->firstRow, 20);
    EXPECT_EQ(bar->thumb->top, bar->thumb->maxPos);
    bar->ScrollToTop();
    EXPECT_EQ(bar->firstRow, 0);
    EXPECT_EQ(bar->thumb->top, 78);

    const int32_t range = bar->thumb->maxPos - bar->thumb->minPos;  // 103
    // The difference between the press and the drag is what counts, so the thumb moves down 50
    // pixels to 128.
    bar->thumb->MouseDown(LeftButton, 0, 78);
    bar->thumb->MouseDrag(LeftButton, 0, 78 + 50);
    // The travel is 180 - 78 = 102 pixels, so the row is 20 * 50 / 102 = 9, rounded down.
    EXPECT_EQ(bar->firstRow, 20 * 50 / range);
    bar->thumb->MouseUp(LeftButton, 0, 0);
    // The release puts the thumb where row 9 belongs: 78 + 102 * 9 / 20 = 123, back from 128.
    EXPECT_EQ(bar->thumb->top, 78 + range * bar->firstRow / 20);
}

class PopForms : public UiBench {};

TEST_F(PopForms, PopupPlacesOnlyWithBothCoordinatesAndOpensThroughTheShowQueue) {
    Tzor_PopForm pop;
    pop.SetBounds(5, 6, 50, 50);
    manager->AddForm(&pop);
    // A zero in either coordinate leaves the form where it is, but it still becomes the active
    // pop-up at once; showing and focus wait for ProcessQueues.
    pop.Popup(0, 100);
    EXPECT_EQ(pop.left, 5);
    EXPECT_EQ(pop.top, 6);
    EXPECT_EQ(manager->activePopup, &pop);
    manager->ProcessQueues();
    EXPECT_TRUE(pop.visible);
    EXPECT_EQ(manager->focus, &pop);
    pop.Popup(70, 80);
    EXPECT_EQ(pop.left, 70);
    EXPECT_EQ(pop.top, 80);
    // The form lives on the stack, so it must leave the manager before it goes out of scope.
    manager->RemoveForm(&pop);
}

// The active list keeps a press on its arrows and thumb: only the thumb takes the focus (so a drag moves
// it), an arrow steps on its press whether or not anything holds the focus.
TEST_F(PopForms, ActiveListGivesItsArrowsThePressAndItsThumbTheFocus) {
    TDask_PopForm list;
    list.SetBounds(0, 0, 150, 200);
    list.BuildScrollControls();
    list.SetItemCount(20);
    manager->AddForm(&list);
    list.visible = true;
    list.SetVisible(true);
    manager->activePopList = &list;
    manager->SetUnderPointer(list.downButton);
    EXPECT_TRUE(manager->PopListPress(0, 0, 140, 190));
    EXPECT_EQ(list.topIndex, 1);
    EXPECT_EQ(manager->focus, nullptr);
    // No release is sent between the two presses, so the button state is cleared by hand.
    manager->buttonState = 0;
    manager->SetUnderPointer(list.thumb);
    EXPECT_TRUE(manager->PopListPress(0, 0, 140, 30));
    EXPECT_EQ(manager->focus, list.thumb);
    EXPECT_EQ(manager->activePopList, &list);
    // The focus points at a control of the list, which is a local object, so it is dropped before
    // the list goes.
    manager->SetFocus(nullptr);
    manager->RemoveForm(&list);
}

TEST_F(PopForms, ListRowsThatFitRoundHalvesToEven) {
    // The counts match (height - 40) / 20: 190 gives 7.5 and 210 gives 8.5, both 8; 230 gives 9.5,
    // so 10; 170 gives 6.5, so 6.
    struct Case {
        int32_t height;
        uint8_t rows;
    } cases[] = {{200, 8}, {190, 8}, {210, 8}, {230, 10}, {170, 6}};
    for (const auto& c : cases) {
        TDask_PopForm list;
        list.SetBounds(0, 0, 150, c.height);
        list.BuildScrollControls();
        EXPECT_EQ(list.rowsThatFit, c.rows) << c.height;
        EXPECT_EQ(list.selected, -1);
        EXPECT_EQ(list.ChildCount(), 3);
    }
}

TEST_F(PopForms, ListScrollsWithinItsItemsAndPlacesItsThumb) {
    TDask_PopForm list;
    list.SetBounds(0, 0, 150, 200);
    list.BuildScrollControls();
    EXPECT_EQ(list.upButton->left, 132);
    EXPECT_EQ(list.downButton->top, 181);
    // The thumb runs from 20 to 169, a travel of 149 pixels that the sums below use.
    EXPECT_EQ(list.thumb->maxPos, 169);

    list.SetItemCount(20);
    EXPECT_EQ(list.rowsShown, 8);
    for (int i = 0; i < 30; ++i) list.ScrollDown();
    // 30 steps are asked for, but the top row stops at 20 - 8 = 12, so the last page stays full.
    EXPECT_EQ(list.topIndex, 12);
    EXPECT_EQ(list.thumb->top, 169);
    list.ScrollUp();
    EXPECT_EQ(list.topIndex, 11);
    // 149 * 11 / 12 is 136 in whole numbers, so the thumb stands at 156; the scroll methods place
    // it themselves.
    EXPECT_EQ(list.thumb->top, 20 + 149 * 11 / 12);

    list.thumb->top = 20 + 149 / 2;
    list.ThumbMoved();
    // ThumbMoved goes the other way, from thumb to row: 888 / 149 rounds down to 5.
    EXPECT_EQ(list.topIndex, 74 * 12 / 149);

    list.SetItemCount(5);
    EXPECT_EQ(list.rowsShown, 5);
    list.ScrollDown();
    EXPECT_EQ(list.topIndex, 0);
    // With 5 of 5 rows shown there are no rows beyond to divide the travel by, and the thumb goes
    // to its top place.
    list.PlaceThumb();
    EXPECT_EQ(list.thumb->top, 20);
}

TEST_F(PopForms, FloatWindowDragsOnlyWhenMovableAndStopsAtTheLeftEdge) {
    Tmirv_FloatForm fixed(0);
    fixed.SetBounds(100, 100, 50, 50);
    fixed.MouseDown(LeftButton, 110, 110);
    fixed.MouseDrag(LeftButton, 200, 200);
    EXPECT_EQ(fixed.left, 100);

    Tmirv_FloatForm movable(1);
    movable.SetBounds(100, 100, 50, 50);
    movable.MouseDown(LeftButton, 90, 90);  // outside: no drag
    EXPECT_FALSE(movable.dragging);
    // The press is 10 right of and 20 below the corner, so (900, 820) puts the window at (890,
    // 800), and (5, 5) would give (-5, -15), which is held at 0.
    movable.MouseDown(LeftButton, 110, 120);
    movable.MouseDrag(LeftButton, 900, 820);
    EXPECT_EQ(movable.left, 890);
    EXPECT_EQ(movable.top, 800);
    movable.MouseDrag(LeftButton, 5, 5);
    EXPECT_EQ(movable.left, 0);
    EXPECT_EQ(movable.top, 0);
    movable.MouseUp(LeftButton, 5, 5);
    // The release ended the drag, so this movement is ignored.
    movable.MouseDrag(LeftButton, 300, 300);
    EXPECT_EQ(movable.left, 0);
    // Of the kinds tried here, 1 can be dragged while 0 and 2 cannot.
    EXPECT_EQ(Tmirv_FloatForm(2).movable, false);
}

}  // namespace
