// The command panel's script switch: the other glyph files at once and the choice kept in
// GameSetting.ini; a switch whose glyph files cannot be read leaves the script and the glyphs in use.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../ui/ui_fixture.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/settings.h"
#include "hud/zor_commandform.h"
#include "media/zor_file.h"
#include "media/zor_tpu_chin.h"
#include "support/captured_notices.h"
#include "support/font_writer.h"
#include "support/tempdir.h"

namespace {

TEST(CdjScriptSwitch, SwapsTheGlyphFilesBothWaysAndChangesNothingWhenTheOtherFilesAreMissing) {
    TempDir dir;
    SetRoots(dir.path(), dir.path());
    const fixtures::FontPair blank{fixtures::BlankFont16(), fixtures::BlankFont24()};
    fixtures::WriteFontSet(dir.path(), TheSharedKeys().fontKey, blank, blank);
    LoadGameSettingIni(dir.path());
    ASSERT_EQ(ChineseType, 0);
    StartFontModule();
    uitest::RecordingPainter painter;
    CapturedNotices seen;
    Made<Tzor_CommandForm> panel;
    auto stored = [&] { return dir.Read(dir.path() / "GameSetting.ini"); };

    ASSERT_TRUE(panel->RunCommandRule(8033));
    EXPECT_EQ(ChineseType, 1);
    EXPECT_EQ(FontKind, 1);
    EXPECT_EQ(LoadedFullGlyphs16(), Font16FullGlyphs);
    ASSERT_EQ(seen.chatLines.size(), 1u);
    EXPECT_EQ(seen.chatLines[0], "系统讯息: 已转化为繁体汉字,部分功能需要重启后游戏后才能生效！"_gbk);
    EXPECT_NE(stored().find("ChineseType=1"), std::string::npos);

    panel->RunCommandRule(8033);
    EXPECT_EQ(ChineseType, 0);
    EXPECT_EQ(FontKind, 0);
    ASSERT_EQ(seen.chatLines.size(), 2u);
    EXPECT_EQ(seen.chatLines[1], "系统讯息: 已转化为简体汉字,部分功能需要重启后游戏后才能生效！"_gbk);
    EXPECT_NE(stored().find("ChineseType=0"), std::string::npos);

    // Without the traditional 16-pixel file: no switch, no line, the simplified glyphs still drawn.
    std::filesystem::remove(dir.path() / "font" / "tatpc1.twn");
    panel->RunCommandRule(8033);
    EXPECT_EQ(ChineseType, 0);
    EXPECT_EQ(FontKind, 0);
    EXPECT_EQ(LoadedFullGlyphs16(), Font16FullGlyphs);
    EXPECT_EQ(seen.chatLines.size(), 2u);
    EXPECT_NE(stored().find("ChineseType=0"), std::string::npos);

    FreeFontFiles();
}

}  // namespace
