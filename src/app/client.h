#pragma once
// The client's run from the module start-up to the last frame: what main() calls, and what the
// integration tests and the start-up benchmark drive headless.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

struct ClientRunOptions {
    // The program folder (the executable's folder in a real run).
    std::filesystem::path programFolder;
    // Headless runs: frames to run before closing (0: until the window closes), the frame after
    // which a key leaves the splash, the folder screenshots go to (empty: none), and whether to end at
    // the first presented frame of the login stage.
    int64_t headlessFrames = 250;
    int64_t splashKeyFrame = 25;
    std::filesystem::path screenshotFolder;
    bool exitAtLogin = false;
    // Headless runs: play the login road (Enter in the login window, then a character created) as a
    // player would, taking newrole_map.png, newrole.png and game.png on the way.
    bool playLoginRoad = true;
    bool forceHeadless = false;
    // Where the wiring check's report goes when the run ends (empty: none): the stage reached, then every
    // hook slot by name, set or empty, and every empty slot that was asked for (HookSlot::Report).
    std::filesystem::path hookReport;
    // Called after every frame with the frame's number: a real-window test's turn (the practice
    // server's work, its scripted input, its checks; it ends the run with TForm1::Close).
    std::function<void(int64_t frame)> afterFrame;
};

// Returns the process's exit code.
int RunClient(int argc, char** argv, const ClientRunOptions& options);
