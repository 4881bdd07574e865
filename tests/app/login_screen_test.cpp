// The login stage as the player first sees it, from a headless run of the client itself: the login window
// over the login background, the account from the launcher's line in its field and the password masked,
// compared with a golden picture (tests/golden/login_window.png; QL_UPDATE_GOLDEN=1 writes it anew).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/client.h"
#include "base/filelog.h"
#include "base/settings.h"
#include "platform/clock.h"
#include "platform/png.h"
#include "support/client_folders.h"
#include "support/font_writer.h"
#include "support/golden.h"
#include "support/tempdir.h"

namespace {

TEST(LoginScreen, TheLauncherLineFillsTheLoginWindow) {
    TempDir dir;
    const auto [program, data] = fixtures::WriteMinimalClientFolders(dir);
    TFileLog::SetRoot(program);
    fixtures::WriteFontFiles(data, TheSharedKeys().fontKey);
    fixtures::WriteFontOrderFiles(data, TheSharedKeys().fontOrderKey);

    std::vector<std::string> args = {"qinglan", "-r", "qlan", "-gwsip", "127.0.0.1", "-gwsport", "6666",
                                     "-account", "tester", "-password", "secret1"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    ClientRunOptions o;
    o.programFolder = program;
    o.forceHeadless = true;
    o.screenshotFolder = program;
    o.exitAtLogin = true;
    o.headlessFrames = 1000;
    platform::ManualClock clock;
    ASSERT_EQ(RunClient(int(argv.size()), argv.data(), o), 0);
    TFileLog::SetRoot(".");
    // The password went into the window only: the launcher's copy in the argument list is overwritten.
    EXPECT_NE(args[10], std::string("secret1"));

    platform::Png565 shot;
    ASSERT_TRUE(platform::ReadPng565(program / "login.png", shot));
    auto r = fixtures::CompareToGolden("login_window", shot.pixels.data(), shot.width, shot.height, shot.width * 2);
    EXPECT_TRUE(r.ok) << r.message;
}

}  // namespace
