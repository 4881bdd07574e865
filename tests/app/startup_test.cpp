#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/client.h"
#include "base/filelog.h"
#include "base/nowms.h"
#include "platform/clock.h"
#include "platform/msgbox.h"
#include "platform/display.h"
#include "shell/contract.h"
#include "support/jpeg_writer.h"
#include "support/mrg_writer.h"
#include "support/tempdir.h"
#include "support/ui_art.h"

namespace {

// A program folder (vizud) beside its data folder (share) with what start-up reads.
struct ClientFolders : ::testing::Test {
    TempDir dir;
    std::filesystem::path program, data;
    const std::string otherDat = std::string("\1\1", 2);
    const std::string gameSetting = "[ChineseTranslate]\r\nChineseType=0\r\n";

    void SetUp() override {
        program = dir / "vizud";
        data = dir / "share";
        std::filesystem::create_directories(program / "log");
        TFileLog::SetRoot(program);
        for (auto [name, size] : {std::pair{"role/npc31.mrg", 36'000'000}, std::pair{"role/npc32.mrg", 30'000'000}})
            std::filesystem::resize_file(dir.Write(std::string("share/") + name, "x"), size);
        dir.Write("share/dat/Effect.dat", "");
        dir.Write("share/dat/DayLoginItem.dat", "");
        // The NPC tables with their leading record only: no NPCs, and no missing-file box.
        dir.Write("share/Dat/Npc3.Dat", std::string(237, '\0'));
        dir.Write("share/Dat/Npc4.Dat", std::string(237, '\0'));
        fixtures::WriteUiArchives(data);
        dir.Write("vizud/backpic.jpg",
                  fixtures::EncodeJpeg(fixtures::GradientPicture(800, 600, 3), 800, 600, 3, {.quality = 80}));
        dir.Write("vizud/Other.dat", otherDat);
        dir.Write("vizud/GameSetting.ini", gameSetting);
    }
    void TearDown() override { TFileLog::SetRoot("."); }

    int Run(std::vector<std::string> args, ClientRunOptions o = {}) {
        args.insert(args.begin(), "qinglan");
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        o.programFolder = program;
        o.forceHeadless = true;
        o.screenshotFolder = program;
        platform::ManualClock clock;
        return RunClient(int(argv.size()), argv.data(), o);
    }
    std::vector<std::string> Launcher() const {
        return {"-r", "qlan", "-gwsip", "127.0.0.1", "-gwsport", "6666", "-lsname", "L", "-gwsname", "G"};
    }
};

TEST_F(ClientFolders, StartUpGatesShowTheirTextStopAndSaveNothing) {
    struct Gate {
        const char* name;
        std::function<void(ClientFolders&)> prepare;
        std::vector<std::string> args;
        const char* text;  // UTF-8 on stderr; empty: no box
    };
    const auto launcher = Launcher();
    auto withContract = launcher;
    withContract.push_back("-showcontract");
    const Gate gates[] = {
        {"no arguments", {}, {}, "无法单独启动客户端，需要通过登陆器启动！"},
        {"wrong token", {}, {"-r", "xxxx", "-gwsip", "h", "-gwsport", "1"}, "无法单独启动客户端，需要通过登陆器启动！"},
        {"expansion", [](ClientFolders& f) { std::filesystem::remove(f.data / "role/npc32.mrg"); }, launcher,
         "版本错误，请安装「云海长风」资料片再进行游戏！"},
        {"effect table", [](ClientFolders& f) { std::filesystem::remove(f.data / "dat/Effect.dat"); }, launcher,
         "do not find <dat\\Effect.dat>"},
        {"agreement refused", [](ClientFolders& f) { f.dir.Write("vizud/agrees.dat", "\x5A\r\n"); }, withContract,
         ""},
    };
    for (const Gate& g : gates) {
        SetUp();
        if (g.prepare) g.prepare(*this);
        const int boxes = platform::MessageBoxCount();
        testing::internal::CaptureStderr();
        EXPECT_NE(Run(g.args), 0) << g.name;
        const std::string err = testing::internal::GetCapturedStderr();
        if (*g.text) {
            EXPECT_NE(err.find(g.text), std::string::npos) << g.name << ": " << err;
            EXPECT_EQ(platform::MessageBoxCount(), boxes + 1) << g.name;
        } else {
            EXPECT_EQ(platform::MessageBoxCount(), boxes) << g.name;
        }
        EXPECT_EQ(dir.Read(program / "Other.dat"), otherDat) << g.name;
        EXPECT_EQ(dir.Read(program / "GameSetting.ini"), gameSetting) << g.name;
    }
}

TEST_F(ClientFolders, LauncherStartShowsSplashThenLoginAndShutdownWritesOtherDat) {
    ClientRunOptions o;
    o.exitAtLogin = true;
    o.headlessFrames = 1000;
    EXPECT_EQ(Run(Launcher(), o), 0);
    EXPECT_TRUE(std::filesystem::exists(program / "splash.png"));
    EXPECT_TRUE(std::filesystem::exists(program / "login.png"));
    // Full screen stays as read; automatic reconnection is off without a reconnection password.
    EXPECT_EQ(dir.Read(program / "Other.dat"), std::string("\1\0", 2));
    EXPECT_NE(dir.Read(program / "GameSetting.ini").find("ChineseType=0"), std::string::npos);
}

TEST_F(ClientFolders, AnAcceptedAgreementLetsTheStartUpGoOn) {
    dir.Write("vizud/agrees.dat", "\x5A\r\n");
    TForm2::HeadlessAnswer = TForm2::ModalResult::Ok;
    ClientRunOptions o;
    o.exitAtLogin = true;
    auto args = Launcher();
    args.push_back("-showcontract");
    EXPECT_EQ(Run(args, o), 0);
    TForm2::HeadlessAnswer = TForm2::ModalResult::Cancel;
}

TEST(AgreementWindow, ShowsTheFileLinesInOrderAndAnswersByButton) {
    TempDir t;
    const auto file = t.Write("agrees.dat", "\x5A\x59\r\n\x58\r\n\x5F\x5E\r\n");  // key 0x1B
    TForm2 form;
    EXPECT_TRUE(form.LoadAgreement(t / "missing.dat"));
    EXPECT_TRUE(form.memoLines.empty());
    EXPECT_TRUE(form.LoadAgreement(file));
    EXPECT_EQ(form.memoLines, (std::vector<std::string>{"AB", "C", "DE"}));
    EXPECT_EQ(form.button1Left, 800 * 27 / 80);
    EXPECT_EQ(form.button2Left, 800 * 29 / 50);
    platform::InputEvent up;
    up.kind = platform::InputEvent::Kind::MouseUp;
    up.x = form.button2Left + 5;
    up.y = 600 - TForm2::PanelHeight / 2;
    form.HandleInput(up);
    EXPECT_EQ(form.modalResult, TForm2::ModalResult::Cancel);
    up.x = form.button1Left + 5;
    form.HandleInput(up);
    EXPECT_EQ(form.modalResult, TForm2::ModalResult::Ok);
}

}  // namespace
