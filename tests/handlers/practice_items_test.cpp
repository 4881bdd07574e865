// The practice scene's item messages, routed as the client routes them.
#include "handlers/routing.h"
#include "devserver/practice_items.h"
#include "devserver/practice_scene.h"
#include "items_fixture.h"
#include "world/zor_directory.h"
#include "world/zor_gditemmanager.h"

namespace {

using namespace itemstest;

// Passes the messages built for one practice scene through the client's dispatcher, then reads the
// ground items, bodies, role and bag they filled. The fixture adds nothing to ItemBench.
struct PracticeSceneItems : ItemBench {};

TEST_F(PracticeSceneItems, GroundCorpseWornItemsBagAndMoneyArriveThroughTheRouting) {
    const std::vector<std::string> messages = SceneItemMessages(scenetest::OwnId, 40, 50);
    ASSERT_EQ(messages.size(), 5u);
    // The first byte selects the handler and the rest is its body.
    for (const std::string& m : messages)
        ASSERT_TRUE(DispatchGuarded(uint8_t(m[0]), m.substr(1))) << int(uint8_t(m[0]));
    EXPECT_EQ(the<Tzor_GdItemManager>().Count(), 2);
    ASSERT_EQ(the<Tzor_BodyManager>().bodies.size(), 1u);
    // The scene was asked for at y 50, so the corpse lies three further on, at 53.
    EXPECT_EQ(the<Tzor_BodyManager>().bodies[0].y, 53);
    EXPECT_EQ(role().Attr(60), ThePracticeRole().attrs.at(60));
    EXPECT_EQ(Man(scenetest::OwnId)->wornItems[6], ThePracticeRole().worn[5].item);
    EXPECT_EQ(Held(20001), 2);
    EXPECT_TRUE(Sent().empty());
}

} // namespace
