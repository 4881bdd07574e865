#include "scene_fixture.h"

#include "base/errors.h"
#include "handlers/routing.h"
#include "sea/dask_boatmanager.h"
#include "hud/zor_noteform.h"
#include "net/zor_comm.h"
#include "support/wire_fake_socket.h"

using namespace scenetest;

namespace {

std::string Move(int32_t id, uint16_t x, uint16_t y, uint16_t toX, uint16_t toY) {
    std::string s;
    bytes::PutI32(s, id);
    for (uint16_t v : {x, y, toX, toY}) bytes::PutU16(s, v);
    return s;
}

std::string Place(int32_t id, uint16_t x, uint16_t y, uint8_t dir) {
    std::string s;
    bytes::PutI32(s, id);
    bytes::PutU16(s, x);
    bytes::PutU16(s, y);
    bytes::PutU8(s, dir);
    return s;
}

using SceneCharacters = SceneBench;

TEST_F(SceneCharacters, ViewEntriesMakeCharactersWithTheirPlayerRecords) {
    HandleCharactersInView(ViewEntry(5, 100, 320, 240, "abc", 0, {.speedLevel = 5}) + ViewEntry(6, 3345, 1, 2, "def"));
    ASSERT_NE(Man(5), nullptr);
    EXPECT_EQ(Man(5)->mapNumber, 100);
    EXPECT_EQ(Man(5)->x, 320);
    EXPECT_EQ(Man(5)->y, 240);
    EXPECT_EQ(Man(5)->direction, 2);
    EXPECT_EQ(Man(5)->speed, 5 * 14 - 20);
    ASSERT_NE(Player(5), nullptr);
    EXPECT_EQ(Player(5)->name, "abc");
    EXPECT_EQ(Player(5)->nickname, "nick");
    EXPECT_EQ(Player(5)->sectId, 11);
    EXPECT_EQ(Player(5)->figure, 3);
    // Only the character records of type 2 carry the scene's item effect.
    EXPECT_EQ(Man(6)->effectFlag, 0);
    HandleCharacterRecords(ViewEntry(6, 3345, 1, 2, "def"));
    EXPECT_EQ(Man(6)->effectFlag, 1);
    EXPECT_EQ(Man(6)->effectItem, 10102);
}

TEST_F(SceneCharacters, AViewEntryNameShowsRefusedCharactersAsTheirSymbols) {
    // A full-width blank and a plain blank in the name: each refused character becomes the printable
    // symbols of its bytes, so the directory never holds an invisible name.
    HandleCharactersInView(ViewEntry(5, 100, 1, 1, "\xA1\x40" "Al b"));
    EXPECT_EQ(Player(5)->name, "!&Al$b");
    EXPECT_EQ(Man(5)->GetName(), "!&Al$b");
}

TEST_F(SceneCharacters, ACutLastEntryKeepsTheEntriesBeforeAndMakesNoCharacter) {
    std::string body = ViewEntry(5, 100, 1, 1, "a") + ViewEntry(6, 100, 1, 1, "b");
    body.pop_back();
    EXPECT_THROW(HandleCharactersInView(body), RangeError);
    EXPECT_NE(Man(5), nullptr);
    EXPECT_EQ(Man(6), nullptr);
    // A name length byte beyond its slot reads no further than the slot.
    std::string longName = ViewEntry(7, 1, 1, 1, "x");
    longName[6 + 5] = static_cast<char>(200);
    HandleCharacterRecords(longName);
    EXPECT_EQ(Player(7)->name.size(), 16u);
}

TEST_F(SceneCharacters, MovesApplyToOthersOnTheSceneOnly) {
    HandleCharactersInView(ViewEntry(5, 1, 10, 10, "a") + ViewEntry(OwnId, 1, 50, 50, "me"));
    HandleMoves(Move(5, 11, 12, 40, 40) + Move(OwnId, 0, 0, 9, 9) + Move(999, 1, 1, 2, 2));
    // The move starts halfway between the shown and the reported point.
    EXPECT_EQ(Man(5)->x, 10);
    EXPECT_EQ(Man(5)->y, 11);
    EXPECT_EQ(Man(5)->destX, 40);
    EXPECT_EQ(Man(5)->action, Tzor_Man::Walking);
    EXPECT_EQ(Man(OwnId)->x, 50);
    EXPECT_EQ(Man(999), nullptr);
    // A partial entry ends the message after the complete ones.
    EXPECT_THROW(HandleMoves(Move(5, 20, 21, 30, 30) + "\x01\x02"), RangeError);
    EXPECT_EQ(Man(5)->x, 15);
    EXPECT_EQ(Man(5)->y, 16);
    EXPECT_EQ(Man(5)->destX, 30);
}

TEST_F(SceneCharacters, ProbesAreAnsweredAndChangeNothing) {
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Tzor_CommuteTestView queued{*commute};
    SceneHooks().probeReply = "\x0b\x5a";
    HandleCharactersInView(ViewEntry(5, 1, 10, 10, "a"));
    HandleMoves(Move(5, SceneHooks().probeX, SceneHooks().probeY, 0, 0));
    HandlePlaceCharacter(Place(5, 300, 300, SceneHooks().probeDirection));
    EXPECT_EQ(Man(5)->x, 10);
    EXPECT_EQ(queued.normalList.size() + queued.priorityList.size(), 2u);
}

TEST_F(SceneCharacters, PlacingTheOwnIdClearsItsWalkEvenWhenNotOnTheScene) {
    men().pathIndex = 12;
    HandlePlaceCharacter(Place(OwnId, 30, 40, 3));
    EXPECT_EQ(men().pathIndex, -1);
    EXPECT_EQ(men().ownX, 30);
    EXPECT_EQ(Man(OwnId), nullptr);
    HandleCharactersInView(ViewEntry(5, 1, 10, 10, "a"));
    HandlePlaceCharacter(Place(5, 70, 80, 9));
    EXPECT_EQ(Man(5)->x, 70);
    EXPECT_EQ(Man(5)->direction, 1);  // kept to 0..7
    EXPECT_THROW(HandlePlaceCharacter(Place(5, 1, 1, 1).substr(0, 8)), RangeError);
}

// On the siege map 9857 a place names a ship too: the ship of that id takes the place; elsewhere the
// ships stay where they sail.
TEST_F(SceneCharacters, OnTheSiegeMapAPlaceMovesTheShipOfThatId) {
    Made<TDask_BoatManager> boats;
    TDask_Boat* ship = boats->BoatAt(boats->AddBoat(77, 1, "junk", 10, 20, 100, 100));
    ASSERT_NE(ship, nullptr);
    scene().ChangeScene(9850);
    RouteMessage(7, Place(77, 300, 400, 2));
    EXPECT_EQ(ship->x, 10);
    scene().ChangeScene(9857);
    RouteMessage(7, Place(77, 300, 400, 2));
    EXPECT_EQ(ship->x, 300);
    EXPECT_EQ(ship->stepX, 300);
    EXPECT_EQ(ship->y, 400);
    EXPECT_EQ(ship->stepY, 400);
    EXPECT_NO_THROW(RouteMessage(7, Place(78, 1, 1, 2)));  // no ship of that id
}

TEST_F(SceneCharacters, PlacingOnAMap) {
    HandleCharactersInView(ViewEntry(5, 1, 10, 10, "a"));
    scene().sceneLoading = 0;
    std::string other = Place(5, 1, 2, 3).insert(4, std::string("\x10\x00", 2));
    HandlePlaceCharacterOnMap(other);
    EXPECT_EQ(Man(5)->mapNumber, 16);
    EXPECT_EQ(scene().sceneChanges, 0u);
    // Not on the scene and not the own id: nothing.
    HandlePlaceCharacterOnMap(Place(6, 1, 2, 3).insert(4, std::string("\x10\x00", 2)));
    EXPECT_EQ(Man(6), nullptr);
    // The own id while in battle ends the battle, then changes the scene.
    scene().sceneKind = 2;
    HandlePlaceCharacterOnMap(Place(OwnId, 5, 6, 0).insert(4, std::string("\x22\x01", 2)));
    EXPECT_EQ(scene().sceneKind, 1);  // map 290 is an interior
    EXPECT_EQ(scene().sceneNumber, 0x0122);
    EXPECT_EQ(scene().sceneLoading, 1);
    EXPECT_EQ(men().pendingWalk, -1);
}

TEST_F(SceneCharacters, CompactEntriesFlagNewGuardedCargoAndJoinPartyGroups) {
    HandleCharactersInView(ViewEntry(5, 1, 10, 10, "a"));
    HandleCharactersInViewCompact(CompactEntry(5, 1, 1, 1, {.cargo = 47040}) + CompactEntry(6, 1, 1, 1, {.cargo = 47040}));
    EXPECT_EQ(Man(5)->guardedCargo, 0);
    EXPECT_EQ(Man(6)->guardedCargo, 1);
    EXPECT_EQ(Man(6)->guardedCargoSince, FrameTick);

    // Party 3 led by 5: member 8 joins 5's walking group when the scene is not loading.
    auto& parties = the<Tzor_PartyManager>();
    parties.GetParty(parties.AddParty(3))->SetLeaderAndName(5, "team");
    scene().sceneLoading = 0;
    HandleCharactersInView(ViewEntry(8, 1, 1, 1, "m", 3));
    HandleCharactersInViewCompact(CompactEntry(8, 1, 1, 1));
    auto& groups = the<Tzor_GroupManager>();
    Tzor_Group* group = groups.GetGroup(groups.IndexOfGroup(5));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->name, "team");
    EXPECT_EQ(Man(8)->groupLeader, 5);
    // The leader leaving the view takes its group with it.
    HandleCharacterGone(std::string("\x05\x00\x00\x00", 4));
    EXPECT_EQ(groups.IndexOfGroup(5), -1);
    EXPECT_EQ(Man(5), nullptr);
    EXPECT_EQ(Man(8)->groupLeader, 0);
}

TEST_F(SceneCharacters, DeathsLeaveCorpsesAndRefillTheOwnBag) {
    HandleCharactersInView(ViewEntry(5, 1, 10, 10, "a") + ViewEntry(OwnId, 1, 10, 10, "me"));
    auto died = [](int32_t id, uint16_t corpse, const std::string& block) {
        std::string s;
        bytes::PutI32(s, id);
        for (uint16_t v : {corpse, uint16_t(1), uint16_t(2), uint16_t(3)}) bytes::PutU16(s, v);
        return s + block;
    };
    HandleCharacterDied(died(5, 0, StateBlock({}, 0, ShortEntry(1, 1, 1), "")));
    EXPECT_EQ(Man(5), nullptr);
    EXPECT_TRUE(the<Tzor_BodyManager>().bodies.empty());

    the<Tzor_Role>().AddItem(9, 9, 0, 9);
    Man(OwnId)->MoveToward(10, 10, 90, 90);
    HandleCharacterDied(died(OwnId, 700, StateBlock({41, 42}, 0, ShortEntry(1, 1, 1), "")));
    ASSERT_EQ(the<Tzor_BodyManager>().bodies.size(), 1u);
    EXPECT_EQ(the<Tzor_BodyManager>().bodies[0].item, 700);
    ASSERT_EQ(the<Tzor_Role>().Page(1).length, 2);
    EXPECT_EQ(the<Tzor_Role>().Page(1).slots[1].item, 42);
    EXPECT_EQ(Man(OwnId)->action, Tzor_Man::Standing);

    // A bag count the block does not hold ends the message before anything changes.
    std::string lying = died(OwnId, 700, StateBlock({41, 42}, 0, ShortEntry(1, 1, 1), ""));
    lying[12] = static_cast<char>(0xFF);
    EXPECT_THROW(HandleCharacterDied(lying), RangeError);
    EXPECT_EQ(the<Tzor_Role>().Page(1).length, 2);
    EXPECT_EQ(the<Tzor_BodyManager>().bodies.size(), 1u);
}

TEST_F(SceneCharacters, ClockStateAndDirectoryUpdates) {
    uint32_t seenAge = 0;
    SceneHooks().setWorldAge = [&](int32_t age) { seenAge = static_cast<uint32_t>(age); };
    std::string clock;
    bytes::PutI32(clock, 4007);
    bytes::PutI32(clock, 12);
    HandleClock(clock);
    EXPECT_EQ(scene().clockValue, 4007);
    EXPECT_EQ(scene().clockStart, FrameTick);
    EXPECT_EQ(seenAge, 12u);
    EXPECT_THROW(HandleClock(clock.substr(0, 6)), RangeError);

    HandlePlayerState(ShortEntry(640, 32, 48, "self") + StatsAndTail("values"));
    EXPECT_EQ(Man(OwnId)->mapNumber, 640);
    EXPECT_EQ(Man(OwnId)->y, 48);
    EXPECT_EQ(Player(OwnId)->name, "self");
    EXPECT_EQ(the<Tzor_Role>().Attr(21), 'v' | 'a' << 8);
    EXPECT_THROW(HandlePlayerState(std::string(49, '\0')), RangeError);

    Made<Tzor_NoteForm> notes;
    std::string online;
    bytes::PutI32(online, 31);
    online += std::string("\x03") + "bob" + std::string("\x00\x01\x02\x07\x00\x00\x00\x00\x00", 9);
    HandlePlayersOnline(online);
    ASSERT_NE(Player(31), nullptr);
    EXPECT_EQ(Player(31)->name, "bob");
    EXPECT_EQ(Player(31)->sectId, 7);
    // Not on the friends list: no notice.
    EXPECT_TRUE(notes->notices.empty());
    std::string negative;
    bytes::PutI32(negative, -4);
    EXPECT_THROW(HandlePlayersOnline(negative + online.substr(4)), RangeError);

    std::string sect;
    bytes::PutI32(sect, 31);
    bytes::PutU16(sect, 22);
    HandlePlayerSect(sect);
    EXPECT_EQ(Player(31)->sectId, 22);

    std::string wear("\x03", 1);
    bytes::PutI32(wear, 31);
    bytes::PutI32(wear, 555);
    HandleItemWear(wear + "\x01\x02\x03");  // the partial tail is ignored
    EXPECT_EQ(Player(31)->battleValue, 555);
}

}  // namespace
