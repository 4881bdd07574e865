// The practice server's terminal under a flood of random requests from a client: at most its budget of
// lines a second, every line held back counted, the count said when a later second begins or the
// terminal closes.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "devserver/terminal_log.h"
#include "devserver/wire_devserver.h"
#include "net/zor_comm.h"
#include "platform/clock.h"
#include "platform/socket.h"
#include "support/wire_fake_socket.h"

namespace {

// What reached the terminal, with the second of the monotonic clock it was written in.
struct TerminalLines {
    std::vector<std::pair<int64_t, std::string>> lines;
    std::function<void(const std::string&)> Sink() {
        return [this](const std::string& line) { lines.emplace_back(platform::MonotonicMs() / 1000, line); };
    }
    // The lines held back, as the summaries count them; how many other lines came in `others`.
    uint64_t Dropped(size_t& others) const {
        uint64_t dropped = 0;
        others = 0;
        for (const auto& [second, line] : lines) {
            if (const size_t at = line.find(" lines dropped: more than 200 in one second"); at != std::string::npos)
                dropped += std::stoull(line.substr(0, at));
            else
                ++others;
        }
        return dropped;
    }
};

TEST(TerminalLog, ASecondsDropsAreSaidByTheNextTickOrLineAndTheRestAtClose) {
    platform::ManualClock clock;  // at the start of a second
    TerminalLines out;
    {
        TerminalLog terminal(out.Sink());
        for (int i = 0; i < TerminalLinesPerSecond + 3; ++i) terminal.Write("request " + std::to_string(i));
        clock.Advance(999);
        terminal.Tick();  // the same second: nothing to say yet
        EXPECT_EQ(out.lines.size(), size_t(TerminalLinesPerSecond));
        clock.Advance(1);
        terminal.Tick();
        ASSERT_EQ(out.lines.size(), size_t(TerminalLinesPerSecond) + 1);
        EXPECT_EQ(out.lines.back().first, 1001);
        EXPECT_EQ(out.lines.back().second, "3 lines dropped: more than 200 in one second");
        terminal.Tick();  // said once
        for (int i = 0; i < TerminalLinesPerSecond + 1; ++i) terminal.Write("again");
        EXPECT_EQ(out.lines.size(), size_t(2 * TerminalLinesPerSecond) + 1);
    }
    ASSERT_EQ(out.lines.size(), size_t(2 * TerminalLinesPerSecond) + 2);
    EXPECT_EQ(out.lines.back().second, "1 lines dropped: more than 200 in one second");
}

// A client over a real socket that sends what the system takes and reads and forgets what it is sent.
struct FloodingClient {
    int fd = -1;
    explicit FloodingClient(uint16_t port) {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
    ~FloodingClient() { ::close(fd); }
    // False once the link is gone.
    bool Turn(const std::string& bytes, size_t& at, size_t most) {
        char sink[65536];
        while (::recv(fd, sink, sizeof sink, 0) > 0) {
        }
        if (at >= bytes.size()) return true;
        const ssize_t n = ::send(fd, bytes.data() + at, std::min(most, bytes.size() - at), MSG_NOSIGNAL);
        if (n > 0) at += static_cast<size_t>(n);
        return n >= 0 || errno == EAGAIN || errno == EWOULDBLOCK;
    }
};

TEST(TerminalLog, AFloodOfRandomRequestsWritesAtMostTheBudgetASecond) {
    platform::ManualClock clock;
    TerminalLines out;
    TerminalLog terminal(out.Sink());
    DevServer server(DevServerOptions{0, -1, "127.0.0.1", -1});
    uint64_t offered = 0;
    server.log = [&](const std::string& line) {
        ++offered;
        terminal.Write(line);
    };
    ASSERT_TRUE(server.Start());

    // 24,600 requests of random types and bodies, framed and scrambled as a client frames them before
    // any rekey.
    std::mt19937 random(2026);
    WireFakeLink link;
    Tzor_Commute framer(link.Factory());
    std::string flood;
    for (int i = 0; i < 24'600; ++i) {
        std::string message(1 + random() % 40, '\0');
        for (char& c : message) c = static_cast<char>(random());
        framer.FrameMessage(message);
        framer.ScrambleFrame(message);
        flood += message;
    }

    // The server's main loop, 20 ms a turn, while the client sends up to 64 KB a turn.
    FloodingClient client(server.Port());
    size_t at = 0;
    bool open = true;
    for (int turn = 0, quiet = 0; turn < 20'000 && quiet < 50; ++turn) {
        const uint64_t before = offered;
        if (open) open = client.Turn(flood, at, 64 * 1024);
        platform::WaitNetwork(1);
        clock.Advance(20);
        server.Tick(clock.Monotonic());
        terminal.Tick();
        quiet = offered == before && (at == flood.size() || !open) ? quiet + 1 : 0;
    }
    terminal.Flush();
    ASSERT_GT(offered, uint64_t(10 * TerminalLinesPerSecond));

    size_t kept = 0;
    EXPECT_EQ(out.Dropped(kept) + kept, offered);
    std::map<int64_t, int> perSecond;
    for (const auto& [second, line] : out.lines) {
        ++perSecond[second];
    }
    for (const auto& [second, lines] : perSecond) EXPECT_LE(lines, TerminalLinesPerSecond + 1) << second;
}

}  // namespace
