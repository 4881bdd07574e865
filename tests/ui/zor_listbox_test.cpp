// The item picture cell (drawing, hit test, drag and drop, double click) and the plain list box
// (growth, selection, drawing).
#include <gtest/gtest.h>

#include "ui/ui_fixture.h"
#include "ui/zor_cursor.h"
#include "ui/zor_image.h"
#include "ui/zor_listbox.h"

namespace {
using uitest::UiBench;

class ImageCellTest : public UiBench {
protected:
    void SetUp() override {
        window = ShownWindow(100, 50, 300, 200);
        image = new Tzor_Image(window);
        image->SetBounds(10, 20, 36, 36);
        image->picture = 1234;
        image->SetVisible(true);
        target = new uitest::Box(window);
        target->SetBounds(100, 20, 36, 36);
        target->SetVisible(true);
    }
    Made<Tzor_Cursor> cursor;
    Tzor_Form* window = nullptr;
    Tzor_Image* image = nullptr;
    uitest::Box* target = nullptr;
};

TEST_F(ImageCellTest, DrawsItsIconAndIsHitByItsRectangle) {
    Frame(100 + 15, 50 + 25);
    ASSERT_EQ(painter.icons.size(), 1u);
    EXPECT_EQ(painter.icons[0].pic, 1234);
    EXPECT_EQ(painter.icons[0].x, 110);
    EXPECT_EQ(painter.icons[0].y, 70);
    EXPECT_TRUE(painter.icons[0].keyed);
    EXPECT_EQ(manager->UnderPointer(), image);

    // Hidden: nothing drawn, no drag, still hit and still double-clicked.
    int doubles = -1;
    image->id = 9;
    image->OnDoubleClick = [&](int32_t id) { doubles = id; };
    image->SetHidden(true);
    painter.Clear();
    Frame(100 + 15, 50 + 25);
    EXPECT_TRUE(painter.icons.empty());
    EXPECT_EQ(manager->UnderPointer(), image);
    image->MouseDown(LeftButton, 0, 0);
    EXPECT_FALSE(image->dragging);
    EXPECT_FALSE(cursor->carrying);
    image->DoubleClick();
    EXPECT_EQ(doubles, 9);
}

TEST_F(ImageCellTest, DragCarriesTheIconAndDropsOnWhatLiesBeneath) {
    int starts = 0;
    Tzor_Image* dropped = nullptr;
    Tzor_Object* on = reinterpret_cast<Tzor_Object*>(1);
    image->OnDragStart = [&] { ++starts; };
    image->OnDrop = [&](Tzor_Image* c, Tzor_Object* t) {
        dropped = c;
        on = t;
    };
    image->MouseDown(LeftButton, 0, 0);
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(image->dragging);
    EXPECT_EQ(manager->draggedControl, image);
    EXPECT_TRUE(cursor->carrying);
    EXPECT_TRUE(cursor->carriedPictureShown);

    // While dragged the cell does not claim the pointer: the window beneath it does.
    Frame(100 + 15, 50 + 25);
    EXPECT_EQ(manager->UnderPointer(), window);
    Frame(100 + 110, 50 + 25);
    image->MouseUp(LeftButton, 0, 0);
    EXPECT_EQ(dropped, image);
    EXPECT_EQ(on, target);
    EXPECT_FALSE(image->dragging);
    EXPECT_EQ(manager->draggedControl, nullptr);
    EXPECT_FALSE(cursor->carrying);

    // Released over empty screen: no target.
    image->MouseDown(LeftButton, 0, 0);
    Frame(790, 590);
    image->MouseUp(LeftButton, 0, 0);
    EXPECT_EQ(on, nullptr);
    // A release without a drag does nothing.
    dropped = nullptr;
    image->MouseUp(LeftButton, 0, 0);
    EXPECT_EQ(dropped, nullptr);
}

class ListBoxTest : public UiBench {
protected:
    void SetUp() override {
        window = ShownWindow(0, 0, 400, 300);
        box = new Tzor_ListBox(window);
        box->SetVisible(true);
        box->OnSelect = [this](int32_t i) { reported.push_back(i); };
    }
    Tzor_Form* window = nullptr;
    Tzor_ListBox* box = nullptr;
    std::vector<int32_t> reported;
};

TEST_F(ListBoxTest, GrowsWithItsLines) {
    EXPECT_EQ(box->width, 50);
    EXPECT_EQ(box->height, 50);
    box->AddLine("abc");
    box->AddLine("abcdef");
    box->AddLine("ab");
    EXPECT_EQ(box->width, 64);
    EXPECT_EQ(box->height, 110);
    box->autoSize = false;
    box->AddLine("a much longer line than before");
    EXPECT_EQ(box->width, 64);
    // Font sizes outside 0..2 keep the metrics.
    box->SetFontSize(7);
    EXPECT_EQ(box->cellWidth, 8);
    box->SetFontSize(2);
    EXPECT_EQ(box->cellWidth, 12);
    EXPECT_EQ(box->cellHeight, 24);
}

TEST_F(ListBoxTest, PressSelectsTheLineUnderItAndAlwaysReports) {
    box->SetBounds(10, 10, 200, 200);
    for (const char* l : {"first", "second", "third"}) box->AddLine(l);
    // Line i: x from 30 to 30 + bytes*8, y from 20 + 15i to 35 + 15i (window at 0,0).
    struct Case {
        int32_t x, y, expect;
    } cases[] = {
        {31, 21, 0},   // first line
        {31, 50, 2},   // third line
        {31, 36, 1},   // second line
        {29, 36, 1},   // left of the text: kept
        {31, 19, 1},   // in the top margin: kept
        {30 + 5 * 8, 21, 1},  // just past "first": kept
    };
    for (const Case& c : cases) {
        box->MouseDown(LeftButton, c.x, c.y);
        EXPECT_EQ(box->selected, c.expect) << c.x << "," << c.y;
    }
    EXPECT_EQ(reported.size(), std::size(cases));
    box->Clear();
    box->MouseDown(LeftButton, 31, 21);
    EXPECT_EQ(reported.back(), -1);
    EXPECT_EQ(box->Count(), 0);
}

TEST_F(ListBoxTest, DrawsFilledBoxHoverAndSelection) {
    box->SetBounds(10, 10, 200, 200);
    box->AddLine("one");
    box->AddLine("two");
    box->AddLine("six");
    box->selected = 2;
    Frame(31, 36);  // over "two"
    ASSERT_EQ(painter.fills.size(), 1u);
    EXPECT_EQ(painter.fills[0].first, (UiRect{10, 10, 210, 270}));  // grown by three lines
    EXPECT_EQ(painter.fills[0].second, 0x07E0);
    const auto one = painter.TextsOf("one");
    const auto two = painter.TextsOf("two");
    const auto six = painter.TextsOf("six");
    ASSERT_EQ(one.size() + two.size() + six.size(), 3u);
    EXPECT_EQ(one[0].color, 0xF800);
    EXPECT_EQ(one[0].back, 0);
    EXPECT_TRUE(one[0].keyed);
    EXPECT_EQ(two[0].color, 0x07E0);
    EXPECT_EQ(two[0].back, 0xF800);
    EXPECT_EQ(six[0].color, 0xFFE0);
    EXPECT_EQ(six[0].back, 0x001F);
    EXPECT_FALSE(six[0].keyed);
    EXPECT_EQ(painter.texts.back().text, "six");  // the selection is drawn last
    EXPECT_EQ(manager->UnderPointer(), box);
    // A selection beyond the lines draws nothing more.
    box->selected = 9;
    painter.Clear();
    Frame(31, 36);
    EXPECT_EQ(painter.texts.size(), 3u);
}

}  // namespace
