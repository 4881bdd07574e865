// The character panel drawn for real from the data kit's pictures and fonts, compared with golden
// pictures (QL_UPDATE_GOLDEN=1 writes them): char_panel_page0 (identity and vitals) and char_panel_page9
// (the last basic arts, literacy, trading and the status section).
#include <gtest/gtest.h>

#include "artwin/zor_infoform.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/nowms.h"
#include "base/random.h"
#include "base/settings.h"
#include "media/zor_db.h"
#include "media/zor_db_cachepic.h"
#include "media/zor_tpu_chin.h"
#include "platform/clock.h"
#include "platform/surface.h"
#include "player/zor_role.h"
#include "support/char_panel_art.h"
#include "support/font_writer.h"
#include "support/golden.h"
#include "support/ui_art.h"
#include "ui/zor_label.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

namespace {

// Draws the panel through the real window manager onto the back surface and compares a fixed
// rectangle of it. Pictures, fonts, clock, random seed and character data are all set in SetUp, so
// a run does not depend on installed data or the time of day.
class CharPanelPicture : public ::testing::Test {
protected:
    void SetUp() override {
        fixtures::WriteUiArchives(root.path());
        fixtures::WriteCharPanelArchive(root.path());
        const fixtures::FontPair fonts = fixtures::RenderBig5Fonts(true);
        fixtures::WriteFontSet(root.path(), TheSharedKeys().fontKey, fonts, fonts);
        FontKind = 0;
        LoadFontFiles();
        SetUpGlyphCaches(0);
        make<Tzor_Chinese>();
        PixelBudget = PixelBudgetForTier(0);
        make<Tzor_CachePicDB>("pic\\menu.mrg").SetVideoTier(0);
        make<Tzor_MenuHandler>();
        // The tick starts from the manual clock member, which exists before SetUp runs, and the
        // random seed is fixed, so a golden picture can be matched again on a later run.
        StartNowMs();
        FrameTick = static_cast<uint32_t>(NowMs());
        SeedClientRandom(7);
        Tzor_Role& r = make<Tzor_Role>();
        // The same id, 900, ties together the role, the player entry, the manager's ownId and the
        // man in the world; change it in all four places.
        r.id = 900;
        Tzor_PlayerManager& players = make<Tzor_PlayerManager>();
        Tzor_Player* p = players.GetPlayer(players.AddPlayer(900));
        p->name = "李逍遥"_gbk;
        p->nickname = "剑侠"_gbk;
        p->face = 3;
        Tzor_ManManager& men = make<Tzor_ManManager>();
        men.ownId = 900;
        men.GetMan(men.AddMan(900));
        for (auto [code, value] : std::initializer_list<std::pair<int32_t, int64_t>>{
                 {64, 1}, {230, 3}, {22, 420}, {21, 500}, {24, 1800}, {23, 2000}, {26, 300}, {25, 300},
                 {27, 950}, {28, 1200}, {122, 33}, {123, 4100}, {124, 7}, {125, 90}, {170, 12}, {171, 345},
                 {172, 5}, {173, 60}})
            r.StoreAttr(code, value);
        r.birthDate[4] = 3;
        r.birthDate[5] = 5;
        r.statuses[1] = 1;
        r.statuses[8] = 2;
        r.statuses[14] = 3;
        // Page nine's test expects this 25 in the caption of statusLines[3].
        r.statuses[13] = 25;
        r.knowledgePoints = 1234;
        r.officialRank = 4;
        panel = &make<Tzor_InfoForm>();
        the<Tzor_MenuHandler>().AddForm(panel);
    }
    // Undoes SetUp roughly backwards: the panel leaves the window manager before it is destroyed,
    // and the manager goes before the picture and text objects made ahead of it.
    void TearDown() override {
        the<Tzor_MenuHandler>().RemoveForm(panel);
        destroy<Tzor_InfoForm>();
        destroy<Tzor_ManManager>();
        destroy<Tzor_PlayerManager>();
        destroy<Tzor_Role>();
        destroy<Tzor_MenuHandler>();
        destroy<Tzor_CachePicDB>();
        destroy<Tzor_Chinese>();
        FreeGlyphAtlases();
        FreeFontFiles();
        FrameTick = 0;
    }
    // Pages only forward from where the panel stands, so the page asked for must be one NextPage
    // can reach, or the loop does not end.
    void Show(int32_t page) {
        Tzor_MenuHandler& manager = the<Tzor_MenuHandler>();
        manager.SetFocus(panel);
        panel->Refresh();
        while (panel->page < page) panel->NextPage();
        manager.ProcessQueues();
        clock.Advance(20);
        FrameTick = static_cast<uint32_t>(NowMs());
        // A fixed fill gives pixels the panel leaves undrawn the same value on each run. The
        // pointer at 0, 0 stays outside the compared rectangle.
        platform::BackSurface().Fill(0x0841);
        manager.SetPointer(0, 0);
        manager.DrawAll();
    }
    // Pitch is in bytes and a pixel takes two, hence the halving: a pitch of 1600 puts the start
    // at 30 * 800 + 150 = 24150 pixels. The rectangle covers x 150 to 672 and y 30 to 487.
    fixtures::GoldenResult Compare(const char* name) {
        const platform::Surface& back = platform::BackSurface();
        const uint16_t* at = back.Pixels() + size_t(30) * (back.Pitch() / 2) + 150;
        return fixtures::CompareToGolden(name, at, 523, 458, back.Pitch());
    }

    fixtures::TempDataRoot root;
    platform::ManualClock clock;
    // Not owned: it points at the global form, which TearDown destroys.
    Tzor_InfoForm* panel = nullptr;
};

TEST_F(CharPanelPicture, FirstPageShowsIdentityAndVitals) {
    Show(0);
    // Stops here on a wrong page, so that an update run cannot store it under this name.
    ASSERT_EQ(panel->page, 0);
    const auto result = Compare("char_panel_page0");
    EXPECT_TRUE(result.ok) << result.message;
}

TEST_F(CharPanelPicture, PageNineShowsTheLastArtsAndTheStatusSection) {
    Show(9);
    ASSERT_EQ(panel->page, 9);
    ASSERT_EQ(panel->statusLines[3]->caption, "中毒程度 25"_gbk);
    const auto result = Compare("char_panel_page9");
    EXPECT_TRUE(result.ok) << result.message;
}

}  // namespace
