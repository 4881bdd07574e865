// The frame-polled TCP socket's events, against listeners on 127.0.0.1. Loops are bounded in count.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/socket.h"

namespace {

// The condition is tested before each wait and once more for the result, so it runs again after it
// has come true. A condition with side effects, such as one that collects received text, must
// still hold on that extra call.
bool PollUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 500 && !done(); ++i) platform::WaitNetwork(2);
    return done();
}

struct Events {
    std::vector<std::string> seen;
    // The handlers keep a pointer to this object, so it must not move while the socket can still
    // report events.
    void Attach(platform::ClientSocket& s) {
        s.onConnect = [this] { seen.push_back("connect"); };
        s.onDisconnect = [this] { seen.push_back("disconnect"); };
        s.onRead = [this] { seen.push_back("read"); };
        s.onError = [this](platform::SocketError kind, int& code) {
            seen.push_back("error " + std::to_string(static_cast<int>(kind)));
            code = 0;
        };
    }
};

struct Server {
    platform::ListenSocket listener;
    std::unique_ptr<platform::ServerConnection> peer;
    Server() {
        // The handler is set before listening starts, so no connection can arrive without one.
        // Port 0 lets the system choose a free port, which the tests then read from the listener.
        listener.onAccept = [this](std::unique_ptr<platform::ServerConnection> c) { peer = std::move(c); };
        EXPECT_TRUE(listener.Listen(0));
    }
};

}  // namespace

TEST(TcpSocket, ConnectsReadsSendsAndReportsAnOrderlyClose) {
    Server server;
    auto s = platform::MakeTcpClientSocket();
    Events ev;
    ev.Attach(*s);
    EXPECT_EQ(s->SendBuf("x", 1), 0);  // not connected
    s->SetAddress("127.0.0.1");
    s->SetPort(server.listener.Port());
    s->Open();
    EXPECT_TRUE(s->Active());
    // The two ends finish connecting separately, so the wait covers both before the peer is used.
    ASSERT_TRUE(PollUntil([&] { return s->Connected() && server.peer; }));
    EXPECT_EQ(ev.seen, (std::vector<std::string>{"connect"}));
    EXPECT_EQ(s->LocalAddress(), "127.0.0.1");

    EXPECT_EQ(s->SendBuf("hello", 5), 5);
    std::string got;
    // TCP may deliver the five bytes in pieces, so the text is added up across polls.
    ASSERT_TRUE(PollUntil([&] { return (got += server.peer->ReceiveText()).size() == 5; }));
    EXPECT_EQ(got, "hello");

    server.peer->Send("abc");
    server.peer->Close();
    ASSERT_TRUE(PollUntil([&] { return !s->Active(); }));
    // The event handler does not take the data, which is why "abc" is still there to receive after
    // the disconnect.
    EXPECT_EQ(ev.seen, (std::vector<std::string>{"connect", "read", "disconnect"}));
    EXPECT_EQ(s->ReceiveText(), "abc");  // what came before the close can still be taken
    EXPECT_FALSE(s->Connected());
    EXPECT_EQ(s->LocalAddress(), "");
}

TEST(TcpSocket, ClosingAnOpenLinkReportsTheDisconnectAtOnce) {
    Server server;
    auto s = platform::MakeTcpClientSocket();
    Events ev;
    ev.Attach(*s);
    s->SetAddress("127.0.0.1");
    s->SetPort(server.listener.Port());
    s->Open();
    ASSERT_TRUE(PollUntil([&] { return s->Connected(); }));
    s->Close();
    // There is no polling between Close and this check, so the event must come from within the
    // call itself. A second Close must add nothing.
    EXPECT_EQ(ev.seen, (std::vector<std::string>{"connect", "disconnect"}));
    s->Close();
    EXPECT_EQ(ev.seen.size(), 2u);
    ASSERT_TRUE(PollUntil([&] { return server.peer && !server.peer->Connected(); }));
}

TEST(TcpSocket, FailuresAreErrorEventsNeverExceptions) {
    // Nothing listens on a port that was just closed: the connect fails.
    uint16_t freePort;
    {
        // The listener closes at the end of this block, and only its port number is kept.
        platform::ListenSocket l;
        ASSERT_TRUE(l.Listen(0));
        freePort = l.Port();
    }
    auto refused = platform::MakeTcpClientSocket();
    Events ev;
    ev.Attach(*refused);
    refused->SetAddress("127.0.0.1");
    refused->SetPort(freePort);
    refused->Open();
    ASSERT_TRUE(PollUntil([&] { return !ev.seen.empty(); }));
    // Kinds are recorded as plain numbers, so renumbering the SocketError values would break this
    // check and the "error 4" below.
    EXPECT_EQ(ev.seen, (std::vector<std::string>{"error 3"}));
    EXPECT_FALSE(refused->Active());

    // A peer that resets the link: an error of kind Disconnect, no disconnect event.
    Server server;
    auto s = platform::MakeTcpClientSocket();
    Events ev2;
    ev2.Attach(*s);
    s->SetAddress("127.0.0.1");
    s->SetPort(server.listener.Port());
    s->Open();
    ASSERT_TRUE(PollUntil([&] { return s->Connected() && server.peer; }));
    server.peer->Abort();
    ASSERT_TRUE(PollUntil([&] { return !s->Active(); }));
    EXPECT_EQ(ev2.seen, (std::vector<std::string>{"connect", "error 4"}));
}
