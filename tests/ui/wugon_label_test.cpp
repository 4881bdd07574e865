// One row of the martial-arts panel: its fixed text box, the mark beside a selected row, its hit box (two
// lines tall for a long caption) and the hint it shows to the right while the panel asks for it.
#include <gtest/gtest.h>

#include <string>

#include "ui/zor_label.h"
#include "ui_fixture.h"

namespace {

class WugonRow : public uitest::UiBench {
protected:
    Tzor_WugonLabel* MakeRow() {
        Tzor_Form* form = ShownWindow(150, 30, 523, 458);
        auto* row = new Tzor_WugonLabel(form);
        row->SetAutoSize(false);
        row->SetBounds(300, 180, 200, 15);
        row->SetBackColor(0);
        row->markPicture = painter.FindPic("wug041");
        row->rowIndex = 3;
        row->SetVisible(true);
        return row;
    }
};

TEST_F(WugonRow, DrawsItsTextAndTheMarkWhenSelected) {
    Tzor_WugonLabel* row = MakeRow();
    row->SetCaption("abc");
    row->normalColor = 0x0841;
    row->selectedColor = 0xF800;
    row->SetSelected(true);
    Frame(0, 0);
    ASSERT_EQ(painter.TextsOf("abc").size(), 1u);
    const uitest::TextCall t = painter.TextsOf("abc")[0];
    EXPECT_EQ(t.x, 450);
    EXPECT_EQ(t.y, 210);
    EXPECT_EQ(t.wrap, 16 * 8);
    EXPECT_EQ(t.step, 15);
    EXPECT_EQ(t.color, 0xF800);
    ASSERT_EQ(painter.pics.size(), 1u);
    EXPECT_EQ(painter.pics[0].x, 450 - 12);
    painter.pics.clear();
    row->SetSelected(false);
    Frame(0, 0);
    EXPECT_TRUE(painter.pics.empty());
}

TEST_F(WugonRow, HitBoxGrowsForALongCaptionAndTheHintShowsOnlyWhenAsked) {
    Tzor_WugonLabel* row = MakeRow();
    int clicked = -1;
    row->OnRowClick = [&](int32_t r) { clicked = r; };
    bool battle = false;
    row->showHintText = [&] { return battle; };
    row->SetHint("Ctrl+F4");
    row->SetCaption("short");
    Frame(460, 210 + 20);  // the second line
    EXPECT_NE(manager->UnderPointer(), row);
    row->SetCaption(std::string(18, 'x'));
    Frame(460, 210 + 20);
    EXPECT_EQ(manager->UnderPointer(), row);
    EXPECT_TRUE(painter.TextsOf("Ctrl+F4").empty());
    battle = true;
    Frame(460, 215);
    ASSERT_EQ(painter.TextsOf("Ctrl+F4").size(), 1u);
    const uitest::TextCall hint = painter.TextsOf("Ctrl+F4")[0];
    EXPECT_EQ(hint.x, 450 + 128);
    EXPECT_EQ(hint.color, 0xFFE0);
    EXPECT_EQ(hint.back, 0x0841);
    EXPECT_EQ(hint.wrap, 100);
    Frame(460 + 130, 215);  // beside the box: nothing
    EXPECT_NE(manager->UnderPointer(), row);
    row->MouseDown(0, 0, 0);
    EXPECT_EQ(clicked, 3);
}

}  // namespace
