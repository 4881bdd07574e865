// The house layout editor and the game board in a real window against the practice server: the owner of
// the house the server gives stands on its ground floor, asks to lay it out, takes a large cabinet from
// the toolbar's stock and drags it over two free cells of the floor; the editing scene as drawn is the
// golden "house_editor"; finishing sends the working layout, whose exact bytes the server logs before it
// accepts it. Then the board the server opens for the resident's game starts the game of its first row.
#include "xvfb_road.h"

#include <memory>

#include "account/zor_dialogs.h"
#include "base/bytes.h"
#include "base/gbk.h"
#include "housing/house_draw.h"
#include "housing/house_editor.h"
#include "housing/mirv_homehandle.h"
#include "housing/rald_house_interior.h"
#include "handlers/routing.h"
#include "housing/windows/mirv_gameboard.h"
#include "housing/windows/rald_homework.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "platform/surface.h"
#include "support/golden.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_scene.h"

namespace {

int32_t EditorRoadMap() {
    const auto* scene = find<Tzor_SceneCtrl>();
    return scene && scene->sceneLoading == 0 ? scene->sceneNumber : 0;
}

uint8_t EditorRoadKind() {
    const auto* scene = find<Tzor_SceneCtrl>();
    return scene ? scene->sceneKind : 255;
}

// A cell of the floor on the screen in the editing scene (its own view).
std::pair<int32_t, int32_t> EditingCellOnScreen(int32_t col, int32_t row) {
    const InteriorPoint p = the<TRALD_KDraw>().engine->Grid.CellToScreenPos(col, row);
    return {p.x, p.y};
}

int WorkingPiecesOfKind(uint16_t kind) {
    const KLayoutStore& store = the<TRALD_KDraw>().engine->Store;
    int n = 0;
    for (const KLayoutRecord& r : store.Layout(store.WorkingIndex())) n += r.Kind == kind;
    return n;
}

TEST_F(XvfbRoad, LayOutTheOwnHouseAndPlayOnTheBoard) {
    maxFrames = 6000;
    InGame();
    Do("the house is given", [] { the<Tzor_Commute>().QueueMessage(std::string("\x02/ownhouse")); });
    Then("the server built it", [this] { return ServerLogged("/ownhouse -> "); });
    Do("to the village", [] { the<Tzor_SceneCtrl>().RequestSceneChange(21000, 910, 370, 0); });
    Then("the village with the house", [] {
        const auto* home = find<Tmirv_homeHandle>();
        return EditorRoadMap() == 21000 && home && home->IsHouseBuilt(23003);
    });
    ClickLive("the house's door", [] {
        const auto& map = the<Tzor_MapCtrl>();
        return std::pair(970 - map.viewX, 215 - map.viewY);
    });
    Then("the ground floor set up", [] {
        const auto* draw = find<TRALD_KDraw>();
        return EditorRoadMap() == 23003 && draw && draw->sceneShown && draw->KindOfRecord(0) == 25;
    });
    // The house attributes window's furniture item asks for the editor as this does.
    Do("ask to lay the floor out", [] { RequestHouseLayout(1, 23003); });
    Then("the editor open", [this] {
        const auto* editor = find<KHouseEditor>();
        return ServerLogged("9d 01 -> bb 01") && find<TRALD_HomeWorkForm>() && editor && editor->IsOpen() && EditorRoadKind() == 9;
    });
    // The toolbar's first row: the large cabinets, two in stock.
    ClickLive("the cabinets' row", [] {
        const auto& bar = the<TRALD_HomeWorkForm>();
        return std::pair(bar.left + 40, bar.top + 18);
    });
    Then("a cabinet taken", [] {
        const auto& draw = the<TRALD_KDraw>();
        return draw.engine->Pieces.CurrentKind == 1 && draw.engine->Editing;
    });
    Do("to the first free cell", [] {
        const auto [x, y] = EditingCellOnScreen(22, 23);
        PushMove(x, y);
    });
    Do("press", [] {
        const auto [x, y] = EditingCellOnScreen(22, 23);
        PushButton(true, x, y);
    });
    Then("the first placed", [] { return WorkingPiecesOfKind(1) == 1; });
    Do("drag to the next", [] {
        const auto [x, y] = EditingCellOnScreen(23, 23);
        PushMove(x, y);
    });
    Then("the second placed", [] { return WorkingPiecesOfKind(1) == 2; });
    Do("release", [] {
        const auto [x, y] = EditingCellOnScreen(23, 23);
        PushButton(false, x, y);
    });
    Do("the pointer off the floor", [] { PushMove(400, 100); });
    Then("a frame drawn since", [] { return true; });
    Do("the editing scene as drawn", [] {
        platform::Surface& back = platform::BackSurface();
        const platform::LockedPixels px = back.Lock();
        const auto* roomTop = reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(px.pixels) + 150 * px.pitch);
        auto r = fixtures::CompareToGolden("house_editor", roomTop, 720, 300, px.pitch);
        back.Unlock();
        EXPECT_TRUE(r.ok) << r.message;
    });
    ClickLive("finish", [] {
        const auto& bar = the<TRALD_HomeWorkForm>();
        return std::pair(bar.left + 30, bar.top + 210);
    });
    Then("the finish question", [] {
        const auto* ask = find<Tzor_OKCancelForm>();
        return ask && ask->visible;
    });
    Do("OK", [] { the<Tzor_OKCancelForm>().OKClick(); });
    // The working layout in record order: the bed, the cabinet, the purchase stall, then the two new
    // cabinets; the sales stall on the stairs could not stand again.
    Then("the layout sent and accepted", [this] {
        return ServerLogged("9d 02 19 14 16 03 12 14 11 16 13 01 16 17 01 17 17: accepted -> bb 02 01");
    });
    Then("the new floor in the house scene", [] {
        const auto* draw = find<TRALD_KDraw>();
        return EditorRoadKind() == 8 && !find<TRALD_HomeWorkForm>() && draw && draw->KindOfRecord(3) == 1;
    });
    // The board: the resident's game request (as the fee question's OK sends it), which the server answers
    // without a fee. Its answer carries the purse in a signed field, which the practice characters' purse
    // (beyond it) cannot travel in and the client refuses: the same answer with a purse that fits stands in.
    Do("the resident's game", [] { the<Tzor_MsgSender>().SendHouseRequest36(); });
    Then("the server answered", [this] { return ServerLogged("9e 24 resident -> bc 2b 01"); });
    Do("the board's answer", [] {
        std::string body{char(43), char(1)};
        bytes::PutI32(body, 1'000'000);
        DispatchGuarded(188, body);
    });
    Then("the board open", [] {
        const auto* board = find<Tmirv_Game_BoardForm>();
        const auto* home = find<Tmirv_homeHandle>();
        return board && board->visible && board->count == 30 && home && home->gameBoardOpen == 1;
    });
    // The board stands at (100, 50); its first row at 88 below its top. The press starts the game and the
    // board goes.
    Click("the first game", Tmirv_Game_BoardForm::Left + 40, Tmirv_Game_BoardForm::Top + 93);
    Then("the game runs as the board's practice", [] {
        const auto* home = find<Tmirv_homeHandle>();
        return EditorRoadKind() == 3 && !find<Tmirv_Game_BoardForm>() && home && home->gameBoardOpen == 1;
    });
    Run();
    if (HasFailure())
        for (size_t i = serverLog.size() > 30 ? serverLog.size() - 30 : 0; i < serverLog.size(); ++i) std::fprintf(stderr, "%s\n", serverLog[i].c_str());
}

}  // namespace
