// The own child's work request and supplies through the real wiring onto the connection's send queue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../hud/list_fixture.h"
#include "account/list_fills.h"
#include "app/children_wiring.h"
#include "base/bytes.h"
#include "base/global.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "shell/zor_gameset.h"
#include "world/children/child_links.h"
#include "world/children/child_manager.h"
#include "world/children/kid_manager.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "support/wire_fake_socket.h"

namespace {

TEST(ChildItemsWiring, WoodWorkInAreaThreeAndASupplyGoOutAsChildCommands) {
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Tzor_CommuteTestView view{*commute};
    Made<Tzor_MsgSender> sender{4'000'000u};
    Made<Tzor_PlayerManager> players;
    Made<Tzor_ManManager> men;
    men->ownId = 9;
    men->AddMan(9);
    Made<TDask_ChildManager> kids;
    kids->AddChild(9 + TDask_ChildMan::IdOffset);
    ASSERT_NE(kids->ownChild, nullptr);
    kids->ownChild->PlaceAt(300, 200, 4);
    kids->AddItem(45010, 0, 5);
    kids->workKind = 1;

    const size_t before = view.Outgoing().size();
    kids->StartWorkAt(300, 200, 0, 0, 3);
    std::vector<std::string> out = view.Outgoing();
    ASSERT_EQ(out.size(), before + 1);
    EXPECT_EQ(bytes::Hex(out.back().substr(0, 6)), bytes::Hex(std::string("\xA4\x10\x01\x03\xD2\xAF", 6)));

    // Without supplies of inner force nothing is asked for; above the threshold the child is not asked.
    kids->innerForceThreshold = 100;
    ChildRecoverInnerPower(500);
    ChildRecoverInnerPower(50);
    EXPECT_EQ(view.Outgoing().size(), before + 1);
}

class ChildShopList : public listtest::ListBench {};

// Entry 8 of the kids menu fills list 111: the goods a child may be sent to buy (the fixed set, classes 1
// and 2, in table order), whatever the child carries.
TEST_F(ChildShopList, TheShoppingListOffersThePurchasableGoodsNotWhatTheChildCarries) {
    using listtest::ItemRecord;
    table->SetRecord(4, ItemRecord(12001, "Tea", 1, 3, 2));
    table->SetRecord(5, ItemRecord(11009, "Stone", 1, 0, 1));  // outside the set
    table->SetRecord(6, ItemRecord(11001, "Rice", 1, 0, 1));
    table->SetRecord(7, ItemRecord(13015, "Lamp", 1, 0, 3));  // in the set, class 3
    table->BuildIndex();
    Made<Tzor_GameSet> options;
    Made<TDask_ChildManager> kids;
    kids->AddItem(HerbItem, 0, 5);
    WireChildren();

    FillListWindow(255, 111, {});
    EXPECT_EQ(list->values1, (std::vector<int32_t>{12001, 11001}));
    ASSERT_EQ(list->lineStrings.size(), 2u);
    EXPECT_EQ(list->lineStrings[0], "12001@0@3");
    UnwireChildren();
}

}  // namespace
