// Entry point of the client: the program folder is the executable's own folder; the launcher passes
// the rest on the command line.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>

#include "app/client.h"
#include "platform/sysinfo.h"
#include "shell/launcher.h"

int main(int argc, char** argv) {
    // Before anything else, a file opened or a setting read: the launcher's password is readable by every
    // user in the process list for as long as it stands in the arguments.
    MaskPasswordArgument(argc, argv);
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
    try {
        return RunClient(argc, argv, o);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "qinglan: %s\n", e.what());
        return 1;
    }
}
