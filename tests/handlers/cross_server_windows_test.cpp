// The cross-server game list, camp and ranking windows over the lobby's tables: what each click sends,
// what it refuses, and what the ranking shows in its three modes.
#include <gtest/gtest.h>

#include "account/zor_dialogs.h"
#include "account/zor_textinput.h"
#include "base/bytes.h"
#include "base/gbk.h"
#include "handlers/routing.h"
#include "base/errors.h"
#include "base/global.h"
#include "events/event_lobby.h"
#include "events/windows/rald_crosscamp.h"
#include "events/windows/rald_crossgames.h"
#include "events/windows/rald_crossrank.h"
#include "handlers/extended_event.h"
#include "support/captured_notices.h"
#include "support/font_writer.h"
#include "support/wire_fake_socket.h"
#include "ui/form_instance.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

namespace crosswin {

constexpr int32_t Own = 77;

std::string I32(int32_t v) {
    std::string s;
    bytes::PutI32(s, v);
    return s;
}
// The slot is width bytes in all, length byte included: Short("srv", 16) is the byte 3, three
// letters and twelve zeros.
std::string Short(const std::string& text, size_t width) {
    std::string s(1, char(text.size()));
    s += text;
    s.resize(width, '\0');
    return s;
}
std::string Req(std::initializer_list<int> b) { return bytes::Of(b); }

// Members are built in the order written and destroyed in reverse, so the link has to come before
// the commute made from its factory, and the commute before the view on it.
struct CrossWindows : ::testing::Test {
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Tzor_CommuteTestView view{*commute};
    Made<Tzor_MenuHandler> windows;
    Made<Tzor_PlayerManager> players;
    Made<Tzor_ManManager> men;
    CapturedNotices notes{CapturedNotices::Keep::Utf8};

    // The lobby is one global object, so it is emptied here and again in the destructor; games
    // left by one test would otherwise show up as rows in the next.
    CrossWindows() {
        TheEventLobby() = EventLobby{};
        men->ownId = Own;
        AddMan(Own, "me");
    }
    // Runs before the members are destroyed, so the window handler is still there to let go of the
    // forms. find gives null for a window that is not open, and ProcessQueues finishes the frees
    // that a Close left waiting.
    ~CrossWindows() override {
        for (auto* w : {static_cast<Tzor_GrBasic*>(find<TRald_WCGForm>()), static_cast<Tzor_GrBasic*>(find<TRald_WCGSelParty>()),
                        static_cast<Tzor_GrBasic*>(find<TRald_WCGHistoryForm>())})
            if (w) windows->RemoveForm(w), delete w;
        windows->ProcessQueues();
        TheEventLobby() = EventLobby{};
    }
    // The player record is looked up here, not added, so men->AddMan must already have made it.
    Tzor_Man& AddMan(int32_t id, const std::string& name) {
        Tzor_Man& man = *men->GetMan(men->AddMan(id));
        players->GetPlayer(players->IndexOfId(id))->name = name;
        return man;
    }
    LobbyGame& Game(int32_t number, int32_t creator, const std::string& server, uint8_t present, uint8_t most) {
        LobbyGame& g = TheEventLobby().games[static_cast<size_t>(number)];
        g.creatorId = creator;
        g.serverName = server;
        g.gameName = "g" + std::to_string(number);
        g.playerCount = present;
        g.maxPlayers = most;
        return g;
    }
    // Takes the messages out of the view, so a check sees only what was sent since the previous
    // one.
    std::vector<std::string> Sent() { return view.TakeOutgoing(); }
};

// ---- the game list ----

TEST_F(CrossWindows, ServerLabelsStopAtTheParenthesisOrNineBytesOnACharacterBoundary) {
    EXPECT_EQ(CrossServerLabel("abc(def)"), "abc");
    EXPECT_EQ(CrossServerLabel("abcdefghijkl"), "abcdefghi");
    EXPECT_EQ(CrossServerLabel("青岚一二三"_gbk), "青岚一二"_gbk);  // 10 bytes: the fifth character stays whole or out
    EXPECT_EQ(CrossServerLabel("(x"), "");
}

// The notices are compared in order at the end, so the sequence of clicks is part of the check.
// The one message that goes out names the game by its creator's id, 9002, not by its number 7.
TEST_F(CrossWindows, JoinRefusesOrSendsTheSelectedGame) {
    TRald_WCGForm& list = FormInstance<TRald_WCGForm>();
    list.ShowWindow();
    list.JoinClick();
    Game(3, 9001, "north(1)", 16, 16);
    Game(7, 9002, "south", 15, 16);
    AddMan(9002, "host");
    list.Refresh();
    ASSERT_EQ(list.rows.size(), 2u);
    EXPECT_EQ(list.rows[0].player, "north(1)");  // a creator the scene does not know: the record's name
    EXPECT_EQ(list.rows[1].player, "host");
    list.JoinClick();
    // Rows start 85 below the window's top and are 21 high, so row 1 is pressed at 106 and row 5
    // at 190, below the two rows present.
    auto click = [&](int32_t row) { list.MouseDown(LeftButton, list.left + 100, list.top + 85 + 21 * row); };
    click(0);
    EXPECT_EQ(list.selection, 0);
    list.JoinClick();  // 16 of 16
    click(1);
    list.JoinClick();
    EXPECT_EQ(list.selection, -1);
    click(5);  // no row there
    EXPECT_EQ(list.selection, -1);
    EXPECT_EQ(notes.texts, (std::vector<std::string>{"请创立新游戏...", "请选择欲加入的战役", "此战役上限人数已满"}));
    EXPECT_EQ(Sent(), std::vector<std::string>{Req({0x31, 0x21}) + I32(9002)});
}

// Creation has two steps: NameEntered takes the text dialog's answer, checks it and asks the
// question; NameConfirmed takes the answer to that and sends. A false first argument means the
// dialog was declined, and its text is then ignored even if valid.
TEST_F(CrossWindows, CreateTakesOneToSixteenBytesAfterTheConfirmation) {
    Made<Tzor_TextInputForm> input;
    Made<Tzor_OKCancelForm> question;
    TRald_WCGForm& list = FormInstance<TRald_WCGForm>();
    list.ShowWindow();
    list.NameEntered(true, "九个中文字太长了吧"_gbk);  // 18 bytes
    list.NameEntered(true, "");
    list.NameEntered(false, "name");
    EXPECT_TRUE(list.visible);
    EXPECT_TRUE(question->prompt.empty());
    list.NameEntered(true, "sixteen-bytes-ok");
    EXPECT_FALSE(list.visible);
    EXPECT_EQ(GbkToUtf8(question->prompt), "确定将游戏名称设定为: 「sixteen-bytes-ok」？");
    list.selection = 0;
    list.NameConfirmed(false, "");
    EXPECT_TRUE(list.visible);
    EXPECT_EQ(list.selection, -1);
    EXPECT_TRUE(Sent().empty());
    list.NameEntered(true, "duel");
    list.NameConfirmed(true, "duel");
    EXPECT_TRUE(TheEventLobby().lobbyListVisible);
    EXPECT_EQ(Sent(), std::vector<std::string>{Req({0x31, 0x27}) + "duel"});
}

// Twenty rows with fourteen shown make 6 the furthest first row, so ten scroll steps stop there.
// Clearing games 9 to 20 leaves eight rows while the place stays at 6, and 8 - 6 gives the two
// rows shown.
TEST_F(CrossWindows, ARefreshWithFewerRowsThanTheScrolledPlaceShowsOnlyThoseLeft) {
    for (int32_t n = 1; n <= 20; ++n) Game(n, 9000 + n, "s", 1, 16);
    TRald_WCGForm& list = FormInstance<TRald_WCGForm>();
    list.ShowWindow();
    for (int i = 0; i < 10; ++i) list.ScrollDown();
    EXPECT_EQ(list.firstShown, 6);  // 20 rows, 14 shown
    EXPECT_EQ(list.thumb->top, TRald_WCGForm::ThumbMax);
    for (int32_t n = 9; n <= 20; ++n) TheEventLobby().games[static_cast<size_t>(n)] = LobbyGame{};
    list.Refresh();
    EXPECT_EQ(list.shownRows, 2);
    EXPECT_NO_FATAL_FAILURE(list.Update(*windows));
    OpenCrossServerGames();  // one list at a time
    EXPECT_EQ(find<TRald_WCGForm>(), &list);
}

// ---- the camp window ----

struct CampWindow : CrossWindows {
    // Null until Sit opens the window. The fixture's destructor finds and deletes the form, so
    // this pointer owns nothing.
    TRald_WCGSelParty* camp = nullptr;
    // The own game 1 with the given places: id, camp, confirmed.
    void Sit(int32_t creator, std::initializer_list<std::tuple<int32_t, uint8_t, uint8_t>> places, uint8_t mode = 0) {
        LobbyGame& g = Game(1, creator, "srv", static_cast<uint8_t>(places.size()), 16);
        g.statusRule = mode;
        size_t k = 0;
        for (auto [id, campNo, confirmed] : places) g.places[k++] = {id, campNo, confirmed, 0};
        // The lobby is filled before the window is shown, since the window works from the own
        // game's record.
        TheEventLobby().ownGame = 1;
        TheEventLobby().campWindowOpen = true;
        camp = &FormInstance<TRald_WCGSelParty>();
        camp->ShowWindow();
        camp->FillSlots();
    }
    // A press at a window point.
    void Press(int32_t x, int32_t y) { camp->MouseDown(LeftButton, camp->left + x, camp->top + y); }
};

TEST_F(CampWindow, StartNeedsBothCampsAndEveryConfirmation) {
    struct Case {
        std::vector<std::tuple<int32_t, uint8_t, uint8_t>> places;
        const char* notice;  // nullptr: the start is sent
    };
    const Case cases[] = {
        {{{Own, 1, 1}}, "《阵营二》尚未有玩家加入.."},
        {{{Own, 2, 1}}, "《阵营一》尚未有玩家加入.."},
        {{{Own, 1, 1}, {501, 2, 0}}, "尚有人未确认,无法开启战役"},
        {{{Own, 1, 1}, {501, 2, 1}}, nullptr},
    };
    for (const Case& c : cases) {
        LobbyGame& g = Game(1, Own, "srv", 2, 16);
        g.places = {};
        for (size_t k = 0; k < c.places.size(); ++k)
            g.places[k] = {std::get<0>(c.places[k]), std::get<1>(c.places[k]), std::get<2>(c.places[k]), 0};
        // Opens the window for the first case only. Sit with an empty list writes no places, so
        // those just filled stay; later cases change the record under the open window, and
        // StartClick must read it at the click.
        if (!camp) Sit(Own, {});
        notes.texts.clear();
        camp->StartClick();
        if (c.notice) {
            EXPECT_EQ(notes.texts, std::vector<std::string>{c.notice});
            EXPECT_TRUE(Sent().empty());
        } else {
            EXPECT_EQ(Sent(), std::vector<std::string>{Req({0x31, 0x29})});
        }
    }
    TheEventLobby().games[1].places = {};  // nobody at all: camp two is named first
    notes.texts.clear();
    camp->StartClick();
    EXPECT_EQ(notes.texts, std::vector<std::string>{"《阵营二》尚未有玩家加入.."});
}

// The rule values form two groups, 0 to 2 and 10 to 12, and a click steps round within its own
// group. It only sends the wanted value; the record changes when the test writes it back, without
// which each click would ask for the same step.
TEST_F(CampWindow, MapSizeCyclesWithinItsRule) {
    Sit(Own, {{Own, 1, 0}});
    for (uint8_t start : {0, 10}) {
        std::vector<int> modes;
        TheEventLobby().games[1].statusRule = start;
        for (int i = 0; i < 3; ++i) {
            camp->MapSizeClick();
            const std::vector<std::string> sent = Sent();
            ASSERT_EQ(sent.size(), 1u);
            ASSERT_EQ(sent[0].substr(0, 2), Req({0x31, 0x26}));
            modes.push_back(static_cast<uint8_t>(sent[0][2]));
            TheEventLobby().games[1].statusRule = static_cast<uint8_t>(sent[0][2]);  // the server's answer
        }
        EXPECT_EQ(modes, start == 0 ? (std::vector<int>{1, 2, 0}) : (std::vector<int>{11, 12, 10}));
    }
    EXPECT_EQ(TRald_WCGSelParty::MapSizeName(12), "地图:小"_gbk);
    EXPECT_EQ(TRald_WCGSelParty::MapSizeName(7), "");
    // The loop ended with the rule back at 10, so this press asks for 0, the start of the other
    // group.
    Press(150, 410);  // the status text: the rule switches
    EXPECT_EQ(Sent(), std::vector<std::string>{Req({0x31, 0x26, 0})});
}

TEST_F(CampWindow, OwnerClicksChangeCampsExpelCloseAndOpenPlaces) {
    Sit(Own, {{Own, 1, 0}, {0, 1, 0}, {502, 2, 0}});
    TheEventLobby().campPlaces[3].closed = 1;  // place 4
    EXPECT_TRUE(camp->owner);
    EXPECT_EQ(camp->startButton->left, 240);
    // Places 1 to 8 stand in the left column and 9 to 16 in the right. Place 12 gives (12 - 1) % 8
    // = 3, so the press falls at x 457, y 55 + 120 + 10 = 185.
    auto campBox = [&](int32_t k) { Press(k <= 8 ? 220 : 457, 55 + 40 * ((k - 1) % 8) + 10); };
    campBox(1);   // own place: the camp changes, the place is never closed
    campBox(2);   // empty open place: closed
    campBox(3);   // another player: expelled
    campBox(4);   // closed place: opened
    campBox(12);  // the right column
    Press(35, 55 + 10);  // own confirm box
    Press(35, 55 + 40 * 2 + 10);  // another player's confirm box: nothing
    // Every message here ends with the place number, counted from 1. Before it, 0x23 carries the
    // new camp, 0x24 carries 2 to close or 1 to open, and 0x25 the id of the player expelled.
    EXPECT_EQ(Sent(), (std::vector<std::string>{Req({0x31, 0x23, 2, 1}), Req({0x31, 0x24, 2, 2}),
                                                Req({0x31, 0x25}) + I32(502) + char(3), Req({0x31, 0x24, 1, 4}),
                                                Req({0x31, 0x24, 2, 12}), Req({0x31, 0x2C, 1})}));
    camp->LeaveClick();
    EXPECT_EQ(Sent(), std::vector<std::string>{Req({0x31, 0x28})});
}

TEST_F(CampWindow, MemberLeavesWithHisPlaceAndOwnerOnlyControlsDoNothing) {
    // The player sits in place 2 and moves to camp 1, so swapped camp and place bytes would show
    // in the message.
    Sit(501, {{501, 1, 0}, {Own, 2, 1}});
    EXPECT_FALSE(camp->owner);
    EXPECT_EQ(camp->leaveButton->left, 310);
    Press(220, 55 + 10);        // the owner's camp box: not his own place, and he is no owner
    Press(220, 55 + 40 + 10);   // his own: camp 2 -> 1
    Press(35, 55 + 40 + 10);    // confirmed: withdrawn
    camp->MapSizeClick();
    camp->StartClick();
    camp->LeaveClick();
    EXPECT_EQ(Sent(), (std::vector<std::string>{Req({0x31, 0x23, 1, 2}), Req({0x31, 0x2D, 2}), Req({0x31, 0x22, 2})}));
    // The own game gone (number 0): no click names a place of another table.
    TheEventLobby().ownGame = 0;
    // Shown again so that the window takes up the loss of the game; the same two clicks sent
    // messages a moment ago.
    camp->ShowWindow();
    Press(220, 55 + 40 + 10);
    camp->LeaveClick();
    EXPECT_TRUE(Sent().empty());
    EXPECT_NO_FATAL_FAILURE(camp->Update(*windows));
}

TEST_F(CampWindow, CloseQueuesTheFreeAndClearsTheOpenNote) {
    Sit(Own, {{Own, 1, 0}});
    // Close takes the window out of the lookup at once, but the object waits for ProcessQueues, so
    // camp must not be used after that call.
    camp->Close();
    EXPECT_EQ(find<TRald_WCGSelParty>(), nullptr);
    EXPECT_FALSE(TheEventLobby().campWindowOpen);
    windows->ProcessQueues();
}

// ---- the ranking ----

std::string RankRecord(int32_t id, const std::string& server, int32_t rank, const std::string& name, int32_t wins,
                       int32_t losses) {
    // The fields take 4 + 2 + 16 + 4 + 17 + 4 + 4 = 51 bytes: the rank starts at byte 22, the name
    // at 26, the wins at 43. The resize fills the rest of the record with zeros.
    std::string r = I32(id) + std::string(2, '\0') + Short(server, 16) + I32(rank) + Short(name, 17) + I32(wins) + I32(losses);
    r.resize(CrossServerRankRecord::Bytes, '\0');
    return r;
}

struct Ranking : CrossWindows {
    fixtures::TempDataRoot root;
};

TEST_F(Ranking, TableOf150GivesTheTopHundredAndTheCapIsAThousand) {
    // Every third record has id 0 and counts as an empty entry. Entries 0 to 999 hold 334 of
    // these, which leaves 666 rows.
    auto table = [](int32_t count) {
        std::string body(1, char(59));
        bytes::PutU16(body, static_cast<uint16_t>(count));
        for (int32_t i = 0; i < count; ++i)
            body += RankRecord(i % 3 == 0 ? 0 : 5000 + i, "srv", i, "p" + std::to_string(i), i, 0);
        return body;
    };
    // A full table opens the search page, which reads this file, so it must exist before the
    // messages are routed.
    root.Write("server.ini", "srv*1.2.3.4\r\n");
    // 1200 announced and sent: the 1001st record ends the message, the table keeps 1000, nothing is shown.
    EXPECT_THROW(RouteMessage(50, table(1200)), RangeError);
    EXPECT_EQ(TheEventLobby().history.size(), 1000u);
    EXPECT_EQ(find<TRald_WCGHistoryForm>(), nullptr);
    RouteMessage(50, table(1000));  // a full table shows the search page
    ASSERT_EQ(TheEventLobby().history.size(), 1000u);
    TRald_WCGHistoryForm* rank = find<TRald_WCGHistoryForm>();
    ASSERT_TRUE(rank);
    EXPECT_EQ(rank->mode, 1);
    EXPECT_EQ(rank->rows.size(), 666u);  // the filled entries among the first 1000

    // The 150 entries hold exactly 100 filled ones, so the limit counts rows: the first 100
    // entries alone would give 66. The last row comes from entry 149 yet shows 100, because here
    // the rank is the row's place and not the record's value.
    TheEventLobby().history.resize(150);
    rank->ShowTable(0, 100);
    ASSERT_EQ(rank->rows.size(), 100u);
    EXPECT_EQ(rank->rows.front().rank, 1);
    EXPECT_EQ(rank->rows.back().rank, 100);
    EXPECT_EQ(rank->rows.front().line, "srv  p1");
    EXPECT_EQ(rank->searchButton->width, 0);
}

TEST_F(Ranking, SearchNeedsAServerAndANameAndFindsOnlyThatServer) {
    // A name is the text before the star, whichever way the line ends. A line with no star still
    // takes a row, with an empty name, so three lines make three rows.
    root.Write("server.ini", "北方大区"_gbk + "*1.1.1.1*x\r\nsouth*2.2.2.2\nnostar");
    TheEventLobby().history = {RankRecord(1, "north", 3, "ann", 9, 2), RankRecord(2, "south", 0, "bob", 1, 1)};
    TRald_WCGHistoryForm& rank = FormInstance<TRald_WCGHistoryForm>();
    rank.ShowTable(1, 1000);
    EXPECT_EQ(rank.servers, (std::vector<std::string>{"北方"_gbk, "south", ""}));  // five bytes, never half a character
    EXPECT_EQ(rank.rowCount, 3);
    rank.SearchClick();
    auto pickServer = [&](int32_t row) { rank.MouseDown(LeftButton, rank.left + 250, rank.top + 85 + 21 * row); };
    pickServer(1);
    EXPECT_EQ(rank.selectedServer, 1);
    rank.SearchClick();
    // A miss keeps the chosen server, so the next search works without a new pick. A hit clears
    // both server and name, which is why the last search asks for the server again.
    rank.nameEditor->SetText("ann");  // on north, not south
    rank.SearchClick();
    EXPECT_EQ(rank.searchResult, -1);
    rank.nameEditor->SetText("bob");
    rank.SearchClick();
    EXPECT_EQ(rank.searchResult, 1);
    EXPECT_EQ(rank.rows[1].rank, 0);  // drawn as "not ranked"
    EXPECT_EQ(rank.selectedServer, -1);
    EXPECT_TRUE(rank.nameEditor->Text().empty());
    rank.SearchClick();
    EXPECT_EQ(notes.texts, (std::vector<std::string>{"请选择伺服器", "请输入正确名称", "请选择伺服器"}));
    EXPECT_NO_FATAL_FAILURE(rank.Update(*windows));
}

TEST_F(Ranking, RecordsKeepTheirRanksAndACutRecordReadsAsZeros) {
    TRald_WCGHistoryForm& rank = FormInstance<TRald_WCGHistoryForm>();
    // Cutting at 26 keeps the id, server and rank and drops the name and the counts, and the
    // record still makes a row. The first row shows 7 because in this mode the rank comes from the
    // record.
    const std::string data = RankRecord(1, "a", 7, "x", 3, 4) + RankRecord(2, "b", 9, "y", 5, 6).substr(0, 26);
    rank.ShowRecords(5, data);
    EXPECT_EQ(rank.mode, 2);
    ASSERT_EQ(rank.rows.size(), 2u);
    EXPECT_EQ(rank.rows[0].rank, 7);
    EXPECT_EQ(rank.rows[1].line, "b  ");  // the name lies past the cut
    EXPECT_EQ(rank.rows[1].wins, 0);
    rank.Close();
    EXPECT_EQ(find<TRald_WCGHistoryForm>(), nullptr);
}

// The form is created before the read fails and stays registered, so the fixture's destructor
// still finds and deletes it.
TEST_F(Ranking, AMissingServerListStopsTheSearchPageWithAnEmptyList) {
    std::filesystem::remove(root.path() / "server.ini");
    TRald_WCGHistoryForm& rank = FormInstance<TRald_WCGHistoryForm>();
    EXPECT_THROW(rank.ShowTable(1, 1000), InOutError);
    EXPECT_TRUE(rank.servers.empty());
    EXPECT_EQ(find<TRald_WCGHistoryForm>(), &rank);
}

}  // namespace crosswin
