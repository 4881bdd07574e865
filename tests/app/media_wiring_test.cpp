// The media slice as the client wires it: the sound effects the scene and the effect pages ask for reach
// the one sound manager, and the start-up sizes the UI picture pool by the memory tier.
#include <gtest/gtest.h>

#include "road_fixture.h"

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/client.h"
#include "app/scene_host.h"
#include "app/sound_wiring.h"
#include "base/filelog.h"
#include "base/frametick.h"
#include "base/global.h"
#include "hud/b_setbackmusicform.h"
#include "hud/zor_commandform.h"
#include "martial/quen_kf_unit.h"
#include "media/sernsound.h"
#include "media/zor_db.h"
#include "media/zor_file.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/sysinfo.h"
#include "shell/startup_files.h"
#include "support/client_folders.h"
#include "support/mrg_writer.h"
#include "support/tempdir.h"
#include "support/wav_writer.h"
#include "world/scene_host.h"

namespace {

std::string MediaClick(int hz) {
    return fixtures::BuildWav(1, 22'050, 16, fixtures::SynthesiseMono16(22'050, 100, {{.hz = static_cast<double>(hz), .lengthMs = 100}}));
}

struct SoundWiring : ::testing::Test {
    TempDir dir;
    void SetUp() override {
        SetRoots(dir.path(), dir.path());
        fixtures::WriteMrg(dir / "Sound" / "Sounds.mrg", {{"lighten", MediaClick(300)}, {"1204a", MediaClick(500)}});
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        FrameTick = 1'000'000;
        LastEffectName.clear();
        LastEffectTime = 0;
        MakeSoundManager();
        the<TsoundForm>().ToggleEffects();
        InstallSceneHost();
    }
    void TearDown() override {
        UninstallSceneHost();
        destroy<TsoundForm>();
        SetRoots({}, {});
    }
    int32_t Plays(const std::string& name) {
        TsoundForm& s = the<TsoundForm>();
        platform::SoundWave* w = s.WaveAt(s.FindEffect(name));
        return w ? w->PlaysStarted() : -1;
    }
};

// The thunder of a storm (the scene controller) and a skill page's sound (the effect pages) both play
// through the sound manager, a repeat within 720 ms skipped.
TEST_F(SoundWiring, SceneAndEffectPageSoundsPlayOnceWithinTheRepeatGuard) {
    ASSERT_TRUE(the<TsoundForm>().Available());
    const auto& pageSound = TQuen_KFManager::Hooks().playSound;
    ASSERT_TRUE(static_cast<bool>(pageSound));
    struct Case {
        const char* name;
        std::function<void(const std::string&)> play;
    };
    const Case cases[] = {
        {"lighten", [](const std::string& n) { TheSceneHost().PlaySoundEffect(n); }},
        {"1204a", [&](const std::string& n) { pageSound(n); }},
    };
    for (const Case& c : cases) {
        c.play(c.name);
        EXPECT_EQ(Plays(c.name), 1) << c.name;
        FrameTick += 720;
        c.play(c.name);
        EXPECT_EQ(Plays(c.name), 1) << c.name << ": a repeat within 720 ms";
        FrameTick += 1;
        c.play(c.name);
        EXPECT_EQ(Plays(c.name), 2) << c.name;
        FrameTick += 10'000;
    }
    EXPECT_EQ(LastEffectName, "1204A");
}

// The real start-up gives the UI picture cache the pool of the machine's memory tier.
TEST(MemoryBudgets, StartUpSizesTheUiPicturePoolByTheMemoryTier) {
    TempDir dir;
    const auto folders = fixtures::WriteMinimalClientFolders(dir);
    PixelBudget = 0;
    std::vector<std::string> args = {"qinglan", "-r", "qlan", "-gwsip", "127.0.0.1", "-gwsport", "6666",
                                     "-lsname", "L", "-gwsname", "G"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    ClientRunOptions o;
    o.programFolder = folders.program;
    o.forceHeadless = true;
    o.screenshotFolder = folders.program;
    o.exitAtLogin = true;
    platform::ManualClock clock;
    TFileLog::SetRoot(folders.program);
    const int rc = RunClient(int(argv.size()), argv.data(), o);
    TFileLog::SetRoot(".");
    ASSERT_EQ(rc, 0);
    EXPECT_EQ(PixelBudget, PixelBudgetForTier(MemoryTier(platform::InstalledMemoryBytes() / 1024)));
    PixelBudget = 1'000'000;
}

// The command panel's music command opens the background-music window over the game, modal.
TEST_F(GameRoad, TheMusicCommandOpensTheMusicWindowModal) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Stage().currentStage == Tzor_StageCtrl::Game && find<Tzor_CommandForm>(); }));
    EXPECT_TRUE(the<Tzor_CommandForm>().RunCommandRule(8020));
    Frame();
    TB_SetBackMusicForm* w = find<TB_SetBackMusicForm>();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(windows->modal);
    EXPECT_EQ(windows->modalWindow, w);
    EXPECT_TRUE(the<Tzor_CommandForm>().RunCommandRule(8020));  // a second opening keeps the one window
    EXPECT_EQ(find<TB_SetBackMusicForm>(), w);
    TB_SetBackMusicForm::Close();
    Frame();
    EXPECT_EQ(find<TB_SetBackMusicForm>(), nullptr);
}

}  // namespace
