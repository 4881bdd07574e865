// The practice server's answer to a pick-up, as the client's routing receives it: the first taker gets
// the item into the bag, the other client sees it go, a second request is refused, a corpse is not ours.
#include "handlers/routing.h"
#include "base/gbk.h"
#include "devserver/practice_ground.h"
#include "items_fixture.h"
#include "world/zor_body.h"
#include "world/zor_gditemmanager.h"

namespace {

using namespace itemstest;

struct PracticeGroundBench : ItemBench {
    void Receive(const std::vector<std::string>& messages) {
        ASSERT_FALSE(messages.empty());
        for (const std::string& m : messages)
            ASSERT_TRUE(DispatchGuarded(uint8_t(m[0]), m.substr(1))) << int(uint8_t(m[0]));
    }
};

TEST_F(PracticeGroundBench, TheFirstTakerGetsTheItemAndTheSecondIsRefused) {
    role().StoreAttr(53, 100);
    auto& ground = the<Tzor_GdItemManager>();
    const int32_t slot = ground.AddItem(20001, 0, 1, 460, 300);
    ASSERT_TRUE(ground.DropOn(slot));
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Held(20001, 3), 1);  // the bag's placeholder while the server decides

    PracticeGround server;
    const PracticePickUpAnswer first = server.PickUp(Sent()[0]);
    Receive(first.toTaker);
    EXPECT_EQ(ground.Count(), 0);
    EXPECT_EQ(Held(20001, 3), 0);
    EXPECT_EQ(Held(20001), 1);
    ASSERT_FALSE(first.toOthers.empty());
    EXPECT_EQ(uint8_t(first.toOthers[0]), 53);

    // Another client asked for the same item a moment later: refused, and its placeholder goes.
    const PracticePickUpAnswer second = server.PickUp(Sent()[0]);
    EXPECT_TRUE(second.toOthers.empty());
    const int32_t again = ground.AddItem(20001, 0, 1, 460, 300);
    ASSERT_TRUE(ground.DropOn(again));
    Receive(second.toTaker);
    EXPECT_EQ(ground.Items()[size_t(again)].state, Tzor_GroundItem::Lying);
    EXPECT_EQ(Held(20001, 3), 0);
}

TEST_F(PracticeGroundBench, ACorpseIsRefusedAndShortRequestsHaveNoAnswer) {
    auto& bodies = the<Tzor_BodyManager>();
    bodies.AddBody(900001, 20001, 1, 330, 303);
    ASSERT_TRUE(bodies.DropOn(0));
    PracticeGround server;
    Receive(server.PickUp(Sent()[0]).toTaker);
    EXPECT_EQ(bodies.bodies[0].state, Tzor_BodyManager::Body::Lying);
    EXPECT_EQ(Notices(), std::vector<std::string>{"你无权捡取此尸体"_gbk});
    for (size_t cut = 0; cut < 10; ++cut) EXPECT_TRUE(server.PickUp(Sent()[0].substr(0, cut)).toTaker.empty()) << cut;
    EXPECT_TRUE(server.PickUp(std::string(10, '\x10')).toTaker.empty());
}

}  // namespace
