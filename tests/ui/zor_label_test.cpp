// Labels: alignment, auto-size, blinking and the hint box.
#include <gtest/gtest.h>

#include "ui/zor_label.h"
#include "ui_fixture.h"

using uitest::UiBench;

namespace {

// Colour derivation is checked as a plain function, and the remaining tests place labels in a
// window and look at their stored geometry or at the text calls recorded during a frame. Setters
// such as SetCaption, SetAlignment and SetFontSize recompute the layout at once, while direct
// writes to fields do not. That difference is used to set up states without a realignment.
// Blinking and hints depend on time, so those tests advance the clock and then draw.
TEST(BlinkColor, RotatesChannelsAndBrightensGreys) {
    // For pure colours the bits change places: 0xF800, red alone, becomes 0x001F, blue alone, and
    // pure green becomes pure red. The mid grey 0x8410 goes from red 16, green 32, blue 16 to 31,
    // 16, 31. Black maps to itself.
    struct Case {
        uint16_t font, blink;
    } cases[] = {{0xF800, 0x001F}, {0x07E0, 0xF800}, {0xFFFF, 0xFFDF},
                 {0x0841, 0x1022}, {0x8410, 0xFA1F}, {0x0000, 0x0000}};
    for (const auto& c : cases) EXPECT_EQ(BlinkColorOf(c.font), c.blink) << std::hex << c.font;
}

class Labels : public UiBench {};

TEST_F(Labels, CentringMovesTheLabelToTheMiddleOfItsParent) {
    Tzor_Form* form = ShownWindow(0, 0, 316, 200);
    form->SetBorderWidth(8);  // client area 300 wide
    auto* label = new Tzor_Label(form);
    label->SetCaption("abcd");  // 32 x 15
    EXPECT_EQ(label->width, 32);
    EXPECT_EQ(label->height, 15);
    // With auto-size on, centring moves the label itself: (300 - 32) / 2 = 134 inside the client
    // area, and the text stays at offset 0 in its box.
    label->SetAlignment(1);
    EXPECT_EQ(label->left, (300 - 32) / 2);
    EXPECT_EQ(label->captionX, 0);

    // Without auto-size the text is centred inside the label's own box, vertically too.
    label->SetAutoSize(false);
    label->SetBounds(0, 0, 100, 25);
    label->SetAlignment(1);
    // The text now sits at (100 - 32) / 2 = 34 and (25 - 15) / 2 = 5 inside the box, and the box
    // is itself centred at (300 - 100) / 2 = 100.
    EXPECT_EQ(label->captionX, (100 - 32) / 2);
    EXPECT_EQ(label->captionY, 5);
    EXPECT_EQ(label->left, 100);
}

TEST_F(Labels, NewCaptionIsAlignedAgainstTheOldSize) {
    Tzor_Form* form = ShownWindow(0, 0, 400, 200);
    auto* label = new Tzor_Label(form);
    label->SetCaption("ab");  // 16 wide
    // Written to the field directly, so nothing is realigned until the next caption arrives.
    label->alignment = 2;
    label->left = 100;
    label->SetCaption("abcdef");  // 48 wide; aligned while the width is still 16
    EXPECT_EQ(label->captionX, 16 - 48);
    // The left edge becomes 68. With the new width of 48 the right edge stays at 116, where it was
    // with 100 + 16. Updating the width before aligning would lose this shift.
    EXPECT_EQ(label->left, 100 + 16 - 48);
    EXPECT_EQ(label->width, 48);

    // The same caption again changes nothing, not even the place.
    label->left = 7;
    label->SetCaption("abcdef");
    EXPECT_EQ(label->left, 7);
}

TEST_F(Labels, MoveToKeepsNegativePlaces) {
    Tzor_Form* form = ShownWindow(0, 0, 400, 200);
    auto* label = new Tzor_Label(form);
    label->SetCaption("abc");
    label->MoveTo(-4, -9);
    EXPECT_EQ(label->left, -4);
    EXPECT_EQ(label->top, -9);
    // SetLeft raises a negative value to 0, so code that needs a place left of the parent's edge
    // has to use MoveTo.
    label->SetLeft(-4);
    EXPECT_EQ(label->left, 0);
}

TEST_F(Labels, DrawsAtTheOriginWithItsOwnMetricsAndIsHitByItsRectangle) {
    Tzor_Form* form = ShownWindow(10, 20, 400, 200);
    form->SetBorderWidth(5);
    auto* label = new Tzor_Label(form);
    label->SetCaption("hi");
    label->SetLeft(30);
    label->SetTop(40);
    label->SetFontColor(0x07E0);
    form->SetVisible(true);
    Frame(10 + 5 + 30 + 1, 20 + 5 + 40 + 1);
    auto calls = painter.TextsOf("hi");
    ASSERT_EQ(calls.size(), 1u);
    // Window 10, border 5 and label 30 add up to 45; down the screen 20 + 5 + 40 gives 65.
    EXPECT_EQ(calls[0].x, 45);
    EXPECT_EQ(calls[0].y, 65);
    EXPECT_EQ(calls[0].color, 0x07E0);
    EXPECT_EQ(calls[0].back, 0xFFFF);
    EXPECT_EQ(calls[0].wrap, 16);
    EXPECT_EQ(calls[0].step, 15);
    EXPECT_TRUE(calls[0].keyed);
    EXPECT_EQ(manager->UnderPointer(), label);
}

TEST_F(Labels, BlinkFlipsOnlyWhenMoreThan250MsHavePassed) {
    Tzor_Form* form = ShownWindow(0, 0, 400, 200);
    auto* label = new Tzor_Label(form);
    label->SetCaption("x");
    label->SetFontColor(0xF800);
    label->blinking = true;
    // Starting the interval at the current tick makes the first step of 0 ms count from here.
    label->lastBlinkToggle = FrameTick;
    form->SetVisible(true);

    std::vector<uint16_t> seen;
    // The sums since the last flip are 0, 250, 251, 250 and 251. Each 251 flips the colour and
    // restarts the count; a total of exactly 250 does not.
    for (int64_t step : {0, 250, 1, 250, 1}) {
        Advance(step);
        painter.Clear();
        Frame(500, 500);
        seen.push_back(painter.TextsOf("x").at(0).color);
    }
    EXPECT_EQ(seen, (std::vector<uint16_t>{0xF800, 0xF800, 0x001F, 0x001F, 0xF800}));
}

TEST_F(Labels, FixedLabelAlignsByCellsAndIsNeverUnderThePointer) {
    Tzor_Form* form = ShownWindow(0, 0, 400, 200);
    auto* fixed = new Tzor_FixedLabel(form);
    fixed->SetBounds(10, 10, 100, 20);
    const std::string twoGlyphs = "\xC7\xE0\xC0\xB6";  // two double-byte characters
    fixed->SetCaption(twoGlyphs);
    fixed->SetAlignment(2);
    // Four bytes take four cells of 8 pixels, so right alignment gives 100 - 32 = 68; a
    // double-byte character counts as two cells.
    EXPECT_EQ(fixed->captionX, 100 - 32);
    EXPECT_EQ(fixed->captionY, 2);
    fixed->SetAlignment(1);
    EXPECT_EQ(fixed->captionX, 34);
    fixed->SetFontSize(2);
    // Size 2 has cells 12 wide, so the text is 48 and the offset 26. SetFontSize realigns on its
    // own, with no further SetAlignment call.
    EXPECT_EQ(fixed->captionX, (100 - 48) / 2);
    fixed->SetFontSize(9);  // unknown sizes keep the cells
    EXPECT_EQ(fixed->cellWidth, 12);

    fixed->showHint = true;
    fixed->hint = "tip";
    form->SetVisible(true);
    Frame(20, 15);
    // The point is inside the label's box, yet the window behind it is reported, even with a hint
    // switched on.
    EXPECT_EQ(manager->UnderPointer(), form);
    auto calls = painter.TextsOf(twoGlyphs);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().x, 10 + 26);
    EXPECT_EQ(calls.back().wrap, 100);
    EXPECT_EQ(calls.back().step, 24);
    EXPECT_EQ(calls.back().style, 0);
}

TEST_F(Labels, DaskLabelShowsItsHintInAYellowBoxAfterTheRest) {
    Tzor_Form* form = ShownWindow(0, 0, 400, 200);
    auto* label = new TDask_Label(form);
    label->SetBounds(10, 10, 100, 20);
    label->showHint = true;
    label->hint = "tip";
    form->SetVisible(true);
    Frame(20, 15);
    EXPECT_EQ(manager->UnderPointer(), label);
    // The first frame puts the pointer on the label and the second, 401 ms later, draws the hint.
    // The painter is not cleared in between, so a single fill also proves that the first frame
    // drew no box.
    Advance(401);
    Frame(20, 15);
    ASSERT_EQ(painter.fills.size(), 1u);
    // The box starts at the label's left edge and just below it, at 10 + 20 = 30. It is three
    // 8-pixel cells plus 4 wide and 19 high, with the text set in by 2 pixels on both axes.
    EXPECT_EQ(painter.fills[0].first, (UiRect{10, 30, 10 + 24 + 4, 49}));
    EXPECT_EQ(painter.fills[0].second, 0xFFE0);
    auto calls = painter.TextsOf("tip");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].x, 12);
    EXPECT_EQ(calls[0].y, 32);
    EXPECT_EQ(calls[0].color, 0x0841);
    EXPECT_EQ(calls[0].step, 19);
}

TEST_F(Labels, WugonLabelSwitchesBetweenItsTwoColours) {
    Tzor_Form* form = ShownWindow(0, 0, 400, 200);
    auto* label = new Tzor_WugonLabel(form);
    label->normalColor = 0x0841;
    label->selectedColor = 0xF800;
    label->SetSelected(true);
    EXPECT_EQ(label->fontColor, 0xF800);
    // Selecting also renews the blink colour from the new font colour; otherwise a blinking row
    // would alternate with a shade of its former colour.
    EXPECT_EQ(label->blinkColor, 0x001F);
    label->SetSelected(false);
    EXPECT_EQ(label->fontColor, 0x0841);
}

}  // namespace
