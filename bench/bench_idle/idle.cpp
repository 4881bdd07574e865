// The client's own CPU in a real window, as a player leaves it: a throwaway X server (Xvfb), the
// practice server, and the client started as the launcher starts it. Keys reach the window through the
// X server like a keyboard's, so they pass SDL's event conversion.
//
//   idle/login  CPU % of one core over 20 s standing in the login window (the splash left by a key)
//   idle/game   CPU % of one core over 20 s standing still in the game stage ("tester" goes straight in)
//   startup     CPU ms from exec to the first login frame, in the window and headless: the client leaves
//               at that frame (QL_EXIT_AT_LOGIN), so the figure is its whole user and system time
//
// Each figure stands beside its budget (5 % of a core idle, 100 ms of start-up CPU). Without Xvfb, the
// X library or the data kit the cases skip with the reason. Run it on cores of its own (taskset): the
// figures are CPU time, not wall time, but a loaded machine still stretches them a little.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "../client_kit.h"

extern char** environ;

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

using benchkit::FreePort;
using benchkit::SelfFolder;
using benchkit::StartToken;
const fs::path& KitProgramFolder() { return benchkit::KitProgramFolder("bench_idle"); }

constexpr double IdleBudgetPercent = 5.0;
constexpr double StartupBudgetMs = 100.0;
constexpr int IdleSeconds = 20;

std::optional<fs::path> OnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "/usr/bin:/bin");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const fs::path candidate = fs::path(folder) / name;
        if (!folder.empty() && access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return std::nullopt;
}

// Starts a program with its output to `log` (or /dev/null) and the environment plus `extraEnv`; keeps
// `keepFd` open in the child. Returns 0 when it could not start.
pid_t Spawn(const std::vector<std::string>& args, const fs::path& folder, const std::vector<std::string>& extraEnv,
            const fs::path& log = {}, int keepFd = -1) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    for (const auto& e : extraEnv) env.push_back(e);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    const std::string out = log.empty() ? "/dev/null" : log.string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    if (keepFd >= 0) posix_spawn_file_actions_adddup2(&actions, keepFd, keepFd);
    if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : 0;
}

void Stop(pid_t& pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    pid = 0;
}

// utime + stime of a running process in ms, -1 when it is gone.
double CpuMs(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    std::getline(in, text);
    const size_t close = text.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream rest(text.substr(close + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    // After the name: state is field 3, utime 14 and stime 15.
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14) utime = std::stoull(field);
        if (i == 15) stime = std::stoull(field);
    }
    return double(utime + stime) * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

// CPU % of one core the process spends over `seconds` of wall time.
double IdlePercent(pid_t pid, int seconds) {
    const double before = CpuMs(pid);
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const double after = CpuMs(pid);
    const double wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (before < 0 || after < 0) return -1;
    return 100.0 * (after - before) / wallMs;
}

// The few calls of the X library the bench needs, loaded at run time so that it builds without the
// X headers' link line and skips where there is no X library.
struct XLib {
    using Display = void;
    using Window = unsigned long;
    using Atom = unsigned long;
    struct KeyEvent {
        int type;
        unsigned long serial;
        int send_event;
        Display* display;
        Window window, root, subwindow;
        unsigned long time;
        int x, y, x_root, y_root;
        unsigned int state, keycode;
        int same_screen;
    };
    union Event {
        int type;
        KeyEvent key;
        long pad[24];
    };

    void* lib = nullptr;
    void* tst = nullptr;
    Display* (*OpenDisplay)(const char*) = nullptr;
    int (*CloseDisplay)(Display*) = nullptr;
    Window (*DefaultRootWindow)(Display*) = nullptr;
    int (*QueryTree)(Display*, Window, Window*, Window*, Window**, unsigned int*) = nullptr;
    int (*Free)(void*) = nullptr;
    Atom (*InternAtom)(Display*, const char*, int) = nullptr;
    int (*GetWindowProperty)(Display*, Window, Atom, long, long, int, Atom, Atom*, int*, unsigned long*,
                             unsigned long*, unsigned char**) = nullptr;
    unsigned char (*KeysymToKeycode)(Display*, unsigned long) = nullptr;
    int (*SendEvent)(Display*, Window, int, long, Event*) = nullptr;
    int (*Flush)(Display*) = nullptr;
    int (*Sync)(Display*, int) = nullptr;
    int (*SetInputFocus)(Display*, Window, int, unsigned long) = nullptr;
    int (*FakeKeyEvent)(Display*, unsigned int, int, unsigned long) = nullptr;
    using ErrorHandler = int (*)(Display*, void*);
    ErrorHandler (*SetErrorHandler)(ErrorHandler) = nullptr;

    bool Load() {
        lib = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
        if (!lib) return false;
        const auto get = [this](auto& fn, const char* name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, name));
            return fn != nullptr;
        };
        if (!(get(OpenDisplay, "XOpenDisplay") && get(CloseDisplay, "XCloseDisplay") &&
              get(DefaultRootWindow, "XDefaultRootWindow") && get(QueryTree, "XQueryTree") && get(Free, "XFree") &&
              get(InternAtom, "XInternAtom") && get(GetWindowProperty, "XGetWindowProperty") &&
              get(KeysymToKeycode, "XKeysymToKeycode") && get(SendEvent, "XSendEvent") && get(Flush, "XFlush") &&
              get(Sync, "XSync") && get(SetInputFocus, "XSetInputFocus") && get(SetErrorHandler, "XSetErrorHandler")))
            return false;
        // The client's window may close between finding it and pressing a key in it: the default handler
        // would end the bench there.
        SetErrorHandler([](Display*, void*) { return 0; });
        // XTest's keys are the server's own input; without it a sent event goes to the window.
        tst = dlopen("libXtst.so.6", RTLD_NOW | RTLD_LOCAL);
        if (tst) FakeKeyEvent = reinterpret_cast<decltype(FakeKeyEvent)>(dlsym(tst, "XTestFakeKeyEvent"));
        return true;
    }
    ~XLib() {
        if (tst) dlclose(tst);
        if (lib) dlclose(lib);
    }
};

// One connection to the throwaway X server: finds the client's window by its process id and presses
// keys in it.
class XSession {
public:
    XSession(XLib& x, const std::string& name) : x_(x), display_(x.OpenDisplay(name.c_str())) {}
    ~XSession() {
        if (display_) x_.CloseDisplay(display_);
    }
    bool Open() const { return display_ != nullptr; }

    unsigned long WindowOf(pid_t pid) {
        const auto atom = x_.InternAtom(display_, "_NET_WM_PID", 1);
        if (!atom) return 0;
        return Find(x_.DefaultRootWindow(display_), atom, pid, 0);
    }

    void Press(unsigned long window, unsigned long keysym) {
        const unsigned int code = x_.KeysymToKeycode(display_, keysym);
        x_.SetInputFocus(display_, window, 1 /*RevertToPointerRoot*/, 0 /*CurrentTime*/);
        if (x_.FakeKeyEvent) {
            x_.FakeKeyEvent(display_, code, 1, 0);
            x_.FakeKeyEvent(display_, code, 0, 0);
        } else {
            for (int type : {2 /*KeyPress*/, 3 /*KeyRelease*/}) {
                XLib::Event e{};
                e.key.type = type;
                e.key.display = display_;
                e.key.window = window;
                e.key.root = x_.DefaultRootWindow(display_);
                e.key.keycode = code;
                e.key.same_screen = 1;
                x_.SendEvent(display_, window, 1, type == 2 ? 1L : 2L, &e);
            }
        }
        x_.Sync(display_, 0);
    }

private:
    unsigned long Find(unsigned long window, unsigned long atom, pid_t pid, int depth) {
        unsigned long type = 0, count = 0, after = 0;
        int format = 0;
        unsigned char* data = nullptr;
        if (x_.GetWindowProperty(display_, window, atom, 0, 1, 0, 6 /*XA_CARDINAL*/, &type, &format, &count, &after,
                                 &data) == 0 &&
            data) {
            const bool mine = format == 32 && count == 1 && *reinterpret_cast<unsigned long*>(data) == (unsigned long)pid;
            x_.Free(data);
            if (mine) return window;
        }
        if (depth > 3) return 0;
        unsigned long root = 0, parent = 0, *children = nullptr;
        unsigned int n = 0;
        if (!x_.QueryTree(display_, window, &root, &parent, &children, &n)) return 0;
        unsigned long found = 0;
        for (unsigned int i = 0; i < n && !found; ++i) found = Find(children[i], atom, pid, depth + 1);
        if (children) x_.Free(children);
        return found;
    }

    XLib& x_;
    XLib::Display* display_;
};

constexpr unsigned long KeySpace = 0x20, KeyReturn = 0xff0d;

// A throwaway X server on a display number it picks itself (-displayfd), 16-bit colour as the game's.
struct VirtualScreen {
    pid_t pid = 0;
    std::string name;
    std::string why;

    VirtualScreen() {
        const auto xvfb = OnPath("Xvfb");
        if (!xvfb) {
            why = "no Xvfb on PATH (scripts/install-deps.sh installs it)";
            return;
        }
        int fds[2];
        if (pipe(fds) != 0) {
            why = "no pipe";
            return;
        }
        pid = Spawn({xvfb->string(), "-displayfd", std::to_string(fds[1]), "-screen", "0", "1024x768x16", "-nolisten",
                     "tcp"},
                    {}, {}, {}, fds[1]);
        close(fds[1]);
        std::string number;
        char c = 0;
        while (pid && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (number.empty()) {
            why = "Xvfb did not start";
            Stop(pid);
            return;
        }
        name = ":" + number;
    }
    ~VirtualScreen() { Stop(pid); }
};

// The window the client opens, found within a few seconds; 0 when none shows.
unsigned long AwaitWindow(XSession& x, pid_t client) {
    for (int i = 0; i < 100; ++i) {
        if (const unsigned long w = x.WindowOf(client)) return w;
        std::this_thread::sleep_for(100ms);
    }
    return 0;
}

std::vector<std::string> LauncherLine(const fs::path& program, int port, const std::string& account) {
    return {(program / "qinglan").string(), "-r", StartToken(program), "-gwsip", "127.0.0.1",
            "-gwsport", std::to_string(port), "-lsname", "练习", "-gwsname", "本机",
            "-account", account, "-password", "practice"};
}

std::vector<std::string> WindowEnv(const std::string& display) {
    return {"DISPLAY=" + display, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy", "QL_SCREENSHOT_DIR="};
}

bool FileHas(const fs::path& file, const std::string& text) {
    std::ifstream in(file);
    std::stringstream all;
    all << in.rdbuf();
    return all.str().find(text) != std::string::npos;
}

// Both idle figures in one session: the login window, then Enter and the game stage.
void BM_Idle(benchmark::State& state) {
    XLib xlib;
    VirtualScreen screen;
    const fs::path& program = KitProgramFolder();
    if (!screen.why.empty()) return state.SkipWithError(screen.why.c_str());
    if (!xlib.Load()) return state.SkipWithError("no X library (libX11.so.6)");
    if (program.empty()) return state.SkipWithError("no data kit");
    XSession x(xlib, screen.name);
    if (!x.Open()) return state.SkipWithError("cannot open the virtual screen");
    double login = -1, game = -1;
    for (auto _ : state) {
        const int port = FreePort();
        const fs::path serverLog = program.parent_path() / "devserver.log";
        pid_t server = Spawn({(SelfFolder() / "ql-devserver").string(), "--port", std::to_string(port), "--root",
                              program.string()},
                             {}, {}, serverLog);
        std::this_thread::sleep_for(500ms);
        pid_t client = Spawn(LauncherLine(program, port, "tester"), program, WindowEnv(screen.name));
        const unsigned long window = client ? AwaitWindow(x, client) : 0;
        if (!server || !window) {
            Stop(client);
            Stop(server);
            return state.SkipWithError("the client's window did not show");
        }
        // The splash waits for a key; the login window is left standing for the measurement.
        std::this_thread::sleep_for(1500ms);
        x.Press(window, KeySpace);
        std::this_thread::sleep_for(3s);
        login = IdlePercent(client, IdleSeconds);
        // The launcher filled the account: Enter logs in, and the practice character goes straight in.
        x.Press(window, KeyReturn);
        bool entered = false;
        for (int i = 0; i < 300 && !entered; ++i) {
            std::this_thread::sleep_for(100ms);
            // The server's own line for the entry: its start-up banner names "the practice scene" too.
            entered = FileHas(serverLog, "entered the practice scene");
        }
        // The scene loads and its pictures are decoded in the first seconds; then nothing changes.
        std::this_thread::sleep_for(5s);
        game = entered ? IdlePercent(client, IdleSeconds) : -1;
        Stop(client);
        Stop(server);
        if (!entered) return state.SkipWithError("the client did not reach the game stage");
    }
    state.counters["login_cpu_pct"] = login;
    state.counters["game_cpu_pct"] = game;
    state.counters["budget_pct"] = IdleBudgetPercent;
    state.counters["within_budget"] = login <= IdleBudgetPercent && game <= IdleBudgetPercent ? 1 : 0;
}

// Runs the client to its first login frame and returns its user + system CPU in ms (-1 on failure).
// In a window a key leaves the splash as soon as the window shows; headless the client presses it itself
// after the splash's 25 frames.
double StartupCpuMs(const fs::path& program, const std::string& display, XSession* x) {
    std::vector<std::string> env = {"QL_EXIT_AT_LOGIN=1", "QL_SCREENSHOT_DIR=", "QL_RUN_FRAMES=2000",
                                    "SDL_AUDIODRIVER=dummy"};
    if (x) {
        for (auto& e : WindowEnv(display)) env.push_back(e);
    } else {
        env.push_back("SDL_VIDEODRIVER=dummy");
    }
    const pid_t pid = Spawn(LauncherLine(program, 6666, "tester"), program, env);
    if (!pid) return -1;
    int status = 0;
    rusage usage{};
    bool reaped = false;
    if (x) {
        const unsigned long window = AwaitWindow(*x, pid);
        // Keys until the client leaves at the login frame: a key before the splash takes input is lost.
        for (int i = 0; i < 100 && window && !reaped; ++i) {
            x->Press(window, KeySpace);
            std::this_thread::sleep_for(50ms);
            reaped = wait4(pid, &status, WNOHANG, &usage) == pid;
        }
        if (!reaped) kill(pid, SIGTERM);
    }
    if (!reaped && wait4(pid, &status, 0, &usage) != pid) return -1;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    const auto ms = [](const timeval& t) { return double(t.tv_sec) * 1000.0 + double(t.tv_usec) / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

void Startup(benchmark::State& state, bool window) {
    XLib xlib;
    const fs::path& program = KitProgramFolder();
    if (program.empty()) return state.SkipWithError("no data kit");
    std::optional<VirtualScreen> screen;
    std::optional<XSession> x;
    if (window) {
        screen.emplace();
        if (!screen->why.empty()) return state.SkipWithError(screen->why.c_str());
        if (!xlib.Load()) return state.SkipWithError("no X library (libX11.so.6)");
        x.emplace(xlib, screen->name);
        if (!x->Open()) return state.SkipWithError("cannot open the virtual screen");
    }
    double total = 0, worst = 0;
    int runs = 0;
    for (auto _ : state) {
        const double ms = StartupCpuMs(program, window ? screen->name : "", x ? &*x : nullptr);
        if (ms < 0) return state.SkipWithError("the client did not reach the login stage");
        total += ms;
        worst = std::max(worst, ms);
        ++runs;
    }
    state.counters["cpu_ms"] = runs ? total / runs : 0;
    state.counters["worst_cpu_ms"] = worst;
    state.counters["budget_ms"] = StartupBudgetMs;
    state.counters["within_budget"] = runs && total / runs <= StartupBudgetMs ? 1 : 0;
}

void BM_StartupWindow(benchmark::State& state) { Startup(state, true); }
void BM_StartupHeadless(benchmark::State& state) { Startup(state, false); }

}  // namespace

BENCHMARK(BM_Idle)->Name("idle_20s/window")->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_StartupWindow)->Name("startup_cpu/window")->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_StartupHeadless)->Name("startup_cpu/headless")->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

BENCHMARK_MAIN();
