// The chess-piece mahjong table: its own win check against a plain oracle over every legal hand, the
// claims it sends on offers and discards, the turn's time-out, the deal's pace, the pile and the 184
// messages through their reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "games/tablegames/bolk_chessmj.h"
#include "games/handlers/bolk_table_messages.h"
#include "tablegames/bolk_table_fixture.h"

namespace {

// How many tiles of a code exist: one of each king, five of each soldier, two of the others.
int32_t ChessMjSupply(int32_t code) { return code == 1 || code == 8 ? 1 : code == 7 || code == 14 ? 5 : 2; }

// A triple (one of the four sets or three equal soldiers) and a pair (two equal tiles or the two kings).
bool OracleWins(std::vector<int32_t> tiles) {
    // Codes 1 to 7 are one colour and 8 to 14 the other, seven higher. The sets stay within one
    // colour, so 1, 2, 10 is no triple.
    const std::vector<std::vector<int32_t>> triples{{1, 2, 3}, {8, 9, 10}, {4, 5, 6}, {11, 12, 13}, {7, 7, 7}, {14, 14, 14}};
    for (const auto& t : triples) {
        std::vector<int32_t> rest = tiles;
        bool all = true;
        for (int32_t c : t) {
            auto it = std::find(rest.begin(), rest.end(), c);
            if (it == rest.end()) {
                all = false;
                break;
            }
            // Taking the found tile out makes 7, 7, 7 need three separate soldiers; a plain
            // membership test would accept one soldier three times.
            rest.erase(it);
        }
        if (!all) continue;
        // Five tiles less a triple leave two. Sorting puts king 1 before king 8, so the mixed pair
        // needs testing in one order. From 8, 4, 5, 6, 1 the triple 4, 5, 6 leaves 1, 8, which
        // wins.
        std::sort(rest.begin(), rest.end());
        if (rest[0] == rest[1] || (rest[0] == 1 && rest[1] == 8)) return true;
    }
    return false;
}

// The loops walk 14^5 = 537,824 ordered hands, so each combination also comes up with its tiles in
// other slots and with another tile as the candidate. A check that relied on a sorted hand would
// fail here.
TEST(ChessMjWinCheck, AgreesWithTheOracleOverEveryLegalHandInEverySlotOrder) {
    int32_t checked = 0, wins = 0;
    std::array<uint8_t, 4> hand{};
    for (int32_t a = 1; a <= 14; ++a)
        for (int32_t b = 1; b <= 14; ++b)
            for (int32_t c = 1; c <= 14; ++c)
                for (int32_t d = 1; d <= 14; ++d)
                    for (int32_t k = 1; k <= 14; ++k) {
                        std::map<int32_t, int32_t> count;
                        for (int32_t t : {a, b, c, d, k}) ++count[t];
                        bool legal = true;
                        // Hands the tile set cannot supply are skipped, such as three tiles of
                        // code 2. The win check's answer for those is left open.
                        for (auto [t, n] : count) legal = legal && n <= ChessMjSupply(t);
                        if (!legal) continue;
                        hand = {uint8_t(a), uint8_t(b), uint8_t(c), uint8_t(d)};
                        const bool want = OracleWins({a, b, c, d, k});
                        ASSERT_EQ(WinCheck(hand, static_cast<uint8_t>(k)), want)
                            << a << " " << b << " " << c << " " << d << " + " << k;
                        ++checked;
                        wins += want ? 1 : 0;
                    }
    // The lower bounds keep the test from passing emptily, should the supply filter skip nearly
    // everything or the oracle hardly ever report a win.
    EXPECT_GT(checked, 100000);
    EXPECT_GT(wins, 1000);
}

TEST(ChessMjWinCheck, NamedHands) {
    // Besides real hands there are two guards: empty slots (0) must not count as equal tiles, and
    // code 20, outside 1 to 14, must not form a pair although 1, 2, 3 stands beside it. Five
    // soldiers win as triple plus pair, while 7, 7, 7, 7 with a 3 leaves 3, 7 and loses.
    const struct {
        std::array<uint8_t, 4> hand;
        uint8_t candidate;
        bool wins;
    } cases[] = {
        {{1, 2, 3, 5}, 5, true},   {{1, 2, 3, 5}, 6, false},  {{1, 2, 3, 8}, 7, false}, {{7, 7, 7, 1}, 8, true},
        {{4, 5, 6, 8}, 1, true},   {{1, 2, 3, 8}, 8, false},  {{7, 7, 7, 7}, 3, false}, {{7, 7, 7, 7}, 7, true},
        {{7, 7, 14, 14}, 14, true}, {{0, 0, 0, 0}, 0, false}, {{20, 1, 2, 3}, 20, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WinCheck(c.hand, c.candidate), c.wins)
            << int(c.hand[0]) << int(c.hand[1]) << int(c.hand[2]) << int(c.hand[3]) << "+" << int(c.candidate);
}

struct ChessMjTable : BolkTableTest {
    static constexpr uint8_t T = 4;
    TBolk_ChessMJ table;

    ChessMjTable() {
        // The list is in server order, the own id second. The table turns it so that Seats[0] is
        // the own player, Seats[1] RightId, Seats[2] TopId and Seats[3] LeftId. The 50 and 100 are
        // the base and the stake per tai that the result test's total is worked out from.
        table.SetSeats({LeftId, OwnId, RightId, TopId}, 10, 1, 50, 100, T);
        Sent();
    }
    // Packs five bytes a record, a 32-bit id and then one byte. Messages 193, 195 and 197 share
    // this layout; the byte means something different in each.
    static std::string Records(std::initializer_list<std::pair<int32_t, int>> records) {
        std::string s;
        for (auto [id, b] : records) {
            bytes::PutI32(s, id);
            bytes::PutU8(s, static_cast<uint8_t>(b));
        }
        return s;
    }
    // The last byte tells what is claimed, as the tests below show: 1 eat, 2 get, 3 leave, 4 win
    // on another's tile, 5 win on a draw, 6 a discard answered without a win.
    static std::string Claim(int what) { return bytes::Of({152, 184, T, what}); }
};

TEST_F(ChessMjTable, SeatsTurnWithTheOwnIdInTheThirdServerPlace) {
    std::string body;
    // The own id is at index 2, so the seats are read from there and wrap round: indexes 2, 3, 0,
    // 1 give own, left, right, top.
    for (int32_t id : {RightId, TopId, OwnId, LeftId}) bytes::PutI32(body, id);
    for (int32_t v : {30}) bytes::PutI32(body, v);
    bytes::PutU8(body, 2);
    for (int32_t v : {10, 20}) bytes::PutI32(body, v);
    bytes::PutU8(body, 9);
    ASSERT_EQ(body.size(), 30u);
    HandleChessMahjongMessage(186, body);
    std::array<int32_t, 4> seated{};
    for (size_t i = 0; i < 4; ++i) seated[i] = table.Seats[i].PlayerId;
    EXPECT_EQ(seated, (std::array<int32_t, 4>{OwnId, LeftId, RightId, TopId}));
    EXPECT_EQ(table.TableNo, 9);
    EXPECT_EQ(table.StakePerTai, 20);
    EXPECT_EQ(ScoreSheet->TableNo, 9);
    EXPECT_THROW(HandleChessMahjongMessage(186, body.substr(0, 29)), RangeError);
    std::string negative = body;
    // Offset 21 follows four ids (16 bytes), the 30 (4) and the byte 2 (1), so this turns the
    // field that held 10 negative. The length is still right; the value alone gets the message
    // refused.
    bytes::SetLE(negative, 21, 0x80000000u, 4);
    EXPECT_THROW(HandleChessMahjongMessage(186, negative), RangeError);
}

TEST_F(ChessMjTable, DealingStepsSixteenTimesThenReportsOnTheSeventeenth) {
    table.NewDeal();
    EXPECT_EQ(table.State, TBolk_ChessMJ::Washing);
    // The limit of 100 frames, two seconds, lets an animation that never ends fail the assertion
    // below instead of hanging the run.
    for (int i = 0; i < 100 && table.State == TBolk_ChessMJ::Washing; ++i) Frames(table, 20);
    ASSERT_EQ(table.State, TBolk_ChessMJ::Dealing) << "the wash animation ran out";
    EXPECT_EQ(table.WallCount, 32);
    // Steps come once more than 150 ms passed: at 20 ms frames, every 160 ms (a countdown second every
    // 1020 ms likewise).
    Frames(table, 16 * 160);
    EXPECT_EQ(table.WallCount, 16);
    EXPECT_TRUE(Sent().empty());
    // Sixteen steps have taken the wall from 32 to 16. The next one takes no tile but sends the
    // 183 report and opens play.
    Frames(table, 160);
    EXPECT_EQ(Sent(), (std::vector<std::string>{bytes::Of({152, 183, T})}));
    EXPECT_EQ(table.State, TBolk_ChessMJ::Playing);
    Frames(table, 1000);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(ChessMjTable, OfferedTilesClaimByHowTheyCame) {
    // The tiles arrive unsorted and are kept in ascending order.
    HandleChessMahjongMessage(190, bytes::Of({5, 3, 1, 2}));
    EXPECT_EQ(table.OwnTiles(), (std::array<uint8_t, 4>{1, 2, 3, 5}));
    EXPECT_EQ(table.State, TBolk_ChessMJ::Playing);
    // Drawn from the wall: a win on a draw.
    HandleChessMahjongMessage(193, Records({{OwnId, 2}}));
    // The 193 record before this offer decides the claim: its byte 2 marks the tile as drawn, 1 as
    // eaten. The offer itself carries nothing but the tile, so the two messages must come in this
    // order.
    HandleChessMahjongMessage(194, bytes::Of({5}));
    EXPECT_EQ(Sent(), (std::vector<std::string>{Claim(5)}));
    EXPECT_TRUE(table.ClaimSent);
    // One claim a deal.
    HandleChessMahjongMessage(194, bytes::Of({5}));
    EXPECT_TRUE(Sent().empty());

    // The same tile eaten: a win on another's tile.
    table.ResetDeal();
    // ResetDeal has to come first, because a claim already sent would keep the next winning offer
    // silent.
    table.SetOwnTiles({1, 2, 3, 5});
    HandleChessMahjongMessage(193, Records({{OwnId, 1}}));
    HandleChessMahjongMessage(194, bytes::Of({5}));
    EXPECT_EQ(Sent(), (std::vector<std::string>{Claim(4)}));

    // No win: the discard countdown starts.
    table.ResetDeal();
    table.SetOwnTiles({1, 2, 3, 5});
    table.MyTurn = true;
    // With a 6 the set 1, 2, 3 leaves 5, 6, which is no pair.
    HandleChessMahjongMessage(194, bytes::Of({6}));
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(table.TurnCountdown->Running);
}

TEST_F(ChessMjTable, DiscardsAreAnsweredAndAWinningOneClaimedAtOnce) {
    table.SetOwnTiles({1, 2, 3, 5});
    // Seat 3's discard completes the hand: 04 and nothing more of that message.
    HandleChessMahjongMessage(195, Records({{RightId, 9}, {TopId, 5}, {LeftId, 11}}));
    // The 9 does not help the hand and is answered with 06. The 5 completes 1, 2, 3 and 5, 5 and
    // is claimed, and the 11 is never added to the pile, hence a count of 2.
    EXPECT_EQ(Sent(), (std::vector<std::string>{Claim(6), Claim(4)}));
    EXPECT_EQ(table.DiscardCount, 2);
    EXPECT_EQ(table.LastDiscard, 5);
    // DiscardSeat counts from 1, so 3 is TopId in Seats[2].
    EXPECT_EQ(table.DiscardSeat, 3);

    // The own discard: the chosen slot takes the fifth tile, the hand is sorted, 06 goes out.
    table.ClaimSent = false;
    // The winning claim above set ClaimSent, so it is cleared by hand to play on with the same
    // table.
    table.MyTurn = true;
    table.OfferTile(13);
    table.ChooseSlot(1);
    // The last byte is the tile's code, not its slot; here both happen to be 1. The time-out test
    // sends 13 for the fifth tile.
    EXPECT_EQ(Sent(), (std::vector<std::string>{bytes::Of({152, 185, T, 1})}));
    EXPECT_FALSE(table.MyTurn);
    HandleChessMahjongMessage(195, Records({{OwnId, 1}}));
    EXPECT_EQ(table.OwnTiles(), (std::array<uint8_t, 4>{2, 3, 5, 13}));
    EXPECT_EQ(table.Seats[0].Slot5.Tile, 0);
    EXPECT_EQ(Sent(), (std::vector<std::string>{Claim(6)}));

    // An unknown discarder ends the message; a negative id is no message at all.
    HandleChessMahjongMessage(195, Records({{4242, 9}, {RightId, 9}}));
    EXPECT_TRUE(Sent().empty());
    EXPECT_THROW(HandleChessMahjongMessage(195, Records({{-1, 9}})), RangeError);
}

TEST_F(ChessMjTable, ThePileHoldsSixteenAndHidesTheNewestWhileItShowsBig) {
    // No 2 can complete this hand, so the discards are answered with 06 and no win claim cuts the
    // message short.
    table.SetOwnTiles({4, 4, 9, 9});
    std::string nine;
    for (int i = 0; i < 9; ++i) nine += Records({{RightId, 2}});
    HandleChessMahjongMessage(195, nine);
    EXPECT_EQ(table.DiscardCount, 9);
    paint.Clear();
    Frames(table, 20);
    EXPECT_TRUE(table.ShowBigDiscard);
    // Eight tiles fill a row and rows lie 66 pixels apart, so the ninth belongs at the same x, one
    // row down.
    EXPECT_TRUE(paint.DrewAt(265 + 94, 286 - 66)) << "the first row";
    EXPECT_FALSE(paint.DrewAt(265 + 94, 286)) << "the ninth is shown big";
    EXPECT_TRUE(paint.DrewAt(265 + 366, 196)) << "seat 2's big place";
    Frames(table, 1000);
    paint.Clear();
    Frames(table, 20);
    EXPECT_TRUE(paint.DrewAt(265 + 94, 286));
    Sent();
    std::string more;
    for (int i = 0; i < 8; ++i) more += Records({{RightId, 2}});
    HandleChessMahjongMessage(195, more);
    EXPECT_EQ(table.DiscardCount, 16);
    // Nine tiles lie there already, so seven of these eight fit and are answered; the last gets no
    // reply.
    EXPECT_EQ(Sent().size(), 7u) << "the seventeenth ends the message";
}

TEST_F(ChessMjTable, TimeOutDiscardsTheNewTileOrDraws) {
    table.SetOwnTiles({1, 4, 9, 11});
    table.SetTurn(OwnId);
    // A countdown second takes 1020 ms at 20 ms frames, so ten of them end at 10,200 ms, just
    // inside this wait. With no fifth tile held, running out asks for a tile.
    Frames(table, 10'300);
    EXPECT_EQ(Sent(), (std::vector<std::string>{Claim(2)}));
    // Eat and get do nothing while a fifth tile is held or it is another's turn.
    table.OfferTile(13);
    table.Eat();
    table.Get();
    EXPECT_TRUE(Sent().empty());
    // The offer started the countdown afresh, and this time a fifth tile is there to be thrown.
    Frames(table, 10'300);
    EXPECT_EQ(Sent(), (std::vector<std::string>{bytes::Of({152, 185, T, 13})}));
    table.SetTurn(RightId);
    // The fifth tile is removed by hand so that the other player's turn is the one thing left to
    // stop Eat.
    table.Seats[0].Slot5.Tile = 0;
    table.Eat();
    EXPECT_TRUE(Sent().empty());
    table.SetTurn(OwnId);
    table.Eat();
    EXPECT_EQ(Sent(), (std::vector<std::string>{Claim(1)}));
}

TEST_F(ChessMjTable, ResultRevealAndTheEndOfTheGame) {
    table.SetOwnTiles({1, 2, 3, 5});
    std::string hands;
    bytes::PutI32(hands, RightId);
    // Five tiles follow the id: four for the hand slots and the fifth for Slot5.
    hands += bytes::Of({4, 5, 6, 9, 9});
    HandleChessMahjongMessage(196, hands);
    EXPECT_EQ(table.State, TBolk_ChessMJ::HandsShown);
    EXPECT_EQ(table.Seats[1].Slot5.Tile, 9);
    std::string result;
    bytes::PutI32(result, RightId);
    bytes::PutI32(result, LeftId);
    result += bytes::Of({0b1000001, 3});
    HandleChessMahjongMessage(192, result);
    EXPECT_EQ(ScoreSheet->ResultKind, 2);
    ASSERT_EQ(ScoreSheet->Lines.size(), 2u);
    EXPECT_EQ(ScoreSheet->Lines[0].Text, "east");
    EXPECT_EQ(ScoreSheet->Lines[1].Text, "west");
    // The base 50 plus 3 tai at 100 makes 350.
    EXPECT_EQ(ScoreSheet->TotalLine.Text, "总计:3台 350两"_gbk);
    EXPECT_TRUE(table.WinAni->Running);
    EXPECT_TRUE(table.DiscarderAni->Running);
    EXPECT_THROW(HandleChessMahjongMessage(192, result.substr(0, 9)), RangeError);

    // Again keeps the player for the next deal.
    Click(table, 265 + 82 + 100 + 5, 108 + 225 + 5);
    EXPECT_EQ(Sent(), (std::vector<std::string>{bytes::Of({152, 186, T, 2})}));
    EXPECT_EQ(table.State, TBolk_ChessMJ::WaitingDeal);

    // A drawn game shows the draw sheet; the end event ends the game.
    HandleChessMahjongMessage(193, Records({{0, 3}, {RightId, 2}}));
    // A 193 record with id 0 speaks for the table, not a player: byte 3 is a drawn game, 4 the
    // end.
    EXPECT_EQ(ScoreSheet->ResultKind, 3);
    EXPECT_EQ(table.WallCount, 16) << "the rest of the message is ignored";
    HandleChessMahjongMessage(193, Records({{0, 4}}));
    EXPECT_EQ(host.ends, 1);
    EXPECT_EQ(Sent(), (std::vector<std::string>{bytes::Of({152, 22, 5, 0})}));
}

TEST_F(ChessMjTable, LeavingEmotesBankerAndChips) {
    table.AskLeave();
    EXPECT_EQ(notices.texts, (std::vector<std::string>{"现在离开会损失一底筹码，选择离开则扣除一底筹码"_gbk}));
    table.LeaveConfirmed();
    // Asking sends nothing; the confirmation sends the leave claim first and then the message that
    // leaves the table.
    EXPECT_EQ(Sent(), (std::vector<std::string>{Claim(3), bytes::Of({152, 22, 5, 0})}));
    EXPECT_EQ(host.ends, 1);

    table.SendEmote(6);
    EXPECT_EQ(Sent(), (std::vector<std::string>{bytes::Of({152, 187, T, 6})}));
    HandleChessMahjongMessage(197, Records({{TopId, 2}, {OwnId, 3}, {LeftId, 4}}));
    EXPECT_TRUE(EmotePanel->BubbleRunning(3, 2));
    EXPECT_FALSE(EmotePanel->BubbleRunning(4, 4)) << "the own record ends the message";

    std::string banker;
    bytes::PutI32(banker, RightId);
    bytes::PutI32(banker, TopId);
    HandleChessMahjongMessage(188, banker);
    EXPECT_EQ(table.Banker, 3);
    // The last id in the message decides, so right then top gives seat 3. With the unknown 4242
    // appended the banker becomes 0, no seat.
    bytes::PutI32(banker, 4242);
    HandleChessMahjongMessage(188, banker);
    EXPECT_EQ(table.Banker, 0);

    std::string chips;
    // Chip counts are signed and may go below zero, unlike the ids.
    for (auto [id, n] : {std::pair{RightId, 70}, {TopId, -5}}) bytes::PutI32(chips, id), bytes::PutI32(chips, n);
    HandleChessMahjongMessage(189, chips);
    EXPECT_EQ(table.Seats[1].ChipsText, "70");
    EXPECT_EQ(table.Seats[2].ChipsText, "-5");
}

TEST_F(ChessMjTable, HoverRaisesOneOwnTile) {
    table.SetOwnTiles({1, 2, 3, 4});
    // The place is copied, not referenced, because raising the tile moves the original and the
    // resting place is compared later. Hand slots count from 1.
    const UiRect second = table.Seats[0].Slots[2].Place;
    table.MouseMove(Left(second.left + 5, second.top + 5));
    EXPECT_EQ(table.RaisedSlot, 2);
    EXPECT_EQ(table.Seats[0].Slots[2].Place.top, second.top - 10);
    table.MouseMove(Left(second.left + 5, second.top + 40));
    EXPECT_EQ(table.RaisedSlot, 0);
    EXPECT_EQ(table.Seats[0].Slots[2].Place, second);
    // A click on a hand tile discards it only with a fifth tile held on the own turn.
    table.MouseDown(Left(second.left + 5, second.top + 5));
    EXPECT_TRUE(Sent().empty());
    table.SetTurn(OwnId);
    table.OfferTile(9);
    // Drops whatever the offer sent, so that the check below sees the click's message alone.
    Sent();
    table.MouseDown(Left(second.left + 5, second.top + 5));
    EXPECT_EQ(Sent(), (std::vector<std::string>{bytes::Of({152, 185, T, 2})}));
}

}  // namespace
