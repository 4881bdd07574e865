// The practice server's contest event battle replayed on the real client, drawn from the data kit's
// artwork on the manual clock and compared pixel for pixel with a golden picture (QL_UPDATE_GOLDEN=1
// writes it): contest_event_battle, the mode-11 battle with its marked cells, the fighters' captions and
// labels, the camps' scores and the buildings' list after one has fallen. The battle is fought on the
// hall's battle layer, open ground: the picture holds the fighters' names, the camps' scores and the
// markers over the two guardians' cells. The event cells hold the stand-in item, which this data folder
// gives no ground picture, and the status labels are kept by the fighters but drawn by nothing.
#include <gtest/gtest.h>

#include "world/interior.h"

#include "siege_layout.h"

#include "screen_models.h"
#include "stream_road.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/gbk.h"
#include "base/settings.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "devserver/practice_battle_siege.h"
#include "devserver/practice_contest_script.h"
#include "features/vosk_kbuildingnpc.h"
#include "media/mainrole.h"
#include "media/zor_db_cachepic.h"
#include "media/zor_tpu_chin.h"
#include "platform/display.h"
#include "player/npc_data.h"
#include "support/battle_art.h"
#include "support/battle_figures.h"
#include "support/font_writer.h"
#include "support/golden.h"
#include "support/mrg_writer.h"
#include "support/practice_items.h"
#include "support/sprite_writer.h"
#include "support/ui_art.h"
#include "support/wsg_writer.h"

namespace {

// What the battle screen draws from: the UI archives, the fonts, the battle pictures and figures and the
// character models.
void WriteContestScreenData(const std::filesystem::path& root) {
    fixtures::WriteUiArchives(root);
    fixtures::WriteFontFiles(root, TheSharedKeys().fontKey);
    fixtures::WriteFontOrderFiles(root, TheSharedKeys().fontOrderKey);
    fixtures::WriteBattleArt(root, true);
    fixtures::WriteBattleFigures(root);
    screenmodels::WriteRoleModels(root);
    screenmodels::WriteFile(root / "dat" / "item3.dat", "items");
}

struct ContestGolden : StreamRoad {
    void SetUp() override {
        WriteContestScreenData(dir.path());
        // The hall as a battlefield, searched first (WSG99): a mode-11 battle reads the battle layer of the
        // scene it stands in, here a ground of usable cells on each layer.
        fixtures::WsgSceneSpec field = fixtures::PracticeHallSpec();
        field.areas.assign(10, fixtures::WsgAreaSpec{0, 0, 700, 300, 20, 1, {}});
        fixtures::WriteMrg(dir / "dat" / "WSG99.dat", {{"0103", fixtures::BuildWsgScene(field)}});
        // An interior an earlier road left behind holds that road's layout archives.
        destroy<TQuen_SceneHandle>();
        destroy<TKesh_Fight>();
        destroy<TKesh>();
        StreamRoad::SetUp();
        platform::Display::Options view;
        view.headless = true;
        form->display = platform::Display::Open(view);
        form->viewInitialised = true;
        // A picture base an earlier road left behind reads that road's folder: this battle draws from its own.
        make<Tzor_CachePicDB>("pic\\menu.mrg");
        madeCache = true;
        if (!find<Tzor_Chinese>()) {
            LoadFontFiles();
            if (LoadedFullGlyphs16() > 0) {
                make<Tzor_Chinese>();
                madeChinese = true;
            }
        }
        make<Tmainrole>().SetBudgets(10 << 20, 10 << 20, 10 << 20);
        madeComposer = true;
    }
    void TearDown() override {
        form->viewInitialised = false;
        form->display.reset();
        if (madeComposer) destroy<Tmainrole>();
        if (madeCache) destroy<Tzor_CachePicDB>();
        if (madeChinese) destroy<Tzor_Chinese>();
        StreamRoad::TearDown();
    }
    // The headquarters layout the buildings are named from, as the headquarters drawer keeps it.
    // The server's script, frame by frame, and `quiet` frames after it.
    std::vector<replay::Record> PlayScript(const std::vector<PracticeContestFrame>& script, size_t quiet) {
        std::vector<replay::Frame> frames(script.back().frame + 1 + quiet);
        for (const PracticeContestFrame& f : script) frames[f.frame].messages = f.messages;
        replay::BattleReplay r(
            [this] {
                clock.Advance(20);
                form->DXTimer1Timer();
            },
            [this](const platform::InputEvent& e) { form->HandleInput(e); }, tap);
        return r.Play(20261215, frames);
    }
    bool madeComposer = false, madeCache = false, madeChinese = false;
};

TEST_F(ContestGolden, TheEventBattleWithItsMarksLabelsAndCounters) {
    EnterHall();
    if (HasFatalFailure()) return;
    HoldPracticeSiegeLayout();
    const std::vector<replay::Record> records =
        PlayScript(PracticeContestBattle(Stage().ownCharacterId, StreamHall), 60);
    ASSERT_FALSE(records.empty());
    TKesh_Fight* fight = find<TKesh_Fight>();
    ASSERT_NE(fight, nullptr);
    EXPECT_EQ(fight->battleKind, 11);
    EXPECT_EQ(BattleScreen().eventScoreA, PracticeContestScoreOwn);
    EXPECT_EQ(fight->siegeBuildings[PracticeContestFallenSlot].state, 2);
    for (const PracticeContestCell c : PracticeContestMarks()) EXPECT_NE(fight->Cell(c.row, c.column).item, 0);
    // The two guardians' cells are the cells the overlay marks after its pass: on usable, shown ground.
    for (const TKesh_Fight::GuardianCell g : {fight->guardianCell1, fight->guardianCell2}) {
        const TKesh_Fight::DeployCell* d = fight->Deploy(g.row, g.column);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->usable, 1);
        EXPECT_EQ(fight->Cell(g.row, g.column).onScreen, 1);
    }
    EXPECT_EQ(fight->guardianCell1.row, PracticeContestGuardianOneCell.row);
    EXPECT_EQ(fight->guardianCell2.column, PracticeContestGuardianTwoCell.column);
    const fixtures::GoldenResult r = fixtures::CompareBackSurfaceToGolden("contest_event_battle");
    EXPECT_TRUE(r.ok) << r.message;
}

}  // namespace
