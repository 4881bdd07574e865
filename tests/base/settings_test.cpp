// The settings files: GameSetting.ini, setting\Setting.ini with the shared keys, prlfile\login.dat.
#include "base/settings.h"

#include <gtest/gtest.h>

#include "platform/ini.h"
#include "base/errors.h"
#include "support/tempdir.h"

namespace fs = std::filesystem;

namespace {

// Loads the file again from disk, so a check sees what was really written and not what a global
// still holds. The fallback of -999 tells a missing key apart from a stored 0.
int64_t IniValue(const fs::path& file, const char* section, const char* key) {
    platform::IniFile ini;
    EXPECT_TRUE(ini.Load(file));
    return ini.ReadInteger(section, key, -999);
}

TEST(GameSettingIni, MissingFileStartsSimplifiedAndIsCreatedEmpty) {
    TempDir dir;
    // A value that neither the default nor the file gives, so the 0 below can come only from the
    // load.
    ChineseType = 7;
    LoadGameSettingIni(dir.path());
    EXPECT_EQ(ChineseType, 0);
    ASSERT_TRUE(fs::exists(dir / "GameSetting.ini"));
    EXPECT_EQ(fs::file_size(dir / "GameSetting.ini"), 0u);
    // The save takes no path: it writes to the folder given to the last load. The key gets into
    // the file here, since loading created it with no content.
    SaveGameSettingIni();
    EXPECT_EQ(IniValue(dir / "GameSetting.ini", "ChineseTranslate", "ChineseType"), 0);
}

TEST(GameSettingIni, ReadsTheLanguageAndWritesEachSwitchAtOnce) {
    TempDir dir;
    dir.Write("GameSetting.ini", "[ChineseTranslate]\r\nChineseType=1\r\n");
    LoadGameSettingIni(dir.path());
    EXPECT_EQ(ChineseType, 1);
    const fs::path file = dir / "GameSetting.ini";
    ChineseType = 0;
    WriteChineseType(0);
    EXPECT_EQ(IniValue(file, "ChineseTranslate", "ChineseType"), 0);
    ChineseType = 1;
    WriteChineseType(1);
    EXPECT_EQ(IniValue(file, "ChineseTranslate", "ChineseType"), 1);
    // Only the global changes this time. The file still holds 1 from the write above, so reading 0
    // back shows that the save takes its value from ChineseType.
    ChineseType = 0;
    SaveGameSettingIni();
    EXPECT_EQ(IniValue(file, "ChineseTranslate", "ChineseType"), 0);
}

TEST(GameSettingIni, WritesNeverCreateAMissingFile) {
    TempDir dir;
    LoadGameSettingIni(dir.path());
    // The file goes after the load has created it, so the folder is known but there is nothing to
    // update. Both ways of writing must leave it absent.
    fs::remove(dir / "GameSetting.ini");
    WriteChineseType(1);
    SaveGameSettingIni();
    EXPECT_FALSE(fs::exists(dir / "GameSetting.ini"));
    EXPECT_FALSE(WriteIniInteger(dir / "Other.ini", "A", "B", 1));
    EXPECT_FALSE(fs::exists(dir / "Other.ini"));
}

TEST(GameSettingIni, KeyMissingGivesZero) {
    TempDir dir;
    dir.Write("GameSetting.ini", "[Other]\r\nX=3\r\n");
    // Set to 1 so that a load which merely skipped the missing key would be noticed.
    ChineseType = 1;
    LoadGameSettingIni(dir.path());
    EXPECT_EQ(ChineseType, 0);
}

TEST(SettingIni, MissingFileLeavesOverridesAtZeroAndKeysAtDefaults) {
    TempDir dir;
    // Each global gets a non-zero value first, because they outlive a test: the load has to reset
    // them itself when there is no file.
    SpWugonOpen = 1;
    SpWugonProcessTime = 5;
    TestKongFuId = 5;
    TestKongFuFSPLV = 5;
    SetSharedKeysForTest({1, 2, 3, 4, 5});
    LoadSettingIni(dir.path());
    EXPECT_EQ(SpWugonOpen, 0);
    EXPECT_EQ(SpWugonProcessTime, 0);
    EXPECT_EQ(TestKongFuId, 0);
    EXPECT_EQ(TestKongFuFSPLV, 0);
    EXPECT_EQ(TheSharedKeys(), SharedKeys{});
}

TEST(SettingIni, ReadsTheOverrides) {
    TempDir dir;
    // Folder and file name differ in letter case from the other tests, so the values arrive only
    // if the path is matched without regard to case.
    dir.Write("Setting/setting.INI",
              "[SpWugon]\r\nSp_Wugon_Open=1\r\nSp_Wugon_ProcessTime=30\r\n"
              "[KongFuId]\r\nTest_KongFuId=412\r\n[KongFuFSPLV]\r\nTest_KongFuFSPLV=-1\r\n");
    LoadSettingIni(dir.path());
    EXPECT_EQ(SpWugonOpen, 1);
    // The file gives seconds and the global holds milliseconds: 30 * 1000 = 30000.
    EXPECT_EQ(SpWugonProcessTime, 30000);
    EXPECT_EQ(TestKongFuId, 412);
    EXPECT_EQ(TestKongFuFSPLV, -1);
}

TEST(SettingIni, OverridesOutOfRangeAreKeptSound) {
    TempDir dir;
    // 256 is non-zero and so switches the override on; a duration past the 32-bit range of
    // milliseconds keeps 0.
    dir.Write("setting/Setting.ini", "[SpWugon]\r\nSp_Wugon_Open=256\r\nSp_Wugon_ProcessTime=99999999999\r\n");
    LoadSettingIni(dir.path());
    // The low byte of 256 is zero, so cutting the number to eight bits before testing it would
    // switch the override off.
    EXPECT_EQ(SpWugonOpen, 1);
    EXPECT_EQ(SpWugonProcessTime, 0);
}

TEST(SharedKeysSetting, ReadsHexadecimalKeysAndDefaultsTheRest) {
    TempDir dir;
    struct Case {
        const char* text;
        SharedKeys expected;
    };
    // The initialisers follow the order wire key, FontOrder, DirtyWord, Agreement, Font. Digits
    // may stand bare or after 0x or $, in either letter case. FontOrder=100 is 256, one more than
    // a byte holds, and nine digits overflow the 32-bit wire key.
    const Case cases[] = {
        {"", SharedKeys{}},
        {"[Wire]\r\nKey=DEADBEEF\r\n", {0xDEADBEEF, 0x5A, 0x1C, 0x1B, 0xA5}},
        {"[Wire]\r\nKey=0x1\r\n[Keys]\r\nFontOrder=$7f\r\nDirtyWord=00\r\nAgreement=ff\r\nFont=10\r\n",
         {0x1, 0x7F, 0x00, 0xFF, 0x10}},
        // Not hexadecimal, or too wide for the key: the default.
        {"[Wire]\r\nKey=1G\r\n[Keys]\r\nFontOrder=100\r\nDirtyWord=\r\nAgreement=-1\r\nFont=1 2\r\n", SharedKeys{}},
        {"[Wire]\r\nKey=123456789\r\n", SharedKeys{}},
    };
    // Every case overwrites the same file and loads again, so a key absent from one case must
    // return to its default and not keep the value of the case before.
    for (const Case& c : cases) {
        dir.Write("setting/Setting.ini", c.text);
        LoadSettingIni(dir.path());
        EXPECT_EQ(TheSharedKeys(), c.expected) << c.text;
    }
    fs::remove(dir / "setting" / "Setting.ini");
    LoadSettingIni(dir.path());
    EXPECT_EQ(TheSharedKeys(), SharedKeys{});
}

// The first argument selects the action: 2 creates the file or empties it, while 1 leaves a
// missing file missing. Neither 1 nor 9 alters the two strings.
TEST(LoginMemory, KeepsAnEmptyFileAndNeverTheAccountOrPassword) {
    TempDir dir;
    fs::create_directories(dir / "prlfile");
    TBolk_ForTeststr memory(dir.path());
    std::string account = "someone", password = "secret";
    memory.RememberLogin(1, account, password);  // missing file: nothing happens
    EXPECT_FALSE(fs::exists(dir / "prlfile" / "login.dat"));
    memory.RememberLogin(2, account, password);
    ASSERT_TRUE(fs::exists(dir / "prlfile" / "login.dat"));
    EXPECT_EQ(fs::file_size(dir / "prlfile" / "login.dat"), 0u);
    // Three bytes of old content make the truncation visible; on a file already empty the size
    // check would prove nothing.
    dir.Write("prlfile/login.dat", "old");
    memory.RememberLogin(2, account, password);
    EXPECT_EQ(fs::file_size(dir / "prlfile" / "login.dat"), 0u);
    memory.RememberLogin(1, account, password);
    memory.RememberLogin(9, account, password);
    EXPECT_EQ(account, "someone");
    EXPECT_EQ(password, "secret");
}

// The prlfile folder is not created on demand. Action 2 has to open a file there and throws, while
// action 1 accepts that nothing is there.
TEST(LoginMemory, MissingFolderIsAnInputOutputError) {
    TempDir dir;
    TBolk_ForTeststr memory(dir.path());
    std::string account, password;
    EXPECT_THROW(memory.RememberLogin(2, account, password), InOutError);
    EXPECT_NO_THROW(memory.RememberLogin(1, account, password));
}

}  // namespace

TEST(SharedKeysSetting, ClientMarkIsNineBytesOfHexadecimalOrNothing) {
    TempDir dir;
    // Nine bytes take exactly 18 digits. The text starting with $ is also 18 characters long, so
    // its length passes and the digit check must refuse it, although the numeric keys accept that
    // prefix. Refused text leaves the mark empty, not shortened.
    const std::pair<const char*, std::string> cases[] = {
        {"[Codes]\r\nClientMark=fe510c7a3309e24418\r\n", std::string("\xFE\x51\x0C\x7A\x33\x09\xE2\x44\x18", 9)},
        {"[Codes]\r\nClientMark=FE510C7A3309E244\r\n", ""},     // eight bytes
        {"[Codes]\r\nClientMark=fe510c7a3309e2441\r\n", ""},    // an odd digit count
        {"[Codes]\r\nClientMark=$e510c7a3309e24418\r\n", ""},   // not all digits
        {"[Codes]\r\nClientMark=fe510c7a3309e24418ff\r\n", ""}, // ten bytes
        {"", ""},                                                // no built-in value
    };
    for (const auto& [text, mark] : cases) {
        dir.Write("setting/Setting.ini", text);
        LoadSettingIni(dir.path());
        EXPECT_EQ(TheSharedKeys().clientMark, mark) << text;
    }
}

// Key names count from 1 and the array from 0, so Quiz1 fills quizKeys[0] and Quiz7 fills
// quizKeys[6]. A slot needs 20 digits for its ten bytes; the four digits of SlotB leave its whole
// default array in place.
TEST(SharedKeysSetting, QuizKeysAndAddendsComeFromTheSettingOrStayDefault) {
    TempDir dir;
    dir.Write("setting/Setting.ini",
              "[Keys]\r\nQuiz1=7f\r\nQuiz7=0x05\r\nQuiz3=1FF\r\n"
              "[Quiz]\r\nSlotA=000102030405060708FF\r\nSlotB=0001\r\n");
    LoadSettingIni(dir.path());
    const SharedKeys keys = TheSharedKeys();
    const SharedKeys defaults{};
    EXPECT_EQ(keys.quizKeys[0], 0x7F);
    EXPECT_EQ(keys.quizKeys[6], 0x05);
    EXPECT_EQ(keys.quizKeys[2], defaults.quizKeys[2]);  // wider than a byte
    EXPECT_EQ(keys.quizKeys[1], defaults.quizKeys[1]);
    EXPECT_EQ(keys.quizSlotA, (std::array<uint8_t, 10>{0, 1, 2, 3, 4, 5, 6, 7, 8, 0xFF}));
    EXPECT_EQ(keys.quizSlotB, defaults.quizSlotB);  // not ten bytes
    // The keys are shared by the whole process, so the defaults are put back for the tests that
    // run afterwards.
    SetSharedKeysForTest(SharedKeys{});
}
