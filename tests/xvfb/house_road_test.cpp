// The housing village and the own house in a real window against the practice server: the server gives
// the character its house on plot 2 of village 21000; the village shows its labels and signboards, the
// character walks through the house's door into its ground floor among the furniture the server laid
// out, the floor as drawn is the golden "house_floor", and a click on the bed asks the resident whether
// to rest; OK rests without a fee, as the server's log of the exact request shows.
#include "xvfb_road.h"

#include <memory>

#include "account/zor_dialogs.h"
#include "base/gbk.h"
#include "housing/house_draw.h"
#include "housing/mirv_homehandle.h"
#include "housing/rald_house_interior.h"
#include "net/zor_comm.h"
#include "platform/surface.h"
#include "shell/zor_gameset.h"
#include "support/golden.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_scene.h"

namespace {

int32_t SceneMap() {
    const auto* scene = find<Tzor_SceneCtrl>();
    return scene && scene->sceneLoading == 0 ? scene->sceneNumber : 0;
}

// Where a floor cell of the house is on the screen, a little above its centre (on its piece).
std::pair<int32_t, int32_t> FloorCellOnScreen(int32_t col, int32_t row) {
    const auto& draw = the<TRALD_KDraw>();
    const auto& map = the<Tzor_MapCtrl>();
    const InteriorPoint p = draw.engine->Grid.CellToMapPos(col, row);
    return {p.x - map.viewX, p.y - 8 - map.viewY};
}

TEST_F(XvfbRoad, WalkIntoTheOwnHouseAndAskToRest) {
    maxFrames = 5000;
    InGame();
    Do("the house is given", [] { the<Tzor_Commute>().QueueMessage(std::string("\x02/ownhouse")); });
    Then("the server built it", [this] { return ServerLogged("/ownhouse -> "); });
    // The start map's door into the village stands in for the walk there.
    Do("to the village", [] { the<Tzor_SceneCtrl>().RequestSceneChange(21000, 910, 370, 0); });
    Then("the village with its plots", [] {
        const auto* home = find<Tmirv_homeHandle>();
        return SceneMap() == 21000 && home && home->housingMapShown && home->IsHouseBuilt(23003);
    });
    Do("the plot's labels", [] {
        const auto& home = the<Tmirv_homeHandle>();
        const auto& map = the<Tzor_MapCtrl>();
        // Plot 2's house: the practice server writes its owner's name on the signboard over the door
        // (960 + 25, 311 - 218); a house stands and the other plots are for sale: no "sold" label.
        const auto signs = home.Signboards(map.viewX, map.viewY);
        ASSERT_EQ(signs.size(), 1u);
        EXPECT_EQ(std::pair(signs[0].x + map.viewX, signs[0].y + map.viewY), std::pair(985, 93));
        EXPECT_TRUE(home.SoldLabels(map.viewX, map.viewY).empty());
        EXPECT_EQ(GbkToUtf8(home.PlotName(21000, 2)), "百花村2号");
    });
    // The door of the house (cells 47..49 x 10..11 of the village).
    ClickLive("the house's door", [] {
        const auto& map = the<Tzor_MapCtrl>();
        return std::pair(970 - map.viewX, 215 - map.viewY);
    });
    Then("the ground floor set up", [] {
        const auto* draw = find<TRALD_KDraw>();
        return SceneMap() == 23003 && draw && draw->sceneShown && draw->KindOfRecord(0) == 25;
    });
    // The pointer leaves the character, whose name would show under it.
    // Roads before this one may have saved either label option: the picture is taken with every label shown.
    Do("every label shown", [] { the<Tzor_GameSet>().SetOption(64, 1); });
    Do("the pointer to the empty ceiling", [] { PushMove(400, 100); });
    Then("a frame drawn since", [] { return true; });
    Do("the floor as drawn", [] {
        // The room only: the notices above it scroll with the clock.
        platform::Surface& back = platform::BackSurface();
        const platform::LockedPixels px = back.Lock();
        const auto* roomTop = reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(px.pixels) + 150 * px.pitch);
        auto r = fixtures::CompareToGolden("house_floor", roomTop, 720, 300, px.pitch);
        back.Unlock();
        EXPECT_TRUE(r.ok) << r.message;
    });
    ClickLive("the bed", [] { return FloorCellOnScreen(20, 22); });
    Then("the rest question", [] {
        const auto* ask = find<Tzor_OKCancelForm>();
        return ask && ask->visible && GbkToUtf8(ask->prompt) == "是否要休息？";
    });
    Do("OK", [] { the<Tzor_OKCancelForm>().OKClick(); });
    Then("the resident rests without a fee", [this] { return ServerLogged("9e 23 resident"); });
    Run();
    // A stalled road shows what the server heard last.
    if (HasFailure())
        for (size_t i = serverLog.size() > 30 ? serverLog.size() - 30 : 0; i < serverLog.size(); ++i) std::fprintf(stderr, "%s\n", serverLog[i].c_str());
}

}  // namespace
