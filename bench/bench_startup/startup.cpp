// From exec to the first presented frame of the login stage, headless: the client is started as the
// launcher starts it, leaves the splash on its own after 25 frames and ends at the login stage's first
// frame. /bin/true is the floor of exec itself. Peak RSS is reported per run.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

fs::path SelfFolder() { return fs::read_symlink("/proc/self/exe").parent_path(); }

// Makes a data kit once and puts a copy of the client into its program folder.
const fs::path& KitProgramFolder() {
    static fs::path program = [] {
        const fs::path root = fs::temp_directory_path() / ("ql_bench_startup_" + std::to_string(getpid()));
        const std::string kit = (SelfFolder() / "ql-datakit").string() + " " + root.string() + " >/dev/null";
        if (std::system(kit.c_str()) != 0) return fs::path();
        fs::copy_file(SelfFolder() / "qinglan", root / "vizud" / "qinglan", fs::copy_options::overwrite_existing);
        return root / "vizud";
    }();
    return program;
}

// Runs the program to its end; returns the peak RSS in KiB, -1 when it failed.
long RunOnce(const std::vector<std::string>& args, const fs::path& folder) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> env = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "QL_EXIT_AT_LOGIN=1",
                                    "QL_SCREENSHOT_DIR=", "QL_RUN_FRAMES=2000"};
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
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

}  // namespace

BENCHMARK(BM_StartupToLogin)->Name("startup_to_login/ours")->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_StartupToLoginFloor)->Name("startup_to_login/bin_true")->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

BENCHMARK_MAIN();
