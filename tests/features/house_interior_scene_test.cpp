// A house floor on the interior engine: the records placed index for index, the walk grid of the floor,
// its stairs and its standing furniture, the clickable pieces, and the clicks of residents and visitors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "account/zor_dialogs.h"
#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "housing/house_draw.h"
#include "housing/mirv_homehandle.h"
#include "housing/rald_house_interior.h"
#include "handlers/routing.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "trade/windows/quen_playertrade.h"
#include "ui/zor_menuhandler.h"
#include "support/wire_fake_socket.h"

namespace house_interior_scene_test {

// A kind file of kinds 0..77 without pieces (keys 0): a bed (25) of 2 x 3 cells, a cabinet (3) of 1 x 1
// and a rug (70) of 2 x 2; every other kind an empty block.
std::string KindFile() {
    auto block = [](uint8_t w, uint8_t d) {
        std::string b(33, '\0');
        b[29] = static_cast<char>(w);
        b[30] = static_cast<char>(d);
        return b;
    };
    std::string blocks[78];
    blocks[25] = block(2, 3);
    blocks[3] = block(1, 1);
    blocks[70] = block(2, 2);
    std::string out;
    bytes::PutU16(out, 78);
    for (const std::string& b : blocks) bytes::PutI32(out, static_cast<int32_t>(b.size()));
    for (const std::string& b : blocks) out += b;
    return out;
}

struct HouseScene : ::testing::Test {
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Made<Tzor_MsgSender> sender;
    Made<Tmirv_homeHandle> home;
    Made<TRALD_KBuildingNPC> building;
    Made<TRALD_KDraw> draw;
    int32_t own = 5;
    Made<Tzor_MenuHandler> manager;
    Made<Tzor_OKCancelForm> ask;

    HouseScene() {
        EXPECT_TRUE(draw->engine->Pieces.LoadPieceBytes(std::string(9, '\0'), KindFile(), InteriorKindKeys{}));
        Rmirv_EmptySpace r;
        r.map = 21000;
        r.plot = 1;
        r.ownerId = 5;
        r.style = 1;  // a large village house: floor style 1
        r.groundMap = 23001;
        r.upperMap = 23002;
        r.upperDoor = 2;
        home->plotRecords = {r};
        draw->ownId = [this] { return own; };
        manager->AddForm(&*ask);
        ask->SetVisible(false);
    }
    ~HouseScene() override {
        manager->SetModal(false, &*ask);
        manager->RemoveForm(&*ask);
    }

    void Enter(int32_t map) {
        home->LoadCurrentHouse(map);
        building->SelectLayout(TRALD_KBuildingNPC::LayoutIndexOf(map));
        building->ClearLayout();
        building->Place(25, 20, 22);  // record 0: the bed
        building->Place(3, 18, 20);   // record 1: a cabinet
        building->Place(70, 22, 24);  // record 2: a rug
        draw->PlaceFloor(*building, map);
        draw->UpdateModuleFlags();
        ASSERT_TRUE(draw->SetUpHouseScene(map));
    }
    std::vector<std::string> Sent() { return Tzor_CommuteTestView(*commute).TakeOutgoing(); }
    static std::vector<std::string> One(std::initializer_list<int> bytes) {
        std::string m;
        for (int b : bytes) m += static_cast<char>(b);
        return {m};
    }
    bool Blocked(int32_t c, int32_t r) const { return draw->engine->Grid.IsCellBlocked(c, r); }
};

TEST_F(HouseScene, FloorStairsAndStandingFurnitureMakeTheWalkGrid) {
    Enter(23001);
    EXPECT_EQ(draw->houseStyleClass, 1);
    EXPECT_EQ(draw->floor.scene, "23001");
    EXPECT_EQ(draw->upperDoorState, 2);
    EXPECT_FALSE(Blocked(17, 18));
    EXPECT_FALSE(Blocked(23, 25));
    EXPECT_TRUE(Blocked(16, 18));  // outside the floor
    EXPECT_FALSE(Blocked(24, 22));  // the stair cell
    EXPECT_TRUE(Blocked(16, 24));   // the upper door is shut
    // The bed covers columns 19..20 and rows 20..22; the rug lies flat.
    for (int32_t c = 19; c <= 20; ++c)
        for (int32_t r = 20; r <= 22; ++r) EXPECT_TRUE(Blocked(c, r)) << c << "," << r;
    EXPECT_FALSE(Blocked(21, 22));
    EXPECT_TRUE(Blocked(18, 20));
    EXPECT_FALSE(Blocked(22, 24));
    // The upper door opens: the stairs lead up.
    home->plotRecords[0].upperDoor = 1;
    Enter(23001);
    EXPECT_FALSE(Blocked(16, 24));
    // Pieces are clickable except the rugs; the records keep the floor's numbering.
    EXPECT_NE(draw->ModuleOf(0), nullptr);
    EXPECT_NE(draw->ModuleOf(1), nullptr);
    EXPECT_EQ(draw->ModuleOf(2), nullptr);
    EXPECT_EQ(draw->ModuleOf(3), nullptr);
    EXPECT_EQ(draw->KindOfRecord(1), 3);
    EXPECT_FALSE(draw->SetUpHouseScene(21000));  // no house floor: nothing changes
    EXPECT_EQ(draw->floorMap, 23001);
}

TEST_F(HouseScene, ClicksByResidency) {
    Enter(23001);
    // The owner of a house not let out asks itself before resting; OK asks the server.
    EXPECT_EQ(draw->UseFurniture(0), HouseFurnitureClick::AskRest);
    ASSERT_EQ(manager->modalWindow, &*ask);
    EXPECT_EQ(ask->prompt, "是否要休息？"_gbk);
    EXPECT_TRUE(Sent().empty());
    ask->OKClick();
    EXPECT_EQ(Sent(), One({158, 35}));
    draw->UseFurniture(1);
    EXPECT_EQ(Sent(), One({157, 5, 2}));
    draw->UseFurniture(2);  // the rug does nothing
    EXPECT_TRUE(Sent().empty());
    // A visitor asks for the fee; so does the owner of a house let to someone else.
    own = 7;
    EXPECT_EQ(draw->UseFurniture(0), HouseFurnitureClick::RequestRest);
    EXPECT_EQ(Sent(), One({158, 34}));
    own = 5;
    home->tenantId = 9;
    draw->UseFurniture(0);
    EXPECT_EQ(Sent(), One({158, 34}));
    EXPECT_NE(manager->modalWindow, &*ask);  // no second question
    // Only the resident's right click reaches the furniture commands.
    draw->OpenFurnitureCommands(0);
    EXPECT_EQ(home->furnitureSlot, 0);
    own = 9;
    draw->OpenFurnitureCommands(0);
    EXPECT_EQ(home->furnitureSlot, 1);
    EXPECT_EQ(home->furnitureCategory, 7);
}

TEST_F(HouseScene, StaffAndPlayersWithATradeOpenUseNoFurniture) {
    Enter(23001);
    home->tenantId = 9;  // every caller below is a visitor: a click on the bed asks the server at once
    auto clickBed = [&](int32_t id) {
        own = id;
        draw->modules[0].Click();
        return Sent();
    };
    // A staff character's click does nothing, at both ends of the staff ids.
    EXPECT_TRUE(clickBed(71).empty());
    EXPECT_TRUE(clickBed(400).empty());
    EXPECT_EQ(clickBed(401), One({158, 34}));
    // A player's trade, opened by the server's trade start, holds the furniture until it ends.
    std::string start;
    bytes::PutI32(start, 2000);
    bytes::PutI32(start, 3000);
    ASSERT_TRUE(DispatchGuarded(31, start));
    ASSERT_NE(find<TQuen_PlayerTradeHandle>(), nullptr);
    EXPECT_TRUE(clickBed(2000).empty());
    EXPECT_EQ(clickBed(1900), One({158, 34}));  // ids up to 1900 are not held by a trade
    destroy<TQuen_PlayerTradeHandle>();
    EXPECT_EQ(clickBed(2000), One({158, 34}));
}

}  // namespace house_interior_scene_test
