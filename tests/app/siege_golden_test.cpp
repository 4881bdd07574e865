// The practice server's headquarters siege (battle mode 5) on the real client, drawn from the data kit's
// artwork on the manual clock and compared pixel for pixel with a golden picture (QL_UPDATE_GOLDEN=1
// writes it): battle_siege, the siege after the attackers' first battering, with Ctrl held so every
// standing piece shows its life bar, and the taken trigger piece lying as its ruin. The siege's messages
// go through the client's receive path, handlers and wiring. The standing pieces' own pictures are the
// headquarters drawer's, which this client does not have yet: only their bars show.
#include <gtest/gtest.h>

#include "siege_layout.h"

#include "field_road.h"
#include "screen_models.h"

#include <filesystem>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/settings.h"
#include "battle/battle_frame.h"
#include "battle/battle_pictures.h"
#include "battle/draw_list.h"
#include "battle/field_objects.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "battle/siege_placements.h"
#include "devserver/practice_battle_siege.h"
#include "media/mainrole.h"
#include "media/zor_db_cachepic.h"
#include "media/zor_tpu_chin.h"
#include "platform/display.h"
#include "support/battle_art.h"
#include "support/battle_figures.h"
#include "support/font_writer.h"
#include "support/battle_replay.h"
#include "support/golden.h"
#include "support/ui_art.h"

namespace {

struct SiegeGolden : FieldRoadBase {
    void SetUp() override {
        // What the battle screen draws from: the UI archives, the fonts, the battle pictures (with the
        // headquarters pieces' ruins and the bars) and figures, the character models.
        fixtures::WriteUiArchives(dir.path());
        fixtures::WriteFontFiles(dir.path(), TheSharedKeys().fontKey);
        fixtures::WriteFontOrderFiles(dir.path(), TheSharedKeys().fontOrderKey);
        fixtures::WriteBattleArt(dir.path(), true);
        fixtures::WriteBattleFigures(dir.path());
        screenmodels::WriteRoleModels(dir.path());
        screenmodels::WriteFile(dir.path() / "dat" / "item3.dat", "items");
        // The siege's battlefield: layer 0 of the scene named by its number, searched first (WSG99). A
        // field of 600 x 200 pixels, every cell usable, lies in the middle of the screen with the pieces'
        // bars above it.
        fixtures::WsgSceneSpec field = fixtures::PracticeHallSpec();
        field.areas.assign(1, fixtures::WsgAreaSpec{0, 0, 500, 100, 20, 1, {}});
        fixtures::WriteMrg(dir / "dat" / "WSG99.dat", {{std::to_string(PracticeSiegeNumber), fixtures::BuildWsgScene(field)}});
        FieldRoadBase::SetUp();
        // The battle pictures are loaded at a battle's start when the screen holds none: pictures an
        // earlier test in this process left (from its own data folder) go, so this siege loads its own.
        if (TKesh* screen = find<TKesh>()) battlepictures::FreeBattlePictures(*screen);
        // A headless view: the main window draws each frame on the back surface as it would on screen.
        platform::Display::Options view;
        view.headless = true;
        form->display = platform::Display::Open(view);
        form->viewInitialised = true;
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
        if (!find<Tmainrole>()) {
            make<Tmainrole>().SetBudgets(10 << 20, 10 << 20, 10 << 20);
            madeComposer = true;
        }
    }
    void TearDown() override {
        if (TKesh* screen = find<TKesh>()) screen->battleSeed.reset();
        form->viewInitialised = false;
        form->display.reset();
        if (madeComposer) destroy<Tmainrole>();
        if (madeCache) destroy<Tzor_CachePicDB>();
        if (madeChinese) destroy<Tzor_Chinese>();
        FieldRoadBase::TearDown();
    }
    void Key(platform::InputEvent::Kind kind, int32_t key) {
        platform::InputEvent e;
        e.kind = kind;
        e.key = key;
        form->HandleInput(e);
    }
    bool madeComposer = false, madeCache = false, madeChinese = false;
};

// The practice siege's messages for this character, frame by frame (20 ms each), as the practice server
// sends them: the start, the slot and building list once the field is set up, the mate's walk onto the
// trigger piece, the piece's capture when it fires, the first battering. The client's own reports (its
// towers' shots, the trigger piece firing) are held by the replay and left unanswered, so no shot's
// damage depends on when it happens to land.
std::vector<replay::Frame> SiegeScript(int32_t own, uint16_t scene) {
    std::vector<replay::Frame> frames(160);
    const std::vector<std::string> start = PracticeSiegeStart(own, scene);  // 48, 209, 235, 220
    // The start, the host flag and the roster come together, before the field's view moves.
    frames[0].messages = {start[0]};
    frames[1].messages = {start[1], start[2], start[3]};
    PracticeSiege siege;
    NotePracticeSiege(siege, start[1], start[3], 0);
    siege.clientSetUp = true;
    bool ended = false;
    frames[15].messages = DuePracticeSiege(siege, PracticeSiegeListMs, ended);   // 241, 240
    frames[30].messages = DuePracticeSiege(siege, PracticeSiegeWalkMs, ended);   // 211
    // 242: the trigger piece taken.
    std::string capture{static_cast<char>(242)};
    bytes::PutI32(capture, PracticeSiegeId(2));
    capture += '\0';
    frames[45].messages = {capture};
    frames[120].messages = DuePracticeSiege(siege, PracticeSiegeBatterMs, ended);  // 242
    return frames;
}

TEST_F(SiegeGolden, TheHeadquartersPiecesWithTheirLifeBars) {
    EnterHall();
    if (HasFatalFailure()) return;
    HoldPracticeSiegeLayout();
    replay::BattleReplay r(
        [this] {
            clock.Advance(20);
            form->DXTimer1Timer();
        },
        [this](const platform::InputEvent& e) { form->HandleInput(e); }, tap);
    r.Play(20261216, SiegeScript(Own(), fieldroad::Hall));
    const std::vector<PracticeSiegePiece> pieces = PracticeSiegePieces();
    TKesh_Fight* fight = find<TKesh_Fight>();
    ASSERT_NE(fight, nullptr);
    ASSERT_EQ(fight->battleKind, 5);
    ASSERT_EQ(fight->siegeBuildingCount, int32_t(pieces.size()));
    // The first battering (35 hits less 12) reached every piece but the trigger piece.
    for (size_t z : {size_t{0}, size_t{1}, size_t{3}, size_t{4}}) {
        EXPECT_EQ(fight->siegeBuildings[z].hits, 35 - int32_t(PracticeSiegeBatterHits)) << z;
        EXPECT_NE(fight->siegeBuildings[z].state, 2) << z;
    }
    // The mate stands on the trigger piece, which was taken: once its capture's flash has run, it lies as
    // its ruin.
    EXPECT_EQ(fight->siegeBuildings[2].hits, 0);
    EXPECT_EQ(fight->siegeBuildings[2].state, 2);
    // With Ctrl held every standing piece shows its bar.
    Key(platform::InputEvent::Kind::KeyDown, 17);
    clock.Advance(20);
    form->DXTimer1Timer();
    ASSERT_NE(fight->controlKey, 0);
    // Each piece is an object of the frame's depth order: the standing ones plan their bars on the screen
    // (the fourth is drawn over by the mate), the fallen trigger piece its ruin.
    FieldObjectSources sources;
    sources.pieceZones = BattlePlacedPieceZones(*fight);
    sources.zonePiece = [fight](int32_t zone, BattleZonePiece& z) { return BattleSiegeZonePiece(*fight, zone, z); };
    size_t objects = 0, bars = 0, ruins = 0;
    const DepthList& list = BattleDepthList();
    for (size_t k = 0; k < list.entries.size(); ++k) {
        if (list.entries[k].value < 1000) continue;
        ++objects;
        const FieldObjectPlan plan = BattleFieldObjectPlan(*fight, list, int32_t(k), sources);
        ruins += plan.cells.size();
        if (!plan.bar) continue;
        ++bars;
        EXPECT_EQ(plan.bar->life, 35 - int32_t(PracticeSiegeBatterHits));
        EXPECT_TRUE(plan.bar->x > 22 && plan.bar->x < 780 && plan.bar->y > 115 && plan.bar->y < 480)
            << plan.bar->x << ", " << plan.bar->y;
    }
    EXPECT_EQ(objects, pieces.size());
    EXPECT_EQ(bars, 4u);
    EXPECT_EQ(ruins, 1u);
    const fixtures::GoldenResult g = fixtures::CompareBackSurfaceToGolden("battle_siege");
    EXPECT_TRUE(g.ok) << g.message;
    Key(platform::InputEvent::Kind::KeyUp, 17);
}

}  // namespace
