// Resident memory of the client at the points of a session where the most is loaded: the login stage, the
// game stage after a minute, the hall wolf's battle, a ship at sea and the own house's furnished ground
// floor. Each point is reported beside the 64 MB budget as a figure (rss_KiB, with its anonymous and
// file-backed parts and the high-water mark), never as a pass or a failure.
//
// Each point runs in a fresh process: this program starts itself again with --memory-point=<name>, and
// that process runs the client (the same code as qinglan) against a practice server in a process of its
// own, so neither the benchmark library's nor the server's memory is counted. The client plays the road
// to the point through input events, as a player would; once there it stays for a few seconds of frames
// and reads its own /proc/self/status.
//
// Headless by default. With QL_BENCH_DISPLAY set to an X display (":43") the "/window" cases run the same
// points in a real window. QL_BENCH_GAME_SECONDS shortens the game stage's minute for a quick look.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "../client_kit.h"
#include "app/client.h"
#include "app/main_form.h"
#include "base/global.h"
#include "battle/kesh_fight.h"
#include "housing/mirv_homehandle.h"
#include "housing/rald_house_interior.h"
#include "net/zor_comm.h"
#include "platform/display.h"
#include "shell/zor_stagectrl.h"
#include "world/scene_events/vosk_objects.h"
#include "world/zor_mapctrl.h"
#include "world/zor_scene.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr double BudgetKiB = 64 * 1024;

fs::path SelfPath() { return fs::read_symlink("/proc/self/exe"); }

// ---- the point's process: the client with a scripted road ----

struct Road {
    struct Step {
        std::function<bool()> ready;
        std::function<void()> act;
    };
    std::deque<Step> steps;

    void Then(std::function<bool()> ready, std::function<void()> act = {}) { steps.push_back({std::move(ready), std::move(act)}); }
    void Do(std::function<void()> act) { Then({}, std::move(act)); }
    // Waits this many frames.
    void Hold(int32_t frames) {
        auto left = std::make_shared<int32_t>(frames);
        Then([left] { return --*left <= 0; });
    }

    static void Push(const platform::InputEvent& e) { the<TForm1>().display->PushEvent(e); }
    void Key(uint16_t key) {
        Do([key] {
            platform::InputEvent e;
            e.kind = platform::InputEvent::Kind::KeyDown;
            e.key = key;
            Push(e);
            e.kind = platform::InputEvent::Kind::KeyUp;
            Push(e);
        });
    }
    // A click whose point is found when the pointer moves there (the view may have scrolled).
    void Click(std::function<std::pair<int32_t, int32_t>()> at) {
        auto point = std::make_shared<std::pair<int32_t, int32_t>>();
        const auto send = [point](platform::InputEvent::Kind kind) {
            platform::InputEvent e;
            e.kind = kind;
            e.x = point->first;
            e.y = point->second;
            Push(e);
        };
        Do([at, point, send] { *point = at(); send(platform::InputEvent::Kind::MouseMove); });
        Do([send] { send(platform::InputEvent::Kind::MouseDown); });
        Do([send] { send(platform::InputEvent::Kind::MouseUp); });
    }
};

bool StageIs(uint8_t stage) {
    const auto* s = find<Tzor_StageCtrl>();
    return s && s->ready && s->currentStage == stage;
}

int32_t LoadedMap() {
    const auto* scene = find<Tzor_SceneCtrl>();
    return scene && scene->sceneLoading == 0 ? scene->sceneNumber : 0;
}

// The scene object's centre on the screen (a door is object 0 of the start map).
std::pair<int32_t, int32_t> ObjectOnScreen(int32_t slot) {
    const TVosk_Object& o = the<TVosk_objArray>().At(slot);
    const auto* scene = find<Tzor_SceneCtrl>();
    const int32_t cell = scene && scene->sceneKind == 1 ? 20 : 48;
    const auto& map = the<Tzor_MapCtrl>();
    return {o.x * cell + cell / 2 - map.viewX, o.y * cell + cell / 2 - map.viewY};
}

int32_t GameSeconds() {
    const char* v = std::getenv("QL_BENCH_GAME_SECONDS");
    return v && std::atoi(v) > 0 ? std::atoi(v) : 60;
}

// The account the point logs in with and the steps from the game stage's first frames to the point.
std::string Script(const std::string& point, Road& road) {
    constexpr int32_t Settle = 5 * 50;  // five seconds of frames once there
    if (point == "login") {
        road.steps.pop_back();  // no Enter: the point is the login window itself
        road.Then([] { return StageIs(Tzor_StageCtrl::Login); });
        road.Hold(Settle);
        return "tester";
    }
    road.Then([] { return StageIs(Tzor_StageCtrl::Game); });
    road.Hold(50);
    if (point == "game") {
        road.Hold(GameSeconds() * 50);
        return "tester";
    }
    if (point == "sea") {
        // The sailor account enters the sea map aboard its ship.
        road.Hold(Settle);
        return "sailor";
    }
    if (point == "battle") {
        // Through the start map's door into the hall, where the wolf spots the character and a battle starts.
        road.Click([] { return ObjectOnScreen(0); });
        road.Then([] {
            const auto* scene = find<Tzor_SceneCtrl>();
            const auto* fight = find<TKesh_Fight>();
            return scene && scene->sceneKind == 2 && fight && fight->stripShown == 1 && fight->entryState == 1;
        });
        road.Hold(Settle);
        return "tester";
    }
    if (point == "house") {
        // The practice server gives the character its house with its furniture; the village's door of
        // plot 2 leads into the ground floor.
        road.Do([] { the<Tzor_Commute>().QueueMessage(std::string("\x02/ownhouse")); });
        road.Hold(50);
        road.Do([] { the<Tzor_SceneCtrl>().RequestSceneChange(21000, 910, 370, 0); });
        road.Then([] {
            const auto* home = find<Tmirv_homeHandle>();
            return LoadedMap() == 21000 && home && home->housingMapShown && home->IsHouseBuilt(23003);
        });
        road.Click([] {
            const auto& map = the<Tzor_MapCtrl>();
            return std::pair(970 - map.viewX, 215 - map.viewY);
        });
        road.Then([] {
            const auto* draw = find<TRALD_KDraw>();
            return LoadedMap() == 23003 && draw && draw->sceneShown;
        });
        road.Hold(Settle);
        return "tester";
    }
    return {};
}

std::string StatusFigures() {
    std::ifstream in("/proc/self/status");
    std::string line, out;
    for (const char* key : {"VmRSS:", "VmHWM:", "RssAnon:", "RssFile:"}) {
        in.clear();
        in.seekg(0);
        while (std::getline(in, line))
            if (line.rfind(key, 0) == 0) out += std::to_string(std::atol(line.c_str() + std::strlen(key))) + " ";
    }
    return out;
}

// Runs in the point's process; prints "rss hwm anon file" on stdout when the point was reached.
int RunPoint(const std::string& point, const std::string& program, int port, const std::string& token) {
    Road road;
    road.Then([] { return StageIs(Tzor_StageCtrl::Splash); });
    road.Key(platform::VkReturn);
    road.Then([] { return StageIs(Tzor_StageCtrl::Login); });
    road.Key(platform::VkReturn);
    const std::string account = Script(point, road);
    if (account.empty()) return 2;
    std::string figures;
    road.Do([&figures] { figures = StatusFigures(); });

    std::vector<std::string> args = {"qinglan", "-r", token, "-gwsip", "127.0.0.1", "-gwsport", std::to_string(port),
                                     "-lsname", "练习", "-gwsname", "本机", "-account", account, "-password", "practice"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    ClientRunOptions o;
    o.programFolder = program;
    o.screenshotFolder.clear();
    o.playLoginRoad = false;
    o.headlessFrames = 0;
    o.splashKeyFrame = -1;
    const int64_t maxFrames = (GameSeconds() + 90) * 50;
    int32_t wait = 0;
    o.afterFrame = [&](int64_t frame) {
        if (wait > 0) {
            --wait;
        } else if (!road.steps.empty()) {
            Road::Step& s = road.steps.front();
            if (!s.ready || s.ready()) {
                auto act = std::move(s.act);
                road.steps.pop_front();
                if (act) act();
                wait = 3;
            }
        }
        if (road.steps.empty() || frame >= maxFrames) the<TForm1>().Close();
    };
    RunClient(int(argv.size()), argv.data(), o);
    if (figures.empty()) return 1;
    std::printf("%s\n", figures.c_str());
    return 0;
}

// ---- the benchmark process ----

pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env, int outFd) {
    std::vector<char*> argv, envp;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (outFd >= 0) posix_spawn_file_actions_adddup2(&actions, outFd, 1);
    else posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : 0;
}

void BM_Point(benchmark::State& state, const std::string& point, bool window) {
    const char* display = std::getenv("QL_BENCH_DISPLAY");
    if (window && (!display || !*display)) {
        state.SkipWithError("no QL_BENCH_DISPLAY");
        return;
    }
    const fs::path& program = benchkit::KitProgramFolder("bench_memory");
    if (program.empty()) {
        state.SkipWithError("no data kit");
        return;
    }
    std::vector<std::string> env = {"SDL_AUDIODRIVER=dummy"};
    if (window) env.insert(env.end(), {"SDL_VIDEODRIVER=x11", std::string("DISPLAY=") + display});
    else env.push_back("SDL_VIDEODRIVER=dummy");
    for (const char* keep : {"QL_BENCH_GAME_SECONDS", "HOME", "PATH"})
        if (const char* v = std::getenv(keep)) env.push_back(std::string(keep) + "=" + v);
    long rss = 0, hwm = 0, anon = 0, file = 0;
    for (auto _ : state) {
        const int port = benchkit::FreePort();
        const pid_t server = Spawn({(SelfPath().parent_path() / "ql-devserver").string(), "--port", std::to_string(port),
                                    "--root", program.string(), "--run-for", std::to_string(GameSeconds() + 180)},
                                   {}, -1);
        if (port == 0 || server == 0) {
            state.SkipWithError("the practice server did not start");
            return;
        }
        usleep(500'000);
        int out[2];
        if (pipe(out) != 0) break;
        const pid_t client = Spawn({SelfPath().string(), "--memory-point=" + point, program.string(), std::to_string(port),
                                    benchkit::StartToken(program)},
                                   env, out[1]);
        close(out[1]);
        std::string text;
        char buffer[256];
        for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, size_t(n));
        close(out[0]);
        int status = 0;
        if (client) waitpid(client, &status, 0);
        kill(server, SIGTERM);
        waitpid(server, nullptr, 0);
        // The client may print lines of its own: the figures are the last line.
        while (!text.empty() && text.back() == '\n') text.pop_back();
        std::istringstream figures(text.substr(text.find_last_of('\n') == std::string::npos ? 0 : text.find_last_of('\n') + 1));
        if (!client || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || !(figures >> rss >> hwm >> anon >> file)) {
            state.SkipWithError("the client did not reach the point");
            return;
        }
    }
    state.counters["rss_KiB"] = double(rss);
    state.counters["hwm_KiB"] = double(hwm);
    state.counters["anon_KiB"] = double(anon);
    state.counters["file_KiB"] = double(file);
    state.counters["budget_KiB"] = BudgetKiB;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::strncmp(argv[1], "--memory-point=", 15) == 0)
        return RunPoint(argv[1] + 15, argv[2], std::atoi(argv[3]), argv[4]);
    for (const char* point : {"login", "game", "battle", "sea", "house"})
        for (const bool window : {false, true})
            benchmark::RegisterBenchmark((std::string(point) + (window ? "/window" : "/headless")).c_str(),
                                         [point, window](benchmark::State& s) { BM_Point(s, point, window); })
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
