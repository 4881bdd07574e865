// Scene objects: the entry format, hit tests, the NPC and monster lists, and NPCs the server adds.
#include <gtest/gtest.h>

#include <utility>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/global.h"
#include "media/zor_file.h"
#include "player/zor_role.h"
#include "support/event_writer.h"
#include "support/mrg_writer.h"
#include "support/tempdir.h"
#include "world/scene_events/vosk_event.h"

using namespace fixtures;

namespace {

// Overwrites n bytes from position `at` with the low bytes of v, lowest first: 3200 (0x0C80) in
// two bytes becomes 0x80, 0x0C. The string does not grow, so at + n must lie within it.
void Poke(std::string& s, size_t at, uint32_t v, int n) {
    for (int i = 0; i < n; ++i) s[at + size_t(i)] = char(v >> (8 * i));
}

// Works on an object table and an event pack made without archives, so a scene holds only what the
// test itself puts in.
class SceneObjects : public ::testing::Test {
protected:
    TVosk_EventPack* pack = nullptr;
    TVosk_objArray* objects = nullptr;
    void SetUp() override {
        pack = &make<TVosk_EventPack>(TVosk_EventPack::NoArchives{});
        objects = &make<TVosk_objArray>(TVosk_objArray::NoArchives{});
        objects->ClearAll();
    }
    // The role is destroyed here for every test, although only some of them make one; the hooks go
    // too, as they may refer to a test's locals.
    void TearDown() override {
        destroy<TVosk_objArray>();
        destroy<TVosk_EventPack>();
        destroy<Tzor_Role>();
        TheEventWorldHooks() = {};
    }
    bool Read(const std::string& header, const std::vector<ObjectSpec>& specs) {
        return objects->ReadObjects(ObjectEntry(header, specs));
    }
};

TEST_F(SceneObjects, SceneKeyPadsToFourDigits) {
    EXPECT_EQ(SceneKey(77), "0077");
    EXPECT_EQ(SceneKey(501), "0501");
    EXPECT_EQ(SceneKey(12345), "12345");
}

// Only the last three letters decide, and "Map" and "map" both count, but "MAP" does not:
// "WORLDMAP" is an interior, just like "House".
TEST_F(SceneObjects, HeaderEndingInMapMakesAWorldMap) {
    for (auto [header, interior] : std::vector<std::pair<std::string, int>>{
             {"WorldMap", 0}, {"worldmap", 0}, {"WORLDMAP", 1}, {"House", 1}}) {
        ASSERT_TRUE(Read(header, {}));
        EXPECT_EQ(pack->interior, interior) << header;
    }
}

TEST_F(SceneObjects, HitTestsByAreaShape) {
    ObjectSpec door{.slot = 0, .x = 2, .y = 3, .npcNumber = 1, .type = 0, .width = 48, .height = 48};
    ObjectSpec npc{.slot = 1, .x = 2, .y = 3, .npcNumber = 2, .type = 2, .width = 40, .height = 40};
    ASSERT_TRUE(Read("Map", {door, npc}));
    const TVosk_Object& d = objects->At(0);
    const TVosk_Object& n = objects->At(1);
    // A door's area starts at its cell's corner, (2 * 48, 3 * 48) = (96, 144), and leaves out the
    // far edge: x from 96 to 143 hits, 144 does not.
    EXPECT_TRUE(d.HitTest(96, 144));
    EXPECT_TRUE(d.HitTest(143, 191));
    EXPECT_FALSE(d.HitTest(144, 144));
    // An NPC's area lies around that corner instead. With width 40 it reaches less than 20 to each
    // side: 96 - 77 = 19 hits, 96 - 76 = 20 misses.
    EXPECT_TRUE(n.HitTest(77, 144));
    EXPECT_FALSE(n.HitTest(76, 144));
    // Disguised characters (slot 8 item 23045) pass NPCs by, but not doors.
    make<Tzor_Role>().Equipment(8).item = 23045;
    EXPECT_FALSE(n.HitTest(96, 144));
    EXPECT_TRUE(d.HitTest(96, 144));
    // Cell -1 would begin at x = -48, so the point tested would be its corner; an object with a
    // negative cell is still never hit.
    objects->At(0).x = -1;
    EXPECT_FALSE(objects->At(0).HitTest(-48, 144));
}

TEST_F(SceneObjects, FindObjectsListsOwnHitsAndFlagsThePointer) {
    ASSERT_TRUE(Read("Map", {{.slot = 5, .x = 2, .y = 3, .npcNumber = 1, .type = 0},
                             {.slot = 2, .x = 2, .y = 3, .npcNumber = 1, .type = 1, .width = 96, .height = 96}}));
    std::vector<int32_t> hits;
    // The last two arguments are the pointer with y before x, so 150, 100 is the same point as the
    // character's (100, 150). The result is 1 for a door under the pointer and -1 otherwise.
    EXPECT_EQ(pack->FindObjects(100, 150, hits, 150, 100), 1);
    // The hits come in slot order, although the entry lists slot 5 before slot 2.
    EXPECT_EQ(hits, (std::vector<int32_t>{2, 5}));
    // A blocked walk cell turns the pointer's result to -1 even with a door there.
    TheEventWorldHooks().cellBlocked = [](int32_t, int32_t) { return true; };
    EXPECT_EQ(pack->FindObjects(100, 150, hits, 150, 100), -1);
    // Aboard a ship on a sea map (98xx): the pointer over land finds the door; over the sea the walk
    // cell decides as anywhere else.
    make<Tzor_Role>().BoardShip(7);
    TheEventWorldHooks().ownMap = [] { return 9804; };
    bool sea = false;
    // Reads `sea` by reference, so the checks below switch between land and sea without a new
    // hook.
    TheEventWorldHooks().seaAt = [&sea](int32_t, int32_t) { return sea; };
    EXPECT_EQ(pack->FindObjects(100, 150, hits, 150, 100), 1) << "over land";
    sea = true;
    EXPECT_EQ(pack->FindObjects(100, 150, hits, 150, 100), -1) << "over the sea, the cell blocked";
    TheEventWorldHooks().cellBlocked = [](int32_t, int32_t) { return false; };
    EXPECT_EQ(pack->FindObjects(100, 150, hits, 150, 100), 1) << "over the sea, the cell open";
}

TEST_F(SceneObjects, MalformedEntriesAreRefused) {
    // 3199 is the last slot of the array, so this entry must still be read.
    std::string entry = ObjectEntry("Map", {{.slot = 3199, .npcNumber = 1}});
    EXPECT_TRUE(objects->ReadObjects(entry));
    Poke(entry, 34, 3200, 2);  // slot past the array
    EXPECT_FALSE(objects->ReadObjects(entry));
    // Built anew, because the write above spoilt the old entry. One byte less cuts into its last
    // record.
    entry = ObjectEntry("Map", {{.slot = 1, .npcNumber = 1, .events = {1, 2}}});
    EXPECT_FALSE(objects->ReadObjects(entry.substr(0, entry.size() - 1)));
    // Bytes 30 to 33 hold the number of records, and the first record, beginning with its slot,
    // follows at 34. The count must be checked against the bytes that are there.
    Poke(entry, 30, 100000, 4);  // more records than bytes
    EXPECT_FALSE(objects->ReadObjects(entry));
}

// Type 2 objects go into the NPC list and type 3 into the monster list; the type 0 door is in
// neither. An NPC's idle lines are the texts of its first event, and only while that event is off.
TEST_F(SceneObjects, ListsCarryNpcsMonstersAndIdleTexts) {
    // Event 0 is off with one text effect (idle lines); event 1 is on.
    ASSERT_TRUE(pack->ReadTables(EventTables({EventRecord(0, {}, {0}), EventRecord(1, {}, {0})}, {},
                                             {EffectTexts(1, {7, -1, 9})})));
    ASSERT_TRUE(Read("Map", {{.slot = 0, .npcNumber = 10, .name = "Idle", .type = 2, .events = {0}},
                             {.slot = 1, .npcNumber = 11, .type = 2, .events = {1}},
                             {.slot = 2, .npcNumber = 12, .type = 3, .events = {0}},
                             {.slot = 3, .npcNumber = 13, .type = 0}}));
    pack->BuildNpcLists();
    ASSERT_EQ(pack->npcCount, 2);
    ASSERT_EQ(pack->monsterCount, 1);
    EXPECT_EQ(pack->npcList[0].name, "Idle");
    EXPECT_EQ(pack->npcList[0].idleTexts[0], 7);
    // Text number -1 is stored as 0, and the third text keeps its place.
    EXPECT_EQ(pack->npcList[0].idleTexts[1], 0);
    EXPECT_EQ(pack->npcList[0].idleTexts[2], 9);
    EXPECT_EQ(pack->npcList[1].idleTexts[0], 0);  // its first event is on
    EXPECT_EQ(pack->monsterList[0].npcNumber, 12);
}

TEST_F(SceneObjects, ServerNpcTakesTheFirstFreeSlot) {
    ASSERT_TRUE(Read("Map", {{.slot = 0, .npcNumber = 10, .type = 2}}));
    int32_t made = -1;
    TheEventWorldHooks().makeNpc = [&](int32_t index) { made = index; };
    // The message is put together field by field; the name follows its own length byte, and the
    // events follow their count.
    std::string body(1, '\0');
    bytes::PutU16(body, 0);
    bytes::PutU16(body, 77);   // NPC number
    bytes::PutU16(body, 4);    // x
    bytes::PutU16(body, 5);    // y
    bytes::PutU8(body, 1);
    bytes::PutU16(body, 999);  // slot (replaced by the free one)
    body += std::string(1, char(3)) + "Bob";
    bytes::PutU8(body, 2);
    bytes::PutU16(body, 8);
    bytes::PutU16(body, 9);
    pack->ReadServerNpc(41, body);
    const TVosk_Object& o = objects->At(1);
    EXPECT_EQ(o.npcNumber, 77);
    EXPECT_EQ(o.name, "Bob");
    EXPECT_EQ(o.events, (std::vector<int32_t>{8, 9}));
    EXPECT_EQ(o.width, 0);
    // The hook is given the slot the NPC really got, 1, and not the 999 from the message.
    EXPECT_EQ(made, 1);
    EXPECT_EQ(pack->npcList[1].npcNumber, 77);
    // The test never calls BuildNpcLists, so adding the NPC must itself bring the list up to date,
    // the one from the entry included.
    EXPECT_EQ(pack->npcCount, 2);
    pack->ReadServerNpc(42, body);  // other sub-codes add nothing
    EXPECT_EQ(objects->At(2).npcNumber, -1);
    // The fields before the name take 1 + 2 + 2 + 2 + 2 + 1 + 2 = 12 bytes, so the cut falls just
    // before the name's length.
    EXPECT_THROW(pack->ReadServerNpc(41, body.substr(0, 12)), RangeError);
}

// The tick's walk over the objects visits only slots that may be taken: as scenes are entered and left
// and the server adds NPCs, it finds exactly what a walk over every slot finds, in slot order.
TEST_F(SceneObjects, TheTickFindsWhatAWalkOverEverySlotFinds) {
    TempDir dir;
    const auto at = [](uint16_t slot, uint8_t type) {
        return ObjectSpec{.slot = slot, .x = 2, .y = 3, .npcNumber = 1, .type = type, .width = 96, .height = 96};
    };
    // The slots are given out of order and lie at both ends of the table, with 3199 the very last,
    // so a walk that stops too early or keeps the entry's order is found out.
    fixtures::WriteMrg(dir / "pic" / "NpcMrg3.mrg",
                       {{EventSceneKey(501), PackedObjectEntry("WorldMap", {at(3199, 3), at(0, 0), at(7, 1), at(3150, 0)})},
                        {EventSceneKey(502), PackedObjectEntry("WorldMap", {at(2, 0)})}});
    SetRoots(dir.path(), dir.path());
    // Replaces the fixture's table with one that reads archives, after the roots point to the
    // temporary directory.
    destroy<TVosk_objArray>();
    objects = &make<TVosk_objArray>();
    // Own character and pointer on the objects' cell (2, 3): each of them is hit.
    const auto tick = [&] {
        std::vector<int32_t> hits;
        const int32_t result = pack->FindObjects(100, 150, hits, 150, 100);
        return std::pair{result, hits};
    };
    // The yardstick for tick(): it tests all slots one by one. It reads through a const reference,
    // so the const At is used and the comparison cannot change the table it looks at.
    const auto everySlot = [&] {
        std::vector<int32_t> hits;
        int32_t result = -1;
        const TVosk_objArray& table = *objects;
        for (int32_t slot = 0; slot < TVosk_objArray::Capacity; ++slot) {
            const TVosk_Object& o = table.At(slot);
            if (!o.InUse()) continue;
            if (o.objType == 0 && o.HitTest(100, 150)) result = 1;
            if (o.HitTest(100, 150)) hits.push_back(slot);
        }
        return std::pair{result, hits};
    };
    // The message asks for slot 0, which scene 501 has taken, so the NPC goes to slot 1. It stands
    // on cell (2, 3) like the rest and has no events.
    std::string npc(1, '\0');
    for (uint16_t v : {0, 77, 2, 3}) bytes::PutU16(npc, v);
    bytes::PutU8(npc, 1);
    bytes::PutU16(npc, 0);
    npc += std::string(1, char(3)) + "Bob";
    bytes::PutU8(npc, 0);
    objects->LoadScene(501);
    EXPECT_EQ(tick(), std::pair(1, std::vector<int32_t>{0, 7, 3150, 3199}));
    pack->ReadServerNpc(41, npc);
    EXPECT_EQ(std::as_const(*objects).At(1).npcNumber, 77);
    EXPECT_EQ(tick(), everySlot());
    objects->LoadScene(502);
    // Only slot 2 may be left: neither the other scene's objects nor the added NPC may survive the
    // change.
    EXPECT_EQ(tick(), std::pair(1, std::vector<int32_t>{2}));
    pack->ReadServerNpc(41, npc);
    EXPECT_EQ(tick(), everySlot());
    objects->LoadScene(501);
    EXPECT_EQ(tick(), std::pair(1, std::vector<int32_t>{0, 7, 3150, 3199}));
    EXPECT_EQ(tick(), everySlot());
    // The temporary directory goes away with `dir`, so the roots must not stay on it for later
    // tests.
    SetRoots(".", ".");
}

}  // namespace
