// Hostile peers over real sockets on 127.0.0.1: a server that floods the client, a client that never
// reads what the practice server sends it, and a listener that runs out of descriptors. What is bounded
// is asserted in bytes, messages and tries, never in time. Every loop is bounded in count.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/gbk.h"
#include "devserver/wire_devserver.h"
#include "error_log.h"
#include "net/netcommon.h"
#include "net/zor_comm.h"
#include "platform/socket.h"
#include "support/loopback_peer.h"
#include "support/wire_client.h"
#include "support/wire_fake_socket.h"
#include "support/byte_list.h"

namespace {

using fixtures::ByteList;

// A real TCP socket that counts the bytes the transport takes from it.
class CountingSocket final : public platform::ClientSocket {
public:
    CountingSocket() : inner_(platform::MakeTcpClientSocket()) {
        inner_->onConnect = [this] { FireConnect(); };
        inner_->onDisconnect = [this] { FireDisconnect(); };
        inner_->onRead = [this] { FireRead(); };
        inner_->onError = [this](platform::SocketError kind, int& code) { FireError(kind, code); };
    }
    void Open() override {
        inner_->SetAddress(Address());
        inner_->SetPort(Port());
        inner_->Open();
    }
    void Close() override { inner_->Close(); }
    bool Active() const override { return inner_->Active(); }
    bool Connected() const override { return inner_->Connected(); }
    std::string ReceiveText() override {
        std::string s = inner_->ReceiveText();
        taken += s.size();
        return s;
    }
    int SendBuf(const void* data, int count) override { return inner_->SendBuf(data, count); }
    std::string LocalAddress() const override { return inner_->LocalAddress(); }

    size_t taken = 0;

private:
    std::unique_ptr<platform::ClientSocket> inner_;
};

// A transport (not the global one) whose first socket counts, connected to a loopback peer, past its
// first reply.
struct FloodScene {
    LoopbackPeer peer;
    CountingSocket* socket = nullptr;
    std::unique_ptr<Tzor_Commute> commute;
    int disconnects = 0;

    FloodScene() {
        commute = std::make_unique<Tzor_Commute>([this]() -> std::unique_ptr<platform::ClientSocket> {
            auto s = std::make_unique<CountingSocket>();
            if (!socket) socket = s.get();
            return s;
        });
        Tzor_CommuteTestView(*commute).firstReplyMode = false;
        commute->Connect("127.0.0.1", peer.Port());
        commute->SetOnDisconnect([this] {
            ++disconnects;
            commute->SetConnected(false);
        });
        for (int i = 0; i < 500 && !(commute->Connected() && peer.LinkCount() == 1); ++i) platform::WaitNetwork(2);
        EXPECT_TRUE(commute->Connected());
        EXPECT_EQ(peer.LinkCount(), 1u);
    }
    // n messages of the given type and body, framed and scrambled as the peer sends them, in one string.
    std::string Messages(size_t n, uint8_t type, const std::string& body) {
        const std::string one = peer.Current().codec.Encode(std::string(1, char(type)) + body);
        std::string all;
        all.reserve(one.size() * n);
        for (size_t i = 0; i < n; ++i) all += one;
        return all;
    }
};

}  // namespace

TEST(Flood, OnePollTakesAtMostItsBudgetWhateverThePeerSends) {
    FloodScene scene;
    // 8 MB of 250-byte messages, sent at once: without a budget one poll would take all of it.
    const std::string body(246, '\x5A');
    const size_t count = 32 * 1024;
    const std::string flood = scene.Messages(count, 23, body);
    scene.peer.SendRaw(flood);

    size_t total = 0, largest = 0, messages = 0;
    for (int i = 0; i < 100'000 && total < flood.size(); ++i) {
        const size_t before = scene.socket->taken;
        platform::PollNetwork();
        const size_t taken = scene.socket->taken - before;
        // The poll stops once its read events have delivered the budget; the read that crosses it is
        // at most one chunk.
        ASSERT_LT(taken, platform::PollReadBudget + platform::ReadChunk);
        largest = std::max(largest, taken);
        total += taken;
        messages += scene.commute->DrainReceiveQueue([](uint32_t, const std::string&) {});
    }
    EXPECT_EQ(total, flood.size());
    EXPECT_EQ(messages, count);
    // The peer kept more ready than one poll may take, so the budget, not the peer, ended polls.
    EXPECT_GE(largest, platform::PollReadBudget);
    EXPECT_EQ(scene.disconnects, 0);
}

TEST(Flood, AFloodTheFrameDoesNotKeepUpWithDropsTheLinkAtTheQueuesCap) {
    // Nothing drains the queue: the memory the flood may take is the queue's cap, then the link goes
    // the way a lost link goes.
    ErrorLogCapture log;
    FloodScene scene;
    const size_t count = Tzor_Commute::ReceiveQueueMessageCap + 5000;
    scene.peer.SendRaw(scene.Messages(count, 9, ""));
    for (int i = 0; i < 100'000 && scene.disconnects == 0; ++i) {
        platform::PollNetwork();
        ASSERT_LE(scene.commute->QueuedMessages(), Tzor_Commute::ReceiveQueueMessageCap);
    }
    EXPECT_EQ(scene.disconnects, 1);
    EXPECT_FALSE(scene.commute->Connected());
    EXPECT_FALSE(scene.socket->Active());
    EXPECT_EQ(scene.commute->QueuedMessages(), Tzor_Commute::ReceiveQueueMessageCap);
    EXPECT_EQ(log.Count("receive queue full"), 1u);
    EXPECT_EQ(log.Count("网路资料接收错误！！"_gbk), 1u);
    // The peer sees its link closed.
    for (int i = 0; i < 500 && !scene.peer.Current().closedByClient; ++i) platform::WaitNetwork(2);
    EXPECT_TRUE(scene.peer.Current().closedByClient);
}

TEST(Flood, TheClientsRoadForALostLinkTakesAFloodToo) {
    // Through the harness that stands in for the stage controller: the flood ends the game as a lost
    // link does, with the same message, and nothing is dispatched twice.
    LoopbackPeer peer;
    peer.On(1, [](LoopbackPeer& p, const std::string&) {
        p.SendFirstReply(ByteList({1, 1}) + PackDWord(5) + ByteList({1, 'm', 1, 'n', 0, 0, 0, 0, 0, 0, 0}) + PackDWord(77) +
                         ByteList({1, 0}));
        p.Rekey(5);
    });
    WireTestClient client("127.0.0.1", peer.Port());
    client.ConnectAndLogin("user", "secret1");
    ASSERT_TRUE(client.RunUntil([&] { return client.loggedIn; }));
    const std::string one = peer.Current().codec.Encode(ByteList({9}));
    std::string flood;
    for (size_t i = 0; i < Tzor_Commute::ReceiveQueueMessageCap + 1000; ++i) flood += one;
    peer.SendRaw(flood);
    // Many polls without a tick: the frame has fallen behind.
    for (int i = 0; i < 100'000 && client.fatal.empty(); ++i) platform::PollNetwork();
    EXPECT_EQ(client.fatal, (std::vector<std::string>{"server connected broken. type: 12"}));
    client.Frame();  // the tick hands on what the queue took
    EXPECT_EQ(client.ReceivedOfType(9).size(), Tzor_Commute::ReceiveQueueMessageCap);
    EXPECT_EQ(client.commute.QueuedMessages(), 0u);
}

// ---- the practice server ----

namespace {

// A client's message as the client frames it before any rekey (the server also reads those).
std::string ClientFrame(std::string message) {
    WireFakeLink link;
    Tzor_Commute framer(link.Factory());
    framer.FrameMessage(message);
    framer.ScrambleFrame(message);
    return message;
}

// A plain socket that connects and sends but never reads, with a small receive window.
struct DeafClient {
    int fd = -1;
    explicit DeafClient(uint16_t port) {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        int small = 4096;
        ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The listener's backlog completes the connection without the server's help.
        EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
    ~DeafClient() { ::close(fd); }
    // Sends what the system takes now; false once the link is gone.
    bool SendSome(const std::string& bytes, size_t& at) {
        if (at >= bytes.size()) return true;
        ssize_t n = ::send(fd, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
        if (n > 0) at += static_cast<size_t>(n);
        return n >= 0 || errno == EAGAIN || errno == EWOULDBLOCK;
    }
};

}  // namespace

TEST(DevServerFlood, AClientThatNeverReadsIsDroppedOnceTooMuchWaitsForIt) {
    DevServerOptions options{0, -1, "127.0.0.1", -1};
    DevServer server(options);
    std::vector<std::string> log;
    server.log = [&](const std::string& line) { log.push_back(line); };
    ASSERT_TRUE(server.Start());
    auto dropped = [&] {
        return std::any_of(log.begin(), log.end(), [](const std::string& l) { return l.find("link dropped") != std::string::npos; });
    };

    DeafClient deaf(server.Port());
    // A login, then chat lines of 60,000 bytes that the server echoes: far more than it may keep.
    std::string requests = ClientFrame(LoginRequestBytes("tester", "secret"));
    const std::string chat = ClientFrame(ByteList({2, 1, 0}) + std::string(60000, 'a'));
    for (int i = 0; i < 300; ++i) requests += chat;
    size_t at = 0;
    bool open = true;
    for (int i = 0; i < 20'000 && !dropped(); ++i) {
        if (open) open = deaf.SendSome(requests, at);
        platform::WaitNetwork(1);
    }
    ASSERT_TRUE(dropped()) << at << " bytes sent";
    EXPECT_LE(server.PeakUnsent(), options.sendQueueCap + WireServerCodec::MaxMessage + 6);
    server.Tick(0);
    EXPECT_EQ(server.SessionCount(), 0u);

    // The server goes on serving others.
    WireTestClient client("127.0.0.1", server.Port());
    client.ConnectAndLogin("another", "secret");
    ASSERT_TRUE(client.RunUntil([&] { return client.loggedIn; }));
    for (const auto& line : log) EXPECT_EQ(line.find("tester"), std::string::npos) << line;
}

namespace {

// Lowers the process's descriptor limit to just above what is open and takes every descriptor left, so
// that the next accept fails; gives them back (and the limit) when released or destroyed.
class NoDescriptorsLeft {
public:
    NoDescriptorsLeft() {
        ::getrlimit(RLIMIT_NOFILE, &saved_);
        const int next = ::open("/dev/null", O_RDONLY);
        ::close(next);
        rlimit low = saved_;
        low.rlim_cur = std::min<rlim_t>(saved_.rlim_cur, static_cast<rlim_t>(next) + 32);
        ::setrlimit(RLIMIT_NOFILE, &low);
        for (int i = 0; i < 4096; ++i) {
            const int fd = ::open("/dev/null", O_RDONLY);
            if (fd < 0) break;
            fds_.push_back(fd);
        }
    }
    ~NoDescriptorsLeft() { Release(); }
    void Release() {
        for (int fd : fds_) ::close(fd);
        fds_.clear();
        ::setrlimit(RLIMIT_NOFILE, &saved_);
    }
    bool Exhausted() const { return !fds_.empty() && ::open("/dev/null", O_RDONLY) < 0 && errno == EMFILE; }

private:
    rlimit saved_{};
    std::vector<int> fds_;
};

}  // namespace

TEST(ListenSocketBackOff, AFailedAcceptWaitsLongerEachTimeInsteadOfSpinning) {
    platform::ListenSocket listener;
    std::unique_ptr<platform::ServerConnection> accepted;
    std::vector<int> waits;
    listener.onAccept = [&](std::unique_ptr<platform::ServerConnection> c) { accepted = std::move(c); };
    listener.onAcceptError = [&](int, int retryMs) { waits.push_back(retryMs); };
    ASSERT_TRUE(listener.Listen(0));
    // One poll before the descriptors go: the sanitizers check the event loop's first calls with a
    // descriptor of their own, which must not be the one they lack.
    platform::PollNetwork();

    auto client = platform::MakeTcpClientSocket();
    client->SetAddress("127.0.0.1");
    client->SetPort(listener.Port());
    client->Open();  // the client's descriptor exists from here
    {
        NoDescriptorsLeft none;
        ASSERT_TRUE(none.Exhausted());
        for (int i = 0; i < 500 && waits.empty(); ++i) platform::WaitNetwork(2);
        ASSERT_FALSE(waits.empty()) << "the accept never failed";
        EXPECT_FALSE(accepted);
        // Many polls straight after: the failed accept is not tried again at once, so none of them
        // spins on it (without the wait each poll would fail it thousands of times).
        const size_t failures = waits.size();
        for (int i = 0; i < 200; ++i) platform::PollNetwork();
        EXPECT_LE(waits.size(), failures + 1);
        // Further failures wait twice as long each time, up to the most.
        for (int i = 0; i < 300 && waits.size() < 3; ++i) platform::WaitNetwork(5);
        int expected = platform::ListenSocket::AcceptRetryFirstMs;
        for (size_t i = 0; i < waits.size(); ++i) {
            EXPECT_EQ(waits[i], expected) << i;
            expected = std::min(expected * 2, int{platform::ListenSocket::AcceptRetryMaxMs});
        }
    }
    // With descriptors back, the waiting connection is taken at the next try.
    for (int i = 0; i < 1000 && !accepted; ++i) platform::WaitNetwork(2);
    ASSERT_TRUE(accepted);
    EXPECT_TRUE(client->Connected());
}
