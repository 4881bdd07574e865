// The outer ground of headquarters 9606 in a real window against the practice server: the leader walks in,
// opens the layout editor from the command panel's service ([147][4], answered 180/5 with the stock),
// lays a stone wall of three pieces along the columns and saves the design; the layout goes out ([147][5],
// its exact bytes in the server's log) and comes back laid out (180/8) with the ground's own buildings and
// its guardian beast. The ground as drawn, its walls joined, is the golden "hq_ground".
#include "xvfb_road.h"

#include <algorithm>

#include "housing/house_draw.h"
#include "housing/hq_interior.h"
#include "housing/hq_siege.h"
#include "housing/windows/vosk_zone.h"
#include "hud/zor_commandform_rules.h"
#include "platform/surface.h"
#include "shell/zor_gameset.h"
#include "support/golden.h"
#include "world/housing_services.h"
#include "world/zor_scene.h"

namespace {

int32_t HqRoadSceneMap() {
    const auto* scene = find<Tzor_SceneCtrl>();
    return scene && scene->sceneLoading == 0 ? scene->sceneNumber : 0;
}

// Whether the wall grid holds a stone wall at (col, row) of the standing pieces' layer.
bool HqRoadWallAt(int32_t col, int32_t row) {
    const auto* draw = find<TVosk_KDraw>();
    if (!draw) return false;
    const size_t slot = hq_walls::SlotIndex(col, row, 1);
    return slot < draw->engine->WallGrid.size() && hq_walls::IsStoneWall(draw->engine->WallGrid[slot].Picture);
}

TEST_F(XvfbRoad, TheLeaderWallsTheOuterGroundAndItsBeastStands) {
    maxFrames = 5000;
    InGame();
    // The start map's door into the headquarters stands in for the walk there: cell (80, 97), near the
    // ground's guardian beast (cell (83, 102)).
    Do("to the outer ground", [] { the<Tzor_SceneCtrl>().RequestSceneChange(9606, 3916, 364, 0); });
    Then("the ground set up", [] {
        const auto* draw = find<TVosk_KDraw>();
        return HqRoadSceneMap() == 9606 && draw && draw->sceneShown;
    });
    Do("the layout service", [] { TheHousingServices().StartHeadquartersLayout(); });
    Then("the editor with the stock", [this] {
        return find<TVosk_ZoneWorkForm>() != nullptr && ServerLogged("headquarters layout opened on 9606 [93 04 86 25]");
    });
    Do("three stone walls along the columns", [] {
        TVosk_ZoneWorkForm& bar = the<TVosk_ZoneWorkForm>();
        TVosk_KDraw& draw = the<TVosk_KDraw>();
        const auto& rows = draw.engine->Pieces.Categories();
        const auto wall = std::find_if(rows.begin(), rows.end(), [](const KCategoryRow& r) { return r.First == 1; });
        ASSERT_NE(wall, rows.end());
        bar.editor.ChooseHeadquartersCategory(static_cast<int32_t>(wall - rows.begin()));
        ASSERT_EQ(draw.engine->Pieces.CurrentKind, 1);
        bar.editor.RebuildWorkingBlockingGrid();
        for (int32_t c = 76; c <= 78; ++c) {
            ASSERT_TRUE(bar.editor.CanPlaceAt(c, 94)) << c;
            bar.editor.PlaceAtCell(c, 94);
        }
        bar.ChooseDesignSlot(0, true);
        bar.SaveChosenDesign("wall");
    });
    Then("the layout sent", [this] {
        return ServerLogged("headquarters layout laid out on 9606: 3 buildings [93 05 86 25 01 4c 5e 01 4d 5e 01 4e 5e]");
    });
    Then("the editor closed", [] { return find<TVosk_ZoneWorkForm>() == nullptr && the<Tzor_SceneCtrl>().sceneKind == 6; });
    Then("the walls laid out", [] { return HqRoadWallAt(78, 94); });
    Do("the walls join and the beast stands", [] {
        const TVosk_KDraw& draw = the<TVosk_KDraw>();
        const auto wallAt = [&](int32_t c, int32_t r) -> uint16_t {
            const size_t slot = hq_walls::SlotIndex(c, r, 1);
            return slot < draw.engine->WallGrid.size() ? draw.engine->WallGrid[slot].Picture : 0;
        };
        EXPECT_EQ(hq_walls::JoinValue(1, 76, 94, wallAt), 2);
        EXPECT_EQ(hq_walls::JoinValue(1, 78, 94, wallAt), 0);
        // The ground's own guardian beast (kind 93 at cell (83, 102)) stands among the fixed pieces.
        bool beast = false;
        for (int32_t i = 0; i < draw.engine->Draw.Counts[1]; ++i)
            beast = beast || draw.engine->Draw.Entries[1][static_cast<size_t>(i)].Picture == 1001;
        EXPECT_TRUE(beast);
    });
    // The pointer off the pieces.
    // Roads before this one may have saved either label option: the picture is taken with every label shown.
    Do("every label shown", [] { the<Tzor_GameSet>().SetOption(64, 1); });
    Do("the pointer away", [] { PushMove(780, 20); });
    Then("a frame drawn since", [] { return true; });
    Then("another", [] { return true; });
    Do("the ground as drawn", [] {
        platform::Surface& back = platform::BackSurface();
        const platform::LockedPixels px = back.Lock();
        // The ground between the notices, which scroll with the clock, and the clock over the panel.
        const auto* top = reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(px.pixels) + 100 * px.pitch);
        auto r = fixtures::CompareToGolden("hq_ground", top, 740, 250, px.pitch);
        back.Unlock();
        EXPECT_TRUE(r.ok) << r.message;
    });
    Run();
    if (HasFailure())
        for (size_t i = serverLog.size() > 30 ? serverLog.size() - 30 : 0; i < serverLog.size(); ++i) std::fprintf(stderr, "%s\n", serverLog[i].c_str());
}

}  // namespace
