// The board-game hall (184/32..42, 198), the mahjong table (184/51..65), the chess game (184/70..78) and
// the disguises (184/150, 181): what each message leaves in the hall, the table objects and the scene,
// what it shows and what it answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/pack_raw.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "battle/kesh.h"
#include "games/tablegames/bolk_chessmj.h"
#include "games/tablegames/bolk_poker.h"
#include "games/tablegames/mirv_chessman.h"
#include "games/tablegames/rald_mj.h"
#include "games/windows/dask_casino.h"
#include "handlers/disguise_figures.h"
#include "games/handlers/table_game_messages.h"
#include "hud/panel_looks.h"
#include "ui/zor_cursor.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "scene_fixture.h"
#include "support/captured_notices.h"
#include "support/wire_fake_socket.h"
#include "ui/zor_menuhandler.h"
#include "world/table_players.h"
#include <memory>
#include "base/frametick.h"
#include "games/windows/casino_hall_rules.h"
#include "ui/dask_memo.h"
#include "ui/zor_edit.h"

namespace {

using scenetest::OwnId;
// Ids of the other players at the table. They only have to differ from the own id and from each
// other; a player or a man exists for them only where a test adds one.
constexpr int32_t TgLeft = 78, TgAcross = 79, TgRight = 80;

std::string TgBytes(std::initializer_list<int> v) { return bytes::Of(v); }

// Bench shared by all the tests below. Requests go out through the real sender and commute over a
// fake link and are read back with Sent(), while notices collect in notes as UTF-8, so the
// expectations can be plain literals.
struct TableGames : scenetest::SceneBench {
    platform::ManualClock clock;
    WireFakeLink link;
    std::unique_ptr<Made<Tzor_Commute>> commute;
    std::unique_ptr<Made<Tzor_MsgSender>> sender;
    std::unique_ptr<Made<Tzor_MenuHandler>> windows;
    CapturedNotices notes{CapturedNotices::Keep::Utf8};

    // The panel looks, the mini-game seats and the disguise ticks are globals that outlive a test,
    // so they are emptied here; a seat list left by one test would otherwise decide sides and
    // endings in the next.
    void SetUp() override {
        SceneBench::SetUp();
        ThePanelLooks() = {};
        MiniGamePlayers().clear();
        DisguiseTicks().clear();
        commute = std::make_unique<Made<Tzor_Commute>>(link.Factory());
        sender = std::make_unique<Made<Tzor_MsgSender>>();
        windows = std::make_unique<Made<Tzor_MenuHandler>>();
    }
    // The hall and its pop-up may have been made by a message handler, so no fixture member owns
    // them. They are destroyed first, while the sender and the link still exist; the rest goes in
    // the reverse order of SetUp.
    void TearDown() override {
        destroy<TDask_Casino>();
        destroy<TDask_CasinoMenu>();
        windows.reset();
        sender.reset();
        commute.reset();
        SceneBench::TearDown();
    }
    // Reading takes the messages out of the queue. A bare Sent() in a test therefore throws away
    // what came before, and the next call returns only the later requests.
    std::vector<std::string> Sent() { return Tzor_CommuteTestView(**commute).TakeOutgoing(); }
    // Gives the id both a player record with a name and a man in the scene. The name is stored in
    // GBK, as the game holds it, and comes back as UTF-8 in the captured notices.
    void Named(int32_t id, const char* name) {
        auto& players = the<Tzor_PlayerManager>();
        players.GetPlayer(players.AddPlayer(id))->SetName(platform::Utf8ToGbk(name));
        men().AddMan(id);
    }
};

// The mahjong table's own messages are tested with the table (tests/tablegames).

TEST_F(TableGames, WithoutTheirObjectsTheMahjongAndChessCodesDoNothing) {
    // The bodies are not made to fit each code; without the table object no code may complain
    // about its body, answer or show anything.
    for (int sub = 51; sub <= 65; ++sub) HandleMahjongEvent(static_cast<uint8_t>(sub), TgBytes({1, 2, 45, 7}));
    for (int sub = 70; sub <= 78; ++sub) HandleChessAndLookEvent(static_cast<uint8_t>(sub), TgBytes({1, 2, 3, 4}));
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(notes.texts.empty());
}

// ---- the board-game hall (the hall's own transitions are at the end of this file) ----

TEST_F(TableGames, FailureNoticesShowEvenWithoutTheHall) {
    // The first byte is the result, and 0 means failure. The join result (36) comes before the
    // open result (35), so the notices appear in that order; the seat message (37) needs a hall
    // and leaves nothing.
    HandleTableHallEvent(36, TgBytes({0}));
    HandleTableHallEvent(35, TgBytes({0}));
    HandleTableHallEvent(37, TgBytes({3, 7}) + PackRawInt32(OwnId));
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
        // Both seats are filled again for each row, so no row depends on what an earlier ending
        // did to the list. TgRight is not in it, which is why that row expects no end although the
        // game is 37.
        MiniGamePlayers() = {TgLeft, OwnId};
        HandleTableHallEvent(38, TgBytes({2, 7}) + PackRawInt32(c.id));
        EXPECT_EQ(notes.texts.size(), c.ends ? 1u : 0u) << c.game << " " << c.id;
    }
    // miniGameId is still 37 from the last row and TgLeft is seated, so the scene kind alone now
    // prevents the end.
    scene().sceneKind = 0;
    HandleTableHallEvent(38, TgBytes({2, 7}) + PackRawInt32(TgLeft));
    EXPECT_TRUE(notes.texts.empty());
    // The id is checked even where no game could end: the scene kind is still 0 here.
    EXPECT_THROW(HandleTableHallEvent(38, TgBytes({2, 7}) + PackRawInt32(-1)), RangeError);
}

TEST_F(TableGames, APlayerLeavingATableIsNamedAndChessIsGivenUp) {
    Named(TgLeft, "左手");
    // Game 3 is sent without id or reason byte and must be accepted, so its body cannot be read
    // like those of the other games.
    HandleTableHallEvent(198, TgBytes({3}));
    // Without a table of the game the leave tells nobody.
    for (int game : {1, 2, 4, 5, 6}) HandleTableHallEvent(198, TgBytes({game}) + PackRawInt32(TgLeft) + TgBytes({2}));
    EXPECT_TRUE(notes.texts.empty());
    {
        // The last byte is the reason: 1 gives the notice about too few chips, 2 the plain leaving
        // notice. Each table lives only inside its own block, so just one of them is open when its
        // message arrives.
        Made<TBolk_ChessMJ> mahjong;
        HandleTableHallEvent(198, TgBytes({5}) + PackRawInt32(TgLeft) + TgBytes({1}));
    }
    {
        Made<TBolk_Poker> cards;
        HandleTableHallEvent(198, TgBytes({6}) + PackRawInt32(TgLeft) + TgBytes({2}));
    }
    EXPECT_EQ(notes.texts, (std::vector<std::string>{"左手筹码不足，无法进行游戏...", "左手离开游戏"}));
    EXPECT_TRUE(Sent().empty());

    Tmirv_ChessMan chess;
    chess.Seat(true, 4);
    scene().sceneKind = 3;
    scene().miniGameId = 37;
    notes.texts.clear();
    HandleTableHallEvent(198, TgBytes({2}) + PackRawInt32(TgLeft) + TgBytes({2}));
    // The chess leave is the one that answers the server, with two requests in this order; the
    // mahjong and card leaves above sent nothing.
    EXPECT_EQ(Sent(), (std::vector<std::string>{TgBytes({152, 190, 4, 3}), TgBytes({152, 22, 5, 0})}));
    EXPECT_EQ(notes.texts, (std::vector<std::string>{"左手离开游戏"}));
    // An empty body lacks even the game byte that picks the branch.
    EXPECT_THROW(HandleTableHallEvent(198, {}), RangeError);
}

// A seat list cut short is an error only for the table its code belongs to: 186..197 reach the chess-piece
// mahjong table, 199..206 the card table, and a code whose table is not open is dropped.
TEST_F(TableGames, TheTableGameCodesGoToTheirGamesOnly) {
    // The same single byte goes into all four calls, so whether one throws depends only on which
    // table is open: an open table tries to read the seat list and runs out of data, a closed one
    // never looks at it.
    const std::string cut = TgBytes({1});
    {
        Made<TBolk_Poker> cards;
        EXPECT_THROW(HandleTableHallEvent(199, cut), RangeError);
        EXPECT_NO_THROW(HandleTableHallEvent(186, cut));
    }
    {
        Made<TBolk_ChessMJ> mahjong;
        EXPECT_THROW(HandleTableHallEvent(186, cut), RangeError);
        EXPECT_NO_THROW(HandleTableHallEvent(199, cut));
    }
}

// ---- chess ----

struct Chess : TableGames {
    std::unique_ptr<Tmirv_ChessMan> game;
    void SetUp() override {
        TableGames::SetUp();
        // The seats must be set before the chess object is made, because the new object takes its
        // own side from their order: the first seat plays side 1. For the same reason the
        // mirroring test makes a new game after swapping the seats.
        MiniGamePlayers() = {OwnId, TgLeft};
        game = std::make_unique<Tmirv_ChessMan>();
    }
    void TearDown() override {
        // The game goes before the base tears down the scene and the sender it works with.
        game.reset();
        TableGames::TearDown();
    }
};

TEST_F(Chess, TheOpponentsMoveIsMirroredForTheSecondSideAndBadBodiesAreDropped) {
    // Side 1: the opponent's horse 24 (point 2) takes... nothing; its cannon 26 (point 20) takes the horse on 83.
    HandleChessAndLookEvent(70, TgBytes({26, 20, 83, 8}));
    EXPECT_EQ(game->PieceAt(26).Point, 83);
    EXPECT_TRUE(game->PieceAt(8).Captured);
    EXPECT_EQ(game->Board().At(83).Side, 2);
    EXPECT_EQ(game->Board().At(20).Side, 0);
    EXPECT_EQ(game->MyTurn, 1);

    // Side 2 sees side 1's pieces at the top: side 1's cannon 10 from 65 to 62 arrives as 26 to 29.
    MiniGamePlayers() = {TgLeft, OwnId};
    game = std::make_unique<Tmirv_ChessMan>();
    EXPECT_EQ(game->OwnSideOne, 0);
    // Points run from 1 to 90, so the mirror of a point is 91 minus the point: 91 - 65 = 26 and 91
    // - 62 = 29. Nothing is taken, so the fourth byte is simply absent.
    HandleChessAndLookEvent(70, TgBytes({10, 65, 62}));
    EXPECT_EQ(game->PieceAt(10).Point, 29);
    EXPECT_EQ(game->Board().At(29).Side, 1);

    // One fault per body: start point 0, target 91 past the last point, piece 33 past the 32
    // pieces, a missing target, and a captured piece 33.
    for (const std::string& bad : {TgBytes({5, 0, 3}), TgBytes({5, 3, 91}), TgBytes({33, 3, 4}), TgBytes({5, 3}),
                                   TgBytes({5, 3, 4, 33})})
        EXPECT_THROW(HandleChessAndLookEvent(70, bad), RangeError);
}

TEST_F(Chess, ResultsClocksAndStartsReadTheirFields) {
    // Set beforehand so that the result can be seen to clear it.
    game->PlayAgainPending = 1;
    // The body is a player id and a result code, and the text shown depends on both: code 2 for
    // the own id lights text 2, code 3 for the opponent lights text 7.
    HandleChessAndLookEvent(74, PackRawInt32(OwnId) + TgBytes({2}));
    EXPECT_EQ(game->GameOver, 1);
    EXPECT_EQ(game->ResultTexts[2], 1);
    EXPECT_EQ(game->PlayAgainPending, 0);
    HandleChessAndLookEvent(74, PackRawInt32(TgLeft) + TgBytes({3}));
    EXPECT_EQ(game->ResultTexts[7], 1);
    EXPECT_EQ(game->ResultTexts[2], 0) << "a new result clears the old texts";
    EXPECT_THROW(HandleChessAndLookEvent(74, PackRawInt32(-2) + TgBytes({1})), RangeError);

    // The tick is fixed because the clock message carries elapsed times, and the handler turns
    // them into start ticks by counting back from now.
    FrameTick = 1'000'000;
    game->TimeLimit = 10;
    // Two groups of a 16-bit number of seconds, low byte first, and a move count, the own player's
    // first. 30 seconds give a start 30,000 ticks back with 4 moves, 5 seconds one 5,000 back with
    // 3.
    HandleChessAndLookEvent(75, TgBytes({30, 0, 4, 5, 0, 3}));
    EXPECT_EQ(game->OwnTurnStart, 1'000'000u - 30'000u);
    EXPECT_EQ(game->OwnMoveCount, 4);
    EXPECT_EQ(game->OpponentMoveCount, 3);
    EXPECT_EQ(game->OpponentTurnStart, 1'000'000u - 5'000u);

    // Seat 0's score is the own one for the first seat; a negative field drops the whole start.
    HandleChessAndLookEvent(76, PackRawInt32(TgLeft) + PackRawInt32(20) + PackRawInt32(30));
    EXPECT_EQ(game->OwnScore, 20);
    EXPECT_EQ(game->OpponentScore, 30);
    EXPECT_EQ(game->OwnSideOne, 0);
    // The results above had ended the game; a start opens it again.
    EXPECT_EQ(game->GameOver, 0);
    MiniGamePlayers() = {TgLeft, OwnId};
    // The own player now sits second and so takes the second score, 30, while the id gives him
    // side 1.
    HandleChessAndLookEvent(76, PackRawInt32(OwnId) + PackRawInt32(20) + PackRawInt32(30));
    EXPECT_EQ(game->OwnScore, 30);
    EXPECT_EQ(game->OwnSideOne, 1);
    for (const std::string& bad : {PackRawInt32(-1) + PackRawInt32(2) + PackRawInt32(3), PackRawInt32(1) + PackRawInt32(-2) + PackRawInt32(3), PackRawInt32(1) + PackRawInt32(2) + PackRawInt32(-3)})
        EXPECT_THROW(HandleChessAndLookEvent(76, bad), RangeError);
    // The refused starts carried other scores, so the old value shows that all the fields are
    // checked before any is stored.
    EXPECT_EQ(game->OwnScore, 30);

    HandleChessAndLookEvent(73, TgBytes({2}));
    EXPECT_EQ(game->DrawRefusedBanner, 1);
    for (int sub : {71, 72, 77, 78}) HandleChessAndLookEvent(static_cast<uint8_t>(sub), {});
    // Each of these codes needs no body and raises one of the four flags, so the sum reaches 4
    // only if none is missed. The pending rematch had been cleared by the results above.
    EXPECT_EQ(game->LostBanner + game->DrawOfferPending + game->PlayAgainPending + game->CheckShown, 4);
}

// ---- disguises ----

TEST_F(TableGames, DisguisesTranslateTheirCodes) {
    // Some codes stand for another figure, such as 5 for 6 and 41011 for 41087. A code without a
    // translation passes unchanged, and 0 stays 0, which the handler needs to recognise the end of
    // a disguise.
    const std::pair<uint16_t, uint16_t> cases[] = {{5, 6}, {13, 134}, {700, 700}, {41011, 41087}, {0, 0}};
    for (const auto& [code, figure] : cases) EXPECT_EQ(DisguiseFigure(code), figure) << code;
}

TEST_F(TableGames, ADisguiseChangesTheCharacterAndTheMasqueradeMapKeepsItsCostume) {
    men().AddMan(TgLeft);
    men().AddMan(OwnId);
    // The body is a row of entries, each an id and a 16-bit code with the low byte first, so 0x93,
    // 0xA0 is 0xA093 = 41107. The other player's figure goes to his man; the own one is also kept
    // in the panel looks.
    HandleChessAndLookEvent(150, PackRawInt32(TgLeft) + TgBytes({5, 0}) + PackRawInt32(OwnId) + TgBytes({0x93, 0xA0}));
    EXPECT_EQ(Man(TgLeft)->effectFlag, 1);
    EXPECT_EQ(Man(TgLeft)->effectItem, 6);
    EXPECT_EQ(ThePanelLooks().disguiseFigure, 41107);
    EXPECT_TRUE(ThePanelLooks().disguised);
    EXPECT_EQ(DisguiseTicks()[OwnId], FrameTick);

    // Code 0 normally takes the disguise off, but in this scene number it puts on figure 10102
    // instead. The same message in scene 100 then clears the flag.
    scene().sceneNumber = 3345;
    HandleChessAndLookEvent(150, PackRawInt32(TgLeft) + TgBytes({0, 0}));
    EXPECT_EQ(Man(TgLeft)->effectItem, 10102);
    scene().sceneNumber = 100;
    HandleChessAndLookEvent(150, PackRawInt32(TgLeft) + TgBytes({0, 0}));
    EXPECT_EQ(Man(TgLeft)->effectFlag, 0);
    EXPECT_THROW(HandleChessAndLookEvent(150, PackRawInt32(-1) + TgBytes({5, 0})), RangeError);
}

TEST_F(TableGames, TheOwnGuessingDisguiseWaitsAndStopsTheEntries) {
    men().AddMan(TgLeft);
    men().AddMan(OwnId);
    // The delayed disguise is finished by the pointer's Tick, so without a cursor the wait would
    // never end.
    Made<Tzor_Cursor> cursor;
    // One six-byte entry and one byte more: that extra byte turns the own disguise into a guess.
    HandleChessAndLookEvent(150, PackRawInt32(OwnId) + TgBytes({5, 0, 1}));
    EXPECT_FALSE(ThePanelLooks().disguised) << "not at once";
    // The pointer's five seconds run out: the own character takes the figure and has guessed wrongly.
    FrameTick += 5001;
    cursor->Tick();
    EXPECT_EQ(Man(OwnId)->effectItem, 6);
    EXPECT_EQ(Man(OwnId)->guessed, 1);
    // The guess keeps the code as it was sent, 5, while the figure worn is the translated 6.
    EXPECT_EQ(Man(OwnId)->guessedValue, 5);
    EXPECT_EQ(notes.texts, std::vector<std::string>{"猜错了"});
    // The twelve bytes must be read as two whole entries; taking the seventh as the extra byte
    // would lose the second player's disguise.
    HandleChessAndLookEvent(150, PackRawInt32(OwnId) + TgBytes({5, 0}) + PackRawInt32(TgLeft) + TgBytes({5, 0}));
    EXPECT_EQ(Man(TgLeft)->effectItem, 6) << "two entries: no extra byte";
}

TEST_F(TableGames, AChildsDisguiseIsFoundByItsParentAndTheOwnIdSetsThePanel) {
    HandleChessAndLookEvent(181, PackRawInt32(OwnId) + TgBytes({2, 0}));
    EXPECT_EQ(ThePanelLooks().disguiseFigure, 2);
    EXPECT_TRUE(ThePanelLooks().disguised);
}

TEST_F(TableGames, CastrationAndTheLearnPointNote) {
    HandleChessAndLookEvent(16, {});
    EXPECT_EQ(notes.texts, std::vector<std::string>{"自宫成功"});
    EXPECT_EQ(the<Tzor_Role>().Attr(37), 1);
    Made<TKesh> screen;
    // 0x2C, 0x01 is 0x012C, low byte first, so the note reads 300. Unlike the disguise and chess
    // messages, this one must not refuse a negative id.
    HandleChessAndLookEvent(173, PackRawInt32(-4) + TgBytes({0x2C, 0x01}));
    const TKesh::LearnPointNote& note = screen->learnPointNote;
    EXPECT_EQ(note.playerId, -4) << "an id may be negative";
    EXPECT_EQ(note.text, "300");
    EXPECT_EQ(note.active, 1);
}

}  // namespace

// ---- the board-game hall: messages, actions and the set-up pop-up ----

namespace {

using scenetest::OwnId;
// Both unnamed namespaces in this file are one and the same, so these names need their own prefix
// to avoid clashing with the Tg ones.
constexpr int32_t ChOther = 78, ChThird = 79, ChFourth = 80;

std::string ChI32(int32_t v) {
    std::string s;
    bytes::PutI32(s, v);
    return s;
}
std::string ChBytes(std::initializer_list<int> v) { return bytes::Of(v); }

// One list entry: the stake part by kind, a description and the seat ids.
std::string ChEntry(uint8_t kind, int table, int status, int time, int chip, int32_t stake, const std::string& text,
                    std::initializer_list<int32_t> seats) {
    // The layout must match the reader byte for byte, since entries follow each other without
    // separators. Kinds 5 and 6 carry the stake as a one-byte index, kind 3 has neither chip nor
    // stake, and the others have a four-byte amount. A kind-1 entry with "abc" and two seats takes
    // 3 + 5 + 4 + 8 = 20 bytes.
    std::string e = ChBytes({table, status, time});
    if (kind == 5 || kind == 6) e += ChBytes({chip, stake});
    else if (kind != 3) e += ChBytes({chip}) + ChI32(stake);
    // The length is a single byte counting bytes, not characters, so the text must stay below 256
    // bytes.
    e += ChBytes({static_cast<int>(text.size())}) + text;
    // The caller decides how many seats follow: two or four in a list, depending on the kind, and
    // none in an open result, where the owner's id stands alone after the entry.
    for (int32_t id : seats) e += ChI32(id);
    return e;
}

struct CasinoHall : TableGames {
    void SetUp() override {
        TableGames::SetUp();
        // The hand-over is a global as well; without the reset, a start test could pass on values
        // left by an earlier one.
        TableGameHandOver() = {};
        const std::initializer_list<std::pair<int32_t, const char*>> named = {
            {OwnId, "me"}, {ChOther, "other"}, {ChThird, "third"}, {ChFourth, "fourth"}};
        for (const auto& [id, name] : named) {
            Named(id, name);
            Player(id)->face = 12;  // stored ten lower
        }
    }
    // The hall of a kind, opened by a table list as after the kind choice.
    TDask_Casino& Enter(uint8_t kind, const std::string& list = {}) {
        // The choice must stand before the list arrives, or the list opens no hall. The handler
        // uses it up and sets it back to 0, so each entry has to set it again.
        ThePanelLooks().boardGameChoice = kind;
        HandleTableHallEvent(32, list);
        return the<TDask_Casino>();
    }
    // A press at a point of the hall window.
    void Click(TDask_Casino& hall, int32_t x, int32_t y) { hall.MouseDown(0, hall.left + x, hall.top + y); }
    // A place is a position on the shown page, 1 to 8, and equals the table number only on page 1.
    // The press lands five pixels inside the place's hit area, clear of its edge.
    void ClickPlace(TDask_Casino& hall, int32_t place) {
        const UiRect r = casinohall::PlaceAt(place).hit;
        Click(hall, r.left + 5, r.top + 5);
    }
};

TEST_F(CasinoHall, AListNobodyAskedForOpensNoHall) {
    // The server's list before the player chose a kind (a chat command, say) makes no hall of no game;
    // the list after the choice opens it.
    HandleTableHallEvent(32, ChEntry(2, 5, 2, 10, 1, 0, "", {OwnId, 0, 0, 0}));
    EXPECT_EQ(find<TDask_Casino>(), nullptr);
    // An open result is no way in either, although it carries a complete table and the own id.
    HandleTableHallEvent(35, TgBytes({1, 2}) + ChEntry(2, 5, 2, 10, 1, 0, "", {}) + ChI32(OwnId));
    EXPECT_EQ(find<TDask_Casino>(), nullptr);
    EXPECT_EQ(Enter(2).gameKind, 2);
}

TEST_F(CasinoHall, TheTableListKeepsEachTablesChipKindStakeTextAndSeats) {
    const std::string list = ChEntry(5, 1, 2, 7, 1, 2, "a", {OwnId, ChOther, 0, 0}) +
                             ChEntry(5, 2, 3, 8, 2, 4, "", {ChOther, ChThird, ChFourth, 0}) +
                             ChEntry(5, 97, 2, 8, 2, 1, "far", {1, 2, 3, 4}) +  // no record: read, not stored
                             ChEntry(5, 9, 2, 9, 1, 1, "", {ChThird, 0, 0, 0});
    TDask_Casino& hall = Enter(5, list);
    EXPECT_EQ(hall.gameKind, 5);
    EXPECT_EQ(ThePanelLooks().boardGameChoice, 0);
    // Table 97 lies beyond these 40 records. Its entry still has to be read to the end, or table 9
    // behind it would be read from the wrong byte.
    EXPECT_EQ(hall.tableCount, 40);
    EXPECT_EQ(hall.tables[0].chipKind, 1);
    EXPECT_EQ(hall.tables[1].chipKind, 2);
    EXPECT_EQ(hall.tables[8].chipKind, 1);
    EXPECT_EQ(hall.setup.chipKind, 1) << "the last entry's chip kind is the hall's";
    // The stake part is padded with blanks to 22 GBK bytes, so the descriptions line up: the text
    // of index 2 takes 20 and gets 2 blanks, that of index 4 takes 14 and gets 8. The blanks stay
    // even without a description.
    EXPECT_EQ(hall.tables[0].info, "底  10000 - 台  2000  a"_gbk);
    EXPECT_EQ(hall.tables[1].info, "底 100 - 台 20"_gbk + std::string(8, ' '));
    EXPECT_EQ(hall.tables[1].seats, (std::array<int32_t, 4>{ChOther, ChThird, ChFourth, 0}));
    // The owner is whoever sits on the first seat.
    EXPECT_EQ(hall.tables[1].ownerName, "other");
    // The shown page's places copy the tables with names and faces; page 2's table 9 is not shown.
    EXPECT_EQ(hall.slots[1].names[2], "fourth");
    EXPECT_EQ(hall.slots[1].faces[2], 2);
    EXPECT_EQ(hall.slots[0].status, 2);
    EXPECT_EQ(hall.tables[8].status, 2);

    // A kind-1 table of stake 500: the digits, 19 blanks, the description; kind 3 carries no stake.
    destroy<TDask_Casino>();
    TDask_Casino& go = Enter(1, ChEntry(1, 3, 2, 10, 1, 500, "abc", {OwnId, 0}));
    EXPECT_EQ(go.tables[2].info, "500" + std::string(19, ' ') + "abc");
    destroy<TDask_Casino>();
    TDask_Casino& mahjong = Enter(3, ChEntry(3, 3, 2, 10, 0, 0, "xy", {OwnId, 0, 0, 0}));
    EXPECT_EQ(mahjong.tables[2].info, "xy");

    // A cut entry drops the whole message and stores nothing.
    const std::string cut = ChEntry(3, 5, 2, 10, 0, 0, "", {ChOther, 0, 0, 0});
    // The first entry is complete and only the second lacks its last byte. Table 5 still stays
    // empty, so the whole list must be read before anything is stored.
    EXPECT_THROW(HandleTableHallEvent(32, cut + cut.substr(0, cut.size() - 1)), RangeError);
    EXPECT_EQ(mahjong.tables[4].status, 0);
}

// The hall's own-table cycle, one message or action per row: what the hall holds after it and what it sent.
TEST_F(CasinoHall, AnOwnTableGoesFromOpeningToFullToStartWithTheRightRequests) {
    TDask_Casino& hall = Enter(4);
    // Drops whatever opening the hall sent, so that the first row starts with an empty queue.
    Sent();
    struct Step {
        const char* what;
        std::function<void()> act;
        std::function<bool()> holds;
        std::vector<std::string> sends;
    };
    // The rows build on each other and cannot be reordered. Kind 4 is full with two players
    // although a record has four seats, so the second seat alone makes start blink.
    const std::vector<Step> steps = {
        {"click on the empty table 3 asks for the set-up", [&] { ClickPlace(hall, 3); },
         [&] { return hall.currentTable == 3 && find<TDask_CasinoMenu>() && the<TDask_CasinoMenu>().mode == 2; }, {}},
        {"the open result makes the own character owner",
         [&] { HandleTableHallEvent(35, ChBytes({1, 4}) + ChEntry(4, 3, 2, 30, 1, 100, "go", {}) + ChI32(OwnId)); },
         [&] { return hall.joinedTable == 3 && hall.currentTable == 3 && hall.slots[2].names[0] == "me"; }, {}},
        {"another kind's seat changes nothing", [&] { HandleTableHallEvent(37, ChBytes({2, 3}) + ChI32(ChOther)); },
         [&] { return hall.tables[2].seats[1] == 0; }, {}},
        {"a second player sits: the table is full and start blinks",
         [&] { HandleTableHallEvent(37, ChBytes({4, 3}) + ChI32(ChOther)); },
         [&] { return hall.tables[2].seats[1] == ChOther && hall.currentNames[0] == "other" && hall.startBlink; }, {}},
        {"the same seat again changes nothing", [&] { HandleTableHallEvent(37, ChBytes({4, 3}) + ChI32(ChOther)); },
         [&] { return hall.tables[2].seats == std::array<int32_t, 4>{OwnId, ChOther, 0, 0}; }, {}},
        {"the player leaves: start stops blinking", [&] { HandleTableHallEvent(38, ChBytes({4, 3}) + ChI32(ChOther)); },
         [&] { return !hall.startBlink && hall.tables[2].seats[1] == 0 && hall.currentNames[0].empty(); }, {}},
        {"start does nothing without the blink", [&] { hall.StartClick(); }, [] { return true; }, {}},
        {"back and full again", [&] { HandleTableHallEvent(37, ChBytes({4, 3}) + ChI32(ChThird)); },
         [&] { return hall.startBlink; }, {}},
        {"start sends 27 once", [&] { hall.StartClick(); hall.StartClick(); }, [&] { return !hall.startBlink; },
         {ChBytes({152, 27, 4, 3})}},
        {"a start for another table is ignored", [&] { HandleTableHallEvent(39, ChBytes({4, 5})); },
         [&] { return find<TDask_Casino>() != nullptr; }, {}},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_TRUE(s.holds()) << s.what;
        EXPECT_EQ(Sent(), s.sends) << s.what;
    }
    destroy<TDask_CasinoMenu>();
    // The start message hands table, seats, time and chip kind over and closes the hall silently.
    HandleTableHallEvent(39, ChBytes({4, 3}));
    // Only taken seats are handed over. ChThird is the second player because ChOther had left
    // before the start.
    EXPECT_EQ(MiniGamePlayers(), (std::vector<int32_t>{OwnId, ChThird}));
    EXPECT_EQ(scene().TableNumber, 3);
    EXPECT_EQ(TableGameHandOver().time, 30);
    EXPECT_EQ(TableGameHandOver().chipKind, 1);
    EXPECT_EQ(find<TDask_Casino>(), nullptr);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(CasinoHall, AFourSeatStartHandsOverEachTablesOwnChipKind) {
    const std::string list = ChEntry(5, 1, 2, 7, 1, 1, "", {ChOther, ChThird, ChFourth, OwnId}) +
                             ChEntry(5, 2, 2, 9, 2, 3, "", {ChThird, OwnId, ChOther, ChFourth}) +
                             ChEntry(5, 3, 2, 7, 1, 1, "", {ChFourth, 0, 0, 0});
    // The last entry leaves chip kind 1 in the hall's set-up while table 2 has kind 2, so the
    // hand-over can only be right if it reads the table's own record.
    TDask_Casino& hall = Enter(5, list);
    // A start is obeyed only for the joined table, so the joining is set by hand here.
    hall.joinedTable = 2;
    HandleTableHallEvent(39, ChBytes({5, 2}));
    EXPECT_EQ(MiniGamePlayers(), (std::vector<int32_t>{ChThird, OwnId, ChOther, ChFourth}));
    EXPECT_EQ(TableGameHandOver().chipKind, 2);
    EXPECT_EQ(TableGameHandOver().time, 9);
    EXPECT_EQ(find<TDask_Casino>(), nullptr);
}

TEST_F(CasinoHall, ClosingSendsTheOwnTablesCloseOrTheLeaveAndTheServersCloseFreesTheSetUp) {
    TDask_Casino& hall = Enter(1);
    HandleTableHallEvent(35, ChBytes({1, 1}) + ChEntry(1, 12, 2, 5, 1, 0, "", {}) + ChI32(OwnId));
    Sent();
    hall.CloseHall();
    // With an own table open, closing sends 28 with the kind and the table. Without one it sends
    // 22 with page 0, the same request that asks for the hall's first page when its last byte is
    // 1.
    EXPECT_EQ(Sent(), std::vector<std::string>{ChBytes({152, 28, 1, 12})});
    // CloseHall frees the hall, so the reference taken before it is dead and the next part has to
    // enter anew.
    EXPECT_EQ(find<TDask_Casino>(), nullptr);

    TDask_Casino& again = Enter(1);
    Sent();
    again.CloseHall();
    EXPECT_EQ(Sent(), std::vector<std::string>{ChBytes({152, 22, 1, 0})});

    // After the server closes the own table, a click on an empty table asks for the set-up again
    // instead of the reopen question.
    TDask_Casino& third = Enter(1);
    // A saved set-up would make a click on an empty table ask about reopening; it is set so that
    // the server's close has something to clear.
    third.setupSaved = true;
    HandleTableHallEvent(35, ChBytes({1, 1}) + ChEntry(1, 2, 2, 5, 1, 0, "", {}) + ChI32(OwnId));
    HandleTableHallEvent(40, ChBytes({1, 2}));
    EXPECT_FALSE(third.setupSaved);
    EXPECT_EQ(third.currentTable, 0);
    EXPECT_TRUE(third.idle);
    EXPECT_EQ(third.tables[1].status, 0);
    ClickPlace(third, 4);
    ASSERT_NE(find<TDask_CasinoMenu>(), nullptr);
    EXPECT_EQ(the<TDask_CasinoMenu>().mode, 2);
}

TEST_F(CasinoHall, JoiningAndLeavingFollowTheIdleFlagAndTheBlink) {
    // Three tables with one difference each: 2 is open with a free seat, 3 is full, and 4 has a
    // free seat but status 1, which means its owner is still setting it up.
    TDask_Casino& hall = Enter(2, ChEntry(2, 2, 2, 5, 1, 100, "", {ChOther, 0}) +
                                      ChEntry(2, 3, 2, 5, 1, 100, "", {ChOther, ChThird}) +
                                      ChEntry(2, 4, 1, 5, 1, 100, "", {ChFourth, 0}));
    Sent();
    ClickPlace(hall, 3);  // full: current, no blink
    EXPECT_EQ(hall.currentTable, 3);
    EXPECT_FALSE(hall.joinBlink);
    ClickPlace(hall, 4);  // still being set up
    EXPECT_TRUE(hall.joinBlink);
    hall.JoinClick();
    EXPECT_EQ(notes.texts.back(), "开桌设定中...");
    ClickPlace(hall, 2);
    hall.JoinClick();
    // Only the join of table 2 went out; the try at table 4 ended in the notice. The player stops
    // being idle at once, without waiting for the answer.
    EXPECT_EQ(Sent(), std::vector<std::string>{ChBytes({152, 26, 2, 2})});
    EXPECT_FALSE(hall.idle);
    EXPECT_EQ(hall.joinedTable, 2);
    ClickPlace(hall, 3);  // not idle: tables take no clicks
    EXPECT_EQ(hall.currentTable, 2);
    // Result 1 only stops the blink. The own seat comes with the separate seat message, like any
    // other player's.
    HandleTableHallEvent(36, ChBytes({1}));
    EXPECT_FALSE(hall.joinBlink);
    HandleTableHallEvent(37, ChBytes({2, 2}) + ChI32(OwnId));
    EXPECT_EQ(hall.tables[1].seats[1], OwnId);
    // Leaving clears the own seat and both table numbers right away, before any answer from the
    // server.
    hall.LeaveClick();
    EXPECT_EQ(Sent(), std::vector<std::string>{ChBytes({152, 24, 2, 2})});
    EXPECT_EQ(hall.tables[1].seats[1], 0);
    EXPECT_TRUE(hall.idle);
    EXPECT_EQ(hall.currentTable, 0);
    EXPECT_EQ(hall.joinedTable, 0);
    // A failed join makes the player idle again and forgets the joined table.
    ClickPlace(hall, 2);
    hall.JoinClick();
    HandleTableHallEvent(36, ChBytes({0}));
    EXPECT_TRUE(hall.idle);
    EXPECT_EQ(hall.joinedTable, 0);
}

TEST_F(CasinoHall, TheHallListAddsKnownOthersOnceAndRowsPastTheEndSelectNothing) {
    TDask_Casino& hall = Enter(4);
    // Of the five ids, two are added: the own one, the unknown 555 and the repeated ChOther are
    // passed over. The 42 that follows adds a player with last byte 1 and removes one with 0.
    HandleTableHallEvent(41, ChBytes({4}) + ChI32(ChOther) + ChI32(OwnId) + ChI32(555) + ChI32(ChThird) + ChI32(ChOther));
    HandleTableHallEvent(42, ChBytes({4}) + ChI32(ChFourth) + ChBytes({1}));
    ASSERT_EQ(hall.players.size(), 3u);
    EXPECT_EQ(hall.players[2].name, "fourth");
    HandleTableHallEvent(42, ChBytes({4}) + ChI32(ChOther) + ChBytes({0}));
    // The list closes up after a removal, so every later row moves one up.
    EXPECT_EQ(hall.players[0].name, "third");
    HandleTableHallEvent(41, ChBytes({2}) + ChI32(ChOther));
    EXPECT_EQ(hall.players.size(), 2u) << "another kind's list is ignored";
    // Rows are 20 pixels high. With two players left, row 4 lies past the end and must select
    // nothing rather than index outside the list; row 1 is the last valid one.
    Click(hall, 300, 335 + 20 * 4);
    EXPECT_EQ(hall.selected, -1);
    Click(hall, 300, 335 + 20 * 1);
    EXPECT_EQ(hall.selected, 1);
    // The rows shown never run past the list, whatever the scroll.
    EXPECT_EQ(casinohall::VisibleRows(5, 0, 6), 5);
    // Of 10 entries scrolled by 7, three remain for the six rows. Scrolled past the end, 3 - 8
    // must give 0 and not a negative count.
    EXPECT_EQ(casinohall::VisibleRows(10, 7, 6), 3);
    EXPECT_EQ(casinohall::VisibleRows(3, 8, 6), 0);
}

TEST_F(CasinoHall, PlaceEightLiesAtTheBottomRight) {
    const casinohall::PlaceGeometry g = casinohall::PlaceAt(8);
    EXPECT_EQ(g.table, (UiPoint{395, 189}));
    EXPECT_EQ(g.info, (UiPoint{192, 166}));
    EXPECT_EQ(g.seats[3], (UiPoint{418, 248}));
    // Tables count from 1 with eight to a page, so 16 is the last place of page 2; a plain
    // remainder would give place 0.
    EXPECT_EQ(casinohall::PlaceOf(16), 8);
    EXPECT_EQ(casinohall::PageOf(16), 2);
}

// ---- the set-up pop-up ----

struct CasinoSetUp : CasinoHall {
    // Looks the pop-up up at each call instead of keeping a reference, because a finished step may
    // have destroyed it.
    TDask_CasinoMenu& Menu() { return the<TDask_CasinoMenu>(); }
    void Type(const std::string& text) {
        Menu().editor->SetText(text);
        Menu().OkClick();
    }
    // Fills the memo's lines and its current line together, the state that typing one line would
    // leave, so that OK finds the same text in both.
    void Describe(const std::string& text) {
        Menu().memo->lines = {text};
        Menu().memo->currentIndex = 0;
        Menu().memo->currentLine = text;
        Menu().OkClick();
    }
};

TEST_F(CasinoSetUp, TheKindChoiceAsksForTheHallsFirstPage) {
    TDask_CasinoMenu::Open(1);
    // The choice is a row and not the kind: the third row stands for kind 4, which is what the
    // request and the panel looks must carry.
    Menu().Choose(3);
    EXPECT_EQ(Sent(), std::vector<std::string>{ChBytes({152, 22, 4, 1})});
    EXPECT_EQ(ThePanelLooks().boardGameChoice, 4);
    EXPECT_EQ(find<TDask_CasinoMenu>(), nullptr);
}

TEST_F(CasinoSetUp, ATimeOutsideItsRangeClearsTheEditorAndOneInsideOpensTheTable) {
    TDask_Casino& hall = Enter(1);
    hall.currentTable = 9;
    // Everything but the time is already filled in, so the pop-up can be opened directly at its
    // time step, mode 5.
    hall.setup = {.privacy = 1, .stake = 5000, .chipKind = 1, .description = "d"};
    Sent();
    TDask_CasinoMenu::Open(5);
    // 15 is the highest time accepted in this mode. A number out of range empties the editor, text
    // that is no number is ignored, and in both cases the step stays open.
    Type("16");
    EXPECT_TRUE(Menu().editor->Text().empty());
    Type("x");
    EXPECT_EQ(find<TDask_CasinoMenu>()->mode, 5) << "not a number: unchanged";
    Type("15");
    // The stake goes first, then the open request: kind, table, a six-byte pass code, the time and
    // the description, which has no length byte and runs to the end. A public table sends six
    // blanks as its code.
    EXPECT_EQ(Sent(), (std::vector<std::string>{ChBytes({152, 193, 1, 9, 1}) + ChI32(5000),
                                                ChBytes({152, 25, 1, 9}) + std::string(6, ' ') + ChBytes({15}) + "d"}));
    EXPECT_TRUE(hall.setupSaved);
    EXPECT_FALSE(hall.idle);
}

TEST_F(CasinoSetUp, AKindFiveSetUpSendsTheStakeIndexThenTheOpen) {
    TDask_Casino& hall = Enter(5);
    hall.currentTable = 3;
    Sent();
    // A public set-up of this kind runs through modes 2, 4, 9, 11 and 10: privacy, description,
    // coins, stake, time.
    TDask_CasinoMenu::Open(2);
    Menu().Choose(1);  // public
    ASSERT_EQ(Menu().mode, 4);
    Describe("abc");
    ASSERT_EQ(Menu().mode, 9);
    Menu().Choose(2);  // entertainment coins are not open
    EXPECT_EQ(notes.texts.back(), "此功能尚未开放");
    ASSERT_EQ(Menu().mode, 9);
    Menu().Choose(1);
    ASSERT_EQ(Menu().mode, 11);
    // The rows count from 0 but the choices from 1, so this text belongs to choice 2, the index
    // that is then sent.
    EXPECT_EQ(Menu().rows[1], "底  10000 - 台  2000"_gbk);
    Menu().Choose(2);
    ASSERT_EQ(Menu().mode, 10);
    Type("7");
    // Here the stake request is 182 with table, stake index and chip kind, and it names no game
    // kind; the open request has the same form as for kind 1.
    EXPECT_EQ(Sent(), (std::vector<std::string>{ChBytes({152, 182, 3, 2, 1}),
                                                ChBytes({152, 25, 5, 3}) + std::string(6, ' ') + ChBytes({7}) + "abc"}));
}

TEST_F(CasinoSetUp, AKindOnePrivateSetUpSendsTheAmountAndThePassCode) {
    TDask_Casino& hall = Enter(1);
    hall.currentTable = 9;
    Sent();
    TDask_CasinoMenu::Open(2);
    Menu().Choose(2);  // private
    ASSERT_EQ(Menu().mode, 3);
    // A private table asks for the pass code before the description. The two characters are filled
    // up with blanks to the fixed six bytes, so the time byte behind them keeps its place.
    Type("ab");
    Describe("");
    // An empty description is replaced by this standard text at once, and the standard text is
    // what goes out with the open request.
    EXPECT_EQ(hall.setup.description, "桌长无讯息留言"_gbk);
    Menu().Choose(1);
    ASSERT_EQ(Menu().mode, 13);
    // The amount may go up to and including 6,000,000; one more empties the editor and keeps the
    // step open.
    Type("6000001");
    EXPECT_TRUE(Menu().editor->Text().empty());
    Type("6000000");
    EXPECT_EQ(hall.setup.stake, 6'000'000);
    ASSERT_EQ(Menu().mode, 5);
    // The request is built from the set-up only when the time is confirmed, so this 5000 goes out
    // and not the amount typed before.
    hall.setup.stake = 5000;
    Type("10");
    EXPECT_EQ(Sent(), (std::vector<std::string>{ChBytes({152, 193, 1, 9, 1}) + ChI32(5000),
                                                ChBytes({152, 25, 1, 9}) + "ab    " + ChBytes({10}) + "桌长无讯息留言"_gbk}));
}

TEST_F(CasinoSetUp, CancelForgetsTheTableAndClosingTheKindChoiceGivesThePointerBack) {
    TDask_Casino& hall = Enter(2);
    hall.currentTable = 4;
    TDask_CasinoMenu::Open(3);
    Menu().CancelClick();
    EXPECT_EQ(hall.currentTable, 0);
    EXPECT_EQ(find<TDask_CasinoMenu>(), nullptr);
    // The furnace pointer the hall command kept under the arrow shows again when the kind choice closes.
    Tzor_Cursor& cursor = make<Tzor_Cursor>();
    // KeepHallPointer has to run before the pop-up opens, because opening it puts the arrow (style
    // 3, slot 0) over the pointer and the old mode could no longer be read. Closing must bring
    // back both slot 47 and the action mode.
    cursor.SetMode(47);
    cursor.actionMode = true;
    KeepHallPointer();
    TDask_CasinoMenu::Open(1);
    EXPECT_EQ(cursor.style, 3);
    EXPECT_EQ(cursor.shownSlot, 0);
    Menu().CloseMenu();
    EXPECT_EQ(cursor.style, 0);
    EXPECT_EQ(cursor.shownSlot, 47);
    EXPECT_TRUE(cursor.actionMode);
    // Neither cancelling a set-up nor closing the kind choice tells the server anything.
    EXPECT_TRUE(Sent().empty());
    // This cursor was created with make and not held in a Made, so the test has to free it itself.
    destroy<Tzor_Cursor>();
}

}  // namespace
