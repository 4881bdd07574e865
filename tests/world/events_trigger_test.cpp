// Object triggers: Happen's refusals, the encounter gates and rolls, the monster access test, and the
// game master's event test.
#include <gtest/gtest.h>

#include <deque>

#include "base/global.h"
#include "base/settings.h"
#include "player/zor_role.h"
#include "support/event_writer.h"
#include "world/scene_events/vosk_event.h"
#include "world/zor_scene.h"

using namespace fixtures;

namespace {

class ObjectTriggers : public ::testing::Test {
protected:
    TVosk_EventPack* pack = nullptr;
    TVosk_objArray* objects = nullptr;
    Tzor_SceneCtrl* scene = nullptr;
    Tzor_Role* role = nullptr;
    std::deque<int32_t> rolls;
    int32_t map = 1850, id = 5000;

    void SetUp() override {
        pack = &make<TVosk_EventPack>(TVosk_EventPack::NoArchives{});
        objects = &make<TVosk_objArray>(TVosk_objArray::NoArchives{});
        scene = &make<Tzor_SceneCtrl>();
        role = &make<Tzor_Role>();
        objects->ClearAll();
        // Event 0 queues a notice.
        ASSERT_TRUE(pack->ReadTables(EventTables({EventRecord(1, {}, {0})}, {}, {EffectNumber(14, 1)})));
        ASSERT_TRUE(objects->ReadObjects(ObjectEntry(
            "Map", {{.slot = 0, .npcNumber = 1, .type = 0, .events = {0}},
                    {.slot = 1, .npcNumber = 1, .type = 1, .encounterRate = 60, .events = {0}},
                    {.slot = 2, .npcNumber = 1, .type = 2, .events = {0}},
                    {.slot = 3, .npcNumber = 1, .type = 3, .events = {0}, .reqCode = {60, 0}, .reqComparison = {0, 0},
                     .reqValue = {100, 0}}})));
        pack->random = [this](int32_t) {
            const int32_t r = rolls.empty() ? 0 : rolls.front();
            if (!rolls.empty()) rolls.pop_front();
            return r;
        };
        TheEventWorldHooks().ownMap = [this] { return map; };
        TheEventWorldHooks().ownId = [this] { return id; };
    }
    void TearDown() override {
        destroy<Tzor_Role>();
        destroy<Tzor_SceneCtrl>();
        destroy<TVosk_objArray>();
        destroy<TVosk_EventPack>();
        TheEventWorldHooks() = {};
    }
    bool Happen(uint32_t slot) { return pack->Happen(slot, &objects->At(int32_t(slot))); }
    size_t Queued() const { return scene->Effects.size(); }
};

TEST_F(ObjectTriggers, BusyEngineOrSceneRefuses) {
    pack->FWaitAnswer = true;
    EXPECT_FALSE(Happen(0));
    pack->FWaitAnswer = false;
    pack->CloseFight = true;
    EXPECT_FALSE(Happen(0));
    pack->CloseFight = false;
    scene->sceneChangePending = true;
    EXPECT_FALSE(Happen(0));
    scene->sceneChangePending = false;
    EXPECT_TRUE(Happen(0));
    // A queued effect holds back areas and monsters, not a clicked NPC.
    EXPECT_FALSE(Happen(0));
    EXPECT_TRUE(pack->Happen(2, nullptr));
    EXPECT_EQ(Queued(), 2u);
}

TEST_F(ObjectTriggers, FullBagRefusesNpcsOutsideTheEventMaps) {
    // Fills pages 1..4 with `first` items in all and page 5 with `fifth`, counted as the bag counts them.
    auto fill = [this](int32_t first, int32_t fifth) {
        for (int32_t page = 1; page <= 5; ++page) {
            BagPage& p = role->Page(page);
            const int32_t n = page == 5 ? fifth : first / 4 + (page <= first % 4 ? 1 : 0);
            for (int32_t s = 0; s < BagPage::Slots; ++s) p.slots[size_t(s)].item = s < n ? 1 : 0;
            p.count = p.length = n;
        }
    };
    struct Case {
        int32_t first, fifth;
        bool refused;
    };
    const Case cases[] = {
        {286, 100, true},   // above 385 in all and above 285 on pages 1..4 (and the worn items)
        {286, 99, false},   // 385 in all: not full
        {285, 200, false},  // 285 on pages 1..4: not full, however many the fifth page holds
    };
    for (const Case& c : cases) {
        fill(c.first, c.fifth);
        ASSERT_EQ(role->CountBagItemsExceptFifth(), c.first);
        ASSERT_EQ(role->CountAllItems(), c.first + c.fifth);
        map = 1850;
        EXPECT_EQ(pack->Happen(2, nullptr), !c.refused) << c.first << " + " << c.fifth;
        map = 17050;  // the event maps let NPCs talk whatever the bag holds
        EXPECT_TRUE(pack->Happen(2, nullptr)) << c.first << " + " << c.fifth;
        scene->ClearEffects();
    }
}

TEST_F(ObjectTriggers, EncounterDistanceGate) {
    rolls = {0, 99};
    role->walkedDistance = 799.9;
    EXPECT_FALSE(Happen(1));
    EXPECT_DOUBLE_EQ(role->walkedDistance, 799.9);
    role->walkedDistance = 800;
    rolls = {99};  // above the rate: a miss, but the counter is spent
    EXPECT_FALSE(Happen(1));
    EXPECT_DOUBLE_EQ(role->walkedDistance, 0);
    EXPECT_EQ(role->encounterRetry, 1);
    role->walkedDistance = 50;  // after a miss the gate opens at 50
    rolls = {10, 60};
    EXPECT_TRUE(Happen(1));
}

TEST_F(ObjectTriggers, EncounterRolls) {
    struct Case {
        uint8_t modeByte, low;
        int32_t map;
        std::deque<int32_t> rolls;
        bool fires;
        uint8_t retryAfter;
    };
    const Case cases[] = {
        {0, 0, 1850, {60, 50}, true, 0},      // rate 60 reached, escort threshold 50 passed
        {0, 0, 1850, {61}, false, 1},         // above the rate: miss
        {0, 0, 1850, {10, 49}, false, 1},     // below the threshold: miss
        {2, 0, 1850, {10, 51}, false, 0},     // mode 2's extra roll ends without a miss mark
        {3, 0, 1850, {10, 70, 50}, true, 0},  // mode 3 lets 70 through
        {0, 1, 1850, {5}, true, 0},           // low-encounter maps: 0..5 of 1000
        {0, 1, 1850, {6}, false, 1},
        {0, 1, 1900, {10, 60}, true, 0},      // not an encounter map: the flag does nothing
    };
    for (const Case& c : cases) {
        role->encounterRetry = 0;
        role->walkedDistance = 800;
        role->modeByte = c.modeByte;
        role->lowEncounter = c.low;
        map = c.map;
        rolls = c.rolls;
        scene->ClearEffects();
        EXPECT_EQ(Happen(1), c.fires) << c.rolls.front() << " mode " << int(c.modeByte);
        EXPECT_EQ(role->encounterRetry, c.retryAfter) << c.rolls.front();
    }
}

TEST_F(ObjectTriggers, MonsterAccessAndMerchants) {
    role->StoreAttr(60, 100);
    EXPECT_TRUE(objects->At(3).CanTrigger());
    role->StoreAttr(60, 99);
    EXPECT_FALSE(pack->CanTriggerObject(3));
    role->StoreAttr(60, 100);
    id = 400;
    EXPECT_FALSE(pack->CanTriggerObject(3));
    id = 401;
    EXPECT_TRUE(pack->CanTriggerObject(3));
    // The staff range of a monster's access starts at 90, not at the game masters' 71.
    id = 89;
    EXPECT_TRUE(pack->CanTriggerObject(3));
    id = 90;
    EXPECT_FALSE(pack->CanTriggerObject(3));
    id = 401;
    int32_t figure = 140;
    TheEventWorldHooks().ownFigure = [&] { return figure; };
    EXPECT_FALSE(Happen(3));
    figure = 139 + 10;
    EXPECT_TRUE(Happen(3));
    EXPECT_TRUE(pack->FByMonster);
}

TEST_F(ObjectTriggers, DebugFireNeedsAListedGameMaster) {
    role->id = 9000;
    pack->DebugFireEvent("0");
    EXPECT_EQ(Queued(), 0u);  // not a game master
    role->gameMaster = 1;
    pack->DebugFireEvent("0");
    EXPECT_EQ(Queued(), 0u);  // not listed: the list is empty by default
    GameMasterIds ids;
    ids.test = ParseIdSet("9000");
    SetGameMasterIdsForTest(ids);
    pack->DebugFireEvent("0");
    EXPECT_EQ(Queued(), 1u);
    pack->DebugFireEvent("-1");
    pack->DebugFireEvent("7");  // past the table
    EXPECT_EQ(Queued(), 1u);
    SetGameMasterIdsForTest({});
}

}  // namespace
