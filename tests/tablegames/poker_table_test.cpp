// The card table: what the table refuses or sends for a selection, the turn's time-out, the deal's states,
// plays shown and answered, the result sheet and leaving, and the 184 messages through their reader.
#include <gtest/gtest.h>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "games/tablegames/bolk_poker.h"
#include "devserver/practice_scene.h"
#include "games/handlers/bolk_table_messages.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "support/scripted_role_host.h"
#include "tablegames/bolk_table_fixture.h"

namespace {

// Card codes by rank letter and suit letter: C("3c") = 3, C("3s") = 42, C("As") = 40.
uint8_t C(std::string_view card) {
    // Both letters must occur in these strings, case included, and the ten is written T. The
    // suit's index counts 13 each and the rank's index plus one is added: "As" gives 13 * 3 + 0 +
    // 1 = 40 and "Kc" gives 0 + 12 + 1 = 13, so the deck fills 1 to 52.
    static constexpr std::string_view Ranks = "A23456789TJQK", Suits = "cdhs";
    return static_cast<uint8_t>(13 * Suits.find(card[1]) + Ranks.find(card[0]) + 1);
}
// The given order is kept. This matters where a selection goes out unsorted by the table, because
// the expected message repeats the cards in the same order.
std::vector<uint8_t> Cards(std::initializer_list<std::string_view> cards) {
    std::vector<uint8_t> out;
    for (std::string_view c : cards) out.push_back(C(c));
    return out;
}

// Two ways of counting meet in these tests. Seats starts at index 0 with the own player, while
// TurnSeat, StartSeat, DealtTo and the bubbles count from 1, so RightId is Seats[1] but seat 2.
// The Cards of a hand start at index 1, and a Code of 0 marks an empty place.
struct PokerTable : BolkTableTest {
    static constexpr uint8_t T = 7;
    TBolk_Poker table;

    // Seated with the own player at the server's second place, 20 s a turn, base stake 100.
    PokerTable() {
        // The ids come in table order, and turning them to the own player gives own, right, top,
        // left. Sent() hands over what went out and empties the list, so calling it here lets each
        // test start with nothing pending.
        table.SetSeats({LeftId, OwnId, RightId, TopId}, 20, 1, 100, T);
        Sent();
    }
    // The own hand as dealt (sorted by the table).
    void Deal(const std::vector<uint8_t>& cards) {
        // The 5 of diamonds is the cut card and not part of the hand. Setting the state by hand
        // skips the cut and dealing frames; clicks on cards count only in Playing.
        table.DealOwnCards(C("5d"), cards);
        table.State = TBolk_Poker::Playing;
    }
    void Select(const std::vector<uint8_t>& codes) {
        // Each place is written, whether chosen or not, so a new selection replaces the last one
        // instead of adding to it.
        for (auto& card : table.Seats[0].Cards)
            card.Selected = card.Code != 0 && std::find(codes.begin(), codes.end(), card.Code) != codes.end();
    }
    static std::string Play(uint8_t type, const std::vector<uint8_t>& codes) {
        // After 190 and the table number comes a sub-code: 1 plays, 2 passes, 3 leaves, and 4 or 5
        // answer a play that was shown. A play goes on with its combination type and then one byte
        // for each card.
        std::string s = bytes::Of({152, 190, T, 1, type});
        for (uint8_t c : codes) s.push_back(static_cast<char>(c));
        return s;
    }
};

TEST_F(PokerTable, CheckAndSendAgainstTheTable) {
    // The ranks here are play values, not card ranks: a 3 is 1, a 4 is 2, and so on to K 11, A 12
    // and 2 13. Suits run from clubs 1 to spades 4. The types are 1 single, 2 pair, 3 straight, 4
    // full house, 5 four of a kind and 6 straight flush; type 0 is a free table.
    const struct {
        const char* what;
        std::vector<uint8_t> selection;
        uint8_t tableType, tableRank, tableSuit;
        int sentType;  // -1 refused
    } cases[] = {
        {"3c 3s on a free table", Cards({"3c", "3s"}), 0, 0, 0, 2},
        {"pair of 5s with a higher top suit", Cards({"5c", "5s"}), 2, 3, 2, 2},
        {"pair of 5s with a lower top suit", Cards({"5c", "5d"}), 2, 3, 3, -1},
        {"pair of 4s under 5s", Cards({"4h", "4s"}), 2, 3, 2, -1},
        {"single on a pair", Cards({"Ks"}), 2, 3, 2, -1},
        {"two ranks", Cards({"4h", "5s"}), 0, 0, 0, -1},
        {"four 7s and a K on a straight", Cards({"7c", "7d", "7h", "7s", "Kc"}), 3, 12, 4, 5},
        {"four 7s and a 2 on a full house", Cards({"2c", "7c", "7d", "7h", "7s"}), 4, 13, 0, 5},
        {"four 7s on a straight flush", Cards({"7c", "7d", "7h", "7s", "Kc"}), 6, 1, 1, -1},
        {"four 7s on four Ks", Cards({"7c", "7d", "7h", "7s", "3c"}), 5, 11, 0, -1},
        {"A-5 mixed", Cards({"Ac", "2d", "3h", "4s", "5c"}), 0, 0, 0, 3},
        {"2-6 beats the A-K straight", Cards({"2c", "3d", "4h", "5s", "6c"}), 3, 12, 4, 3},
        {"10-A", Cards({"Tc", "Jd", "Qh", "Ks", "Ac"}), 3, 11, 4, 3},
        {"J-2 wraps", Cards({"Jc", "Qd", "Kh", "As", "2c"}), 0, 0, 0, -1},
        {"hearts 4-8 on four of a kind", Cards({"4h", "5h", "6h", "7h", "8h"}), 5, 13, 4, 6},
        {"full house on a lower one", Cards({"9c", "9d", "9h", "4s", "4c"}), 4, 6, 4, 4},
        {"full house on a higher one", Cards({"3c", "3d", "3h", "4s", "4c"}), 4, 6, 0, -1},
        {"full house on a straight", Cards({"9c", "9d", "9h", "4s", "4c"}), 3, 1, 1, -1},
        {"no combination", Cards({"3c", "5d", "7h", "9s", "Jc"}), 0, 0, 0, -1},
    };
    // Within one type the rank decides, then the suit. Fives have value 3, so the pair topped by
    // spades (4) beats rank 3, suit 2, while the pair topped by diamonds (2) fails against rank 3,
    // suit 3. Across types only four of a kind and the straight flush win in these cases: 5 goes
    // on 3 or 4 but not on 6, and a full house on a straight is refused.
    for (const auto& c : cases) {
        table.TableType = c.tableType;
        table.TableRank = c.tableRank;
        table.TableSuit = c.tableSuit;
        const bool sent = table.CheckAndSend(c.selection);
        EXPECT_EQ(sent, c.sentType >= 0) << c.what;
        const std::vector<std::string> out = Sent();
        if (c.sentType >= 0) EXPECT_EQ(out, (std::vector<std::string>{Play(static_cast<uint8_t>(c.sentType), c.selection)})) << c.what;
        else EXPECT_TRUE(out.empty()) << c.what;
    }
    // The bytes of the first case as they go out: 98 BE T 01 02 03 2A.
    table.TableType = 0;
    // The literal bytes check the helpers too, since C and Play would otherwise build both sides
    // of the comparison.
    table.CheckAndSend(Cards({"3c", "3s"}));
    EXPECT_EQ(Sent(), (std::vector<std::string>{bytes::Of({152, 0xBE, T, 1, 2, 3, 0x2A})}));
}

TEST(PokerRules, KeysOfTheCombinations) {
    // A key is type, rank value and suit. For four of a kind the rank is that of the four, but the
    // suit follows the last card given: 1 with the K of clubs at the end, 4 with the 7 of spades
    // there. In A-5 the 5 decides (value 3), so ace and 2 count low; in 2-6 the 2 decides with 13,
    // which puts it above 10-A with 12.
    const struct {
        std::vector<uint8_t> cards;
        PokerCombination want;
    } cases[] = {
        {Cards({"3c", "3s"}), {2, 1, 4}},
        {Cards({"7c", "7d", "7h", "7s", "Kc"}), {5, 5, 1}},
        {Cards({"2c", "7c", "7d", "7h", "7s"}), {5, 5, 4}},
        {Cards({"Ac", "2d", "3h", "4s", "5c"}), {3, 3, 1}},
        {Cards({"2c", "3d", "4h", "5s", "6c"}), {3, 13, 1}},
        {Cards({"Tc", "Jd", "Qh", "Ks", "Ad"}), {3, 12, 2}},
        {Cards({"4h", "5h", "6h", "7h", "8h"}), {6, 6, 3}},
        {Cards({"Ad", "Td", "Jd", "Qd", "Kd"}), {6, 12, 2}},
    };
    for (const auto& c : cases) EXPECT_EQ(ClassifyPokerCards(c.cards), c.want) << bytes::Hex(std::string(c.cards.begin(), c.cards.end()));
    // The codes 0 and 53 lie just outside both ends of the deck. Three of a rank count only inside
    // a full house, not alone.
    EXPECT_FALSE(ClassifyPokerCards({0}));
    EXPECT_FALSE(ClassifyPokerCards({53}));
    EXPECT_FALSE(ClassifyPokerCards(Cards({"3c", "3d", "3h"})));
}

TEST_F(PokerTable, PlayButtonRefusesWithTextsAndClearsTheSelection) {
    Deal(Cards({"3c", "3h", "5d", "7s", "9c", "Jd", "Kh", "Ac", "2s", "4c", "6h", "8d", "Td"}));
    table.MyTurn = true;
    // As long as the 3 of clubs is in the hand, a selection without it is refused with the text
    // that this card must go first, even on a free table.
    Select(Cards({"3h"}));
    table.PlayCards();
    EXPECT_EQ(notices.texts, (std::vector<std::string>{"要先出梅花3"_gbk}));
    EXPECT_TRUE(Sent().empty());
    for (const auto& card : table.Seats[0].Cards) EXPECT_FALSE(card.Selected);

    // Both selections contain the 3 of clubs, so the earlier check passes and the number of cards
    // is what fails: neither three nor six cards can form a combination. Two cards of different
    // ranks, tried next, bring no text.
    Select(Cards({"3c", "3h", "4c"}));
    table.PlayCards();
    Select(Cards({"3c", "5d", "7s", "9c", "Jd", "Kh"}));
    table.PlayCards();
    EXPECT_EQ(notices.texts.size(), 3u);
    EXPECT_EQ(notices.texts[1], "错误牌组"_gbk);
    EXPECT_EQ(notices.texts[2], "错误牌组"_gbk);

    // A combination the table refuses is silently kept selected.
    Select(Cards({"3c", "4c"}));
    table.PlayCards();
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(notices.texts.size(), 3u);
    EXPECT_TRUE(table.Seats[0].Cards[3].Selected) << "the 3 of clubs, third after the ace and the 2";

    // Nothing goes out when it is not the player's turn.
    table.MyTurn = false;
    Select(Cards({"3c"}));
    table.PlayCards();
    EXPECT_TRUE(Sent().empty());

    // There is no new Select here. The press out of turn left the 3 of clubs selected, so the same
    // selection goes out now, and only the successful send clears it.
    table.MyTurn = true;
    table.PlayCards();
    EXPECT_EQ(Sent(), (std::vector<std::string>{Play(1, {3})}));
    EXPECT_FALSE(table.Seats[0].Cards[3].Selected);

    // Once the 3 of clubs is played, no check for it remains.
    table.ShowPlay(OwnId, 1, 0, 1, 1, {3});
    Sent();
    Select(Cards({"3h"}));
    table.MyTurn = true;
    table.TableType = 0;
    table.PlayCards();
    EXPECT_EQ(Sent(), (std::vector<std::string>{Play(1, {C("3h")})}));
}

TEST_F(PokerTable, TurnTimeOutPassesOrLeadsTheLowestSingle) {
    Deal(Cards({"5c", "3h", "3c", "Ac", "2s"}));
    EXPECT_EQ(table.OwnCodes(), Cards({"Ac", "2s", "3c", "3h", "5c"})) << "sorted by rank, A first";
    table.SetTurn(OwnId);
    EXPECT_TRUE(table.MyTurn);
    EXPECT_TRUE(table.TurnCountdown->Running);
    table.LeaderId = RightId;
    // The 20.5 seconds run past the turn of 20 set in the constructor. RightId holds the lead, so
    // there is something to beat and the time-out passes instead of playing a card.
    Frames(table, 20'500);
    EXPECT_EQ(Sent(), (std::vector<std::string>{bytes::Of({152, 190, T, 2})}));

    // With the lead the 3 of clubs goes out as a single.
    table.LeaderId = OwnId;
    // MyTurn is not set again: the pass by time-out has left it true, otherwise this call would
    // send nothing.
    table.TurnTimeout();
    EXPECT_EQ(Sent(), (std::vector<std::string>{Play(1, {3})}));
    // Without it, the card of the smallest play value with the lower suit.
    table.ShowPlay(OwnId, 1, 0, 1, 1, {3});
    Sent();
    table.MyTurn = true;
    // A leader of 0 means nobody has led, which counts as the own lead. The hand is now A, 2, 3 of
    // hearts and 5, with play values 12, 13, 1 and 3, so the 3 goes out although the ace is sorted
    // first.
    table.LeaderId = 0;
    table.TurnTimeout();
    EXPECT_EQ(Sent(), (std::vector<std::string>{Play(1, {C("3h")})}));
    // Not the player's turn: nothing.
    table.MyTurn = false;
    table.TurnTimeout();
    EXPECT_TRUE(Sent().empty());
}

TEST_F(PokerTable, TurnReturningToTheOwnLeadFreesTheTable) {
    Deal(Cards({"3c", "4d"}));
    // This play makes the own player the leader and sets the table's type to single. When the turn
    // comes back with nobody having beaten it, SetTurn must free the table, or the player would
    // have to beat the own card.
    table.ShowPlay(OwnId, 1, 0, 1, 1, {3});
    table.SetTurn(RightId);
    EXPECT_FALSE(table.MyTurn);
    // RightId is Seats[1], so its turn is seat 2; the arrows are indexed by that same number.
    EXPECT_EQ(table.TurnSeat, 2u);
    EXPECT_TRUE(table.TurnArrows[2]->Running);
    table.SetTurn(OwnId);
    EXPECT_FALSE(table.TurnArrows[2]->Running);
    EXPECT_EQ(table.TableType, 0);
    // An id that sits at no place is reported by false.
    EXPECT_FALSE(table.SetTurn(4242));
}

TEST_F(PokerTable, DealRunsWashCutCardAndOneCardAFrame) {
    table.SetPhase(1);
    EXPECT_EQ(table.State, TBolk_Poker::Washing);
    // The wash has no end of its own: after three seconds the report has gone out once and the
    // state still waits for the cards to arrive.
    Frames(table, 3000);
    EXPECT_EQ(Sent(), (std::vector<std::string>{bytes::Of({152, 189, T, 1})})) << "the wash shown, once";
    EXPECT_EQ(table.State, TBolk_Poker::Washing);

    // The cut card's rank moves the first card of the deal: rank 6 -> (5 mod 4) + 1 = seat 2.
    std::vector<uint8_t> hand = Cards({"Kc", "2d", "3c", "As", "Ad", "5h", "9s", "Tc", "Jd", "Qh", "4s", "6c", "8d"});
    // The hand comes in unsorted. Ranks are sorted from the ace up and equal ranks by suit from
    // clubs to spades, so the ace of diamonds stands before the ace of spades and the K comes
    // last.
    table.DealOwnCards(C("6h"), hand);
    EXPECT_EQ(table.StartSeat, 2);
    EXPECT_EQ(table.State, TBolk_Poker::CutShown);
    EXPECT_EQ(table.Seats[0].Cards[1].Code, C("Ad"));
    EXPECT_EQ(table.Seats[0].Cards[2].Code, C("As"));
    EXPECT_EQ(table.Seats[0].Cards[13].Code, C("Kc"));
    // The cut card is still shown at exactly 3000 ms; the next frame starts the deal.
    Frames(table, 3000);
    EXPECT_EQ(table.State, TBolk_Poker::CutShown);
    Frames(table, 20);
    EXPECT_EQ(table.State, TBolk_Poker::Dealing);
    // Ten frames deal ten cards in the order 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, so seat 2 has three and
    // seat 1 has two. Fifty more frames are enough for the 42 cards left.
    Frames(table, 20 * 10);
    EXPECT_EQ(table.DealtTo(2), 3);
    EXPECT_EQ(table.DealtTo(1), 2);
    Frames(table, 20 * 50);
    EXPECT_EQ(table.Undealt, 0);
    EXPECT_EQ(table.DealtTo(1), 13);
    EXPECT_EQ(Sent(), (std::vector<std::string>{bytes::Of({152, 189, T, 2})})) << "the deal shown, once";
    table.SetPhase(2);
    EXPECT_EQ(table.State, TBolk_Poker::Playing);
}

TEST_F(PokerTable, PlaysAreShownBigThenSmallAndAnswered) {
    Deal(Cards({"3c", "9d"}));
    // The count of another player's cards is set by hand, as Deal fills only the own hand. Five
    // cards shown must bring it from 13 to 8.
    table.Seats[1].CardCount = 13;
    const std::vector<uint8_t> five = Cards({"4h", "5h", "6h", "7h", "8h"});
    ASSERT_TRUE(table.ShowPlay(RightId, 6, 0, 6, 3, five));
    EXPECT_EQ(Sent(), (std::vector<std::string>{bytes::Of({152, 190, T, 4})}));
    EXPECT_EQ(table.Seats[1].CardCount, 8);
    EXPECT_EQ(table.LeaderId, RightId);
    EXPECT_TRUE(table.FlushAni2->Running);
    paint.Clear();
    Frames(table, 20);
    // The big cards stand 28 apart, from x = 532 to 644 at y = 146. After about a second they give
    // way to small ones 14 apart, from x = 594 to 650 at y = 196.
    for (int32_t i = 1; i <= 5; ++i)
        EXPECT_TRUE(paint.DrewAt(265 + 391 - 124 - 28 + 28 * i, 146)) << i;
    Frames(table, 1000);
    paint.Clear();
    Frames(table, 20);
    EXPECT_FALSE(table.ShowBigPlay);
    for (int32_t i = 0; i < 5; ++i) EXPECT_TRUE(paint.DrewAt(265 + 391 - 62 + 14 * i, 196)) << i;

    // A pass: the seat's play is cleared and the pass bubble shows.
    table.ShowPlay(TopId, 7, 0, 0, 0, {});
    EXPECT_EQ(Sent(), (std::vector<std::string>{bytes::Of({152, 190, T, 4})}));
    EXPECT_TRUE(EmotePanel->BubbleRunning(3, 9));
    EXPECT_EQ(table.LeaderId, RightId);

    // The own plays leave the hand; the last card is answered with 05.
    table.ShowPlay(OwnId, 1, 0, 1, 1, {3});
    // The hand closes up after a play: the 9 moves to place 1 and place 2 becomes empty. An empty
    // hand is what changes the answer from 4 to 5.
    EXPECT_EQ(table.Seats[0].Cards[1].Code, C("9d"));
    EXPECT_EQ(table.Seats[0].Cards[2].Code, 0);
    EXPECT_EQ(Sent(), (std::vector<std::string>{bytes::Of({152, 190, T, 4})}));
    table.ShowPlay(OwnId, 1, 0, 7, 2, {C("9d")});
    EXPECT_EQ(Sent(), (std::vector<std::string>{bytes::Of({152, 190, T, 5})}));
    EXPECT_FALSE(table.ShowPlay(4242, 1, 0, 1, 1, {3}));
}

TEST_F(PokerTable, ClickingACardFlipsItsSelectionOnlyWhilePlaying) {
    Deal(Cards({"3c", "4c", "5c"}));
    const UiRect first = table.Seats[0].Cards[1].Place;
    const UiRect last = table.Seats[0].Cards[3].Place;
    // Two pixels from the left edge lies in the strip that the next card leaves uncovered.
    table.MouseDown(Left(first.left + 2, first.top + 40));
    EXPECT_TRUE(table.Seats[0].Cards[1].Selected);
    // The last card shows whole: its place reaches 50 further right.
    table.MouseDown(Left(last.right + 40, last.top + 40));
    EXPECT_TRUE(table.Seats[0].Cards[3].Selected);
    // At 60 the click is beyond the 50 extra pixels, so it must hit no card. The click after it
    // flips the first card back.
    table.MouseDown(Left(last.right + 60, last.top + 40));
    table.MouseDown(Left(first.left + 2, first.top + 40));
    EXPECT_FALSE(table.Seats[0].Cards[1].Selected);
    table.State = TBolk_Poker::Results;
    table.MouseDown(Left(first.left + 2, first.top + 40));
    EXPECT_FALSE(table.Seats[0].Cards[1].Selected);
    // The reselect button clears them all.
    table.State = TBolk_Poker::Playing;
    Click(table, 265 + 284 + 5, 438 + 5);
    EXPECT_FALSE(table.Seats[0].Cards[3].Selected);
}

TEST_F(PokerTable, ResultSheetAgainOrOverAfterFifteenSeconds) {
    // The body starts with the winner's id and an amount, followed by a record for a player: id,
    // two bytes and an amount. The winner RightId sits at seat 2 and therefore starts the next
    // round.
    std::string result;
    bytes::PutI32(result, RightId);
    bytes::PutI32(result, 600);
    bytes::PutI32(result, OwnId);
    bytes::PutU8(result, 4);
    bytes::PutU8(result, 2);
    bytes::PutI32(result, 200);
    table.SetTurn(OwnId);
    table.ShowRoundResult(result);
    EXPECT_EQ(table.State, TBolk_Poker::Results);
    EXPECT_EQ(table.StartSeat, 2);
    EXPECT_TRUE(table.WinAni->Running);
    EXPECT_FALSE(table.TurnCountdown->Running);
    ASSERT_TRUE(PScoreSheet && PScoreSheet->Shown);
    EXPECT_EQ(PScoreSheet->Lines[2].Text, "me");
    // The button answers with 2 for another round and only hides the sheet; the game goes on, so
    // the host sees no end.
    Click(table, 265 + 82 + 100 + 5, 108 + 225 + 5);
    EXPECT_EQ(Sent(), (std::vector<std::string>{bytes::Of({152, 191, T, 2})}));
    EXPECT_FALSE(PScoreSheet->Shown);
    EXPECT_EQ(host.ends, 0);

    table.ShowRoundResult(result);
    // Without a click the sheet gives up after 15 seconds: it answers 1, sends the closing message
    // and ends the game at the host.
    Frames(table, 15'400);
    EXPECT_EQ(Sent(), (std::vector<std::string>{bytes::Of({152, 191, T, 1}), bytes::Of({152, 22, 5, 0})}));
    EXPECT_EQ(host.ends, 1);
}

TEST_F(PokerTable, LeavingWarnsThenSendsAndEnds) {
    Click(table, 265 + 344 + 5, 438 + 5);
    EXPECT_TRUE(LeaveBox->Shown);
    EXPECT_EQ(notices.texts, (std::vector<std::string>{"现在离开会损失"_gbk + "1300" + "两"_gbk}));
    // This button declines: the box closes and nothing is sent. The other one, further left, sends
    // the leave before the closing message.
    Click(table, 265 + 275 + 5, 230 + 5);
    EXPECT_FALSE(LeaveBox->Shown);
    EXPECT_TRUE(Sent().empty());
    Click(table, 265 + 344 + 5, 438 + 5);
    Click(table, 265 + 189 + 5, 230 + 5);
    EXPECT_EQ(Sent(), (std::vector<std::string>{bytes::Of({152, 190, T, 3}), bytes::Of({152, 22, 5, 0})}));
    EXPECT_EQ(host.ends, 1);
    // The phase that ends the game for this client.
    table.SetPhase(3);
    EXPECT_EQ(host.ends, 2);
    EXPECT_EQ(Sent(), (std::vector<std::string>{bytes::Of({152, 22, 5, 0})}));
}

TEST_F(PokerTable, EmotesGoOutUnlessTheOwnPassBubbleRuns) {
    table.SendEmote(3);
    EXPECT_EQ(Sent(), (std::vector<std::string>{bytes::Of({152, 192, T, 3})}));
    EXPECT_TRUE(EmotePanel->BubbleRunning(1, 3));
    Deal(Cards({"3c"}));
    // The own pass starts a bubble at the own seat, and an emote would replace it, so SendEmote
    // stays silent while it runs.
    table.ShowPlay(OwnId, 7, 0, 0, 0, {});
    Sent();
    table.SendEmote(4);
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(table.ShowEmote(TopId, 2));
    EXPECT_TRUE(EmotePanel->BubbleRunning(3, 2));
    // The own emote is shown by SendEmote itself, so one arriving for the own id is refused.
    EXPECT_FALSE(table.ShowEmote(OwnId, 2));
}

TEST_F(PokerTable, SeatsTurnSoThatTheOwnPlayerSitsFirst) {
    EXPECT_EQ(table.Seats[0].PlayerId, OwnId);
    EXPECT_EQ(table.Seats[1].PlayerId, RightId);
    EXPECT_EQ(table.Seats[3].PlayerId, LeftId);
    EXPECT_EQ(table.Seats[2].Name, "north");
    EXPECT_EQ(table.Seats[2].Head, 6);
    EXPECT_EQ(table.TurnSeconds, 20);
    EXPECT_FALSE(table.SetSeats({11, 12, 13, 14}, 1, 1, 1, 1)) << "the own player is not at this table";
}

// The callers here leave the head empty, so the ids come first and any single bytes are appended
// after them.
std::string PokerBody(std::initializer_list<int> head, std::initializer_list<int32_t> ints = {}) {
    std::string s = bytes::Of(head);
    for (int32_t v : ints) bytes::PutI32(s, v);
    return s;
}

TEST_F(PokerTable, MessagesReadTheirBodiesChecked) {
    // The body is 26 bytes: four ids, the turn's seconds at offset 16, a byte at 20, the stake at
    // 21 and the table number at 25. Cutting it to 25 loses the table number, and writing FFFFFFFF
    // at 16 makes the seconds -1; both must throw.
    std::string seats;
    for (int32_t id : {TopId, LeftId, OwnId, RightId}) bytes::PutI32(seats, id);
    bytes::PutI32(seats, 15);
    bytes::PutU8(seats, 2);
    bytes::PutI32(seats, 50);
    bytes::PutU8(seats, 9);
    HandlePokerMessage(199, seats);
    EXPECT_EQ(table.Seats[1].PlayerId, RightId);
    EXPECT_EQ(table.TableNo, 9);
    EXPECT_EQ(table.BaseStake, 50);
    EXPECT_THROW(HandlePokerMessage(199, seats.substr(0, 25)), RangeError);
    std::string negative = seats;
    bytes::SetLE(negative, 16, 0xFFFFFFFF, 4);
    EXPECT_THROW(HandlePokerMessage(199, negative), RangeError);

    // Chips: records until an unknown id.
    std::string chips;
    // Reading stops at 4242, so the 80 for TopId behind it is never applied.
    for (auto [id, n] : {std::pair{RightId, 70}, {4242, 1}, {TopId, 80}}) bytes::PutI32(chips, id), bytes::PutI32(chips, n);
    HandlePokerMessage(201, chips);
    EXPECT_EQ(table.Seats[1].ChipsText, "70");
    EXPECT_TRUE(table.Seats[2].ChipsText.empty());

    // A deal with a card outside the deck, and a play with one, end their messages.
    EXPECT_THROW(HandlePokerMessage(202, bytes::Of({5, 3, 53})), RangeError);
    HandlePokerMessage(202, bytes::Of({5, 3, 4, 42}));
    EXPECT_EQ(table.OwnCodes(), (std::vector<uint8_t>{3, 42, 4}));
    EXPECT_THROW(HandlePokerMessage(205, PokerBody({}, {RightId}) + bytes::Of({1, 0, 1, 1, 0})), RangeError);
    HandlePokerMessage(205, PokerBody({}, {RightId}) + bytes::Of({1, 0, 1, 1, 7}));
    EXPECT_EQ(table.Seats[1].Played[1], 7);
    EXPECT_THROW(HandlePokerMessage(205, PokerBody({}, {RightId}) + bytes::Of({1, 0})), RangeError);
    // The second id has the turn: MyTurn becomes true although RightId comes first.
    HandlePokerMessage(203, PokerBody({}, {RightId, OwnId}));
    EXPECT_TRUE(table.MyTurn);
    EXPECT_THROW(HandlePokerMessage(200, ""), RangeError);
    HandlePokerMessage(206, PokerBody({}, {LeftId}) + bytes::Of({5}));
    EXPECT_TRUE(EmotePanel->BubbleRunning(4, 5));
}

TEST_F(BolkTableTest, PokerMessagesWithoutATableAreDropped) {
    // One byte is far too short for message 199, so not throwing shows that the missing table is
    // noticed before the body is read.
    EXPECT_NO_THROW(HandlePokerMessage(199, "x"));
    EXPECT_NO_THROW(HandleChessMahjongMessage(186, "x"));
    EXPECT_TRUE(Sent().empty());
}

// The server's test flag (the game-master byte of the role data message) shows the table's combination,
// rank and suit at (20, 180..220) in the hint colours; without it nothing is written there.
TEST_F(PokerTable, TheTestFlagShowsWhatLiesOnTheTable) {
    Made<Tzor_ItemTable> items;
    Made<Tzor_Role> role;
    ScriptedRoleHost host;
    HandlePokerMessage(205, PokerBody({}, {RightId}) + bytes::Of({1, 0, 1, 1, 7}));  // a single: rank 1, clubs
    const auto column = [&] {
        paint.Clear();
        table.Draw();
        std::vector<std::string> out;
        // Draw writes other texts as well; the filter keeps the hint column, in the order in which
        // it was drawn.
        for (const BolkWritten& w : paint.written)
            if (w.x == 20 && w.y >= 180 && w.y <= 220) {
                EXPECT_EQ(w.colour, 0xFFE0);
                out.push_back(GbkToUtf8(w.text));
            }
        return out;
    };
    EXPECT_TRUE(column().empty());
    PracticeRole sent;
    sent.gameMaster = 1;
    role->ReadEnterGame(EnterWorldBagPart(sent) + EnterWorldStatsPart(sent));
    EXPECT_EQ(column(), (std::vector<std::string>{"单张", "1", "梅花"}));
    // Type 9 and suit 9 have no name and give empty texts, but all three lines are still written,
    // and the rank remains a plain number.
    HandlePokerMessage(205, PokerBody({}, {RightId}) + bytes::Of({9, 0, 1, 9, 7}));  // names outside the lists
    EXPECT_EQ(column(), (std::vector<std::string>{"", "1", ""}));
}

}  // namespace
