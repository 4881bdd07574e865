// The kit's choice list and combo box: scrolling and the thumb, selection limits, the combo box filling
// its editor and taking its list with it when it goes.
#include <gtest/gtest.h>

#include <string>

#include "ui/kit_image.h"
#include "ui/kit_label.h"
#include "ui/kit_selectform.h"
#include "ui/ui_fixture.h"
#include "ui/zor_edit.h"

namespace {
using uitest::UiBench;

// Exercises the choice list alone, then as the drop-down of a combo box, and last a label's click.
// The list shows nine rows of 20 pixels; TopIndex runs from 0 to the item count less nine, and the
// thumb's top spreads those positions over 15 to 172. Selecting by index or by a press ends in the
// same OnSelect callback.
class KitChoice : public UiBench {};

TEST_F(KitChoice, ListScrollsAndPlacesItsThumb) {
    TB_SelectForm list;
    for (int i = 0; i < 12; ++i) list.AddItem("item" + std::to_string(i));
    for (int i = 0; i < 5; ++i) list.LineDown();
    EXPECT_EQ(list.TopIndex, 3);
    EXPECT_EQ(list.Thumb->top, 172);
    list.LineUp();
    EXPECT_EQ(list.TopIndex, 2);
    EXPECT_EQ(list.Thumb->top, 15 + 105);  // 2 x 157 / 3 = 104.67

    // Selection is limited to the rows shown.
    int fired = 0;
    list.OnSelect = [&] { ++fired; };
    list.SelectIndex(1);
    // With TopIndex 2 the rows hold items 2 to 10, so 1 and 11 are both refused without a
    // callback.
    list.SelectIndex(11);
    EXPECT_EQ(fired, 0);
    list.SelectIndex(10);
    EXPECT_EQ(list.SelectedText, "item10");
    // A press on row 1 picks TopIndex + 1.
    list.MouseDown(0, list.left + 20, list.top + 8 + 20 + 3);
    EXPECT_EQ(list.SelectedIndex, 3);
    EXPECT_EQ(fired, 2);

    TB_SelectForm small;
    for (int i = 0; i < 9; ++i) small.AddItem("x");
    // Nine items fit exactly, so there is nothing to scroll and the thumb must stay at 15.
    small.LineDown();
    small.PlaceThumb();
    EXPECT_EQ(small.TopIndex, 0);
    EXPECT_EQ(small.Thumb->top, 15);
    for (int i = 0; i < 300; ++i) small.AddItem("y");
    EXPECT_EQ(small.Count(), 256);
}

TEST_F(KitChoice, ThumbDragFollowsThePointerAndRoundsHalvesToEven) {
    TB_SelectForm list;
    list.SetBounds(0, 100, 140, 199);
    for (int i = 0; i < 11; ++i) list.AddItem("i");  // two positions of travel: 0, 78.5, 157
    manager->SetPointer(145, 100 + 15 + 5);
    // The grip is measured from the pointer, 120 - (100 + 15) = 5, not from the zeros passed here.
    list.Thumb->MouseDown(0, 0, 0);
    EXPECT_TRUE(list.ThumbDragging);
    EXPECT_EQ(list.DragOffset, 5);
    manager->SetPointer(145, 100 + 15 + 5 + 78);  // thumb top 93: 78/157*2 = 0.99
    list.Draw();
    // Rounding turns 0.99 into 1; cutting off the fraction would leave 0.
    EXPECT_EQ(list.TopIndex, 1);
    manager->SetPointer(145, 1000);
    list.Draw();
    EXPECT_EQ(list.Thumb->top, 172);
    EXPECT_EQ(list.TopIndex, 2);
    list.Thumb->MouseUp(0, 0, 0);
    EXPECT_FALSE(list.ThumbDragging);
}

TEST_F(KitChoice, ComboBoxFillsItsEditorAndTakesItsListWithIt) {
    Tzor_Form* window = ShownWindow(100, 100, 300, 200);
    const int32_t before = manager->WindowCount();
    auto* combo = new TB_ComboBox(window);
    combo->MoveBy(50, 70);
    EXPECT_EQ(manager->WindowCount(), before + 1);
    EXPECT_EQ(combo->Editor->left, 55);
    EXPECT_EQ(combo->Button->left, 186);
    // The list is a window of its own and uses screen coordinates, 100 + 50; the editor and button
    // stay relative to the parent.
    EXPECT_EQ(combo->List->left, 150);
    EXPECT_EQ(combo->List->top, 32 + 70 + 100);
    combo->AddItem("alpha");
    combo->AddItem("beta");
    combo->List->SelectIndex(1);
    EXPECT_EQ(combo->GetText(), "beta");
    combo->SetText("bet");
    EXPECT_EQ(combo->IndexOf(combo->GetText()), -1);

    combo->ToggleList();
    manager->ProcessQueues();
    EXPECT_TRUE(combo->List->visible);
    // Deleting with the list open has to unregister its window and clear activePopup, or the
    // manager would keep pointers to a freed list.
    delete combo;
    EXPECT_EQ(manager->WindowCount(), before);
    EXPECT_EQ(manager->activePopup, nullptr);
}

TEST_F(KitChoice, LabelReportsItsIdAndThePressX) {
    Tzor_Form* window = ShownWindow(0, 0, 100, 100);
    auto* label = new TB_Label(window);
    label->id = 4;
    int32_t got = 0;
    label->OnClick = [&](int32_t id, int32_t x) { got = id * 1000 + x; };
    label->MouseDown(0, 17, 3);
    EXPECT_EQ(got, 4017);
}

}  // namespace
