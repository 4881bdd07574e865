// The kit's text list: paging by the track, the cut to columns, selection modes, deletion and hover.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/kit_image.h"
#include "ui/kit_listbox.h"
#include "ui/ui_fixture.h"

namespace {

// Drives one list box in a shown window and checks its public state after each call. Shown rows
// start 10 pixels below the list's top and are 16 high, and TopLine maps a row to a stored line.
// Track clicks and thumb drags read the manager's pointer, so the tests set it first, while row
// presses pass their coordinates directly.
class KitList : public uitest::UiBench {
protected:
    void SetUp() override {
        window = ShownWindow(0, 0, 600, 500);
        list = new TB_ListBox(window);
    }
    // A press on shown row i.
    void PressRow(int i) { list->MouseDown(0, list->left + 20, list->top + 10 + 16 * i + 3); }
    Tzor_Form* window = nullptr;
    TB_ListBox* list = nullptr;
};

TEST_F(KitList, DefaultsAndPagingByTheTrack) {
    EXPECT_EQ(list->Rows(), 18);
    EXPECT_EQ(list->RowRects[17], (UiRect{10, 282, 236, 298}));
    for (int i = 0; i < 100; ++i) list->AddLine("line " + std::to_string(i));
    manager->SetPointer(250, 200);  // below the thumb
    list->PageClick();
    EXPECT_EQ(list->TopLine, 18u);
    // With 100 lines and 18 rows the last top line is 82, so a page down from 70 stops there
    // instead of reaching 88.
    list->SetTopLine(70);
    manager->SetPointer(250, 300);
    list->PageClick();
    EXPECT_EQ(list->TopLine, 82u);
    EXPECT_EQ(list->Thumb->top, 19 + 264);  // the thumb at the end of its travel
    manager->SetPointer(250, 8);
    list->PageClick();
    EXPECT_EQ(list->TopLine, 64u);
    for (int i = 0; i < 100; ++i) list->LineDown();
    EXPECT_EQ(list->TopLine, 82u);
}

TEST_F(KitList, TextsAreCutToThirtyBytesAndToTheRowsColumns) {
    EXPECT_EQ(list->AddLine(std::string(40, 'a')), 0);
    EXPECT_EQ(list->GetLine(0).Text.size(), 30u);
    list->Draw();
    ASSERT_EQ(painter.texts.size(), 1u);
    EXPECT_EQ(painter.texts[0].text.size(), 27u);  // 226-pixel row: 28 columns, 27 characters shown
    EXPECT_EQ(painter.texts[0].color, 0x0841);
    // An index with no line behind it yields a default Line.
    EXPECT_EQ(list->GetLine(5), TB_ListBox::Line{});
}

TEST_F(KitList, SingleAndMultipleSelection) {
    for (int i = 0; i < 4; ++i) list->AddLine("x");
    std::vector<int> clicks;
    int done = 0;
    list->OnLineClick = [&](int32_t n) { clicks.push_back(n); };
    list->OnMouseDownDone = [&] { ++done; };
    PressRow(1);
    PressRow(2);
    EXPECT_EQ(list->GetLine(1).Selected, 0);
    EXPECT_EQ(list->GetLine(2).Selected, 1);
    PressRow(2);
    EXPECT_EQ(list->GetLine(2).Selected, 0);
    list->MultiSelect = true;
    PressRow(0);
    PressRow(3);
    EXPECT_EQ(list->GetLine(0).Selected, 1);
    EXPECT_EQ(list->GetLine(3).Selected, 1);
    // This sixth press still fires OnMouseDownDone, but not OnLineClick.
    PressRow(10);  // no line there
    EXPECT_FALSE(list->LineHit);
    EXPECT_EQ(clicks, (std::vector<int>{1, 2, 2, 0, 3}));
    EXPECT_EQ(done, 6);
    int doubles = 0;
    list->OnDoubleClick = [&] { ++doubles; };
    // The last press hit no line, so this double click is dropped; the next one follows a hit on
    // row 0.
    list->DoubleClick();
    PressRow(0);
    list->DoubleClick();
    EXPECT_EQ(doubles, 1);
}

TEST_F(KitList, DeletingPastTheEndRemovesTheLastLine) {
    for (const char* t : {"a", "b", "c"}) list->AddLine(t);
    // Index 9 is taken as the last line, so "c" goes first, then "a".
    list->DeleteLine(9);
    list->DeleteLine(0);
    EXPECT_EQ(list->LineCount, 1);
    EXPECT_EQ(list->GetLine(0).Text, "b");
    list->ClearWithCapacity(8);
    EXPECT_EQ(list->LineCount, 0);
    list->DeleteLine(0);
    EXPECT_EQ(list->AddLine("z"), 0);
    // LineCount tracks the entries in use; Lines itself keeps the 8 set aside.
    EXPECT_EQ(list->Lines.size(), 8u);
}

TEST_F(KitList, HoverFiresEveryFrame) {
    list->AddLine("a");
    list->AddLine("b");
    list->HoverHighlight = true;
    std::vector<int> hovers;
    list->OnHover = [&](int32_t n) { hovers.push_back(n); };
    list->SetVisible(true);
    Frame(20, 10 + 16 + 3);
    // (200 - 10) / 16 is row 11, which holds no line, hence -1.
    Frame(20, 200);
    EXPECT_EQ(hovers, (std::vector<int>{1, -1}));
}

TEST_F(KitList, AThumbLowInItsWindowStillDrags) {
    list->MoveTo(20, 200);  // more than 128 pixels down
    for (int i = 0; i < 40; ++i) list->AddLine("x");
    const int32_t thumbTop = list->Thumb->top;
    manager->SetPointer(270, thumbTop + 4);
    list->Thumb->MouseDown(0, 0, 0);
    // The offset is the 4-pixel grip less the list's own top, -196 here, so the field must hold
    // values under -128.
    EXPECT_EQ(list->DragOffset, 4 - 200);
    // 132 is half of the thumb's 264-pixel travel.
    manager->SetPointer(270, thumbTop + 4 + 132);
    list->Update(*manager);
    EXPECT_EQ(list->Thumb->top, thumbTop + 132);
    EXPECT_EQ(list->TopLine, 11u);  // 22 x 132 / 264
}

}  // namespace
