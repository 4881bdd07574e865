// The data kit's battle artwork against what the battle drawing takes from it: every picture slot the
// loaders make is in the kit, every frame a giant or a giant effect draws lands on pixels of the kit's
// sheet, the bars' cells lie on the bar strips, the command strip's cells on the kit's UI pictures, and
// every figure the kit adds for the battlefield has walk, stand and attack packs in eight directions.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/global.h"
#include "battle/battle_painter.h"
#include "battle/battle_pictures.h"
#include "battle/battle_text.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "battle/unit_renderer.h"
#include "media/role_files.h"
#include "media/zor_db_cachepic.h"
#include "media/zor_graph.h"
#include "support/battle_art.h"
#include "support/battle_figures.h"
#include "support/font_writer.h"
#include "support/ui_art.h"
#include "world/scene_elements.h"

namespace {

int64_t BawDrawnPixels() {
    int64_t n = 0;
    for (int32_t y = 0; y < SceneFramePic.Height; ++y)
        for (int32_t x = 0; x < SceneFramePic.Width; ++x) n += SceneFramePic.Row(y)[x] != 0;
    return n;
}

void BawClear() {
    if (SceneFramePic.Width != 800 || SceneFramePic.Height != 600) SceneFramePic.SetSize(800, 600);
    for (int32_t y = 0; y < 600; ++y) std::fill_n(SceneFramePic.Row(y), 800, uint16_t{0});
}

struct BattleArtwork : ::testing::Test {
    fixtures::TempDataRoot root;
    TKesh* screen = nullptr;
    TKesh_Fight* fight = nullptr;
    std::unique_ptr<Tzor_MrgFile> scenePic;  // aside: a missing name must not find a stand-in picture

    void SetUp() override {
        scenePic = std::move(ElementArchives().slots[SceneElementArchives::PicSlot]);
        fixtures::WriteBattleArt(root.path(), true);
        screen = &BattleScreen();
        battlepictures::LoadBattlePictures(*screen);
        battlepictures::LoadSeaPictures(*screen);
        fight = &make<TKesh_Fight>();
        fight->usedFighters = 1;
        fight->battleKind = 1;
    }
    void TearDown() override {
        destroy<TKesh_Fight>();
        destroy<TKesh>();
        ElementArchives().slots[SceneElementArchives::PicSlot] = std::move(scenePic);
    }
    TMyImage& Slot(const std::string& name) {
        for (int32_t slot = 1; slot <= battlepictures::SlotCount; ++slot)
            if (battlepictures::SlotName(slot) == name) return *battlepictures::Picture(*screen, slot);
        throw std::runtime_error(name);
    }
    int32_t Giant(int32_t kind, int32_t part, uint8_t state, int32_t counter) {
        Human h;
        h.inUse = 1;
        h.kind = kind;
        h.id = 100'000'001 + part;
        h.actionState = state;
        h.actionValue = counter;
        fight->units[static_cast<size_t>(part)] = h;
        fight->merged.assign(static_cast<size_t>(fight->usedFighters + part + 1), Human{});
        fight->merged.back() = h;
        return fight->usedFighters + part;
    }
};

TEST_F(BattleArtwork, EverySlotButTheUiBoneHasAPictureOfItsOwnName) {
    // "bone" comes with the UI art (FightPic\FightPic.mrg); everything else is the battle kit's.
    for (int32_t slot = 1; slot <= battlepictures::SlotCount; ++slot) {
        const TMyImage* image = battlepictures::Picture(*screen, slot);
        if (battlepictures::SlotName(slot) == "bone") continue;
        ASSERT_NE(image, nullptr) << slot;
        ASSERT_NE(image->picture, nullptr) << battlepictures::SlotName(slot);
        EXPECT_GT(image->picture->Width, 0) << battlepictures::SlotName(slot);
    }
}

TEST_F(BattleArtwork, EveryGiantFrameDrawsItsBodyFromTheSheet) {
    struct Giantish {
        int32_t kind, part;
    } giants[] = {{50001, 0}, {50003, 0}, {50002, 0}, {50002, 1}, {50002, 2}, {50002, 3}};
    for (const Giantish& g : giants) {
        std::set<int32_t> frames;
        for (uint8_t state = 0; state <= 7; ++state)
            for (int32_t counter = 0; counter < 40; ++counter) {
                const int32_t f = BattleGiantFrame(g.kind, g.part, state, counter, -1);
                if (frames.insert(f).second) {
                    int64_t best = 0;
                    // The foot point varies so that some of each giant's cell lands on the picture.
                    for (int32_t footY : {300, 700, 1000}) {
                        BawClear();
                        fight->largeEffectRunning = false;
                        for (const char* e : {"Fire", "Smoke", "Wood"}) Slot(e).frame = 0;
                        // (Frame 3 starts the effects too; they add to the body's pixels then.)
                        const int32_t m = Giant(g.kind, g.part, state, counter);
                        BattleDrawGiant(m, 400, footY, 0);
                        best = std::max(best, BawDrawnPixels());
                    }
                    EXPECT_GT(best, 5000) << g.kind << " part " << g.part << " frame " << f;
                }
            }
    }
}

TEST_F(BattleArtwork, EveryStepOfTheGiantEffectsDrawsPixels) {
    struct Effect {
        const char* name;
        void (*draw)(int32_t x, int32_t y);
    } effects[] = {
        {"Fire", [](int32_t x, int32_t y) { BattleDrawFireEffect(3, x, y); }},
        {"Smoke", [](int32_t x, int32_t y) { BattleDrawSmokeEffect(false, 3, y, x); }},
        {"Smoke", [](int32_t x, int32_t y) { BattleDrawSmokeEffect(true, 3, y, x); }},
        {"Wood", [](int32_t x, int32_t y) { BattleDrawWoodEffect(3, x, y); }},
    };
    for (const Effect& e : effects) {
        for (const char* other : {"Fire", "Smoke", "Wood"}) Slot(other).frame = 0;
        int32_t steps = 0;
        do {
            BawClear();
            e.draw(0, 0);
            EXPECT_GT(BawDrawnPixels(), 500) << e.name << " step " << steps;
        } while (Slot(e.name).frame != 0 && ++steps < 40);
        EXPECT_GT(steps, 5) << e.name;
    }
}

TEST_F(BattleArtwork, TheBarsCellsLieOnTheBarStrips) {
    BawClear();
    for (uint8_t kind : {0, 1, 2}) {
        for (const BattleBarCell& c : BattleBarCells(35, kind, 35, 300, 400)) {
            const TMyImage* pic = battlepictures::Picture(*screen, c.slot);
            ASSERT_TRUE(pic && pic->picture);
            const Tzor_Mem8bit& p = *pic->picture;
            EXPECT_LE(c.sourceX + c.width, p.Width) << int(kind);
            EXPECT_LE(c.sourceY + c.height, p.Height) << int(kind);
        }
        BawClear();
        screen->DrawBar(35, kind, 35, 300, 400);
        EXPECT_GT(BawDrawnPixels(), 3 * 30) << int(kind);
    }
}

// The command strip's cells (every button, normal and current, both scripts), the menu frame and the talk
// window are drawn by name from the UI picture cache: each cell lies on opaque pixels of the kit's picture.
TEST(BattleUiArt, TheStripMenuAndTalkCellsLieOnTheKitsUiPictures) {
    fixtures::TempDataRoot root;
    fixtures::WriteUiArchives(root.path());
    Tzor_CachePicDB& db = make<Tzor_CachePicDB>("pic\\menu.mrg");
    TKesh_Fight& fight = make<TKesh_Fight>();
    fight.battleKind = 1;
    fight.stripShown = 1;
    fight.entryState = 1;
    for (size_t n = 1; n <= 34; ++n) fight.buttons[n].enabled = 1;
    Tzor_PlainPic canvas(120, 260);
    auto opaque = [&](const TKesh_Fight::PanelDraw& d) {
        for (int32_t y = 0; y < canvas.Height; ++y) std::fill_n(canvas.Row(y), canvas.Width, uint16_t{0});
        db.DrawPicRectToPic(db.FindPic(d.picture), canvas, 0, 0,
                            PicRect{d.sourceX, d.sourceY, d.sourceX + d.width, d.sourceY + d.height}, false);
        int32_t n = 0;
        for (int32_t y = 0; y < std::min(d.height, canvas.Height); ++y)
            for (int32_t x = 0; x < std::min(d.width, canvas.Width); ++x) n += canvas.Row(y)[x] != 0;
        return n;
    };
    std::set<std::string> seen;
    for (bool simplified : {true, false})
        for (uint8_t current = 0; current <= 34; ++current) {
            fight.selectedCommand = current;
            for (const auto& d : fight.CommandStripDraws(simplified)) {
                if (d.kind != TKesh_Fight::PanelDraw::Cell) continue;
                seen.insert(d.picture);
                ASSERT_GE(db.FindPic(d.picture), 0) << d.picture;
                EXPECT_GT(opaque(d), d.width * d.height / 2) << d.picture << " at " << d.sourceX << "," << d.sourceY;
            }
        }
    EXPECT_TRUE(seen.count("Table2") && seen.count("Table4") && seen.count("Table7") && seen.count("m9_004"));
    TKesh_Fight::PanelDraw frame;
    frame.picture = "TalkWin2";
    frame.width = 178;
    frame.height = 227;
    EXPECT_GT(opaque(frame), 178 * 227 / 2);
    for (const char* whole : {"KBut28", "cwugon29", "TalkWin1", "Table8", "Table9", "Table10", "Table30s"})
        EXPECT_GE(db.FindPic(whole), 0) << whole;
    destroy<TKesh_Fight>();
    destroy<Tzor_CachePicDB>();
}

TEST(BattleFigureArt, EveryKitFigureHasWalkStandAndAttackPacksInEightDirections) {
    std::map<std::string, std::string> entries;
    for (const auto& e : fixtures::BattleFigureEntries()) entries[e.name] = e.bytes;
    std::vector<int32_t> figures = fixtures::BattleFigureNumbers();
    for (int32_t building : {41391, 41392, 41393, 44003, 44004, 44005, 44006, 44007})
        EXPECT_NE(std::find(figures.begin(), figures.end(), building), figures.end()) << building;
    for (int32_t figure : figures)
        for (int32_t kind : {1, 2, 3}) {
            const std::string name = FigureEntryName(figure, kind);
            ASSERT_TRUE(entries.count(name)) << name;
            const auto head = ReadFramePackHead(entries[name]);
            ASSERT_TRUE(head) << name;
            EXPECT_GE(head->FramesPerDirection(), 1) << name;
            EXPECT_EQ(head->records % 8, 0) << name;
        }
    EXPECT_TRUE(entries.count(FigureEntryName(10598, 3)));
}

// The sprite composer plays buildings as ten-frame pictures and shows a standing or walking building as
// the tenth frame of its attack row: a kit building without it stays invisible until it strikes.
TEST(BattleFigureArt, EveryKitBuildingHasTheTenthFrameItStandsIn) {
    std::map<std::string, std::string> entries;
    for (const auto& e : fixtures::BattleFigureEntries()) entries[e.name] = e.bytes;
    for (int32_t building : fixtures::BattleBuildingFigures()) {
        const auto head = ReadFramePackHead(entries[FigureEntryName(building, 3)]);
        ASSERT_TRUE(head) << building;
        EXPECT_GE(head->FramesPerDirection(), 10) << building;
    }
}

}  // namespace
