#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/client.h"
#include "base/filelog.h"
#include "base/global.h"
#include "base/nowms.h"
#include "base/settings.h"
#include "media/zor_graph.h"
#include "media/zor_jil.h"
#include "media/zor_tpu_chin.h"
#include "platform/clock.h"
#include "platform/msgbox.h"
#include "platform/display.h"
#include "platform/files.h"
#include "shell/contract.h"
#include "shell/zor_gameset.h"
#include "shell/zor_stagectrl.h"
#include "support/client_folders.h"
#include "support/font_writer.h"
#include "support/jpeg_writer.h"
#include "support/mrg_writer.h"
#include "support/tempdir.h"
#include "support/ui_art.h"
#include "support/wav_writer.h"

namespace {

// A program folder (vizud) beside its data folder (share) with what start-up reads.
struct ClientFolders : ::testing::Test {
    TempDir dir;
    std::filesystem::path program, data;
    const std::string otherDat = std::string("\1\1", 2);
    const std::string gameSetting = "[ChineseTranslate]\r\nChineseType=0\r\n";

    void SetUp() override {
        auto folders = fixtures::WriteMinimalClientFolders(dir);
        program = folders.program;
        data = folders.data;
        TFileLog::SetRoot(program);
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
    std::string Logs() const {
        std::string logs;
        for (const auto& f : std::filesystem::directory_iterator(program / "log")) logs += dir.Read(f.path());
        return logs;
    }
    static size_t Count(const std::string& text, const std::string& piece) {
        size_t n = 0;
        for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
        return n;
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
        int boxes = 1;     // message boxes shown when there is a text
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
        {"daily-login table", [](ClientFolders& f) { std::filesystem::remove(f.data / "dat/DayLoginItem.dat"); },
         launcher, "do not find <dat\\DayLoginItem.dat>", 2},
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
            EXPECT_EQ(platform::MessageBoxCount(), boxes + g.boxes) << g.name;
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
    // Full screen stays as read; automatic reconnection is off without a reconnection password (byte 1
    // comes from the options, so they lived until the shutdown wrote it).
    EXPECT_EQ(dir.Read(program / "Other.dat"), std::string("\1\0", 2));
    // The shutdown freed the options with the main window.
    EXPECT_EQ(find<Tzor_GameSet>(), nullptr);
    EXPECT_NE(dir.Read(program / "GameSetting.ini").find("ChineseType=0"), std::string::npos);
}

// Leaving the splash, the login background is decoded into the splash's picture when both have the same
// size; another size takes a picture of its own, and a missing background leaves none. Either way the
// first login frame holds exactly the login background's pixels and the splash's picture is let go.
TEST_F(ClientFolders, TheLoginBackgroundTakesOverTheSplashPicture) {
    struct Case {
        const char* what;
        int width, height;  // 0: no login background
        bool sameBuffer;
    };
    const Case cases[] = {{"same size", 800, 600, true}, {"other size", 640, 480, false}, {"missing", 0, 0, false}};
    for (const Case& c : cases) {
        SetUp();
        std::string jpeg;
        if (c.width > 0) {
            jpeg = fixtures::EncodeJpeg(fixtures::GradientPicture(c.width, c.height, 5), c.width, c.height, 3,
                                        {.fullColour = false});
            dir.Write("vizud/backpic.jpg", jpeg);
        } else {
            std::filesystem::remove(program / "backpic.jpg");
        }
        Tzor_PlainPic expected;
        if (c.width > 0) {
            TIJL_JpgToBmp decoder;
            decoder.OpenFromBytes(jpeg);
            expected.SetSize(c.width, c.height);
            decoder.DecodeRect(expected, expected.Bounds());
        }
        const uint16_t* splashPixels = nullptr;
        bool sawLogin = false, matches = false, sameBuffer = false, keptLetGo = false, none = false;
        ClientRunOptions o;
        o.exitAtLogin = true;
        o.headlessFrames = 1000;
        o.afterFrame = [&](int64_t) {
            const auto* stage = find<Tzor_StageCtrl>();
            if (!stage) return;
            const Tzor_PlainPic* shown = stage->stageBackground.get();
            if (stage->currentStage == Tzor_StageCtrl::Splash && shown) splashPixels = shown->Pixels;
            if (stage->currentStage != Tzor_StageCtrl::Login || sawLogin) return;
            sawLogin = true;
            keptLetGo = stage->keptSplashPicture == nullptr;
            none = shown == nullptr;
            if (!shown || !shown->Loaded || shown->Width != expected.Width || shown->Height != expected.Height) return;
            sameBuffer = shown->Pixels == splashPixels;
            matches = std::memcmp(shown->Pixels, expected.Pixels, size_t(expected.Width) * expected.Height * 2) == 0;
        };
        EXPECT_EQ(Run(Launcher(), o), 0) << c.what;
        ASSERT_NE(splashPixels, nullptr) << c.what;
        ASSERT_TRUE(sawLogin) << c.what;
        EXPECT_TRUE(keptLetGo) << c.what;
        if (c.width > 0) {
            EXPECT_TRUE(matches) << c.what;
            EXPECT_EQ(sameBuffer, c.sameBuffer) << c.what;
        } else {
            EXPECT_TRUE(none) << c.what;
        }
    }
}

TEST_F(ClientFolders, ShutdownFreesTheGlyphFilesTheStartUpRead) {
    fixtures::WriteFontFiles(data, SharedKeys{}.fontKey);
    ClientRunOptions o;
    o.exitAtLogin = true;
    o.headlessFrames = 1000;
    int32_t glyphsWhileRunning = 0;
    o.afterFrame = [&](int64_t) { glyphsWhileRunning = std::max(glyphsWhileRunning, LoadedFullGlyphs16()); };
    EXPECT_EQ(Run(Launcher(), o), 0);
    EXPECT_GT(glyphsWhileRunning, 0);
    EXPECT_EQ(LoadedFullGlyphs16(), 0);
}

TEST_F(ClientFolders, TheLoginStagePlaysItsMusicOnTheDummyDevice) {
    const std::string piece = fixtures::SynthesiseMono16(22'050, 1000, {{.hz = 220, .lengthMs = 1000}});
    fixtures::WriteMrg(data / "Sound" / "Sounds.mrg", {{"BAK001", fixtures::BuildWav(1, 22'050, 16, piece)}});
    ClientRunOptions o;
    o.exitAtLogin = true;
    EXPECT_EQ(Run(Launcher(), o), 0);
    std::string logs;
    for (const auto& f : std::filesystem::directory_iterator(program / "log")) logs += dir.Read(f.path());
    EXPECT_NE(logs.find("sound: audio device open"), std::string::npos) << logs;
    EXPECT_NE(logs.find("sound: login music BAK001 playing"), std::string::npos) << logs;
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

// The client's own folders at shutdown on a disk that has filled: Other.dat and GameSetting.ini keep
// their old bytes, and one line each names the file and the reason. Without its menu archive the client
// runs on (its windows without their pictures) and says why once.
TEST_F(ClientFolders, AFullDiskAtShutdownKeepsTheOptionFilesAndLogsEachOnce) {
    std::filesystem::remove(data / "pic" / "menu.mrg");
    platform::SetWriteFault([this](platform::WriteStep step, const std::filesystem::path& file) {
        return step == platform::WriteStep::Write && file.parent_path() == program ? ENOSPC : 0;
    });
    ClientRunOptions o;
    o.exitAtLogin = true;
    o.screenshotFolder.clear();
    const int code = Run(Launcher(), o);
    platform::SetWriteFault({});
    EXPECT_EQ(code, 0);
    EXPECT_EQ(dir.Read(program / "Other.dat"), otherDat);
    EXPECT_EQ(dir.Read(program / "GameSetting.ini"), gameSetting);
    const std::string logs = Logs();
    for (const char* file : {"Other.dat", "GameSetting.ini"}) {
        const std::string line = "cannot write " + (program / file).string() + ": No space left on device";
        EXPECT_EQ(Count(logs, line), 1u) << logs;
    }
    EXPECT_EQ(Count(logs, "UI pictures: pic\\menu.mrg is missing, the windows are drawn without its pictures"), 1u)
        << logs;
}

// The password the launcher passes is readable by every user in the process list for as long as it
// stands in the arguments: the started client shows only stars there by the time it opens its first file
// in its own folders (its logs, its settings), whether started as the launcher does, through the front
// program, or by hand, the client alone.
TEST_F(ClientFolders, TheStartedClientHidesThePasswordBeforeItOpensAnyFile) {
    const char* built = std::getenv("QL_CLIENT_BINARY");
    const std::filesystem::path binary = built ? built : "qinglan";
    if (!std::filesystem::exists(binary)) GTEST_SKIP() << "no client binary at " << binary << " (QL_CLIENT_BINARY)";
    // The client's folders are its executable's: it runs from the program folder made for the test, the
    // front program the launcher starts beside the client it starts.
    std::error_code ec;
    for (const char* name : {"qinglan", "qinglan-client"}) {
        const std::filesystem::path from = binary.parent_path() / name;
        std::filesystem::create_hard_link(from, program / name, ec);
        if (ec) std::filesystem::copy_file(from, program / name);
    }

    const std::string secret = "hunter2-launcher-secret";
    for (const char* started : {"qinglan", "qinglan-client"}) {
        SCOPED_TRACE(started);
        const std::filesystem::path exe = program / started;
        std::vector<std::string> args = Launcher();
        args.insert(args.begin(), exe.string());
        args.insert(args.end(), {"-account", "newbie", "-password", secret});
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<std::string> env{"QL_EXIT_AT_LOGIN=1", "QL_RUN_FRAMES=200", "QL_SCREENSHOT_DIR=",
                                     "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
        for (char** e = environ; *e; ++e)
            if (std::strncmp(*e, "QL_", 3) != 0 && std::strncmp(*e, "SDL_", 4) != 0) env.emplace_back(*e);
        std::vector<char*> envp;
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, exe.c_str(), &quiet, nullptr, argv.data(), envp.data()), 0);
        posix_spawn_file_actions_destroy(&quiet);

        // Watches the started process until it holds a file of the test's folders open (bounded in tries;
        // the client ends by itself at its login stage).
        const std::string proc = "/proc/" + std::to_string(pid);
        const std::string folders = dir.path().string() + "/";
        std::string shownArguments;
        int status = 0;
        bool exited = false;
        for (int tries = 0; tries < 200'000 && shownArguments.empty() && !exited; ++tries) {
            for (const auto& fd : std::filesystem::directory_iterator(proc + "/fd", ec)) {
                const std::string target = std::filesystem::read_symlink(fd.path(), ec).string();
                if (!ec && target.rfind(folders, 0) == 0) {
                    shownArguments = dir.Read(proc + "/cmdline");
                    break;
                }
            }
            exited = waitpid(pid, &status, WNOHANG) == pid;
            if (!exited && shownArguments.empty()) usleep(100);
        }
        // Seen: the rest of its run tells nothing more here.
        if (!exited) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
        }
        ASSERT_FALSE(shownArguments.empty()) << "the client opened no file of its folders";
        EXPECT_EQ(shownArguments.find(secret), std::string::npos);
        EXPECT_NE(shownArguments.find(std::string(1, '\0') + std::string(secret.size(), '*') + std::string(1, '\0')),
                  std::string::npos);
        EXPECT_NE(shownArguments.find("newbie"), std::string::npos);
    }
}

// What the launcher starts is a small front program: the password leaves the argument strings before any
// loader runs, and the client it starts beside it sees stars in its own arguments and the password in the
// file the environment names. The client here is a script that writes down what it got.
TEST(FrontProgram, HandsThePasswordToTheClientBesideItOutsideTheArguments) {
    const char* built = std::getenv("QL_CLIENT_BINARY");
    if (!built || !std::filesystem::exists(built)) GTEST_SKIP() << "no client binary (QL_CLIENT_BINARY)";
    TempDir dir;
    const std::filesystem::path front = dir / "qinglan";
    std::filesystem::copy_file(built, front);
    const std::filesystem::path client = dir.Write("qinglan-client",
        "#!/bin/sh\n"
        "{ cat \"/proc/self/fd/$QL_LAUNCH_SECRETS_FD\"; printf '|'; cat /proc/$$/cmdline; } > \"$(dirname \"$0\")/seen\"\n");
    std::filesystem::permissions(client, std::filesystem::perms::owner_all);

    const std::string secret = "open-sesame-42";
    std::vector<std::string> args = {front.string(), "-r", "qlan", "-account", "newbie", "-password", secret};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, front.c_str(), nullptr, nullptr, argv.data(), environ), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    const std::string seen = dir.Read(dir / "seen");
    const size_t bar = seen.find('|');
    ASSERT_NE(bar, std::string::npos) << seen;
    EXPECT_EQ(seen.substr(0, bar), secret + std::string(1, '\0'));
    const std::string shown = seen.substr(bar + 1);
    EXPECT_EQ(shown.find(secret), std::string::npos) << shown;
    EXPECT_NE(shown.find(std::string(1, '\0') + std::string(secret.size(), '*')), std::string::npos) << shown;
    EXPECT_NE(shown.find("newbie"), std::string::npos);
}

}  // namespace
