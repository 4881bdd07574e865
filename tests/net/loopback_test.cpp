// The client's wire against real sockets on 127.0.0.1: the scripted loopback peer and the practice
// server. Every loop is bounded in frames.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/bytes.h"
#include "base/gbk.h"
#include "net/netcommon.h"
#include "support/loopback_peer.h"
#include "support/wire_client.h"
#include "support/wire_seeds.h"
#include "devserver/wire_devserver.h"
#include "support/byte_list.h"

namespace {

using fixtures::ByteList;

// An accepted login answer straight to the game: seed, marker, name, seven bytes, own id, kind.
std::string LoginAnswer(uint32_t seed, int32_t ownId) {
    return ByteList({1, 1}) + PackDWord(seed) + ByteList({2, 'o', 'k', 3, 'a', 'b', 'c', 0, 0, 0, 0, 0, 0, 0}) +
           PackDWord(static_cast<uint32_t>(ownId)) + ByteList({1, 0});
}

}  // namespace

TEST(Loopback, LogsInRekeysAndChats) {
    LoopbackPeer peer;
    const uint32_t seed = fixtures::SeedWithVariant(4);
    peer.Expect(1, "login, texts without blanks in lower case", [](const std::string& m) {
        return m == LoginRequestBytes("user", "secret1");
    });
    peer.Expect(2, "chat line with one item link", [](const std::string& m) {
        return m == ByteList({2, 1, 1, 5, 0, 7, 7, 7}) + "hello";
    });
    peer.On(1, [seed](LoopbackPeer& p, const std::string&) {
        p.SendFirstReply(LoginAnswer(seed, 777), false, {3});
        p.Rekey(seed);
    });
    peer.On(2, [](LoopbackPeer& p, const std::string& m) {
        p.Send(ByteList({4, 1}) + PackDWord(777) + m.substr(2));
    });

    WireTestClient client("127.0.0.1", peer.Port());
    client.ConnectAndLogin("User ", "SeCret1");
    ASSERT_TRUE(client.RunUntil([&] { return client.loggedIn; }));
    EXPECT_EQ(client.ownId, 777);
    EXPECT_EQ(client.commute.CheckValues().Seed(), seed);
    EXPECT_FALSE(client.commute.FirstReplyMode());

    client.sender.SendChatLine(1, {{{5, 0, 7, 7, 7}}}, "hello");
    ASSERT_TRUE(client.RunUntil([&] { return !client.ReceivedOfType(4).empty(); }));
    EXPECT_EQ(client.ReceivedOfType(4)[0], ByteList({1, 0x09, 0x03, 0, 0, 1, 5, 0, 7, 7, 7}) + "hello");
    EXPECT_TRUE(peer.ExpectationsMet()) << testing::PrintToString(peer.Failures());
    EXPECT_TRUE(client.fatal.empty());
}

// The login answer is the link's first reply. A type 1 that comes later, with a non-zero first byte and a
// seed behind it, is handed on as a message and leaves the keys alone: both ways stay readable.
TEST(Loopback, ATypeOneAfterTheLoginLeavesTheKeysAlone) {
    LoopbackPeer peer;
    const uint32_t seed = fixtures::SeedWithVariant(4), stray = fixtures::SeedWithVariant(6);
    peer.On(1, [seed](LoopbackPeer& p, const std::string&) {
        p.SendFirstReply(LoginAnswer(seed, 777), false);
        p.Rekey(seed);
    });
    WireTestClient client("127.0.0.1", peer.Port());
    client.ConnectAndLogin("user", "secret1");
    ASSERT_TRUE(client.RunUntil([&] { return client.loggedIn; }));

    peer.Send(ByteList({1, 7}) + PackDWord(stray));
    peer.Send(ByteList({4, 1}) + PackDWord(777) + ByteList({0}) + "still read");
    ASSERT_TRUE(client.RunUntil([&] { return !client.ReceivedOfType(4).empty(); }));
    // The login answer comes first; the stray one is handed on after it as a message of its own.
    ASSERT_EQ(client.ReceivedOfType(1).size(), 2u);
    EXPECT_EQ(client.ReceivedOfType(1)[1], ByteList({7}) + PackDWord(stray));
    EXPECT_EQ(client.ReceivedOfType(4)[0], ByteList({1}) + PackDWord(777) + ByteList({0}) + "still read");
    EXPECT_EQ(client.commute.CheckValues().Seed(), seed);

    client.sender.SendChatLine(1, {}, "still heard");
    ASSERT_TRUE(client.RunUntil([&] { return peer.Current().received.size() == 2; }));
    EXPECT_EQ(peer.Current().received[1], ByteList({2, 1, 0}) + "still heard");
    EXPECT_TRUE(client.fatal.empty());
}

namespace {

// A peer that logs the first link in as character 777 and takes the second link's login only with the
// ticket it announced.
struct HandOverScene {
    static constexpr int32_t Ticket = 913'000'111;
    LoopbackPeer peer;
    bool confirmSecondLink = true;

    HandOverScene() {
        peer.On(1, [this](LoopbackPeer& p, const std::string& m) {
            bool second = p.LinkCount() == 2;
            if (second && m != LoginRequestBytes("777", std::to_string(Ticket))) return;
            uint32_t seed = fixtures::SeedWithVariant(second ? 6 : 2);
            p.SendFirstReply(LoginAnswer(seed, 777), false);
            p.Rekey(seed);
            if (second && confirmSecondLink) p.Send(ByteList({49}));
        });
    }
    void Announce() { peer.Send(ByteList({50, 67}) + PackDWord(Ticket) + "127.0.0.1"); }
};

}  // namespace

TEST(Loopback, HandsOverToTheSecondSocketWithTheTicket) {
    HandOverScene scene;
    WireTestClient client("127.0.0.1", scene.peer.Port());
    client.ConnectAndLogin("user", "secret1");
    ASSERT_TRUE(client.RunUntil([&] { return client.loggedIn; }));

    scene.Announce();
    ASSERT_TRUE(client.RunUntil([&] { return client.handOverAnnounced; }));
    EXPECT_FALSE(client.commute.FirstSocket().Active());
    client.sender.SendChatLine(1, {}, "queued before the second link");  // dropped, on neither link

    ASSERT_TRUE(client.RunUntil([&] { return client.commute.SecondLinkConfirmed(); }));
    EXPECT_TRUE(client.commute.OnSecondLink());
    EXPECT_TRUE(client.handOverDone);
    EXPECT_FALSE(client.handOverAnnounced);
    EXPECT_TRUE(client.commute.SecondSocket().Connected());
    ASSERT_EQ(scene.peer.LinkCount(), 2u);
    EXPECT_EQ(scene.peer.LinkAt(0).received.size(), 1u);  // the login only
    EXPECT_EQ(scene.peer.LinkAt(1).received, (std::vector<std::string>{LoginRequestBytes("777", "913000111")}));
    EXPECT_EQ(client.sender.NextSequence(), 1u);

    client.sender.SendChatLine(2, {}, "after");
    ASSERT_TRUE(client.RunUntil([&] { return scene.peer.LinkAt(1).received.size() == 2; }));
    EXPECT_EQ(scene.peer.LinkAt(1).received[1], ByteList({2, 2, 0}) + "after");
    EXPECT_TRUE(client.fatal.empty());
}

TEST(Loopback, LosingALinkThatIsNotHandedOverEndsTheGame) {
    struct Case {
        const char* what;
        bool announce;
    } cases[] = {{"first link, no announcement", false}, {"second link before its first 49", true}};
    for (const auto& c : cases) {
        HandOverScene scene;
        scene.confirmSecondLink = false;
        WireTestClient client("127.0.0.1", scene.peer.Port());
        client.ConnectAndLogin("user", "secret1");
        ASSERT_TRUE(client.RunUntil([&] { return client.loggedIn; })) << c.what;
        if (c.announce) {
            scene.Announce();
            ASSERT_TRUE(client.RunUntil([&] { return client.handOverDone && client.commute.Connected(); })) << c.what;
            ASSERT_TRUE(client.RunUntil([&] { return scene.peer.LinkCount() == 2 && !scene.peer.Current().received.empty(); }));
        }
        scene.peer.Close();
        ASSERT_TRUE(client.RunUntil([&] { return !client.fatal.empty(); })) << c.what;
        EXPECT_FALSE(client.commute.HandOverPending()) << c.what;
        EXPECT_FALSE(client.commute.Connected()) << c.what;
    }
}

namespace {

struct DevServerScene {
    DevServer server{DevServerOptions{0, -1, "127.0.0.1", -1}};
    std::vector<std::string> log;
    DevServerScene() {
        server.log = [this](const std::string& line) { log.push_back(line); };
        EXPECT_TRUE(server.Start());
    }
};

// A bare link outside the global client, to try logins the client would not make.
struct BareLink {
    Tzor_Commute commute;
    uint32_t tick = 0;
    explicit BareLink(uint16_t port) { commute.Connect("127.0.0.1", port); }
    std::string Answer(const std::string& login) {
        bool sent = false;
        for (int i = 0; i < 500 && commute.QueuedMessages() == 0; ++i) {
            platform::WaitNetwork(2);
            if (commute.Connected() && !sent) {
                commute.QueueMessage(login);
                sent = true;
            }
            commute.PumpSend(tick += 20);
            commute.FlushOutput();
        }
        uint32_t type;
        std::string body;
        return commute.PopMessage(type, body) ? std::string(1, char(type)) + body : std::string();
    }
};

}  // namespace

TEST(DevServer, LogsInEchoesChatAndHandsOver) {
    DevServerScene scene;
    WireTestClient client("127.0.0.1", scene.server.Port());
    client.ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(client.RunUntil([&] { return client.loggedIn; }));
    const std::string answer = client.ReceivedOfType(1).at(0);
    uint32_t seed = bytes::Cursor(answer, 1).U32();
    EXPECT_EQ(client.commute.CheckValues().Seed(), seed);
    EXPECT_EQ(client.ownId, 10001);

    const std::string text = "你好"_gbk;
    client.sender.SendChatLine(1, {{{1, 2, 3, 4, 5}}}, text);
    ASSERT_TRUE(client.RunUntil([&] { return !client.ReceivedOfType(4).empty(); }));
    EXPECT_EQ(client.ReceivedOfType(4)[0], ByteList({1}) + PackDWord(10001) + ByteList({1, 1, 2, 3, 4, 5}) + text);

    client.commute.QueueMessage(ByteList({170}));  // keep-alive: no answer
    EXPECT_EQ(scene.server.HandOverAll(), 1);
    // The server says nothing behind its answer on the new link until the client speaks under the
    // answer's seed: here the slot request, which it answers with 30 and 49.
    ASSERT_TRUE(client.RunUntil([&] { return client.commute.OnSecondLink() && client.ReceivedOfType(1).size() == 2; }));
    EXPECT_TRUE(client.ReceivedOfType(49).empty());
    client.sender.SendSelectRole(1, "");
    ASSERT_TRUE(client.RunUntil([&] { return client.commute.SecondLinkConfirmed(); }));
    EXPECT_EQ(client.ReceivedOfType(30).size(), 1u);
    client.sender.SendChatLine(5, {}, "again");
    ASSERT_TRUE(client.RunUntil([&] { return client.ReceivedOfType(4).size() == 2; }));
    EXPECT_EQ(client.ReceivedOfType(4)[1], ByteList({5}) + PackDWord(10001) + ByteList({0}) + "again");
    EXPECT_TRUE(client.fatal.empty());

    // The ticket was good once; the second port takes nothing else.
    BareLink replay(scene.server.SecondPort());
    EXPECT_EQ(replay.Answer(LoginRequestBytes("10001", HandOverPassword(client.handOverTicket))), ByteList({1, 0, 1}));
    for (const auto& line : scene.log) {
        EXPECT_EQ(line.find("secret"), std::string::npos) << line;
        EXPECT_EQ(line.find(std::to_string(client.handOverTicket)), std::string::npos) << line;
    }
}

TEST(DevServer, RefusesShortAccountsAndPasswords) {
    DevServerScene scene;
    struct Case {
        const char* account;
        const char* password;
        std::string answerStart;
    } cases[] = {{"abc", "secret", ByteList({1, 0, 3})}, {"abcd", "1234", ByteList({1, 0, 3})}, {"abcd", "12345", ByteList({1, 1})}};
    for (const auto& c : cases) {
        BareLink link(scene.server.Port());
        std::string answer = link.Answer(LoginRequestBytes(c.account, c.password));
        EXPECT_EQ(answer.substr(0, c.answerStart.size()), c.answerStart) << c.account << " " << c.password;
    }
}

TEST(DevServer, TheLongestChatLineIsRelayedWholeAndTheServerGoesOn) {
    DevServerScene scene;
    WireTestClient client("127.0.0.1", scene.server.Port());
    client.ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(client.RunUntil([&] { return client.loggedIn; }));
    // The relay names the sender: 4 bytes more than the request, still one frame.
    const std::string longest = std::string(4, '\1') + std::string(65520, 'a');
    client.sender.SendChatLine(11, {}, longest);
    client.sender.SendChatLine(1, {}, "after");
    ASSERT_TRUE(client.RunUntil([&] { return client.ReceivedOfType(4).size() == 2; }));
    EXPECT_EQ(client.ReceivedOfType(4)[0], ByteList({11}) + PackDWord(10001) + ByteList({0}) + longest);
    EXPECT_EQ(client.ReceivedOfType(4)[1], ByteList({1}) + PackDWord(10001) + ByteList({0}) + "after");
    EXPECT_TRUE(client.fatal.empty());
}

TEST(DevServer, LogsNoAccountName) {
    DevServerScene scene;
    WireTestClient client("127.0.0.1", scene.server.Port());
    client.ConnectAndLogin("tester\x1b[2J", "secret");
    ASSERT_TRUE(client.RunUntil([&] { return client.loggedIn; }));
    ASSERT_FALSE(scene.log.empty());
    for (const auto& line : scene.log) EXPECT_EQ(line.find("tester"), std::string::npos) << line;
}

// A player who remembered a point in the village and teleports back there gets the village's plots,
// as one who walks in by the door does: the plot update that follows when another player takes a
// house patches the house pictures those plots set up, instead of being refused for their absence.
TEST(DevServer, ATeleportIntoTheVillageBringsItsPlotList) {
    DevServerScene scene;
    WireTestClient client("127.0.0.1", scene.server.Port());
    client.ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(client.RunUntil([&] { return client.loggedIn; }));
    client.sender.SendSelectRole(1, "");
    ASSERT_TRUE(client.RunUntil([&] { return !client.ReceivedOfType(30).empty(); }));
    auto plotLists = [&] {
        size_t n = 0;
        for (const std::string& m : client.ReceivedOfType(188)) n += !m.empty() && m[0] == 16;
        return n;
    };
    // 8: sequence, map, x, y, facing, check byte.
    auto walkTo = [&](uint16_t map) {
        std::string m = ByteList({8, 0, 0, 0, 0});
        bytes::PutU16(m, map);
        bytes::PutU16(m, 910);
        bytes::PutU16(m, 370);
        m += ByteList({4, 0});
        client.commute.QueueMessage(m);
    };
    walkTo(21000);
    ASSERT_TRUE(client.RunUntil([&] { return plotLists() == 1; }));
    client.commute.QueueMessage(ByteList({153, 31, 0}));  // remember this point
    walkTo(1000);
    ASSERT_TRUE(client.RunUntil([&] {
        const auto log = scene.log;
        return std::any_of(log.begin(), log.end(), [](const std::string& l) {
            return l.find("changed scene to 1000") != std::string::npos;
        });
    }));
    // Cast towards the remembered point, then release: the move lands in the village.
    client.commute.QueueMessage(ByteList({153, 34, 2}));
    client.commute.QueueMessage(ByteList({153, 33, 0}));
    ASSERT_TRUE(client.RunUntil([&] { return plotLists() == 2; }));
    const std::vector<std::string> lists = client.ReceivedOfType(188);
    EXPECT_EQ(bytes::GetU16(lists.back(), 1), 21000);
    EXPECT_EQ((lists.back().size() - 3) % 30, 0u);
}
