// The mahjong table through its messages (184/51..65) and the player's presses: the seats turned to the
// own player, the own hand's bookkeeping, which claims the hand is offered, what goes out and when (the
// immediate pass, the claims, the win with its payload), the result and the bodies that end themselves.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/pack_raw.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "games/tablegames/rald_mj.h"
#include "handlers/scene_fixture.h"
#include "games/handlers/table_game_messages.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "support/captured_notices.h"
#include "support/wire_fake_socket.h"
#include "ui/zor_menuhandler.h"
#include "world/table_players.h"

namespace {

using scenetest::OwnId;
constexpr int32_t MjLeft = 78, MjAcross = 79, MjRight = 80;

std::string MB(std::initializer_list<int> v) { return bytes::Of(v); }

// The own player sits in lobby seat 2 of table 9: seat 3 shows at display seat 2 (right), seat 4 at 3
// (top), seat 1 at 4 (left).
struct MahjongTable : scenetest::SceneBench {
    platform::ManualClock clock;
    WireFakeLink link;
    std::unique_ptr<Made<Tzor_Commute>> commute;
    std::unique_ptr<Made<Tzor_MsgSender>> sender;
    std::unique_ptr<Made<Tzor_MenuHandler>> windows;
    CapturedNotices notes{CapturedNotices::Keep::Utf8};
    std::unique_ptr<TRALD_Mj> mj;

    void SetUp() override {
        SceneBench::SetUp();
        commute = std::make_unique<Made<Tzor_Commute>>(link.Factory());
        sender = std::make_unique<Made<Tzor_MsgSender>>();
        windows = std::make_unique<Made<Tzor_MenuHandler>>();
        scene().TableNumber = 9;
        TableGameHandOver() = {15, 1};
        MiniGamePlayers() = {MjLeft, OwnId, MjAcross, MjRight};
        auto& players = the<Tzor_PlayerManager>();
        for (int32_t id : MiniGamePlayers())
            if (players.IndexOfId(id) < 0) players.AddPlayer(id);
        mj = std::make_unique<TRALD_Mj>();
    }
    void TearDown() override {
        mj.reset();
        MiniGamePlayers().clear();
        windows.reset();
        sender.reset();
        commute.reset();
        SceneBench::TearDown();
    }
    std::vector<std::string> Sent() { return Tzor_CommuteTestView(**commute).TakeOutgoing(); }
    static std::string Request(int action, std::initializer_list<int> payload = {}) {
        return MB({152, action, 3, 9}) + MB(payload);
    }
    // 52: the dealer, wind 1, value 0, scores 60000 + 100 * seat, the tiles.
    static std::string Deal(int32_t dealer, std::initializer_list<int> tiles) {
        std::string body = PackRawInt32(dealer) + MB({1}) + PackRawInt32(0);
        for (int seat = 1; seat <= 4; ++seat) body += PackRawInt32(60000 + 100 * seat);
        return body + MB(tiles);
    }
    void Named(int32_t id, const char* name) {
        auto& players = the<Tzor_PlayerManager>();
        players.GetPlayer(players.IndexOfId(id))->SetName(platform::Utf8ToGbk(name));
        men().AddMan(id);
    }
    std::vector<std::string> Hand() const { return mj->HandLists[0]; }
    void Click(int32_t x, int32_t y) {
        mj->MouseMove({0, 0, x, y});
        mj->MouseDown({0, 0, x, y});
    }
    // The x of own hand tile i (no concealed kongs).
    static int32_t TileX(int i) { return 384 + 21 * i + 5; }
    void Playing() { mj->Phase = 0; }
};

TEST_F(MahjongTable, LobbySeatsTurnSoThatTheOwnPlayerIsAtTheBottom) {
    // {own lobby seat, lobby seat, display seat}
    const int cases[][3] = {{2, 2, 1}, {2, 3, 2}, {2, 4, 3}, {2, 1, 4}, {3, 1, 3}, {3, 2, 4},
                            {3, 4, 2}, {3, 3, 1}, {1, 4, 4}, {4, 1, 2}, {4, 3, 4}};
    for (const auto& c : cases) {
        mj->OwnSeat = static_cast<uint8_t>(c[0]);
        EXPECT_EQ(mj->DisplaySeatOf(c[1]), c[2]) << c[0] << " " << c[1];
        EXPECT_EQ(mj->LobbySeatOf(c[2]), c[1]) << c[0] << " " << c[2];
    }
    EXPECT_EQ(mj->DisplaySeatOf(0), 0);
    EXPECT_EQ(mj->DisplaySeatOf(5), 0);
}

TEST_F(MahjongTable, TheTableStartsFromTheLobbysSeatsNumberAndTime) {
    EXPECT_EQ(mj->OwnSeat, 2);
    EXPECT_EQ(mj->TableNumber, 9);
    EXPECT_EQ(mj->TurnSeconds, 15);
    EXPECT_EQ(mj->WallCount, 70);
    EXPECT_EQ(mj->Phase, 1);
    EXPECT_EQ(mj->ClaimPic, 255);
    EXPECT_TRUE(mj->DiceRolling);
}

TEST_F(MahjongTable, TheDealSortsTheHandAndTheContinueResetsTheNextHandWithoutDice) {
    HandleMahjongEvent(52, Deal(MjAcross, {19, 3, 0, 31, 3}));
    EXPECT_EQ(Hand(), (std::vector<std::string>{"03", "03", "19", "31"}));
    EXPECT_EQ(mj->DealerSeat, 3);
    EXPECT_EQ(mj->TurnSeat, 3);
    EXPECT_EQ(mj->Scores, (std::array<int32_t, 4>{100, 200, 300, 400}));
    EXPECT_EQ(mj->Seats[0].score, 200) << "display seat 1 is the own lobby seat 2";
    EXPECT_EQ(mj->Seats[1].score, 300);

    HandleMahjongEvent(59, MB({1, 3, 21}));
    HandleMahjongEvent(54, MB({0}));
    EXPECT_EQ(mj->Phase, 2);
    mj->MouseMove({0, 0, 650, 340});
    mj->MouseDown({});
    Sent();
    HandleMahjongEvent(52, Deal(MjAcross, {5}));
    EXPECT_EQ(mj->Phase, 0) << "straight to play, no dice";
    EXPECT_EQ(Hand(), std::vector<std::string>{"05"});
    EXPECT_EQ(mj->DiscardTotal(), 0u);
    EXPECT_FALSE(mj->ContinueSent);
    EXPECT_TRUE(mj->FanList.empty());

    // A dealer who sits at none of the four seats leaves the turn with seat 4.
    HandleMahjongEvent(52, Deal(4321, {7}));
    EXPECT_EQ(mj->DealerSeat, 0);
    EXPECT_EQ(mj->TurnSeat, 4);
}

TEST_F(MahjongTable, ADrawnFlowerIsDeclaredAtOnceAndAnotherSeatsDrawClearsTheDrawnTile) {
    HandleMahjongEvent(52, Deal(MjLeft, {1, 2, 9}));
    HandleMahjongEvent(58, MB({1, 2, 45}));
    EXPECT_EQ(Sent(), std::vector<std::string>{Request(43, {2, 45})});
    EXPECT_EQ(mj->DrawnTile, 0);
    EXPECT_EQ(notes.texts, std::vector<std::string>{"已摸牌"});
    // The replacement arrives with the flower shown in the own exposed list.
    HandleMahjongEvent(53, MB({2, 1, 7, 45}));
    EXPECT_EQ(Hand(), (std::vector<std::string>{"01", "02", "07", "09"}));
    EXPECT_EQ(mj->MeldLists[0], std::vector<std::string>{"45"});

    HandleMahjongEvent(58, MB({1, 2, 8}));
    EXPECT_EQ(mj->DrawnTile, 8);
    HandleMahjongEvent(58, MB({1, 3}));
    EXPECT_EQ(mj->DrawnTile, 0);
    EXPECT_EQ(mj->DrawCount, 3);
}

TEST_F(MahjongTable, FlowersLeftInTheHandGoOutInTheFirstPlayingFrame) {
    HandleMahjongEvent(52, Deal(MjLeft, {1, 42, 9, 47}));
    Playing();
    mj->Draw();
    EXPECT_EQ(Sent(), std::vector<std::string>{Request(43, {2, 42, 47})});
    EXPECT_EQ(Hand(), (std::vector<std::string>{"01", "09"}));
    mj->Draw();
    EXPECT_TRUE(Sent().empty());
}

TEST_F(MahjongTable, ClaimsOfferedByTheHand) {
    struct Case {
        const char* name;
        std::vector<int> hand;
        int discarder;  // lobby seat
        int turn;       // lobby seat whose turn it is
        int tile;
        std::array<uint8_t, 9> on;  // ButtonOn after the discard
    };
    const Case cases[] = {
        {"nothing", {1, 2, 9, 9, 14, 31}, 3, 3, 21, {}},
        {"pung", {1, 2, 9, 9, 14, 31}, 4, 4, 9, {0, 0, 0, 1, 0, 0, 0, 0, 0}},
        {"pung and discard kong", {5, 5, 5, 12, 31}, 3, 3, 5, {0, 0, 0, 1, 0, 0, 0, 0, 1}},
        {"chow on the own turn", {1, 2, 9, 14, 31}, 1, 2, 3, {0, 0, 0, 0, 1, 0, 0, 0, 0}},
        {"no chow off the own turn", {1, 2, 9, 14, 31}, 1, 3, 3, {}},
        {"no chow of winds", {31, 32, 9, 14, 15}, 1, 2, 33, {}},
        {"no chow across suits", {8, 9, 14, 15, 31}, 1, 2, 11, {}},
        {"middle chow", {4, 6, 9, 14, 31}, 1, 2, 5, {0, 0, 0, 0, 1, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        mj = std::make_unique<TRALD_Mj>();
        std::string deal = Deal(MjAcross, {});
        for (int t : c.hand) deal += MB({t});
        HandleMahjongEvent(52, deal);
        HandleMahjongEvent(61, MB({c.turn, 60}));
        Sent();
        HandleMahjongEvent(59, MB({1, c.discarder, c.tile}));
        EXPECT_EQ(mj->ButtonOn, c.on) << c.name;
        // The immediate pass goes out exactly when nothing can be claimed.
        const bool none = c.on == std::array<uint8_t, 9>{};
        EXPECT_EQ(Sent(), none ? std::vector<std::string>{Request(52, {2})} : std::vector<std::string>{}) << c.name;
    }
}

TEST_F(MahjongTable, AHeldClaimWaitsForThePlayerOrTheServersPassRequest) {
    HandleMahjongEvent(52, Deal(MjAcross, {1, 2, 9, 9, 14, 31}));
    HandleMahjongEvent(59, MB({1, 4, 9}));
    EXPECT_TRUE(Sent().empty());
    HandleMahjongEvent(65, {});
    EXPECT_EQ(Sent(), std::vector<std::string>{Request(52, {2})});
    // In the result phase the pass request and a late discard are ignored.
    mj->Phase = 2;
    HandleMahjongEvent(65, {});
    HandleMahjongEvent(59, MB({1, 3, 22}));
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(mj->DiscardTotal(), 1u);
}

TEST_F(MahjongTable, ThePressesSendTheClaimsTheHandAllows) {
    HandleMahjongEvent(52, Deal(MjAcross, {1, 2, 4, 9, 9, 14, 31}));
    Playing();
    HandleMahjongEvent(61, MB({2, 60}));
    HandleMahjongEvent(59, MB({1, 1, 3}));
    // Two chow pairs (1-2 and 2-4): the button asks for two tiles; a wrong pair is refused.
    Click(600, 460);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(notes.texts.back(), "请先按\"吃牌钮\" ,再选出2张牌");
    Click(TileX(0), 420);  // 1
    Click(TileX(3), 420);  // 9
    EXPECT_EQ(notes.texts.back(), "吃牌方式不合理");
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(mj->ChowPick.empty());
    Click(TileX(1), 420);  // 2
    Click(TileX(2), 420);  // 4
    EXPECT_EQ(Sent(), std::vector<std::string>{Request(50, {3, 2, 4})});

    // The pung press sends the discard.
    HandleMahjongEvent(59, MB({1, 4, 9}));
    Click(560, 460);
    EXPECT_EQ(Sent(), std::vector<std::string>{Request(47, {9})});
    EXPECT_EQ(mj->ButtonOn, (std::array<uint8_t, 9>{}));
}

TEST_F(MahjongTable, OnePossibleChowSendsAtOnce) {
    HandleMahjongEvent(52, Deal(MjAcross, {1, 2, 9, 14, 31}));
    Playing();
    HandleMahjongEvent(61, MB({2, 60}));
    HandleMahjongEvent(59, MB({1, 1, 3}));
    Click(600, 460);
    EXPECT_EQ(Sent(), std::vector<std::string>{Request(50, {3, 1, 2})});
}

TEST_F(MahjongTable, BeforeTheFirstDrawOnlyTheDealerMayKong) {
    // Another seat deals; the own hand holds four 5s after a discard of 5 is on offer.
    HandleMahjongEvent(52, Deal(MjAcross, {5, 5, 5, 12, 31}));
    Playing();
    HandleMahjongEvent(59, MB({1, 3, 5}));
    ASSERT_EQ(mj->ButtonOn[8], 1);
    Click(510, 460);
    EXPECT_TRUE(Sent().empty()) << "no draw yet: the kong press is dropped";
    HandleMahjongEvent(58, MB({1, 4}));
    HandleMahjongEvent(59, MB({1, 4, 5}));
    Click(510, 460);
    EXPECT_EQ(Sent(), std::vector<std::string>{Request(45, {5})});

    // The dealer's four alike offer the concealed kong before any draw.
    mj = std::make_unique<TRALD_Mj>();
    HandleMahjongEvent(52, Deal(OwnId, {7, 7, 7, 7, 12, 13, 14, 21, 22, 23, 31, 31, 32, 33}));
    Playing();
    EXPECT_EQ(mj->ButtonOn[2], 1);
    Click(510, 460);
    EXPECT_EQ(Sent(), std::vector<std::string>{Request(46, {7})});
}

TEST_F(MahjongTable, TheOwnTurnDiscardsTheDrawnTileOrAHandTile) {
    HandleMahjongEvent(52, Deal(MjAcross, {1, 5, 9, 11, 12, 13, 14, 15, 16, 21, 22, 23, 31}));
    Playing();
    HandleMahjongEvent(61, MB({2, 60}));
    HandleMahjongEvent(58, MB({1, 2, 7}));
    mj->Draw();  // lays out the drawn tile
    Click(mj->DrawnTileX + 3, 420);
    EXPECT_EQ(Sent(), std::vector<std::string>{Request(49, {7})});
    Click(TileX(1), 420);
    EXPECT_EQ(Sent(), std::vector<std::string>{Request(49, {5})});
    // The own discard message: a hand tile goes and the drawn tile joins the hand.
    HandleMahjongEvent(59, MB({1, 2, 5}));
    EXPECT_EQ(Hand(), (std::vector<std::string>{"01", "07", "09", "11", "12", "13", "14", "15", "16", "21", "22", "23",
                                                "31"}));
    EXPECT_EQ(mj->DrawnTile, 0);
    EXPECT_EQ(mj->LastDiscarder, 1);
    Click(TileX(1), 420);
    EXPECT_TRUE(Sent().empty()) << "thirteen tiles without a drawn one: nothing to discard";
    // A flower not yet declared is not discarded.
    HandleMahjongEvent(53, MB({2, 1, 47, 41}));
    Click(TileX(13), 420);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(MahjongTable, SetsMoveTilesAndTakeTheClaimedDiscardBack) {
    HandleMahjongEvent(52, Deal(MjLeft, {4, 4, 6, 6, 6, 12, 13}));
    HandleMahjongEvent(59, MB({1, 1, 2}));
    HandleMahjongEvent(59, MB({1, 1, 9}));
    HandleMahjongEvent(57, MB({1, 3, 9}));
    EXPECT_EQ(mj->MeldLists[1], (std::vector<std::string>{"09", "09", "09"}));
    EXPECT_EQ(mj->DiscardTotal(), 1u);
    EXPECT_EQ(mj->LastDiscardCode, 2) << "the slot before the claimed one";
    EXPECT_EQ(mj->ClaimPic, 1);
    EXPECT_EQ(mj->ClaimPicX, 620);
    EXPECT_EQ(mj->PungCount, 1);
    // Own pung: two tiles leave, the set is recorded.
    HandleMahjongEvent(59, MB({1, 3, 4}));
    HandleMahjongEvent(57, MB({1, 2, 4}));
    EXPECT_EQ(mj->MeldKinds[0], GroupPung);
    // Own kong of a discard: three 6 leave, the replacement joins, the marker sits in the middle.
    HandleMahjongEvent(59, MB({1, 4, 6}));
    HandleMahjongEvent(55, MB({1, 2, 6, 27}));
    EXPECT_EQ(mj->MeldLists[0], (std::vector<std::string>{"04", "04", "04", "06", "51", "06"}));
    EXPECT_EQ(Hand(), (std::vector<std::string>{"12", "13", "27"}));
    // Own chow: the claimed tile in the middle of the exposed three.
    HandleMahjongEvent(59, MB({1, 1, 11}));
    HandleMahjongEvent(60, MB({1, 2, 11, 12, 13}));
    EXPECT_EQ(Hand(), std::vector<std::string>{"27"});
    EXPECT_EQ(mj->MeldKinds[2], GroupChow);
    EXPECT_EQ(mj->MeldTiles[2], 11);
    EXPECT_EQ(mj->MeldLists[0].back(), "13");
    // An added kong marks the seat's pung.
    HandleMahjongEvent(63, MB({3, 9}));
    EXPECT_EQ(mj->MeldLists[1], (std::vector<std::string>{"09", "52", "09"}));
    // The claimed slots stay empty; the drawing closes them up.
    EXPECT_EQ(mj->DiscardCode(0), 2);
    EXPECT_EQ(mj->DiscardCode(1), 0);
    HandleMahjongEvent(57, MB({0, 3, 27}));
    EXPECT_EQ(mj->PungCount, 2) << "a result other than 1 changes nothing";
}

TEST_F(MahjongTable, TheOwnConcealedKongTakesTheDrawnTileWhenTheHandHasOnlyThree) {
    HandleMahjongEvent(52, Deal(MjAcross, {8, 8, 8, 12}));
    HandleMahjongEvent(58, MB({1, 2, 8}));
    EXPECT_EQ(mj->ButtonOn[2], 1);
    HandleMahjongEvent(56, MB({1, 2, 8, 33}));
    EXPECT_EQ(Hand(), (std::vector<std::string>{"12", "33"}));
    EXPECT_EQ(mj->DrawnTile, 0);
    EXPECT_EQ(mj->KongLists[0], std::vector<std::string>{"08"});
    EXPECT_EQ(mj->MeldKinds[0], GroupConcealedKong);
}

TEST_F(MahjongTable, AWinOnAnOwnDrawSendsTaiTilesKongsAndFansInOrder) {
    // Dealer is seat 3; the own hand waits on 9 with a concealed kong of 31.
    HandleMahjongEvent(52, Deal(MjAcross, {31, 31, 31, 31, 1, 2, 3, 4, 5, 6, 9, 11, 12, 13}));
    HandleMahjongEvent(58, MB({1, 2, 33}));
    HandleMahjongEvent(56, MB({1, 2, 31, 0}));
    HandleMahjongEvent(59, MB({1, 2, 33}));
    Playing();
    HandleMahjongEvent(61, MB({2, 50}));
    HandleMahjongEvent(58, MB({1, 2, 9}));
    ASSERT_EQ(mj->ButtonOn[1], 1);
    // Concealed (menqing) on a drawn tile: no dealer, own draw 01, the fans in the order found.
    EXPECT_EQ(mj->FanList, (std::vector<std::string>{"01", "38"}));
    Click(460, 460);
    EXPECT_EQ(Sent(), std::vector<std::string>{Request(44, {2, 11, 1, 2, 3, 4, 5, 6, 9, 11, 12, 13, 9, 1, 31, 1, 38})});
    Click(460, 460);
    EXPECT_TRUE(Sent().empty()) << "one declaration";
}

TEST_F(MahjongTable, AWinningShapeWithoutTaiIsNotOffered) {
    // An exposed pung of 9, not the dealer, won on another seat's 27: a winning shape with no fan at all.
    HandleMahjongEvent(52, Deal(MjAcross, {1, 2, 3, 5, 6, 7, 9, 9, 13, 14, 15, 27, 31}));
    HandleMahjongEvent(59, MB({1, 3, 9}));
    HandleMahjongEvent(57, MB({1, 2, 9}));
    HandleMahjongEvent(59, MB({1, 2, 31}));
    Sent();
    notes.texts.clear();
    HandleMahjongEvent(59, MB({1, 4, 27}));
    EXPECT_EQ(mj->ButtonOn[1], 0);
    EXPECT_FALSE(mj->WinAllowed);
    EXPECT_EQ(notes.texts, std::vector<std::string>{"无台数"});
}

TEST_F(MahjongTable, TheResultShowsTheFansAndEverySeatsHand) {
    Named(MjAcross, "对家");
    std::string body = MB({3, 5, 2, 11, 12});
    for (int seat = 1; seat <= 4; ++seat) body += MB({1, seat, 2, 21, 22});
    HandleMahjongEvent(54, body);
    EXPECT_EQ(mj->FanList, (std::vector<std::string>{"11", "12"}));
    EXPECT_EQ(mj->HandLists[1], (std::vector<std::string>{"03", "03", "03", "21", "22"}));
    EXPECT_EQ(mj->HandLists[3], (std::vector<std::string>{"01", "01", "01", "21", "22"}));
    EXPECT_EQ(notes.texts, std::vector<std::string>{"对家胡牌,合计台数5台"});
    EXPECT_EQ(mj->Phase, 2);
    EXPECT_EQ(mj->ClaimPic, 5);

    // The page arrows keep the page in 0..2; the board's leave and the leave button send 51.
    for (int i = 0; i < 4; ++i) Click(660, 300);
    EXPECT_EQ(mj->ResultPage, 2);
    Click(660, 180);
    EXPECT_EQ(mj->ResultPage, 1);
    Click(600, 340);
    Click(740, 460);
    EXPECT_EQ(Sent(), (std::vector<std::string>{Request(51, {2, 2}), Request(51, {2, 3})}));

    HandleMahjongEvent(54, MB({0}));
    EXPECT_EQ(mj->FanList, std::vector<std::string>{"37"});
    EXPECT_EQ(notes.texts.back(), "流  局");
}

TEST_F(MahjongTable, TheStartIsTheFirstSeatsAndTheAfterHandAnswersContinue) {
    mj->OwnSeat = 1;
    Click(520, 270);
    Click(520, 270);
    EXPECT_EQ(Sent(), std::vector<std::string>{Request(41)});
    HandleMahjongEvent(62, MB({1}));
    EXPECT_EQ(Sent(), std::vector<std::string>{Request(51, {1, 1})});
    EXPECT_TRUE(mj->ContinueSent);
}

TEST_F(MahjongTable, BodiesOutsideTheTableEndOnlyTheirMessage) {
    const std::vector<std::pair<int, std::string>> bad = {
        {57, MB({1, 5, 9})},          {57, MB({1, 0, 9})},  {59, MB({1, 3, 30})},     {58, MB({1, 2, 50})},
        {55, MB({1, 3, 0})},          {60, MB({1, 1, 3, 4, 10})}, {53, MB({9, 1, 5, 41})}, {63, MB({6, 9})},
        {61, MB({0, 80})},            {54, MB({5, 1, 0})},  {58, MB({1})},
        {52, Deal(-1, {})},           {52, Deal(MjAcross, {}).substr(0, 20)},        {64, PackRawInt32(1)},
    };
    for (const auto& [sub, body] : bad)
        EXPECT_THROW(HandleMahjongEvent(static_cast<uint8_t>(sub), body), RangeError) << sub;
    std::string low = Deal(MjAcross, {});
    bytes::SetLE(low, 9, static_cast<uint32_t>(INT32_MIN + 59999), 4);
    EXPECT_THROW(HandleMahjongEvent(52, low), IntOverflowError);
    EXPECT_EQ(mj->DiscardTotal(), 0u);
    // A full discard record takes no more, without writing past it.
    for (size_t i = 0; i < TRALD_Mj::DiscardSlots + 3; ++i) HandleMahjongEvent(59, MB({1, 3, 1 + int(i % 9)}));
    EXPECT_EQ(mj->DiscardTotal(), TRALD_Mj::DiscardSlots);
}

}  // namespace
