// The board-game hall (184/32..42, 198), the mahjong table (184/51..65), the chess game (184/70..78) and
// the disguises (184/150, 181): what each message leaves in the hall, the table objects and the scene,
// what it shows and what it answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "battle/fighter_bonus.h"
#include "battle/kesh.h"
#include "features/tablegames/mirv_chessman.h"
#include "features/tablegames/rald_mj.h"
#include "featurewin/dask_casino.h"
#include "handlers/disguise_figures.h"
#include "handlers/table_game_messages.h"
#include "hud/panel_looks.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "scene_fixture.h"
#include "support/captured_notices.h"
#include "support/wire_fake_socket.h"
#include "ui/zor_menuhandler.h"
#include "world/table_players.h"

namespace {

using scenetest::OwnId;
constexpr int32_t TgLeft = 78, TgAcross = 79, TgRight = 80;

std::string TgI32(int32_t v) {
    std::string s;
    bytes::PutI32(s, v);
    return s;
}
std::string TgBytes(std::initializer_list<int> v) { return bytes::Of(v); }

struct TableGames : scenetest::SceneBench {
    platform::ManualClock clock;
    WireFakeLink link;
    std::unique_ptr<Made<Tzor_Commute>> commute;
    std::unique_ptr<Made<Tzor_MsgSender>> sender;
    std::unique_ptr<Made<Tzor_MenuHandler>> windows;
    CapturedNotices notes{CapturedNotices::Keep::Utf8};

    void SetUp() override {
        SceneBench::SetUp();
        ThePanelLooks() = {};
        MiniGamePlayers().clear();
        DisguiseTicks().clear();
        commute = std::make_unique<Made<Tzor_Commute>>(link.Factory());
        sender = std::make_unique<Made<Tzor_MsgSender>>();
        windows = std::make_unique<Made<Tzor_MenuHandler>>();
    }
    void TearDown() override {
        destroy<TDask_Casino>();
        destroy<TDask_CasinoMenu>();
        windows.reset();
        sender.reset();
        commute.reset();
        SceneBench::TearDown();
    }
    std::vector<std::string> Sent() { return Tzor_CommuteTestView(**commute).TakeOutgoing(); }
    void Named(int32_t id, const char* name) {
        auto& players = the<Tzor_PlayerManager>();
        players.GetPlayer(players.AddPlayer(id))->SetName(platform::Utf8ToGbk(name));
        men().AddMan(id);
    }
};

// ---- the mahjong table ----

// The own seat is 2 of four: views follow the seats after the own one, so seat 3 is view 2, seat 4
// view 3 and seat 1 (the seat before the own one, whose discards may be chowed) view 4.
struct Mahjong : TableGames {
    std::unique_ptr<TRALD_Mj> mj;
    void SetUp() override {
        TableGames::SetUp();
        mj = std::make_unique<TRALD_Mj>();
        mj->Seat({TgLeft, OwnId, TgAcross, TgRight}, OwnId, 9);
    }
    void TearDown() override {
        mj.reset();
        TableGames::TearDown();
    }
    // 52 with the dealer, wind 1, wall 80, scores 60000 + 100 * seat, and the tiles.
    static std::string Deal(int32_t dealer, std::initializer_list<int> tiles) {
        std::string body = TgI32(dealer) + TgBytes({1}) + TgI32(80);
        for (int seat = 1; seat <= 4; ++seat) body += TgI32(60000 + 100 * seat);
        return body + TgBytes(tiles);
    }
    std::vector<std::string> Hand() const { return mj->hand; }
    // A mahjong request as the builder sends it.
    static std::string Request(int action, std::initializer_list<int> payload) {
        return TgBytes({152, action, 3, 9}) + TgBytes(payload);
    }
};

TEST_F(Mahjong, TheViewOfASeatCountsOnFromTheOwnSeat) {
    EXPECT_EQ(mj->ViewOfSeat(2), 1);
    EXPECT_EQ(mj->ViewOfSeat(3), 2);
    EXPECT_EQ(mj->ViewOfSeat(1), 4);
    EXPECT_EQ(mj->ViewOfSeat(0), 0);
    EXPECT_EQ(mj->ViewOfSeat(5), 0);
}

TEST_F(Mahjong, TheDealStoresTheHandScoresAndActingSeat) {
    HandleMahjongEvent(52, Deal(TgAcross, {19, 3, 0, 31, 3}));
    EXPECT_EQ(Hand(), (std::vector<std::string>{"03", "03", "19", "31"}));
    EXPECT_EQ(mj->actingSeat, 3);
    EXPECT_EQ(mj->dealerSeat, 3);
    EXPECT_EQ(mj->scores, (std::array<int32_t, 4>{100, 200, 300, 400}));
    EXPECT_EQ(mj->boardScores[0], 200) << "the board starts at the own seat";

    // A dealer who sits nowhere leaves seat 4 to act.
    HandleMahjongEvent(52, Deal(4242, {}));
    EXPECT_EQ(mj->actingSeat, 4);
    EXPECT_EQ(mj->dealerSeat, 0);
}

TEST_F(Mahjong, TheDealAfterReadyResetsTheTableAndBadHeadersEndIt) {
    HandleMahjongEvent(52, Deal(TgAcross, {1, 2}));
    HandleMahjongEvent(62, TgBytes({1}));
    EXPECT_EQ(Sent(), std::vector<std::string>{Request(51, {2})});
    EXPECT_TRUE(mj->waitingNextHand);
    HandleMahjongEvent(52, Deal(TgAcross, {5}));
    EXPECT_EQ(Hand(), std::vector<std::string>{"05"});
    EXPECT_FALSE(mj->waitingNextHand);

    EXPECT_THROW(HandleMahjongEvent(52, Deal(-1, {})), RangeError);
    std::string low = Deal(TgAcross, {});
    bytes::SetLE(low, 9, static_cast<uint32_t>(INT32_MIN + 59999), 4);
    EXPECT_THROW(HandleMahjongEvent(52, low), IntOverflowError);
    EXPECT_THROW(HandleMahjongEvent(52, Deal(TgAcross, {}).substr(0, 20)), RangeError);
}

TEST_F(Mahjong, ADrawnHandShowsTheTextAndTaiThirtySeven) {
    HandleMahjongEvent(54, TgBytes({0}));
    EXPECT_EQ(notes.texts, std::vector<std::string>{"流  局"});
    EXPECT_EQ(notes.colours, std::vector<uint8_t>{2});
    EXPECT_EQ(mj->taiList, std::vector<std::string>{"37"});
    EXPECT_EQ(mj->handState, 2);
    EXPECT_EQ(mj->claimKind, 5);
}

TEST_F(Mahjong, AWonHandNamesTheWinnerAndShowsEverySeatsHand) {
    Named(TgAcross, "对家");
    // Seat 3 won with 5 tai and two fan codes; each seat shows a pung and single tiles.
    std::string body = TgBytes({3, 5, 2, 11, 12});
    for (int seat = 1; seat <= 4; ++seat) body += TgBytes({1, seat, 2, 21, 22});
    HandleMahjongEvent(54, body);
    EXPECT_EQ(mj->taiList, (std::vector<std::string>{"11", "12"}));
    EXPECT_EQ(mj->ShownList(2), (std::vector<std::string>{"03", "03", "03", "21", "22"}));
    EXPECT_EQ(mj->ShownList(4), (std::vector<std::string>{"01", "01", "01", "21", "22"}));
    EXPECT_EQ(notes.texts, std::vector<std::string>{"对家胡牌,合计台数5台"});
    EXPECT_EQ(mj->handState, 2);
}

TEST_F(Mahjong, AnOwnFlowerIsSentBackAndNeverBecomesTheDrawnTile) {
    HandleMahjongEvent(58, TgBytes({1, 2, 45}));
    EXPECT_EQ(Sent(), std::vector<std::string>{Request(43, {2, 45})});
    EXPECT_EQ(mj->lastDrawn, 0);
    EXPECT_TRUE(mj->ownDrawn);
    EXPECT_EQ(notes.texts, std::vector<std::string>{"已摸牌"});

    HandleMahjongEvent(58, TgBytes({1, 2, 7}));
    EXPECT_EQ(mj->lastDrawn, 7);
    HandleMahjongEvent(58, TgBytes({1, 3}));
    EXPECT_EQ(mj->lastDrawn, 0) << "another seat's draw clears it";
    EXPECT_EQ(mj->draws, 3);
}

TEST_F(Mahjong, AnotherSeatsDiscardWithNothingToClaimPassesAtOnce) {
    HandleMahjongEvent(52, Deal(TgLeft, {1, 2, 9, 9, 14, 31}));
    HandleMahjongEvent(59, TgBytes({1, 3, 21}));
    EXPECT_EQ(Sent(), std::vector<std::string>{Request(52, {2})});
    EXPECT_TRUE(mj->discardPending);
    EXPECT_EQ(mj->DiscardAt(0), 21);

    // A discard the hand can pung waits for the player.
    HandleMahjongEvent(59, TgBytes({1, 4, 9}));
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(mj->claimButtons[TRALD_Mj::Pung]);
    // The seat before the own one offers a chow on 3 with 1 and 2.
    HandleMahjongEvent(59, TgBytes({1, 1, 3}));
    EXPECT_TRUE(mj->claimButtons[TRALD_Mj::Chow]);
    EXPECT_TRUE(Sent().empty());
    // After the end of the hand a discard is ignored, and 65 sends nothing.
    mj->handState = 2;
    HandleMahjongEvent(59, TgBytes({1, 3, 22}));
    HandleMahjongEvent(65, {});
    EXPECT_EQ(mj->DiscardCount(), 3u);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(Mahjong, TheOwnDiscardTakesTheTileFromTheHandOrTheDrawnTile) {
    HandleMahjongEvent(52, Deal(TgLeft, {1, 5, 9}));
    HandleMahjongEvent(58, TgBytes({1, 2, 7}));
    HandleMahjongEvent(59, TgBytes({1, 2, 5}));
    EXPECT_EQ(Hand(), (std::vector<std::string>{"01", "07", "09"})) << "the drawn 7 joins, the 5 goes";
    EXPECT_EQ(mj->lastDrawn, 0);
    HandleMahjongEvent(58, TgBytes({1, 2, 8}));
    HandleMahjongEvent(59, TgBytes({1, 2, 8}));
    EXPECT_EQ(Hand(), (std::vector<std::string>{"01", "07", "09"}));
    EXPECT_EQ(mj->ownDiscard, 8);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(Mahjong, MeldsMoveTilesIntoTheExposedListsAndTakeTheDiscardBack) {
    HandleMahjongEvent(52, Deal(TgLeft, {4, 4, 6, 6, 6, 12, 13}));
    // Another seat pungs: its view gets three tiles, the own hand stays.
    HandleMahjongEvent(59, TgBytes({1, 1, 9}));
    HandleMahjongEvent(57, TgBytes({1, 3, 9}));
    EXPECT_EQ(mj->ExposedList(2), (std::vector<std::string>{"09", "09", "09"}));
    EXPECT_EQ(mj->DiscardCount(), 0u);
    EXPECT_EQ(Hand().size(), 7u);
    EXPECT_EQ(mj->pungs, 1);
    // The own pung takes two tiles from the hand.
    HandleMahjongEvent(59, TgBytes({1, 3, 4}));
    HandleMahjongEvent(57, TgBytes({1, 2, 4}));
    EXPECT_EQ(mj->CountInHand(4), 0);
    EXPECT_EQ(mj->ownMelds[0].kind, TRALD_Mj::MeldPung);
    // The own kong from a discard: three 6 leave, the replacement joins, a face-down tile in the middle.
    HandleMahjongEvent(59, TgBytes({1, 4, 6}));
    HandleMahjongEvent(55, TgBytes({1, 2, 6, 27}));
    EXPECT_EQ(mj->ExposedList(1), (std::vector<std::string>{"04", "04", "04", "06", "51", "06"}));
    EXPECT_EQ(Hand(), (std::vector<std::string>{"12", "13", "27"}));
    // A chow from the left: b and c leave the hand, b a c are exposed.
    HandleMahjongEvent(59, TgBytes({1, 1, 11}));
    HandleMahjongEvent(60, TgBytes({1, 2, 11, 12, 13}));
    EXPECT_EQ(Hand(), std::vector<std::string>{"27"});
    EXPECT_EQ(mj->ownMelds[2].kind, TRALD_Mj::MeldChow);
    EXPECT_EQ(mj->ownMelds[2].tile, 11);
    // An added kong puts the face-down tile into the pung of the seat's view.
    HandleMahjongEvent(63, TgBytes({3, 9, 0}));
    EXPECT_EQ(mj->ExposedList(2), (std::vector<std::string>{"09", "52", "09", "09"}));
    // A result other than 1 changes nothing.
    HandleMahjongEvent(57, TgBytes({0, 3, 27}));
    EXPECT_EQ(mj->pungs, 2);
}

TEST_F(Mahjong, FlowerReplacementsMergeForTheOwnSeatAndShowTheFlowers) {
    HandleMahjongEvent(52, Deal(TgLeft, {3, 8}));
    HandleMahjongEvent(53, TgBytes({2, 2, 5, 1, 41, 42}));
    EXPECT_EQ(Hand(), (std::vector<std::string>{"01", "03", "05", "08"}));
    EXPECT_EQ(mj->ExposedList(1), (std::vector<std::string>{"41", "42"}));
    HandleMahjongEvent(53, TgBytes({4, 1, 0, 43}));
    EXPECT_EQ(mj->ExposedList(3), std::vector<std::string>{"43"});
    EXPECT_TRUE(Sent().empty()) << "the replacement itself asks nothing";
}

TEST_F(Mahjong, SeatsAndTilesOutsideTheirTablesEndTheMessage) {
    const std::vector<std::pair<int, std::string>> bad = {
        {57, TgBytes({1, 5, 9})},  {57, TgBytes({1, 0, 9})},      {59, TgBytes({1, 7, 9})},
        {59, TgBytes({1, 3, 30})}, {58, TgBytes({1, 2, 50})},     {55, TgBytes({1, 3, 0})},
        {60, TgBytes({1, 1, 3, 4, 10})}, {53, TgBytes({9, 1, 5, 41})}, {63, TgBytes({6, 9, 0})},
        {61, TgBytes({0, 80})},    {54, TgBytes({5, 1, 0})},      {58, TgBytes({1})},
    };
    for (const auto& [sub, body] : bad)
        EXPECT_THROW(HandleMahjongEvent(static_cast<uint8_t>(sub), body), RangeError) << sub;
    EXPECT_EQ(mj->DiscardCount(), 0u);
}

TEST_F(Mahjong, AFullDiscardRecordEndsTheMessage) {
    for (size_t i = 0; i < TRALD_Mj::DiscardSize; ++i) HandleMahjongEvent(59, TgBytes({1, 3, 1 + int(i % 9)}));
    EXPECT_THROW(HandleMahjongEvent(59, TgBytes({1, 3, 5})), RangeError);
}

TEST_F(Mahjong, TheSeatToActAndTheDiceAndScoreSetB) {
    HandleMahjongEvent(61, TgBytes({2, 70}));
    EXPECT_TRUE(mj->mayDiscard);
    HandleMahjongEvent(61, TgBytes({3, 69}));
    EXPECT_FALSE(mj->mayDiscard);
    EXPECT_EQ(mj->wall, 69);
    HandleMahjongEvent(51, TgBytes({3, 5, 6}));
    EXPECT_EQ(mj->dice, (std::array<uint8_t, 3>{3, 5, 6}));
    EXPECT_FALSE(mj->diceRolling);
    HandleMahjongEvent(64, TgI32(60001) + TgI32(60000) + TgI32(59999) + TgI32(0));
    EXPECT_EQ(mj->scoresB, (std::array<int32_t, 4>{1, 0, -1, -60000}));
}

TEST_F(TableGames, WithoutTheirObjectsTheMahjongAndChessCodesDoNothing) {
    for (int sub = 51; sub <= 65; ++sub) HandleMahjongEvent(static_cast<uint8_t>(sub), TgBytes({1, 2, 45, 7}));
    for (int sub = 70; sub <= 78; ++sub) HandleChessAndLookEvent(static_cast<uint8_t>(sub), TgBytes({1, 2, 3, 4}));
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(notes.texts.empty());
}

TEST(MahjongHands, FourSetsAndAPairWin) {
    EXPECT_TRUE(TRALD_Mj::IsWinningHand({1, 2, 3, 5, 5, 5, 11, 12, 13, 31, 31, 31, 9, 9}));
    EXPECT_TRUE(TRALD_Mj::IsWinningHand({22, 22}));
    EXPECT_FALSE(TRALD_Mj::IsWinningHand({8, 9, 11, 5, 5}))  << "no chow across suits";
    EXPECT_FALSE(TRALD_Mj::IsWinningHand({31, 32, 33, 5, 5})) << "no chow of winds";
    EXPECT_FALSE(TRALD_Mj::IsWinningHand({1, 2, 3, 5}));
}

// ---- the board-game hall ----

std::string TgTables(std::initializer_list<std::array<int32_t, 6>> tables) {
    std::string s = TgBytes({static_cast<int>(tables.size())});
    for (const auto& t : tables) {
        s += TgBytes({t[0], t[1]});
        for (int i = 2; i < 6; ++i) s += TgI32(t[i]);
    }
    return s;
}

TEST_F(TableGames, TheTableListOpensTheHallWithThePanelsGameKind) {
    ThePanelLooks().boardGameChoice = 3;
    HandleTableHallEvent(32, TgTables({{7, 1, TgLeft, 0, 0, 0}, {8, 0, 0, 0, 0, 0}}));
    auto* hall = find<TDask_Casino>();
    ASSERT_TRUE(hall);
    EXPECT_EQ(hall->gameKind, 3);
    EXPECT_EQ(ThePanelLooks().boardGameChoice, 0);
    ASSERT_EQ(hall->tables.size(), 2u);
    EXPECT_EQ(hall->tables[0].seats[0], TgLeft);

    HandleTableHallEvent(37, TgBytes({3, 7}) + TgI32(OwnId));
    EXPECT_EQ(hall->FindTable(7)->seats[1], OwnId);
    HandleTableHallEvent(35, TgBytes({1, 8}) + TgI32(TgAcross));
    EXPECT_EQ(hall->FindTable(8)->seats[0], TgAcross);
    HandleTableHallEvent(40, TgBytes({3, 8}));
    EXPECT_FALSE(hall->FindTable(8));
    HandleTableHallEvent(41, TgBytes({3}) + TgI32(TgLeft) + TgI32(TgRight));
    HandleTableHallEvent(42, TgBytes({3}) + TgI32(TgLeft) + TgBytes({0}));
    EXPECT_EQ(hall->players, std::vector<int32_t>{TgRight});

    // The own table's game starts: the seats go to the scene, in seat order.
    HandleTableHallEvent(39, TgBytes({3, 7}));
    EXPECT_EQ(MiniGamePlayers(), (std::vector<int32_t>{TgLeft, OwnId}));
    EXPECT_EQ(hall->FindTable(7)->state, 2);
}

TEST_F(TableGames, AnswersToOpeningAndJoiningSetTheHallsFlags) {
    HandleTableHallEvent(32, TgTables({}));
    auto* hall = find<TDask_Casino>();
    ASSERT_TRUE(hall);
    hall->chosenTable = 12;
    hall->waitingForAnswer = true;

    HandleTableHallEvent(33, TgBytes({0, 0}) + TgI32(TgLeft) + TgBytes({1}));
    EXPECT_FALSE(find<TDask_CasinoMenu>()) << "another player's table";
    HandleTableHallEvent(33, TgBytes({0, 0}) + TgI32(OwnId) + TgBytes({1}));
    ASSERT_TRUE(find<TDask_CasinoMenu>());
    EXPECT_EQ(find<TDask_CasinoMenu>()->mode, 2);
    HandleTableHallEvent(33, TgBytes({0, 0}) + TgI32(OwnId) + TgBytes({0}));
    EXPECT_TRUE(hall->lastRequestFailed);
    EXPECT_THROW(HandleTableHallEvent(33, TgBytes({0, 0}) + TgI32(-5) + TgBytes({1})), RangeError);

    HandleTableHallEvent(36, TgBytes({3}));
    EXPECT_EQ(hall->grantedSeat, 3);
    EXPECT_FALSE(hall->waitingForAnswer);
    EXPECT_EQ(hall->chosenTable, 12);
    HandleTableHallEvent(36, TgBytes({0}));
    EXPECT_EQ(hall->chosenTable, 0);
    HandleTableHallEvent(35, TgBytes({2}));
    EXPECT_EQ(notes.texts, (std::vector<std::string>{"此桌已经有人开局", "加入成功", "加入失败", "开桌失败"}));
}

TEST_F(TableGames, FailureNoticesShowEvenWithoutTheHall) {
    HandleTableHallEvent(36, TgBytes({0}));
    HandleTableHallEvent(35, TgBytes({0}));
    HandleTableHallEvent(37, TgBytes({3, 7}) + TgI32(OwnId));
    EXPECT_EQ(notes.texts, (std::vector<std::string>{"加入失败", "开桌失败"}));
    EXPECT_FALSE(find<TDask_Casino>());
}

TEST_F(TableGames, AnOpponentStandingUpEndsOnlyTheTwoPlayerAndMahjongGames) {
    struct Case {
        int game;
        int32_t id;
        bool ends;
    };
    // The bench's scene has no mini-game host: the end is seen as the notice.
    const Case cases[] = {{37, TgLeft, true}, {38, TgLeft, true}, {56, TgLeft, false},
                          {37, OwnId, false}, {37, TgRight, false}};
    for (const Case& c : cases) {
        notes.texts.clear();
        scene().sceneKind = 3;
        scene().miniGameId = static_cast<uint8_t>(c.game);
        MiniGamePlayers() = {TgLeft, OwnId};
        HandleTableHallEvent(38, TgBytes({2, 7}) + TgI32(c.id));
        EXPECT_EQ(notes.texts.size(), c.ends ? 1u : 0u) << c.game << " " << c.id;
    }
    scene().sceneKind = 0;
    HandleTableHallEvent(38, TgBytes({2, 7}) + TgI32(TgLeft));
    EXPECT_TRUE(notes.texts.empty());
    EXPECT_THROW(HandleTableHallEvent(38, TgBytes({2, 7}) + TgI32(-1)), RangeError);
}

TEST_F(TableGames, APlayerLeavingATableIsNamedAndChessIsGivenUp) {
    Named(TgLeft, "左手");
    HandleTableHallEvent(198, TgBytes({3}));
    HandleTableHallEvent(198, TgBytes({5}) + TgI32(TgLeft) + TgBytes({1}));
    HandleTableHallEvent(198, TgBytes({6}) + TgI32(TgLeft) + TgBytes({2}));
    EXPECT_EQ(notes.texts, (std::vector<std::string>{"左手筹码不足，无法进行游戏...", "左手离开游戏"}));
    EXPECT_TRUE(Sent().empty());

    Tmirv_ChessMan chess;
    chess.Seat(true, 4);
    scene().sceneKind = 3;
    scene().miniGameId = 37;
    HandleTableHallEvent(198, TgBytes({2}) + TgI32(TgLeft) + TgBytes({2}));
    EXPECT_EQ(Sent(), (std::vector<std::string>{TgBytes({152, 190, 4}), TgBytes({152, 22, 5, 0})}));
    EXPECT_THROW(HandleTableHallEvent(198, {}), RangeError);
}

TEST_F(TableGames, TheTableGameCodesGoToTheirGamesOnly) {
    std::vector<int> mahjong, cards;
    TheTableGameHooks().chessMahjongMessage = [&](uint8_t sub, const std::string&) { mahjong.push_back(sub); };
    TheTableGameHooks().pokerMessage = [&](uint8_t sub, const std::string&) { cards.push_back(sub); };
    for (int sub : {186, 197, 199, 206}) HandleTableHallEvent(static_cast<uint8_t>(sub), TgBytes({1}));
    TheTableGameHooks().chessMahjongMessage = nullptr;
    TheTableGameHooks().pokerMessage = nullptr;
    EXPECT_EQ(mahjong, (std::vector<int>{186, 197}));
    EXPECT_EQ(cards, (std::vector<int>{199, 206}));
}

// ---- chess ----

struct Chess : TableGames {
    std::unique_ptr<Tmirv_ChessMan> game;
    void SetUp() override {
        TableGames::SetUp();
        game = std::make_unique<Tmirv_ChessMan>();
        game->Place(5, 1, 10);
        game->Place(20, 2, 19);
    }
    void TearDown() override {
        game.reset();
        TableGames::TearDown();
    }
};

TEST_F(Chess, AMoveCarriesThePieceAndACaptureTakesTheOtherOff) {
    HandleChessAndLookEvent(70, TgBytes({5, 10, 19, 20}));
    EXPECT_EQ(game->PointAt(19).piece, 5);
    EXPECT_EQ(game->PointAt(10).piece, 0);
    EXPECT_EQ(game->PieceAt(5).point, 19);
    EXPECT_EQ(game->PieceAt(5).hit.right - game->PieceAt(5).hit.left, 43);
    EXPECT_TRUE(game->PieceAt(20).captured);
    EXPECT_EQ(game->PieceAt(20).x, -100);
    EXPECT_EQ(game->selectedPiece, 5);
    EXPECT_TRUE(game->moved);

    // The second side sees the board turned: its points are mirrored.
    game->firstSide = false;
    HandleChessAndLookEvent(70, TgBytes({5, 72, 80}));
    EXPECT_EQ(game->PieceAt(5).point, 11);

    for (const std::string& bad : {TgBytes({5, 0, 3}), TgBytes({5, 3, 91}), TgBytes({33, 3, 4}), TgBytes({5, 3})})
        EXPECT_THROW(HandleChessAndLookEvent(70, bad), RangeError);
}

TEST_F(Chess, TheResultSetsTheFlagsOfItsSide) {
    game->flag77 = true;
    game->offerFirst = true;
    HandleChessAndLookEvent(74, TgI32(OwnId) + TgBytes({2}));
    EXPECT_TRUE(game->gameOver);
    EXPECT_TRUE(game->ownResult[2]);
    EXPECT_FALSE(game->flag77);
    EXPECT_FALSE(game->offerFirst);
    HandleChessAndLookEvent(74, TgI32(TgLeft) + TgBytes({3}));
    EXPECT_TRUE(game->opponentResult[3]);
    EXPECT_FALSE(game->ownResult[2]) << "a new result clears the old flags";
    EXPECT_THROW(HandleChessAndLookEvent(74, TgI32(-2) + TgBytes({1})), RangeError);
}

TEST_F(Chess, ClocksAndTimesFollowTheSide) {
    FrameTick = 1'000'000;
    HandleChessAndLookEvent(75, TgBytes({30, 0, 1, 5, 0, 0}));
    EXPECT_EQ(game->clocks[0].start, 1'000'000u - 30'000u);
    EXPECT_EQ(game->clockText, "00:30");
    game->firstSide = false;
    HandleChessAndLookEvent(75, TgBytes({30, 0, 1, 5, 0, 0}));
    EXPECT_EQ(game->clocks[1].start, 1'000'000u - 30'000u);

    MiniGamePlayers() = {OwnId, TgLeft};
    HandleChessAndLookEvent(76, TgI32(1) + TgI32(2) + TgI32(3));
    EXPECT_EQ(game->times, (std::array<int32_t, 3>{1, 3, 2}));
    MiniGamePlayers() = {TgLeft, OwnId};
    HandleChessAndLookEvent(76, TgI32(1) + TgI32(2) + TgI32(3));
    EXPECT_EQ(game->times, (std::array<int32_t, 3>{1, 2, 3}));
    EXPECT_THROW(HandleChessAndLookEvent(76, TgI32(1) + TgI32(-2) + TgI32(3)), RangeError);
}

// ---- disguises ----

TEST_F(TableGames, DisguisesTranslateTheirCodes) {
    const std::pair<uint16_t, uint16_t> cases[] = {{5, 6}, {13, 134}, {700, 700}, {41011, 41087}, {0, 0}};
    for (const auto& [code, figure] : cases) EXPECT_EQ(DisguiseFigure(code), figure) << code;
}

TEST_F(TableGames, ADisguiseChangesTheCharacterAndTheMasqueradeMapKeepsItsCostume) {
    men().AddMan(TgLeft);
    men().AddMan(OwnId);
    HandleChessAndLookEvent(150, TgI32(TgLeft) + TgBytes({5, 0}) + TgI32(OwnId) + TgBytes({0x93, 0xA0}));
    EXPECT_EQ(Man(TgLeft)->effectFlag, 1);
    EXPECT_EQ(Man(TgLeft)->effectItem, 6);
    EXPECT_EQ(ThePanelLooks().disguiseFigure, 41107);
    EXPECT_TRUE(ThePanelLooks().disguised);
    EXPECT_EQ(DisguiseTicks()[OwnId], FrameTick);

    scene().sceneNumber = 3345;
    HandleChessAndLookEvent(150, TgI32(TgLeft) + TgBytes({0, 0}));
    EXPECT_EQ(Man(TgLeft)->effectItem, 10102);
    scene().sceneNumber = 100;
    HandleChessAndLookEvent(150, TgI32(TgLeft) + TgBytes({0, 0}));
    EXPECT_EQ(Man(TgLeft)->effectFlag, 0);
    EXPECT_THROW(HandleChessAndLookEvent(150, TgI32(-1) + TgBytes({5, 0})), RangeError);
}

TEST_F(TableGames, TheOwnGuessingDisguiseWaitsAndStopsTheEntries) {
    men().AddMan(TgLeft);
    HandleChessAndLookEvent(150, TgI32(OwnId) + TgBytes({5, 0, 1}));
    EXPECT_FALSE(ThePanelLooks().disguised) << "not at once";
    HandleChessAndLookEvent(150, TgI32(OwnId) + TgBytes({5, 0}) + TgI32(TgLeft) + TgBytes({5, 0}));
    EXPECT_EQ(Man(TgLeft)->effectItem, 6) << "two entries: no extra byte";
}

TEST_F(TableGames, AChildsDisguiseIsFoundByItsParentAndTheOwnIdSetsThePanel) {
    HandleChessAndLookEvent(181, TgI32(OwnId) + TgBytes({2, 0}));
    EXPECT_EQ(ThePanelLooks().disguiseFigure, 2);
    EXPECT_TRUE(ThePanelLooks().disguised);
}

TEST_F(TableGames, CastrationAndTheFighterBonus) {
    HandleChessAndLookEvent(16, {});
    EXPECT_EQ(notes.texts, std::vector<std::string>{"自宫成功"});
    EXPECT_EQ(the<Tzor_Role>().Attr(37), 1);
    Made<TKesh> screen;
    HandleChessAndLookEvent(173, TgI32(-4) + TgBytes({0x2C, 0x01}));
    EXPECT_EQ(TheFighterBonus().fighterId, -4) << "a fighter id may be negative";
    EXPECT_EQ(TheFighterBonus().text, "300");
    EXPECT_TRUE(TheFighterBonus().shown);
}

}  // namespace
