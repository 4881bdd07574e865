// ql-devserver: the practice server, on 127.0.0.1 only.
//
//   ql-devserver [--port N] [--second-port N] [--root DIR] [--handover-after SECONDS]
//                [--handover-address TEXT] [--run-for SECONDS] [--game-master ID]...
//
//   --port              the port clients log in on (default 6666)
//   --second-port       the port that takes only hand-over logins (default: port + 1)
//   --root              the program folder: its setting\Setting.ini gives the wire key, its data folder
//                       the scene's event scripts (default: .)
//   --handover-after    hand every client over this many seconds after its login
//   --handover-address  the address the hand-over names (default 127.0.0.1; the client keeps its port)
//   --run-for           stop after this many seconds (default: run until interrupted)
//   --game-master       a character id that may use the game-master chat channel and enters with the
//                       role's game-master flag set (repeatable)
//   --login-refusal     refuse every login with this result code of the login answer (1..255)
//   --gm-tools          a character id granted the game-master tools (types 115, 149, 150/0..3; repeatable)
//
// Each request is written to the terminal as one stamped line, at most TerminalLinesPerSecond a second
// (terminal_log.h): a flood is cut there and the number of lines held back is written instead.
//
// The account names choose the road into the game (tools/devserver/practice_login.h): refuse<N>,
// realname..., first..., setpw..., tester... and any other (a new account creates a character).
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/clock.h"
#include "platform/socket.h"
#include "base/settings.h"
#include "media/zor_file.h"
#include "devserver/practice_events.h"
#include "devserver/terminal_log.h"
#include "devserver/wire_devserver.h"

namespace {

volatile std::sig_atomic_t stopRequested = 0;
void RequestStop(int) { stopRequested = 1; }

void Usage() {
    std::fprintf(stderr,
                 "usage: ql-devserver [--port N] [--second-port N] [--root DIR] [--handover-after SECONDS]\n"
                 "                    [--handover-address TEXT] [--run-for SECONDS] [--login-refusal CODE]\n"
                 "                    [--game-master ID]... [--gm-tools ID]...\n");
}

bool ParseNumber(const char* text, long long low, long long high, long long& out) {
    char* end = nullptr;
    long long v = std::strtoll(text, &end, 10);
    if (!end || *end || end == text || v < low || v > high) return false;
    out = v;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    DevServerOptions options;
    std::string root = ".";
    long long runFor = 0;
    // Every option takes one value: options and values come in pairs.
    for (int i = 1; i < argc; i += 2) {
        std::string arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        long long n = 0;
        if (arg == "--port" && value && ParseNumber(value, 1, 65534, n)) {
            options.port = static_cast<uint16_t>(n);
        } else if (arg == "--second-port" && value && ParseNumber(value, 1, 65535, n)) {
            options.secondPort = static_cast<int32_t>(n);
        } else if (arg == "--root" && value) {
            root = value;
        } else if (arg == "--handover-after" && value && ParseNumber(value, 0, 86400, n)) {
            options.handOverAfterMs = n * 1000;
        } else if (arg == "--handover-address" && value) {
            options.handOverAddress = value;
        } else if (arg == "--login-refusal" && value && ParseNumber(value, 1, 255, n)) {
            options.loginRefusal = static_cast<uint8_t>(n);
        } else if (arg == "--run-for" && value && ParseNumber(value, 0, 86400 * 365, n)) {
            runFor = n;
        } else if (arg == "--game-master" && value && ParseNumber(value, 1, INT32_MAX, n)) {
            options.gameMasterIds.push_back(static_cast<int32_t>(n));
        } else if (arg == "--gm-tools" && value && ParseNumber(value, 1, INT32_MAX, n)) {
            options.gmToolIds.push_back(static_cast<int32_t>(n));
        } else {
            Usage();
            return 2;
        }
    }

    LoadSettingIni(root);
    // The scene's event scripts are read from the data folder that belongs to this program folder (its
    // "share" sibling for a "vizud" folder), as the client finds it.
    ResolveRoots(root);
    TerminalLog terminal([](const std::string& line) {
        auto t = platform::LocalNow();
        std::printf("%02d:%02d:%02d.%03d %s\n", t.hour, t.minute, t.second, t.millisecond, line.c_str());
        std::fflush(stdout);
    });
    DevServer server(options);
    server.log = [&terminal](const std::string& line) { terminal.Write(line); };
    if (!server.Start()) {
        std::fprintf(stderr, "ql-devserver: cannot listen on 127.0.0.1 port %u or its second port\n", options.port);
        return 1;
    }
    std::printf("ql-devserver: listening on 127.0.0.1:%u, hand-over logins also on 127.0.0.1:%u\n", server.Port(),
                server.SecondPort());
    std::printf("ql-devserver: the practice scene's event scripts hold %zu events and %zu effects\n",
                PracticeEventTables().events.size(), PracticeEventTables().effects.size());
    std::fflush(stdout);

    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
    const int64_t start = platform::MonotonicMs();
    while (!stopRequested) {
        platform::WaitNetwork(20);
        int64_t now = platform::MonotonicMs();
        server.Tick(now - start);
        terminal.Tick();
        if (runFor > 0 && now - start >= runFor * 1000) break;
    }
    terminal.Flush();
    std::printf("ql-devserver: stopped\n");
    return 0;
}
