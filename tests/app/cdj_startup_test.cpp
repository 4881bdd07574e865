// The client's own run (RunClient) from the launcher's line, headless: what the main window does with
// errors that reach it from a window, and how its view follows the application's activation.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/client.h"
#include "app/main_form.h"
#include "base/errors.h"
#include "base/filelog.h"
#include "base/global.h"
#include "platform/display.h"
#include "shell/zor_stagectrl.h"
#include "support/client_folders.h"
#include "support/tempdir.h"
#include "ui/zor_menu.h"
#include "ui/zor_menuhandler.h"

namespace {

struct CdjClient : ::testing::Test {
    TempDir dir;
    std::filesystem::path program;

    void SetUp() override {
        program = fixtures::WriteMinimalClientFolders(dir).program;
        TFileLog::SetRoot(program);
    }
    void TearDown() override { TFileLog::SetRoot("."); }

    int Run(ClientRunOptions o) {
        std::vector<std::string> args = {"qinglan", "-r", "qlan", "-gwsip", "127.0.0.1", "-gwsport", "6666",
                                         "-lsname", "L", "-gwsname", "G"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        o.programFolder = program;
        o.forceHeadless = true;
        o.screenshotFolder.clear();
        o.playLoginRoad = false;
        return RunClient(int(argv.size()), argv.data(), o);
    }
    std::string Logs() const {
        std::string logs;
        for (const auto& f : std::filesystem::directory_iterator(program / "log")) logs += dir.Read(f.path());
        return logs;
    }
};

// A window whose key handlers fail as a broken file or a cut record would.
struct FailingWindow : Tzor_Form {
    int presses = 0;
    void KeyDown(uint16_t&, uint8_t) override {
        ++presses;
        throw InOutError("window lost its file");
    }
    void KeyUp(uint16_t&, uint8_t) override {
        ++presses;
        throw InOutError("window lost its file");
    }
};

TEST_F(CdjClient, AnErrorFromAWindowsInputIsLoggedAndTheClientRunsOn) {
    FailingWindow failing;
    int64_t pushedAt = -1, lastFrame = 0;
    ClientRunOptions o;
    o.headlessFrames = 200;
    o.afterFrame = [&](int64_t frame) {
        lastFrame = frame;
        auto* stage = find<Tzor_StageCtrl>();
        auto& form = the<TForm1>();
        if (pushedAt < 0 && stage && stage->currentStage == Tzor_StageCtrl::Login && stage->ready) {
            auto& windows = the<Tzor_MenuHandler>();
            windows.AddForm(&failing);
            windows.SetFocus(&failing);
            platform::InputEvent e;
            e.key = 0x5A;  // Z
            for (auto kind : {platform::InputEvent::Kind::KeyDown, platform::InputEvent::Kind::KeyUp,
                              platform::InputEvent::Kind::KeyDown, platform::InputEvent::Kind::KeyUp}) {
                e.kind = kind;
                form.display->PushEvent(e);
            }
            pushedAt = frame;
        }
        if (pushedAt >= 0 && frame == pushedAt + 5) {
            find<Tzor_MenuHandler>()->RemoveForm(&failing);
        }
    };
    EXPECT_EQ(Run(o), 0);
    ASSERT_GE(pushedAt, 0) << "the login stage never showed";
    // Every event reached the window and failed; the frames went on to the end of the run.
    EXPECT_GT(failing.presses, 1);
    EXPECT_EQ(lastFrame, 200);
    EXPECT_NE(Logs().find("input: window lost its file"), std::string::npos);
}

}  // namespace
