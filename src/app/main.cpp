// Entry point of the client: the program folder is the executable's own folder; the launcher passes
// the rest on the command line.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>

#include "app/client.h"
#include "platform/sysinfo.h"
#include "shell/launcher.h"

#if defined(__GLIBC__)
namespace {

// Started by hand rather than through the front program (which takes the password out before any loader
// runs), the launcher's password stands in the process list and /proc/<pid>/cmdline until this masks it.
// An entry of the executable's pre-initialisation array runs once the loader has placed and relocated the
// shared libraries, before any of their initialisers and the client's own static initialisers (some read
// files and build tables): the earliest code of the executable. glibc hands it the argc and argv that main
// gets later: argv then already points at the kept copy, which the command-line parse hands on to the
// login window.
void MaskPasswordAtLoad(int argc, char** argv, char**) { MaskPasswordArgument(argc, argv); }

__attribute__((section(".preinit_array"), used)) void (*const maskPasswordAtLoad)(int, char**, char**) = MaskPasswordAtLoad;

}  // namespace
#endif

int main(int argc, char** argv) {
#if !defined(__GLIBC__)
    // Without the constructor's arguments the first step of main is the earliest place.
    MaskPasswordArgument(argc, argv);
#endif
    ClientRunOptions o;
    const std::filesystem::path exe = platform::ExecutablePath();
    o.programFolder = exe.empty() ? std::filesystem::current_path() : exe.parent_path();
    // Headless runs (no display) are steered by the environment: how long to run, where screenshots
    // go, and whether to end at the login stage's first frame (the start-up benchmark).
    if (const char* v = std::getenv("QL_RUN_FRAMES")) o.headlessFrames = std::atoll(v);
    if (const char* v = std::getenv("QL_SCREENSHOT_DIR")) o.screenshotFolder = v;
    else o.screenshotFolder = o.programFolder;
    if (const char* v = std::getenv("QL_EXIT_AT_LOGIN")) o.exitAtLogin = v[0] == '1';
    if (const char* v = std::getenv("QL_PLAY_LOGIN")) o.playLoginRoad = v[0] != '0';
    if (const char* v = std::getenv("QL_HOOK_REPORT")) o.hookReport = v;
    try {
        return RunClient(argc, argv, o);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "qinglan: %s\n", e.what());
        return 1;
    }
}
