// Corpses: their names, the drag onto the own character, the server's refusal and the stand-ins the
// pointer meets for corpses and ground items.
#include "base/gbk.h"
#include "handlers/items_fixture.h"
#include "ui/zor_cursor.h"
#include "world/map_drawlist.h"
#include "world/map_objects_draw.h"
#include "world/zor_body.h"
#include "world/zor_gditemmanager.h"
#include "world/zor_mapctrl.h"

namespace {

using namespace itemstest;
using Body = Tzor_BodyManager::Body;

struct Corpses : PointerItemBench {
    Tzor_BodyManager& bodies() { return the<Tzor_BodyManager>(); }
    // What the pointer carries, as the input routing sees it.
    Tzor_MapObject* Carried() { return dynamic_cast<Tzor_MapObject*>(the<Tzor_Cursor>().carried); }
};

TEST_F(Corpses, AreNamedByTheirOwner) {
    auto& players = the<Tzor_PlayerManager>();
    players.AddPlayer(321);
    players.GetPlayer(players.IndexOfId(321))->name = "lu";
    bodies().AddBody(321, 700, 1, 5, 5);
    bodies().AddBody(654, 700, 1, 6, 6);
    bodies().AddBody(0, 700, 1, 7, 7);
    EXPECT_EQ(bodies().bodies[0].name, "lu" + "的骸骨"_gbk);
    EXPECT_EQ(bodies().bodies[1].name, "某人的骸骨"_gbk);
    EXPECT_EQ(bodies().bodies[2].name, "无名骸骨"_gbk);
}

TEST_F(Corpses, ADragOntoTheOwnCharacterAsksWithoutALoadCheck) {
    role().StoreAttr(53, 0);  // no room at all: the server decides for corpses
    bodies().AddBody(OtherId, 702, 1, 300, 200);
    bodies().PressOn(0);
    ASSERT_NE(Carried(), nullptr);
    EXPECT_EQ(Carried()->kind, Tzor_MapObject::Kind::Body);
    // Let go beside the character: it lies on.
    Man(scenetest::OwnId)->PlaceAt(400, 300, 4);
    Carried()->Drop(0, 200, 100);
    EXPECT_FALSE(the<Tzor_Cursor>().carrying);
    EXPECT_EQ(bodies().bodies[0].state, Body::Lying);
    EXPECT_TRUE(Sent().empty());
    // Let go on the character (the view's corner at the map's origin): the pick-up request, uses 0.
    bodies().PressOn(0);
    Carried()->Drop(0, 400, 270);
    ASSERT_EQ(Sent().size(), 1u);
    std::string expected(1, char(15));
    for (uint16_t w : {702, 1}) bytes::PutU16(expected, w);
    expected.push_back(0);
    bytes::PutU16(expected, 300);
    bytes::PutU16(expected, 200);
    EXPECT_EQ(Sent()[0].substr(0, expected.size()), expected);
    EXPECT_EQ(bodies().bodies[0].state, Body::PickUpPending);
    EXPECT_TRUE(Notices().empty());
    // Asked for, it no longer starts a drag, nor is it drawn on the ground.
    bodies().PressOn(0);
    EXPECT_FALSE(the<Tzor_Cursor>().carrying);
    MapDrawList list;
    AddVisibleBodies(bodies(), list, 0, 0, 0);
    EXPECT_TRUE(list.Items().empty());
}

TEST_F(Corpses, ARefusalExplainsItselfAndLetsTheCorpseLieAgain) {
    bodies().AddBody(scenetest::OwnId, 700, 1, 5, 5);
    bodies().AddBody(OtherId, 701, 1, 7, 7);
    bodies().MarkPickUpPending(0);
    bodies().MarkPickUpPending(1);
    EXPECT_EQ(bodies().RefusalAt(5, 5, scenetest::OwnId), "负重不足无法捡取"_gbk);
    EXPECT_EQ(bodies().RefusalAt(7, 7, scenetest::OwnId), "你无权捡取此尸体"_gbk);
    EXPECT_EQ(bodies().RefusalAt(1, 1, scenetest::OwnId), "");
    EXPECT_EQ(bodies().bodies[0].state, Body::Lying);
    EXPECT_EQ(bodies().bodies[1].state, Body::Lying);
}

TEST_F(Corpses, GoneTakesTheLyingOneFirstAndEndsTheDragOnIt) {
    bodies().AddBody(OtherId, 700, 1, 5, 5);
    bodies().AddBody(OtherId, 700, 1, 5, 5);
    bodies().MarkPickUpPending(0);
    EXPECT_TRUE(bodies().RemoveBody(700, 5, 5));
    ASSERT_EQ(bodies().bodies.size(), 1u);
    EXPECT_EQ(bodies().bodies[0].state, Body::PickUpPending);
    EXPECT_TRUE(bodies().RemoveBody(700, 5, 5));  // then the one asked for
    EXPECT_TRUE(bodies().bodies.empty());

    bodies().AddBody(OtherId, 700, 1, 5, 5);
    bodies().AddBody(OtherId, 703, 1, 9, 9);
    bodies().PressOn(1);
    EXPECT_TRUE(bodies().RemoveBody(700, 5, 5));  // a slot below the dragged one goes
    EXPECT_EQ(bodies().CarriedSlot(), 0);
    EXPECT_TRUE(the<Tzor_Cursor>().carrying);
    EXPECT_TRUE(bodies().RemoveBodyAt(OtherId, 703, 9, 9));
    EXPECT_FALSE(the<Tzor_Cursor>().carrying);
    EXPECT_EQ(Notices(), std::vector<std::string>{"物品已被别人捡走"_gbk});
    // A late drop of the vanished corpse sends nothing.
    if (Tzor_MapObject* late = Carried()) late->Drop(0, 400, 270);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(Corpses, AGroundItemCarriedByThePointerGoesDownOnTheOwnCharacter) {
    role().StoreAttr(53, 100);
    auto& ground = the<Tzor_GdItemManager>();
    const int32_t slot = ground.AddItem(45001, 4, 2, 300, 200);
    Man(scenetest::OwnId)->PlaceAt(400, 300, 4);
    ground.PressOn(slot);
    ASSERT_NE(Carried(), nullptr);
    EXPECT_EQ(Carried()->kind, Tzor_MapObject::Kind::GroundItem);
    Carried()->Drop(0, 400, 280);
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(uint8_t(Sent()[0][0]), 15);
    EXPECT_EQ(ground.Items()[size_t(slot)].state, Tzor_GroundItem::PickUpPending);
    EXPECT_EQ(the<Tzor_Cursor>().carried, nullptr);
}

}  // namespace
