// The options window in a new character's game against the practice server: OK sends the twelve
// enforced switches, which the server's own reader accepts; the reconnection password typed in it is
// held only in memory and never reaches a file.
#include <gtest/gtest.h>

#include "road_fixture.h"

#include <filesystem>

#include "account/zor_dialogs.h"
#include "account/zor_textinput.h"
#include "app/system_menu_wiring.h"
#include "app/key_routing.h"
#include "base/settings.h"
#include "battle/kesh_fight.h"
#include "player/zor_role.h"
#include "world/zor_manmanager.h"
#include "hud/zor_optionsform.h"
#include "hud/zor_sysform.h"
#include "platform/files.h"
#include "shell/startup_files.h"
#include "shell/zor_gameset.h"
#include "support/font_writer.h"
#include "support/tempdir.h"
#include "ui/zor_edit.h"

namespace {

struct SystemMenuRoad : GameRoad {
    std::vector<std::string> serverLog;
    bool madeInput = false;
    void SetUp() override {
        GameRoad::SetUp();
        server.log = [this](const std::string& line) { serverLog.push_back(line); };
        if (!find<Tzor_TextInputForm>()) windows->AddForm(&make<Tzor_TextInputForm>()), madeInput = true;
    }
    void TearDown() override {
        if (auto* options = find<Tzor_SpecialForm>()) windows->RemoveForm(options), destroy<Tzor_SpecialForm>();
        if (madeInput) windows->RemoveForm(find<Tzor_TextInputForm>()), destroy<Tzor_TextInputForm>();
        GameRoad::TearDown();
    }
    size_t Count(const std::string& part) const {
        size_t n = 0;
        for (const auto& l : serverLog) n += l.find(part) != std::string::npos;
        return n;
    }
    // Alt+P as the key routing takes it: the screenshot.
    static void PressAltP() {
        uint16_t key = 'P';
        RouteKeyDown(key, 2);
    }
    void Click(Tzor_SpecialForm& f, int32_t i) {
        const UiRect r = f.HitBox(i);
        f.MouseDown(0, r.left + 2, r.top + 2);
    }
};

TEST_F(SystemMenuRoad, OkInANewCharactersOptionsSendsTheSwitchesTheServerReads) {
    TempDir dir;  // no options file: a new character's defaults
    Made<Tzor_GameSet> set;
    set->workFolder = dir.path();
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Routed(49) == 1 && find<Tzor_SysForm>(); }));
    const std::string accepted = "special options 07=1 06=1 03=1 04=1 08=1 0A=1 0B=1 0C=2 0D=1 0E=2 0F=2 10=1";
    const size_t before = Count(accepted);
    // The panel's system-menu button shows the menu; its options entry opens the window.
    ASSERT_TRUE(PressSystemPanelButton(4));
    EXPECT_TRUE(the<Tzor_SysForm>().visible);
    the<Tzor_SysForm>().RunEntry(Tzor_SysForm::Options);
    auto* options = find<Tzor_SpecialForm>();
    ASSERT_NE(options, nullptr);
    ASSERT_TRUE(options->visible);
    options->ApplyOptions();
    EXPECT_TRUE(RunUntil([&] { return Count(accepted) == before + 1; }));
    EXPECT_EQ(Count("special options refused"), 0u);
}

TEST_F(SystemMenuRoad, TheReconnectionPasswordNeverReachesAFile) {
    TempDir dir;
    Made<Tzor_GameSet> made;
    auto& set = *made;
    set.workFolder = dir.path();
    Stage().dataRoot = dir.path();
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Routed(49) == 1 && find<Tzor_SysForm>(); }));
    the<Tzor_SysForm>().RunEntry(Tzor_SysForm::Options);
    auto& options = the<Tzor_SpecialForm>();
    Click(options, 21);
    auto& input = the<Tzor_TextInputForm>();
    ASSERT_TRUE(input.passwordEditor->visible);
    const std::string typed = "qzVx73kw";
    input.passwordEditor->SetText(typed);
    input.OK();
    options.ApplyOptions();
    // Held, scrambled, in memory only; the options say it is on.
    EXPECT_FALSE(Stage().reconnectPassword.empty());
    EXPECT_EQ(set.Option(80), 1);

    std::string error;
    ASSERT_TRUE(set.SaveCharacterFiles(Stage().ownCharacterId, &error)) << error;
    ASSERT_TRUE(WriteOtherDatFile(dir.path(), 0, set.Option(80)));
    std::string upper = typed, scrambled;
    for (char& c : upper) c = char(std::toupper(uint8_t(c)));
    for (char c : upper) scrambled.push_back(char(uint8_t(c) ^ TheSharedKeys().reconnectKey));
    // The options file lands where the data root says (prlfile when it exists); the start-up file in
    // the program folder.
    std::vector<std::filesystem::path> written{set.Gn3PathFor(Stage().ownCharacterId)};
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path()))
        if (e.is_regular_file()) written.push_back(e.path());
    ASSERT_GE(written.size(), 2u);
    for (const auto& path : written) {
        std::string bytes;
        ASSERT_TRUE(platform::ReadWholeFile(path, bytes)) << path;
        for (const std::string& secret : {typed, upper, scrambled, scrambled.substr(0, 4), upper.substr(0, 4)})
            EXPECT_EQ(bytes.find(secret), std::string::npos) << path << " holds the password";
    }
    for (const std::string& line : serverLog) EXPECT_EQ(line.find(upper), std::string::npos);
}

TEST_F(SystemMenuRoad, AltPSavesThePictureWithItsCompanionBesideIt) {
    TempDir dir;
    Stage().dataRoot = dir.path();
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Routed(49) == 1 && find<Tzor_SysForm>(); }));
    PressAltP();
    PressAltP();
    std::string first, second, companion;
    ASSERT_TRUE(platform::ReadWholeFile(dir.path() / "bmp10001.bmp", first));
    EXPECT_EQ(first.substr(0, 2), "BM");
    EXPECT_EQ(first.size(), 54u + 800u * 600u * 3u);
    ASSERT_TRUE(platform::ReadWholeFile(dir.path() / "bmp10001.psf", companion));
    EXPECT_EQ(companion.size(), 9472u);
    // Every shot gets its own companion, not only the first of the run.
    ASSERT_TRUE(platform::ReadWholeFile(dir.path() / "bmp10002.bmp", second));
    EXPECT_TRUE(platform::ReadWholeFile(dir.path() / "bmp10002.psf", companion));
}

// A game master's shot in a recorded battle (kind 6, an id of the record set) goes into the battle's
// folder, month-day-server-battle, named after the server of the game connection; other shots stay
// in the data root.
TEST_F(SystemMenuRoad, AGameMastersShotOfARecordedBattleGoesIntoTheBattlesFolder) {
    TempDir dir;
    Stage().dataRoot = dir.path();
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Routed(49) == 1 && find<Tzor_SysForm>(); }));
    fixtures::TempDataRoot program;
    program.Write("server.ini", "East*127.0.0.1\r\n");
    GameMasterIds ids;
    ids.record = ParseIdSet(std::to_string(the<Tzor_ManManager>().ownId));
    SetGameMasterIdsForTest(ids);
    the<Tzor_Role>().gameMaster = 1;
    TKesh_Fight& fight = make<TKesh_Fight>();
    fight.battleKind = 6;
    fight.setup.battleNumber = 17;
    PressAltP();
    fight.battleKind = 5;
    PressAltP();
    destroy<TKesh_Fight>();
    the<Tzor_Role>().gameMaster = 0;
    SetGameMasterIdsForTest({});

    const std::filesystem::path folder = dir.path() / "3-2-East-17";  // the manual clock's 2 March
    EXPECT_TRUE(std::filesystem::exists(folder / "3-2-East-17_10001.bmp"));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "bmp10001.bmp"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "bmp10002.bmp"));
}

}  // namespace
