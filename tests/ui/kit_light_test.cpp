// The small-games kit's light objects: buttons by mode, the message box's answers and wrapping, the
// blinking label and the count-down clock, all on the manual clock and drawn into a recording painter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/kit_image.h"
#include "ui/kit_light.h"
#include "ui/kit_paint.h"
#include "ui/ui_fixture.h"

namespace uitest {

// Records what the kit draws into the frame picture.
class RecordingKitPainter : public KitPainter {
public:
    // Constructing the painter installs it and remembers the one it replaced; the destructor puts
    // that one back. Nested painters must therefore be destroyed in reverse order.
    RecordingKitPainter() { previous_ = SetKitPainter(this); }
    ~RecordingKitPainter() override { SetKitPainter(previous_); }
    int32_t FindPic(std::string_view name) override {
        // The size is read before the insertion, so new names get 1, 2, 3 and so on. For a known
        // name emplace changes nothing and the old number is returned; 0 is never given out.
        auto it = numbers.emplace(std::string(name), static_cast<int32_t>(numbers.size()) + 1).first;
        return it->second;
    }
    // A whole picture is stored with an empty rectangle and true, a cut-out with its rectangle and
    // false, so a test can tell the two calls apart.
    void DrawPic(int32_t pic, int32_t x, int32_t y, bool keyed) override { pics.push_back({pic, x, y, {}, true, keyed}); }
    void DrawPicRect(int32_t pic, int32_t x, int32_t y, const UiRect& src, bool keyed) override {
        pics.push_back({pic, x, y, src, false, keyed});
    }
    void DrawStripRect(const Tzor_Mem8bit&, int32_t x, int32_t y, const UiRect& src, bool keyed) override {
        // A strip comes without a picture number; -2 marks it and cannot clash with the positive
        // numbers from FindPic.
        pics.push_back({-2, x, y, src, false, keyed});
    }
    void DrawText(int32_t x, int32_t y, int32_t style, uint16_t color, uint16_t back, int32_t wrap, int32_t step,
                  std::string_view text, bool keyed) override {
        texts.push_back({0, x, y, style, color, back, wrap, step, std::string(text), keyed});
    }
    std::map<std::string, int32_t> numbers;
    std::vector<PicCall> pics;
    std::vector<TextCall> texts;

private:
    KitPainter* previous_ = nullptr;
};

}  // namespace uitest

namespace {
using uitest::UiBench;

class KitLight : public UiBench {
protected:
    // As a member it is installed after the bench base is constructed and removed before that base
    // is destroyed.
    uitest::RecordingKitPainter kit;
};

TEST_F(KitLight, ButtonsByMode) {
    int clicks = 0;
    TB_SGameBtn push(nullptr, "btn");
    push.SetBounds(10, 10, 40, 20);
    push.OnClick = [&] { ++clicks; };
    push.Press();
    EXPECT_EQ(push.Frame, 1);
    // The pressed frame lasts for more than 250 ms: at exactly 250 the button is still down, and
    // at 251 the next Draw releases it and reports the click. Without a Draw or Update after the
    // wait, no click would come.
    Advance(250);
    push.Draw();
    EXPECT_EQ(clicks, 0);
    // Frame 1 of a 40-pixel button is cut from x 40 to 80; the last two numbers are edges, not a
    // size.
    EXPECT_EQ(kit.pics.back().src, (UiRect{40, 0, 80, 20}));
    Advance(1);
    push.Draw();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(push.Frame, 0);

    TB_SGameBtn instant(nullptr, "btn");
    instant.Mode = TB_SGameBtn::Instant;
    instant.OnClick = [&] { ++clicks; };
    // An instant button reports inside Press, with no clock step and no drawing, and never stays
    // on its pressed frame.
    instant.Press();
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(instant.Frame, 0);

    // A hover button: frame 1 away from the pointer, 0 over it, 2 while pressed.
    TB_SGameBtn hover(nullptr, "btn");
    hover.Mode = TB_SGameBtn::Hover;
    hover.SetBounds(100, 100, 40, 20);
    manager->SetPointer(0, 0);
    hover.Update(*manager);
    EXPECT_EQ(hover.Frame, 1);
    // 110, 110 lies inside the button's area. Update reads the pointer, so it must be placed
    // first; the same call also enters the button as the one under the pointer.
    manager->SetPointer(110, 110);
    hover.Update(*manager);
    EXPECT_EQ(hover.Frame, 0);
    EXPECT_EQ(manager->UnderPointer(), &hover);
    hover.Press();
    // The pointer is still over the button, so frame 2 shows that a press outranks hovering.
    hover.Update(*manager);
    EXPECT_EQ(hover.Frame, 2);

    push.Enabled = false;
    push.Press();
    EXPECT_FALSE(push.PressPending);
}

TEST_F(KitLight, MessageBoxWrapsCentresAndAnswers) {
    TB_SGameMsgForm box;
    std::vector<std::pair<int, uint32_t>> answers;
    auto record = [&](uint8_t a, uint32_t tag) { answers.emplace_back(a, tag); };
    box.Show(std::string(25, 'x'), 0, 77, record);
    ASSERT_EQ(box.Lines.size(), 2u);
    EXPECT_EQ(box.Lines[0].text.size(), 19u);
    EXPECT_EQ(box.Lines[1].text.size(), 6u);
    // A line takes 19 characters, which splits 25 into 19 and 6. At 8 pixels each the first is 152
    // wide and starts at (196 - 152) / 2 = 22.
    EXPECT_EQ(box.Lines[0].x, (196 - 19 * 8) / 2);
    EXPECT_EQ(box.Lines[0].y, 20);
    EXPECT_EQ(box.Lines[1].y, 40);
    EXPECT_FALSE(box.YesButton->Visible);
    // Kind 0 shows no yes button, so a press on the box itself answers 1, hands back the tag 77
    // and hides the box.
    box.Press();
    EXPECT_FALSE(box.Visible);
    EXPECT_EQ(answers, (std::vector<std::pair<int, uint32_t>>{{1, 77}}));

    // With buttons the box itself never answers; the no button answers 0 after its pressed frame.
    box.Show("ok?", 1, 5, record);
    box.Press();
    EXPECT_TRUE(box.Visible);
    // The box's corner is at 302, 228 and the no button sits at 113, 100 within it; 5 more pixels
    // land inside the button.
    manager->SetPointer(302 + 113 + 5, 228 + 100 + 5);
    box.Update(*manager);
    EXPECT_EQ(manager->UnderPointer(), box.NoButton.get());
    box.NoButton->Press();
    Advance(251);
    // The box's Update also runs its buttons, so the release and the answer 0 come from this call.
    box.Update(*manager);
    EXPECT_FALSE(box.Visible);
    EXPECT_EQ(answers.back(), (std::pair<int, uint32_t>{0, 5}));

    box.Show("one", 2, 0, record);
    EXPECT_TRUE(box.YesButton->Visible);
    EXPECT_FALSE(box.NoButton->Visible);
    EXPECT_EQ(box.YesButton->X, 302 + 74);
}

TEST_F(KitLight, LabelBlinksFiveHundredMillisecondsEachWay) {
    TB_SGameLabel label;
    label.Text = "go";
    label.SetBlinking(true);
    std::vector<bool> drawn;
    for (int frame = 0; frame < 60; ++frame) {
        kit.texts.clear();
        // Drawing comes before the clock moves, so entry n shows the state at n * 20 ms; entry 25
        // is at exactly 500 ms and still on.
        label.Draw();
        drawn.push_back(!kit.texts.empty());
        Advance(20);
    }
    // Switches on the first frame after more than 500 ms: frame 26 (520 ms) goes off, frame 52 on again.
    EXPECT_TRUE(drawn[25]);
    EXPECT_FALSE(drawn[26]);
    EXPECT_FALSE(drawn[51]);
    EXPECT_TRUE(drawn[52]);
    // The label came on again at 1040 ms and the clock is at 1200, so the missing text is due to
    // hiding and not to the blink.
    label.SetShown(false);
    kit.texts.clear();
    label.Draw();
    EXPECT_TRUE(kit.texts.empty());
}

TEST_F(KitLight, TimerCountsHundredthsAndReloadsFromItsPeriod) {
    TB_Timer timer;
    std::vector<int32_t> expired;
    timer.Tag = 9;
    timer.OnExpire = [&](int32_t tag) { expired.push_back(tag); };
    // Periods are in hundredths of a second, and setting one also fills Remaining.
    timer.SetPeriod(100);
    EXPECT_EQ(timer.Remaining, 100u);
    timer.SetRunning(true);
    int frames = 0;
    while (expired.empty() && frames < 100) {
        Advance(20);
        timer.Tick();
        ++frames;
    }
    // 2 hundredths a frame: 50 frames bring it to 0, the 51st has more elapsed than remains.
    EXPECT_EQ(frames, 51);
    EXPECT_EQ(expired, std::vector<int32_t>{9});
    // Expiry loads the period again, so the clock reads one second and not zero.
    EXPECT_EQ(timer.Remaining, 100u);
    EXPECT_EQ(timer.Seconds, 1);
    // 3723 seconds are 1 hour, 2 minutes and 3 seconds. The parts are split at once, without a
    // Tick.
    timer.SetPeriod(3723 * 100 + 45);
    EXPECT_EQ(timer.Hours, 1);
    EXPECT_EQ(timer.Minutes, 2);
    EXPECT_EQ(timer.Seconds, 3);
    EXPECT_EQ(timer.Hundredths, 45);
}

TEST_F(KitLight, PictureCellTextPlaceAndEvents) {
    Tzor_Form* window = ShownWindow(40, 30, 300, 200);
    auto* cell = new TB_Image(window);
    cell->SetBounds(10, 20, 100, 24);
    cell->SetText("abcd");
    // The text place is in screen coordinates: window 40, cell 10, then (100 - 4 * 8) / 2 = 34 to
    // centre four characters.
    EXPECT_EQ(cell->textX, 40 + 10 + 34);
    EXPECT_EQ(cell->textY, 30 + 20 + 4);
    cell->SetText(std::string(20, 'w'));
    // Twenty characters need 160 pixels in a 100-pixel cell, so the centred text starts left of
    // the cell and is not held at its edge.
    EXPECT_LT(cell->textX, 40 + 10);
    int clicks = 0;
    cell->id = 3;
    cell->OnClick = [&](int32_t id) { clicks += id; };
    cell->OnMouseUp = [&](int32_t id) { clicks += 10 * id; };
    cell->MouseDown(0, 0, 0);
    cell->MouseUp(0, 0, 0);
    // One call to each handler gives 3 + 30; a missing or doubled call would change the sum.
    EXPECT_EQ(clicks, 33);
    cell->enabled = false;
    cell->MouseDown(0, 0, 0);
    cell->MouseUp(0, 0, 0);
    EXPECT_EQ(clicks, 33);
    // Without a picture: nothing drawn and never under the pointer.
    cell->SetVisible(true);
    Frame(40 + 15, 30 + 25);
    EXPECT_TRUE(painter.pics.empty());
    EXPECT_EQ(manager->UnderPointer(), window);
}

}  // namespace
