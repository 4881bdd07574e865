// The kit's choice pop-up: its layout (a choice too wide for one line takes two), the modal state while
// it is open, the highlight that follows the pointer, and the one report of the chosen index.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/gbk.h"
#include "features/boardgames/bolk_selectform.h"
#include "ui/ui_fixture.h"
#include "ui/zor_menuhandler.h"

namespace {
using uitest::UiBench;

class ChoicePopup : public UiBench {
protected:
    void SetUp() override {
        manager->AddForm(&form);
        form.SetVisible(false);  // registered hidden, as the start-up makes it
    }
    void TearDown() override {
        manager->RemoveForm(&form);
        UiBench::TearDown();
    }
    TBolk_SelectForm form;
};

TEST_F(ChoicePopup, LaysOutTheTitleAndChoicesAndPushesLinesBelowATwoLineChoiceDown) {
    const std::string wide(25, 'w');  // 200 pixels: wider than the 194-pixel pop-up
    form.Open({"title", "ab", wide, "cd"}, nullptr);
    EXPECT_EQ(form.left, 300);
    EXPECT_EQ(form.top, 200);
    EXPECT_EQ(form.width, 194);
    EXPECT_EQ(form.height, 195);
    ASSERT_EQ(form.ChoiceItems.size(), 4u);
    struct Expect {
        int32_t left, top, width, height;
        uint32_t colour;
    };
    const Expect expect[] = {
        {(194 - 40) / 2, 40, 40, 20, 0x001F},  // the title
        {(194 - 16) / 2, 60, 16, 20, 0x0841},
        {12, 80, 170, 40, 0x0841},  // two lines across the pop-up
        {(194 - 16) / 2, 120, 16, 20, 0x0841},  // one line further down
    };
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const auto& item = form.ChoiceItems[i];
        EXPECT_EQ(item.Left, expect[i].left);
        EXPECT_EQ(item.Top, expect[i].top);
        EXPECT_EQ(item.Width, expect[i].width);
        EXPECT_EQ(item.Height, expect[i].height);
        EXPECT_EQ(item.Colour, expect[i].colour);
    }
    // A 24-byte choice (192 pixels) still fits on one line.
    form.Open({"t", std::string(24, 'x')}, nullptr);
    EXPECT_EQ(form.ChoiceItems[1].Left, 1);
    EXPECT_EQ(form.ChoiceItems[1].Height, 20);
}

TEST_F(ChoicePopup, IsModalUntilAChoiceIsPressedAndReportsItsIndexOnce) {
    std::vector<std::pair<int, int>> chosen;
    form.Open({"选择"_gbk, "one", "two", "three"}, [&](uint8_t c, uint8_t i) { chosen.push_back({c, i}); });
    EXPECT_TRUE(form.Shown);
    EXPECT_TRUE(form.visible);
    EXPECT_TRUE(manager->modal);
    EXPECT_EQ(manager->modalWindow, &form);
    EXPECT_EQ(form.Selected, 0);

    // A press on no choice leaves it open and modal.
    Frame(10, 10);
    form.MouseDown(0, 10, 10);
    EXPECT_TRUE(form.Shown);
    EXPECT_TRUE(chosen.empty());

    // The pointer over "two" (line 2 at top 80) highlights it, also after it leaves every line.
    Frame(300 + 97, 200 + 85);
    EXPECT_EQ(form.Selected, 2);
    EXPECT_EQ(manager->UnderPointer(), &form);
    painter.texts.clear();
    Frame(300 + 5, 200 + 190);
    EXPECT_EQ(form.Selected, 2);
    ASSERT_EQ(painter.texts.size(), 4u);
    EXPECT_EQ(painter.texts[2].color, 0x07E0);
    EXPECT_EQ(painter.texts[2].back, 0xF800);
    EXPECT_EQ(painter.texts[1].color, 0x0841);
    EXPECT_EQ(painter.texts[0].color, 0x001F);

    form.MouseDown(0, 300 + 5, 200 + 190);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0], (std::pair<int, int>{1, 2}));
    EXPECT_FALSE(form.Shown);
    EXPECT_FALSE(manager->modal);
    // Closed: no drawing and no second report.
    painter.texts.clear();
    Frame(300 + 97, 200 + 85);
    EXPECT_TRUE(painter.texts.empty());
    form.MouseDown(0, 300 + 97, 200 + 85);
    form.Choose();
    EXPECT_EQ(chosen.size(), 1u);
}

TEST_F(ChoicePopup, AHandlerMayOpenTheNextChoiceAtOnce) {
    int second = 0;
    form.Open({"t", "a", "b"}, [&](uint8_t, uint8_t) {
        form.Open({"t2", "c"}, [&](uint8_t, uint8_t i) { second = i; });
    });
    form.Selected = 1;
    form.Choose();
    EXPECT_TRUE(form.Shown);
    EXPECT_TRUE(manager->modal);
    EXPECT_EQ(form.ChoiceItems.size(), 2u);
    form.Selected = 1;
    form.Choose();
    EXPECT_EQ(second, 1);
}

}  // namespace
