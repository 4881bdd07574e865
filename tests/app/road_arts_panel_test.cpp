// The martial-arts panel as a player meets it against the practice server: the control panel's first
// system button (Ctrl+1) opens it over the game with the data kit's artwork, on the sword page where the
// art in use is marked; the picture of the panel is compared with a golden one (QL_UPDATE_GOLDEN=1
// writes it). A merchant is refused.
#include <gtest/gtest.h>

#include "road_fixture.h"

#include <algorithm>

#include "app/martial_wiring.h"
#include "artwin/zor_wugonform.h"
#include "base/gbk.h"
#include "base/settings.h"
#include "hud/zor_controlform.h"
#include "itemwin/zor_itemform.h"
#include "martial/quen_kf_unit.h"
#include "media/zor_db_cachepic.h"
#include "media/zor_tpu_chin.h"
#include "platform/surface.h"
#include "player/zor_role.h"
#include "support/captured_notices.h"
#include "support/font_writer.h"
#include "support/golden.h"
#include "support/kf_writer.h"
#include "support/tempdir.h"
#include "support/ui_art.h"
#include "support/wugon_art.h"

namespace {

struct ArtsPanelRoad : GameRoad {
    TempDir dir;
    bool madeCache = false, madeChinese = false, madeArts = false;

    void SetUp() override {
        fixtures::WriteUiArchives(dir.path());
        fixtures::WriteWugonPanelArchive(dir.path());
        fixtures::WriteFontFiles(dir.path(), TheSharedKeys().fontKey);
        fixtures::WriteFontOrderFiles(dir.path(), TheSharedKeys().fontOrderKey);
        fixtures::WriteKfData(dir.path());
        SetRoots(dir.path(), dir.path());
        GameRoad::SetUp();
        // The picture cache, the fonts and the martial arts as the client's start makes them.
        if (!find<Tzor_CachePicDB>()) {
            make<Tzor_CachePicDB>("pic\\menu.mrg");
            madeCache = true;
        }
        if (!find<Tzor_Chinese>()) {
            LoadFontFiles();
            if (LoadedFullGlyphs16() > 0) {
                make<Tzor_Chinese>();
                madeChinese = true;
            }
        }
        if (!find<TQuen_KFManager>()) {
            MakeMartialArts(1);
            madeArts = true;
        }
    }
    void TearDown() override {
        GameRoad::TearDown();
        if (madeArts) DestroyMartialArts();
        if (madeChinese) destroy<Tzor_Chinese>();
        if (madeCache) destroy<Tzor_CachePicDB>();
        SetRoots(".", ".");
    }
    void EnterGame() {
        Stage().ConnectAndLogin("tester", "secret");
        ASSERT_TRUE(RunUntil([&] {
            return Stage().currentStage == Tzor_StageCtrl::Game && find<Tzor_WugonForm>() && find<Tzor_ControlForm>();
        }));
    }
    // Three sword arts of the standard data learnt (the second in use) and a blade art.
    void LearnArts() {
        Tzor_Role& role = the<Tzor_Role>();
        const TQuen_KFManager& kf = the<TQuen_KFManager>();
        std::vector<uint16_t> swords, blades;
        for (const SkillAttrRecord& r : SkillAttrs) {
            if (r.Number < 1000 || r.Number > 9999 || kf.GetUltimateFlag(r.Number) == 1 || kf.GetSkillName(r.Number).empty()) continue;
            if (r.Categories[0] == 3 && swords.size() < 3) swords.push_back(uint16_t(r.Number));
            if (r.Categories[0] == 1 && blades.size() < 1) blades.push_back(uint16_t(r.Number));
        }
        ASSERT_FALSE(swords.empty());
        for (auto& s : role.skills) s = {};
        size_t slot = 0;
        for (const auto* list : {&swords, &blades})
            for (uint16_t a : *list) {
                role.skills[slot] = {0, uint16_t(20 + 10 * slot), 0, a};
                ++slot;
            }
        inUse = swords.size() > 1 ? swords[1] : swords[0];
        role.StoreAttr(85 + 2, inUse);  // the sword category's art in use
    }
    uint16_t inUse = 0;
};

TEST_F(ArtsPanelRoad, TheFirstSystemButtonOpensThePanelWithTheArtInUseMarked) {
    EnterGame();
    Tzor_WugonForm& panel = the<Tzor_WugonForm>();
    Tzor_ControlForm& control = the<Tzor_ControlForm>();
    EXPECT_FALSE(panel.visible);
    LearnArts();
    control.ClickSysButton(3, 0, 0);  // the bag first: the panel's button then hides it
    Frame();
    control.ClickSysButton(1, 0, 0);
    Frame();
    ASSERT_TRUE(panel.visible);
    if (const auto* bag = find<Tzor_ItemForm>()) {
        EXPECT_FALSE(bag->visible);
    }
    // The sword page: its tab, then the row of the art in use carries the mark.
    int32_t swordPage = -1;
    for (int32_t p = 0; p < panel.PageCount; ++p)
        if (panel.PageOrder[size_t(p)] == 2) swordPage = p;
    ASSERT_GE(swordPage, 0);
    panel.TabButtons[size_t(swordPage)]->MouseDown(0, 0, 0);
    clock.Advance(400);  // the tab's pressed frame ends
    Frame();
    ASSERT_EQ(panel.CurrentPage, swordPage);
    ASSERT_TRUE(panel.Rows[1]->selected);
    EXPECT_EQ(panel.Lists[2][1], inUse);
    windows->SetPointer(0, 0);
    platform::BackSurface().Fill(0x0841);
    windows->DrawAll();
    // The panel's drawn part (the artwork's opaque rectangle): what lies around it belongs to other
    // windows, such as the status line with the game's date.
    const platform::Surface& back = platform::BackSurface();
    const uint16_t* at = back.Pixels() + size_t(30 + 55) * (back.Pitch() / 2) + 150 + 70;
    const auto result = fixtures::CompareToGolden("arts_panel_sword_page", at, 435, 370, back.Pitch());
    EXPECT_TRUE(result.ok) << result.message;
}

TEST_F(ArtsPanelRoad, AChosenArtComesBackFromTheServerAndMovesTheMark) {
    EnterGame();
    Tzor_WugonForm& panel = the<Tzor_WugonForm>();
    LearnArts();
    the<Tzor_ControlForm>().ClickSysButton(1, 0, 0);
    Frame();
    int32_t swordPage = -1;
    for (int32_t p = 0; p < panel.PageCount; ++p)
        if (panel.PageOrder[size_t(p)] == 2) swordPage = p;
    ASSERT_GE(swordPage, 0);
    panel.SelectTab(swordPage);
    ASSERT_TRUE(panel.Rows[1]->selected);
    const uint16_t first = panel.Lists[2][0];
    panel.ClickRow(0);
    ASSERT_TRUE(RunUntil([&] { return the<Tzor_Role>().Attr(85 + 2) == first; }, 100));
    Frame();
    EXPECT_EQ(panel.EquippedArts[2], first);
    EXPECT_TRUE(panel.Rows[0]->selected);
    EXPECT_FALSE(panel.Rows[1]->selected);
}

TEST_F(ArtsPanelRoad, AMerchantIsRefused) {
    EnterGame();
    CapturedNotices notices;
    the<Tzor_Role>().StoreAttr(230, 12);
    the<Tzor_ControlForm>().ClickSysButton(1, 0, 0);
    Frame();
    EXPECT_FALSE(the<Tzor_WugonForm>().visible);
    EXPECT_NE(std::find(notices.texts.begin(), notices.texts.end(), "商人,不能使用此指令"_gbk), notices.texts.end());
}

}  // namespace
