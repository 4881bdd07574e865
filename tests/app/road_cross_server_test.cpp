// Two players handed over to the practice server's second port, as a new user meets the cross-server
// lobby: the client (the real wiring, headless, frame by frame) talks to the battle server's NPC, types a
// game name and confirms it; another player, on his own second link, sees the game in the list, joins
// and takes camp 2; the client's camp window shows him, and both tables list the one game.
#include <gtest/gtest.h>

#include "road_fixture.h"
#include "second_player.h"

#include "account/zor_dialogs.h"
#include "account/zor_textinput.h"
#include "events/cross_server_windows.h"
#include "base/bytes.h"
#include "events/event_lobby.h"
#include "events/windows/rald_crosscamp.h"
#include "events/windows/rald_crossgames.h"
#include "support/wire_client.h"
#include "ui/zor_edit.h"

namespace {

using roadpeer::Raw;
using roadpeer::SecondPlayer;

// The other player's second link: the ticket of 50/67 logs it in on the second port.
struct CrossPeer {
    Tzor_Commute link;
    std::vector<std::pair<uint32_t, std::string>> received;
    uint32_t tick = 9'000'000;
    bool started = false;

    void Start(int port, int32_t id, int32_t ticket) {
        started = true;
        link.SetOnConnect([this, id, ticket] {
            link.ClearSendLists();
            link.SetConnected(true);
            link.QueueMessage(LoginRequestBytes("cross" + std::to_string(id), std::to_string(ticket)));
        });
        link.Connect("127.0.0.1", port);
    }
    void Frame() {
        if (!started) return;
        link.DrainReceiveQueue([this](uint32_t type, const std::string& body) {
            if (type == 1 && received.empty()) link.QueueMessage(Raw({25, 1}));
            received.emplace_back(type, body);
        });
        link.PumpSend(tick += 20);
        link.FlushOutput();
    }
    std::vector<std::string> Events(uint8_t sub) const {
        std::vector<std::string> out;
        for (const auto& [t, b] : received)
            if (t == 50 && !b.empty() && static_cast<uint8_t>(b[0]) == sub) out.push_back(b);
        return out;
    }
};

struct RoadCrossServer : GameRoad {
    SecondPlayer first;
    CrossPeer peer;
    std::vector<std::string> serverLog;
    void SetUp() override {
        GameRoad::SetUp();
        server.log = [this](const std::string& line) { serverLog.push_back(line); };
        afterFrame = [this] {
            first.Frame();
            peer.Frame();
        };
        windows->AddForm(&make<Tzor_TextInputForm>());
        the<Tzor_TextInputForm>().SetVisible(false);
        windows->AddForm(&make<Tzor_OKCancelForm>());
        the<Tzor_OKCancelForm>().SetVisible(false);
    }
    void TearDown() override {
        for (Tzor_GrBasic* w : {static_cast<Tzor_GrBasic*>(find<TRald_WCGForm>()), static_cast<Tzor_GrBasic*>(find<TRald_WCGSelParty>())})
            if (w) windows->RemoveForm(w), delete w;
        windows->RemoveForm(find<Tzor_TextInputForm>()), destroy<Tzor_TextInputForm>();
        windows->RemoveForm(find<Tzor_OKCancelForm>()), destroy<Tzor_OKCancelForm>();
        GameRoad::TearDown();
    }
    bool Logged(const std::string& part) const {
        for (const auto& l : serverLog)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
};

TEST_F(RoadCrossServer, OneCreatesAGameTheOtherJoinsACampAndBothListIt) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Stage().currentStage == Tzor_StageCtrl::Game && Routed(49) >= 1; }));
    first.Start(server.Port());
    ASSERT_TRUE(RunUntil([&] { return first.ownId != 0 && !first.received.empty(); }));

    // Both go over to the battle server.
    EXPECT_EQ(server.HandOverAll(), 2);
    ASSERT_TRUE(RunUntil([&] { return the<Tzor_Commute>().OnSecondLink() && Routed(49) >= 2; }));
    std::string ticket;
    ASSERT_TRUE(RunUntil([&] {
        for (const std::string& b : first.OfType(50))
            if (b.size() >= 5 && static_cast<uint8_t>(b[0]) == 67) ticket = b;
        return !ticket.empty();
    }));
    peer.Start(server.SecondPort(), first.ownId, bytes::GetI32(ticket, 1));
    ASSERT_TRUE(RunUntil([&] { return !peer.Events(57).empty(); }));

    // The battle server's NPC opens the game list; the player creates "duel".
    OpenCrossServerNpcWindow(41246);
    auto* list = find<TRald_WCGForm>();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->visible);
    list->createButton->OnClick();
    auto& input = the<Tzor_TextInputForm>();
    input.editor->SetText("duel");
    input.OK();
    EXPECT_FALSE(list->visible);
    the<Tzor_OKCancelForm>().OKClick();
    ASSERT_TRUE(RunUntil([&] { return find<TRald_WCGSelParty>() != nullptr; }));
    EXPECT_TRUE(Logged("cross-server lobby: 31 27 64 75 65 6C created"));
    auto* camp = find<TRald_WCGSelParty>();
    EXPECT_TRUE(camp->owner);
    EXPECT_FALSE(list->visible);

    // The other player finds it in his list and joins, then takes camp 2.
    ASSERT_TRUE(RunUntil([&] { return peer.Events(57).size() >= 2; }));
    const std::string entry = peer.Events(57).back();
    ASSERT_GE(entry.size(), 3u + 39u);
    const int32_t game = bytes::GetI32(entry, 3);
    EXPECT_EQ(game, Stage().ownCharacterId);
    EXPECT_EQ(entry.substr(3 + 20, 5), std::string("\x04" "duel", 5));
    std::string join = Raw({0x31, 0x21});
    bytes::PutI32(join, game);
    peer.link.QueueMessage(join);
    ASSERT_TRUE(RunUntil([&] { return !peer.Events(47).empty(); }));
    peer.link.QueueMessage(Raw({0x31, 0x23, 2, 2}));
    const LobbyGame* own = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        own = TheEventLobby().OwnGame();
        return own && own->places[1].memberId == first.ownId && own->places[1].camp == 2;
    }));
    EXPECT_TRUE(Logged("cross-server lobby: 31 23 02 02 camp 2"));
    EXPECT_EQ(own->gameName, "duel");
    EXPECT_EQ(own->playerCount, 2);

    // Both tables list the one game.
    const int32_t number = TheEventLobby().FindGame(game);
    ASSERT_NE(number, 0);
    list->Refresh();
    ASSERT_EQ(list->rows.size(), 1u);
    EXPECT_EQ(list->rows[0].game, "duel");
    EXPECT_EQ(list->rows[0].present, 2);
    EXPECT_EQ(peer.Events(47).back().substr(1 + 22, 5), std::string("\x04" "duel", 5));

    // The client's camp click goes to the server, which tells the other player.
    camp->MouseDown(LeftButton, camp->left + 220, camp->top + 65);
    ASSERT_TRUE(RunUntil([&] { return peer.Events(50).size() >= 2; }));
    EXPECT_EQ(own->places[0].camp, 2);
}

}  // namespace
