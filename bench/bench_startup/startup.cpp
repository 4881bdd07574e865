// From exec to the first presented frame of the login stage, headless: the client is started as the
// launcher starts it, leaves the splash on its own after 25 frames and ends at the login stage's first
// frame. /bin/true is the floor of exec itself. Peak RSS is reported per run.
//
// The game stage's peak memory: the headless road of run.sh (practice server, a new account through
// character creation into the game) played for 30 s in the game stage; its peak RSS is reported beside
// the 64 MB target and the login stage's peak above.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "../client_kit.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

using benchkit::FreePort;
using benchkit::SelfFolder;
using benchkit::StartToken;
const fs::path& KitProgramFolder() { return benchkit::KitProgramFolder("bench_startup"); }

const std::vector<std::string> LoginStageEnv = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "QL_EXIT_AT_LOGIN=1",
                                                "QL_SCREENSHOT_DIR=", "QL_RUN_FRAMES=2000"};

// Starts the program with its output to /dev/null; returns its pid, 0 when it could not start.
pid_t Spawn(const std::vector<std::string>& args, const fs::path& folder, std::vector<std::string> env) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : 0;
}

// Runs the program to its end; returns the peak RSS in KiB, -1 when it failed.
long RunOnce(const std::vector<std::string>& args, const fs::path& folder,
             const std::vector<std::string>& env = LoginStageEnv) {
    const pid_t pid = Spawn(args, folder, env);
    if (pid == 0) return -1;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return usage.ru_maxrss;
}

void Measure(benchmark::State& state, const std::vector<std::string>& args, const fs::path& folder) {
    long peak = 0;
    for (auto _ : state) {
        const long rss = RunOnce(args, folder);
        if (rss < 0) {
            state.SkipWithError("the program failed");
            return;
        }
        peak = std::max(peak, rss);
    }
    state.counters["peak_rss_KiB"] = double(peak);
}

void BM_StartupToLogin(benchmark::State& state) {
    const fs::path& program = KitProgramFolder();
    if (program.empty()) {
        state.SkipWithError("no data kit");
        return;
    }
    Measure(state,
            {(program / "qinglan").string(), "-r", "qlan", "-gwsip", "127.0.0.1", "-gwsport", "6666", "-lsname", "L",
             "-gwsname", "G"},
            program);
}

void BM_StartupToLoginFloor(benchmark::State& state) { Measure(state, {"/bin/true"}, {}); }

// Frames of the whole run: the road into the game takes a few seconds, then 30 s (1,500 frames of
// 20 ms) in the game stage.
constexpr const char* GameRoadFrames = "QL_RUN_FRAMES=1800";
constexpr double GameStageTargetKiB = 64 * 1024;

void BM_GameStagePeak(benchmark::State& state) {
    const fs::path& program = KitProgramFolder();
    if (program.empty()) {
        state.SkipWithError("no data kit");
        return;
    }
    const fs::path shots = program / "bench_shots";
    long peak = 0;
    for (auto _ : state) {
        const int port = FreePort();
        const pid_t server = Spawn({(SelfFolder() / "ql-devserver").string(), "--port", std::to_string(port), "--root",
                                    program.string(), "--run-for", "120"},
                                   {}, {});
        if (port == 0 || server == 0) {
            state.SkipWithError("the practice server did not start");
            return;
        }
        usleep(500'000);
        fs::remove_all(shots);
        fs::create_directories(shots);
        const long rss = RunOnce({(program / "qinglan").string(), "-r", StartToken(program), "-gwsip", "127.0.0.1",
                                  "-gwsport", std::to_string(port), "-lsname", "练习", "-gwsname", "本机", "-account",
                                  "newbie", "-password", "practice"},
                                 program,
                                 {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "QL_SCREENSHOT_DIR=" + shots.string(),
                                  GameRoadFrames});
        kill(server, SIGTERM);
        waitpid(server, nullptr, 0);
        if (rss < 0) {
            state.SkipWithError("the client failed");
            return;
        }
        // The client writes game.png on entering the game stage: without it the road stopped short and the
        // figure would not be the game stage's.
        if (!fs::exists(shots / "game.png")) {
            state.SkipWithError("the client did not reach the game stage");
            return;
        }
        peak = std::max(peak, rss);
    }
    state.counters["peak_rss_KiB"] = double(peak);
    state.counters["target_KiB"] = GameStageTargetKiB;
    state.counters["within_target"] = peak < GameStageTargetKiB ? 1 : 0;
}

}  // namespace

BENCHMARK(BM_StartupToLogin)->Name("startup_to_login/ours")->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_StartupToLoginFloor)->Name("startup_to_login/bin_true")->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

BENCHMARK(BM_GameStagePeak)->Name("game_stage_peak_30s/ours")->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

BENCHMARK_MAIN();
