// The own child's work request and supplies through the real wiring onto the connection's send queue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/children_items_wiring.h"
#include "app/children_wiring.h"
#include "base/bytes.h"
#include "base/global.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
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
    WireChildren();
    WireChildItems();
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
    TheChildHooks() = {};
    TheKidHooks() = {};
}

}  // namespace
