// The pieces the four-seat tables share: the big countdown, the blank trim, the two result sheets, the
// emote panel's buttons, hints and bubbles, and the seat rotation.
#include <gtest/gtest.h>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "games/tablegames/bolk_game.h"
#include "media/zor_file.h"
#include "tablegames/bolk_table_fixture.h"

namespace {

using BolkPieces = BolkTableTest;

// Mode 0 subtracts all whole seconds since the last step and then restarts its measure at the
// current time, so the fraction is lost. After 3500 ms the count is 12; at 4499 ms it is still 12,
// though four full seconds have passed since Start, because only 999 ms count.
TEST_F(BolkPieces, CountdownCatchesUpByWholeSecondsAndEndsOnce) {
    TBolk_Num num(0, nullptr);
    num.SetBounds(400, 300, 55, 55);
    int ends = 0;
    num.OnEnd = [&] { ++ends; };
    num.Start(15);
    Advance(3500);
    num.Tick();
    EXPECT_EQ(num.Seconds, 12) << "3.5 s without a tick drop three whole seconds";
    Advance(999);
    num.Tick();
    EXPECT_EQ(num.Seconds, 12) << "the next step counts from the catching-up tick";
    Advance(2);
    num.Tick();
    EXPECT_EQ(num.Seconds, 11);

    // Mode 1 steps by one whatever the gap; the count never goes below 0 and ends once.
    TBolk_Num one(1, nullptr);
    one.OnEnd = [&] { ++ends; };
    one.Start(2);
    Advance(5000);
    one.Tick();
    EXPECT_EQ(one.Seconds, 1);
    Advance(1001);
    one.Tick();
    // The second tick comes with no time in between: whichever of the two ends the countdown,
    // OnEnd must have fired once in total. The countdown above never reached 0 and adds nothing to
    // the count.
    one.Tick();
    EXPECT_EQ(one.Seconds, 0);
    EXPECT_FALSE(one.Running);
    EXPECT_EQ(ends, 1);

    // A countdown of 0 ends on its next tick.
    one.Start(0);
    one.Tick();
    EXPECT_EQ(ends, 2);
}

// Digits are 55 pixels wide and lie side by side in the picture, so the source's left edge divided
// by 55 is the digit. Two digits meet at x 400, the tens starting at 345; a single digit is
// centred there and starts at 400 - 27 = 373.
TEST_F(BolkPieces, CountdownDrawsOneOrTwoDigitsOnlyFrom1To99) {
    auto archive = OpenBolkArchive();
    TBolk_Num num(0, archive.get());
    num.SetBounds(400, 300, 55, 55);
    const struct {
        int32_t seconds;
        std::vector<std::pair<int32_t, int32_t>> digits;  // x, digit
    } cases[] = {{12, {{345, 1}, {400, 2}}}, {7, {{373, 7}}}, {99, {{345, 9}, {400, 9}}}, {100, {}}, {0, {}}};
    for (const auto& c : cases) {
        // The fields are set directly, so no clock is involved and values such as 100 and 0 can be
        // drawn while the countdown counts as running.
        num.Running = true;
        num.Seconds = c.seconds;
        paint.Clear();
        num.Draw();
        std::vector<std::pair<int32_t, int32_t>> got;
        for (const BolkDrawn& d : paint.drawn) {
            EXPECT_EQ(d.y, 300);
            EXPECT_EQ(d.src.Width(), 55);
            got.push_back({d.x, d.src.left / 55});
        }
        EXPECT_EQ(got, c.digits) << c.seconds;
    }
    num.Running = false;
    num.Seconds = 12;
    paint.Clear();
    num.Draw();
    EXPECT_TRUE(paint.drawn.empty()) << "a stopped countdown draws nothing";
}

// A wide blank is the byte pair A1 40 and is removed only as a pair. A lone A1 stays, since it may
// be half of another character, and blanks between other characters are kept.
TEST(BolkTrim, TrimsBlanksAndWideBlanksAtBothEnds) {
    // Some literals are split because a hex escape takes in every hex digit that follows: written
    // in one piece, \x40 and the text "ab" would be read as a single escape.
    const struct {
        std::string in, out;
    } cases[] = {
        {std::string("  \xA1\x40") + "ab\t", "ab"},
        {"\xA1", "\xA1"},
        {" \t \xA1\x40 ", ""},
        {"", ""},
        {std::string("a\xA1\x40") + "b", std::string("a\xA1\x40") + "b"},
        {std::string("\xA1\x40\xA1\x40x\xA1\x40"), "x"},
        {std::string("x\xA1"), std::string("x\xA1")},
    };
    for (const auto& c : cases) EXPECT_EQ(TrimWideBlanks(c.in), c.out) << bytes::Hex(c.in);
}

// Each set bit of the mask is one pattern, and the patterns are packed without gaps: bits 0, 2 and
// 6 fill the first three places, 26 pixels apart. The fourth place starts a second column at x
// 160. The total is 3 x 100 + 50 = 350.
TEST_F(BolkPieces, MahjongSheetPlacesPatternsInTwoColumnsAndTotalsTheStakes) {
    TBolk_ScoreForm sheet(nullptr);
    sheet.SetBounds(347, 108, 370, 270);
    sheet.CreateButtons(nullptr);
    sheet.ShowResult(1, 3, 0b1000101, 100, 50);
    std::vector<std::pair<int32_t, int32_t>> places;
    for (const TBolk_Line& l : sheet.PatternLines)
        if (!l.Text.empty()) places.push_back({l.Left, l.Top});
    EXPECT_EQ(places, (std::vector<std::pair<int32_t, int32_t>>{{10, 89}, {10, 115}, {10, 141}}));
    EXPECT_EQ(sheet.PatternLines[1].Text, "五卒连锁 5台"_gbk);
    EXPECT_EQ(sheet.TotalLine.Text, "总计:3台 350两"_gbk);
    EXPECT_TRUE(sheet.Countdown->Running);
    EXPECT_EQ(sheet.Countdown->Seconds, 15);

    sheet.ShowResult(2, 1, 0b0011111, 0, 0);
    places.clear();
    for (const TBolk_Line& l : sheet.PatternLines)
        if (!l.Text.empty()) places.push_back({l.Left, l.Top});
    EXPECT_EQ(places, (std::vector<std::pair<int32_t, int32_t>>{{10, 89}, {10, 115}, {10, 141}, {160, 89}, {160, 115}}));

    // A drawn game: the draw mark and the buttons, no names, patterns or total.
    sheet.AddLine("east", "", 1);
    // The mask and the stakes are not zero on purpose: result 3 must ignore them, and the name
    // added just before must not be drawn either.
    sheet.ShowResult(3, 0, 0xFF, 100, 50);
    paint.Clear();
    sheet.Update(*manager);
    EXPECT_TRUE(paint.written.empty());
    EXPECT_TRUE(sheet.TotalLine.Text.empty());
    EXPECT_EQ(sheet.ResultKind, 3);
}

// The two ways out differ in the last byte of the 186 message, 2 for another round and 1 for
// leaving. Leaving also sends a second message and tells the host that the game has ended.
TEST_F(BolkPieces, MahjongSheetOverSendsEndsAndAgainOnlyHides) {
    TBolk_ScoreForm sheet(nullptr);
    sheet.TableNo = 9;
    sheet.CreateButtons(nullptr);
    bool again = false;
    sheet.OnAgain = [&] { again = true; };
    sheet.ShowResult(1, 1, 1, 1, 1);
    sheet.Again();
    EXPECT_TRUE(again);
    EXPECT_FALSE(sheet.Shown);
    EXPECT_EQ(Sent(), (std::vector<std::string>{bytes::Of({152, 186, 9, 2})}));
    EXPECT_EQ(host.ends, 0);
    // Fifteen seconds without a choice leave the table.
    sheet.ShowResult(1, 1, 1, 1, 1);
    // One tick is enough, because the countdown catches up all 15 seconds at once and ends.
    Advance(15'001);
    sheet.Tick();
    // Sent returns what was sent since it was last asked, so the message of the earlier Again is
    // not listed here.
    EXPECT_EQ(Sent(), (std::vector<std::string>{bytes::Of({152, 186, 9, 1}), bytes::Of({152, 22, 5, 0})}));
    EXPECT_EQ(host.ends, 1);
}

// Builds the message the card sheet reads: winner id and amount, then a 10-byte record per loser
// of id, cards left, doubling mask and loss. No count is sent, so the reader has to go on until
// the bytes run out.
std::string CardResult(int32_t winner, int32_t amount, std::vector<std::tuple<int32_t, uint8_t, uint8_t, int32_t>> losers) {
    std::string s;
    bytes::PutI32(s, winner);
    bytes::PutI32(s, amount);
    for (auto [id, left, mask, lost] : losers) {
        bytes::PutI32(s, id);
        bytes::PutU8(s, left);
        bytes::PutU8(s, mask);
        bytes::PutI32(s, lost);
    }
    return s;
}

TEST_F(BolkPieces, CardSheetListsLosersWithDoublingsAndStopsAtAnUnknownPlayer) {
    TBolk_PScoreForm sheet(nullptr);
    sheet.SetBounds(347, 108, 370, 270);
    sheet.ShowResult(CardResult(OwnId, 900, {{RightId, 5, 4, 300}, {TopId, 2, 1, 200}, {LeftId, 7, 0, 400}}));
    EXPECT_EQ(sheet.Lines[0].Text, "me");
    EXPECT_EQ(sheet.Lines[1].Text, "获胜"_gbk);
    EXPECT_EQ(sheet.Values[0], "+         900");
    EXPECT_EQ(sheet.Lines[2].Text, "east");
    EXPECT_EQ(sheet.Lines[3].Text, "剩余5张"_gbk);
    EXPECT_EQ(sheet.Values[1], "-         300");
    // Only the first loser has a doubling: mask 4 halves to 2 and then 1, which makes two. Masks 1
    // and 0 give none, and slot 0 belongs to the winner.
    EXPECT_EQ(sheet.DoubleCounts, (std::array<int32_t, 4>{0, 2, 0, 0}));

    // Doubling marks: how often the mask halves before it reaches 1.
    for (auto [mask, n] : {std::pair{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {7, 2}, {8, 3}, {15, 3}, {255, 7}})
        EXPECT_EQ(TBolk_PScoreForm::DoublingsOf(static_cast<uint8_t>(mask)), n) << mask;

    // An unknown loser ends the list; an unknown winner leaves the sheet shown and empty.
    sheet.ShowResult(CardResult(OwnId, 10, {{RightId, 1, 0, 5}, {4242, 1, 0, 5}, {LeftId, 1, 0, 5}}));
    EXPECT_EQ(sheet.Lines[2].Text, "east");
    EXPECT_TRUE(sheet.Lines[4].Text.empty());
    // The third loser is a known player, but reading stopped at the unknown id before it.
    EXPECT_TRUE(sheet.Lines[6].Text.empty());
    sheet.ShowResult(CardResult(4242, 10, {{RightId, 1, 0, 5}}));
    EXPECT_TRUE(sheet.Shown);
    EXPECT_TRUE(sheet.Lines[0].Text.empty());

    // A negative amount or a fourth loser ends the message; what was filled stays.
    EXPECT_THROW(sheet.ShowResult(CardResult(OwnId, 10, {{RightId, 1, 0, -5}})), RangeError);
    EXPECT_EQ(sheet.Lines[0].Text, "me");
    EXPECT_THROW(sheet.ShowResult(CardResult(OwnId, -1, {})), RangeError);
    EXPECT_THROW(sheet.ShowResult(CardResult(OwnId, 10, {{RightId, 1, 0, 5}, {TopId, 1, 0, 5}, {LeftId, 1, 0, 5}, {RightId, 1, 0, 5}})),
                 RangeError);
    // The three valid losers were entered before the fourth raised the error, so the last of them
    // is still readable.
    EXPECT_EQ(sheet.Lines[6].Text, "west");
    EXPECT_THROW(sheet.ShowResult(CardResult(OwnId, 1, {}) + "abc"), RangeError) << "a loser record cut short";
}

// Text starts 10 pixels in from the sheet's corner at (347, 108), and the lines are 27 apart, two
// for each player. The loser's name is therefore 54 below the winner's, and the winner's amount
// stands on the second line, at 118 + 27 = 145.
TEST_F(BolkPieces, CardSheetDrawsMarksPerDoubling) {
    TBolk_PScoreForm sheet(nullptr);
    sheet.SetBounds(347, 108, 370, 270);
    sheet.CreateButtons(nullptr);
    sheet.ShowResult(CardResult(OwnId, 900, {{RightId, 5, 4, 300}}));
    paint.Clear();
    sheet.Draw();
    // The row texts in the 24-pixel font: names and values at their columns.
    ASSERT_GE(paint.written.size(), 5u);
    EXPECT_EQ(paint.written[0].x, 357);
    EXPECT_EQ(paint.written[0].y, 118);
    EXPECT_TRUE(paint.written[0].big);
    EXPECT_EQ(paint.written[2].y, 118 + 54);
    bool value = false;
    // The amount is looked up by place and text, so the test does not depend on when it is drawn
    // among the other texts.
    for (const BolkWritten& w : paint.written) value = value || (w.x == 557 && w.y == 145 && w.text == "+         900");
    EXPECT_TRUE(value);
}

// Buttons stand 25 apart, so the fourth is 75 right of the first. Hover, hint and the delayed
// choice are all worked out in Draw: nothing happens between draws, however much time passes.
TEST_F(BolkPieces, EmoteButtonLightsShowsAClampedHintAndFiresAfterThePressLook) {
    TBolk_Feeling panel(1, nullptr);
    panel.Place(681, 419, nullptr);
    std::vector<uint8_t> chosen;
    panel.OnSelect = [&](uint8_t e) { chosen.push_back(e); };
    TBolk_GameBtn& fourth = *panel.Buttons[3];
    EXPECT_EQ(fourth.X, 681 + 3 + 75);
    EXPECT_EQ(fourth.Y, 423);
    manager->SetPointer(fourth.X + 5, fourth.Y + 5);
    paint.Clear();
    panel.Draw(*manager);
    EXPECT_TRUE(fourth.Hover);
    EXPECT_EQ(fourth.Frame, 0) << "lit while hovered";
    EXPECT_EQ(panel.Buttons[0]->Frame, 1) << "resting look";
    // The hint of emote 4 is wider than the room to the right: it ends at x 800.
    const std::string hint = "哈哈  舍我其谁"_gbk;
    ASSERT_FALSE(paint.written.empty());
    const BolkWritten& text = paint.written.back();
    EXPECT_EQ(text.text, hint);
    // The hint box is 8 pixels per byte plus a border of 2 on either side, and the text is written
    // 2 pixels inside it.
    const int32_t w = 8 * static_cast<int32_t>(hint.size()) + 4;
    EXPECT_EQ(text.x, 800 - w + 2);
    EXPECT_EQ(text.y, 423 - 20 + 2);
    EXPECT_EQ(text.colour, 0xFFE0);

    // A hint near the top-left corner is held inside the screen.
    TBolk_Feeling corner(1, nullptr);
    corner.Place(-10, 5, nullptr);
    const TBolk_Feeling::HintBox box = corner.HintFor(1);
    // The first button is at (-7, 9) and the box stands 20 above it, so both coordinates would be
    // negative without the limit.
    EXPECT_EQ(box.x, 0);
    EXPECT_EQ(box.y, 0);

    // The press shows frame 1 for 250 ms, then the emote is chosen.
    BolkRoutePress(manager.get(), 0, fourth.X + 5, fourth.Y + 5);
    // Frame 1 is the resting look too; the press overrides the hover, which would show frame 0
    // with the pointer where it is.
    EXPECT_EQ(fourth.Frame, 1);
    Advance(250);
    panel.Draw(*manager);
    EXPECT_TRUE(chosen.empty());
    EXPECT_EQ(fourth.Frame, 1);
    Advance(1);
    panel.Draw(*manager);
    // Emotes are numbered from 1 while Buttons is indexed from 0, so Buttons[3] reports 4.
    EXPECT_EQ(chosen, (std::vector<uint8_t>{4}));
}

// Bubbles is indexed by seat - 1 and emote - 1, so an argument of 0 or one past the end must be
// turned away before the lookup.
TEST_F(BolkPieces, BubblesStartOnlyForSeats1To4AndEmotes1To9) {
    TBolk_Feeling panel(1, nullptr);
    panel.ShowBubble(3, 5);
    EXPECT_TRUE(panel.BubbleRunning(3, 5));
    EXPECT_EQ(panel.Bubbles[2][4]->X, 495 + 2 + 11);
    EXPECT_EQ(panel.Bubbles[2][4]->Y, 110 + 10 + 13);
    panel.ShowBubble(1, 9);
    EXPECT_EQ(panel.Bubbles[0][8]->Y, 287 - 13);
    EXPECT_EQ(panel.Bubbles[0][8]->Duration, 1000u);
    panel.ShowBubble(0, 1);
    panel.ShowBubble(5, 1);
    panel.ShowBubble(2, 10);
    panel.ShowBubble(2, 0);
    for (int32_t e = 1; e <= 9; ++e) EXPECT_FALSE(panel.BubbleRunning(2, e));
    // The calls for seat 2 carried emotes 10 and 0 and were refused as a whole, so the seat still
    // comes from ShowBubble(1, 9).
    EXPECT_EQ(panel.LastSeat, 1) << "the seat of the last call within 1..4";
    // The pass bubble runs for 1000 ms.
    Advance(1001);
    panel.Draw(*manager);
    Advance(20);
    panel.Draw(*manager);
    EXPECT_FALSE(panel.BubbleRunning(1, 9));
    // Bubbles run independently: seat 3's emote is still playing after the 1021 ms that ended the
    // pass bubble.
    EXPECT_TRUE(panel.BubbleRunning(3, 5));
}

// The order is kept and only its start moves: own id 33 at index 2 gives 33, 44 and then 11, 22
// from the front. An id that isn't at the table gives an empty list, and so does own id 0 even
// when the list contains a 0.
TEST(BolkSeats, ServerOrderTurnsSoThatTheOwnIdIsSeat1) {
    const std::array<int32_t, 4> server{11, 22, 33, 44};
    EXPECT_EQ(BolkRotateSeats(server, 11), (std::vector<int32_t>{11, 22, 33, 44}));
    EXPECT_EQ(BolkRotateSeats(server, 33), (std::vector<int32_t>{33, 44, 11, 22}));
    EXPECT_EQ(BolkRotateSeats(server, 44), (std::vector<int32_t>{44, 11, 22, 33}));
    EXPECT_TRUE(BolkRotateSeats(server, 55).empty());
    EXPECT_TRUE(BolkRotateSeats({0, 22, 33, 44}, 0).empty());
}

// Heads are numbered through the groups in the order man, woman, bman, bwoman: woman01 to woman05
// are heads 5 to 9, and bman01 follows as 10. Figures 0 and 200 come back as their own number, and
// the lookup then yields an empty entry name for them.
TEST(BolkSeats, HeadsByFigure) {
    for (auto [figure, head, entry] : {std::tuple{1, 1, "man01"}, {128, 5, "woman01"}, {132, 9, "woman05"},
                                       {11, 10, "bman01"}, {142, 18, "bwoman05"}, {0, 0, ""}, {200, 200, ""}}) {
        EXPECT_EQ(BolkHeadOfFigure(static_cast<uint8_t>(figure)), head) << figure;
        EXPECT_EQ(BolkHeadEntry(head), entry) << figure;
    }
}

}  // namespace
