// The scene's NPCs and monsters come from the event objects; a click on an NPC and a monster's catch fire
// the object's events, and a queued effect never keeps an NPC that the list has freed.
#include <gtest/gtest.h>

#include "app/event_wiring.h"
#include "base/global.h"
#include "support/event_writer.h"
#include "support/scripted_scene_host.h"
#include "world/monsters.h"
#include "world/scene_events/vosk_effects.h"
#include "world/scene_events/vosk_event.h"
#include "world/scene_events/vosk_objects.h"
#include "world/zor_npc.h"
#include "world/zor_scene.h"

using namespace fixtures;

namespace {

// Fixture that makes the five global objects, fills them from two small tables built in memory,
// and installs the hooks last. The NPC and monster lists start unloaded, so each test calls
// LoadScene itself, then goes through the installed hooks rather than calling the event code
// directly.
class EventCharacters : public ::testing::Test {
protected:
    TVosk_EventPack* pack = nullptr;
    TVosk_objArray* objects = nullptr;
    Tzor_SceneCtrl* scene = nullptr;
    Tzor_NPCManager* npcs = nullptr;
    Tzor_HunterManager* hunters = nullptr;
    // The scene on its own, whatever host road tests earlier in the program left installed.
    ScriptedSceneHost host;

    void SetUp() override {
        pack = &make<TVosk_EventPack>(TVosk_EventPack::NoArchives{});
        objects = &make<TVosk_objArray>(TVosk_objArray::NoArchives{});
        scene = &make<Tzor_SceneCtrl>();
        npcs = &make<Tzor_NPCManager>();
        hunters = &make<Tzor_HunterManager>();
        objects->ClearAll();
        // Event 0 (the guide's talk) and event 1 (the wolf's battle) each queue one notice.
        ASSERT_TRUE(pack->ReadTables(EventTables({EventRecord(1, {}, {0}), EventRecord(1, {}, {1})}, {},
                                                 {EffectNumber(14, 1), EffectNumber(14, 2)})));
        // The events field holds indexes into the event table read above: slot 4 leads to event 0
        // and slot 6 to event 1.
        ASSERT_TRUE(objects->ReadObjects(ObjectEntry(
            "Map", {{.slot = 4, .x = 3, .y = 5, .npcNumber = 120, .name = "guide", .type = 2, .events = {0}},
                    {.slot = 6, .x = 7, .y = 2, .npcNumber = 50001, .name = "wolf", .type = 3, .events = {1}}})));
        // These fields are set on the object after ReadObjects and must be in place before
        // LoadScene, which turns them into the NPC's direction, wander type, patrol point and time
        // bytes.
        TVosk_Object& guide = objects->At(4);
        guide.display = 2;
        guide.npcByte = 1;
        guide.npcValue1 = 4;
        guide.npcValue2 = 6;
        guide.npcBytesA[4] = 3;
        guide.npcBytesB[4] = 9;
        objects->At(6).display = 5;
        pack->BuildNpcLists();
        WireEventCharacters();
    }
    void TearDown() override {
        // The objects go in the reverse order of their making. The hooks live outside the fixture,
        // so they are emptied too, or a later test would still find them installed.
        destroy<Tzor_HunterManager>();
        destroy<Tzor_NPCManager>();
        destroy<Tzor_SceneCtrl>();
        destroy<TVosk_objArray>();
        destroy<TVosk_EventPack>();
        Tzor_NPCManager::Hooks() = {};
        Tzor_HunterManager::Hooks() = {};
        TheEffectHooks() = {};
        TheEventWorldHooks() = {};
    }
};

TEST_F(EventCharacters, NpcsAndMonstersAreBuiltFromTheEventObjects) {
    npcs->LoadScene();
    ASSERT_EQ(npcs->FCount, 1u);
    const Tzor_NPC& guide = *npcs->At(0);
    EXPECT_EQ(guide.FNumber, 4);  // the object slot: what the event scripts address
    EXPECT_EQ(guide.FKind, 120);
    EXPECT_EQ(guide.FName, "guide");
    // Object places are in tiles and NPC places in pixels, 48 to a tile: tile 3 becomes 144.
    EXPECT_EQ(guide.FX, 3 * 48);
    EXPECT_EQ(guide.FY, 5 * 48);
    EXPECT_EQ(guide.FDir, 2);
    EXPECT_EQ(guide.FWanderType, 1);
    EXPECT_EQ(guide.FPatrolX, 4 * 48);
    EXPECT_EQ(guide.FPatrolY, 6 * 48);
    EXPECT_EQ(guide.FTimeBytes[4], 3);
    // The second byte group follows the first from index 5, so npcBytesB[4] lands at 5 + 4 = 9.
    EXPECT_EQ(guide.FTimeBytes[9], 9);

    hunters->LoadScene();
    ASSERT_EQ(hunters->FCount, 1);
    const Tzor_Hunter& wolf = *hunters->FItems[0];
    EXPECT_EQ(wolf.FEventIndex, 6);
    EXPECT_EQ(wolf.FKind, 50001);
    EXPECT_EQ(wolf.FName, "wolf");
    EXPECT_EQ(wolf.FX, 7 * 48);
    EXPECT_EQ(wolf.FDir, 5);
}

TEST_F(EventCharacters, AClickRunsTheNpcsTalkAndAMonsterFiresItsObject) {
    npcs->LoadScene();
    Tzor_NPC* guide = npcs->At(0);
    ASSERT_TRUE(Tzor_NPCManager::Hooks().happen(guide->FNumber, guide));
    ASSERT_EQ(scene->Effects.size(), 1u);
    EXPECT_EQ(scene->Effects[0]->number, 1);
    EXPECT_EQ(scene->EffectNpcs[0], guide);
    EXPECT_EQ(TheEffectHooks().describeNpc(guide).name, "guide");
    // The slots just outside the range at either end, -1 and Capacity, are refused.
    EXPECT_FALSE(Tzor_NPCManager::Hooks().happen(-1, guide));
    EXPECT_FALSE(Tzor_NPCManager::Hooks().happen(TVosk_objArray::Capacity, guide));

    // Emptied so that the wolf's effect is the one at index 0 below.
    scene->ClearEffects();
    const HunterHooks& h = Tzor_HunterManager::Hooks();
    EXPECT_TRUE(h.canHappen(6));
    EXPECT_FALSE(h.canHappen(TVosk_objArray::Capacity));
    h.happen(6);
    ASSERT_EQ(scene->Effects.size(), 1u);
    EXPECT_EQ(scene->Effects[0]->number, 2);
}

TEST_F(EventCharacters, ClearingTheNpcListDropsItFromQueuedEffectsAndTheContext) {
    npcs->LoadScene();
    Tzor_NPC* guide = npcs->At(0);
    ASSERT_TRUE(Tzor_NPCManager::Hooks().happen(guide->FNumber, guide));
    // A second entry for the same NPC, so the clearing has to reach every match and not just the
    // first.
    scene->AddEffect(guide);
    pack->context = guide;
    // From here guide points to a freed NPC and must not be dereferenced.
    npcs->Clear();
    // The entries stay and only their pointers become null, which keeps EffectNpcs in step with
    // Effects by index.
    ASSERT_EQ(scene->EffectNpcs.size(), 2u);
    EXPECT_EQ(scene->EffectNpcs[0], nullptr);
    EXPECT_EQ(scene->EffectNpcs[1], nullptr);
    EXPECT_EQ(pack->context, nullptr);
    // The effects still run, without a speaker.
    scene->RunEffect();
    // Two effects were queued and one RunEffect call uses up one, which leaves 1.
    EXPECT_EQ(scene->Effects.size(), 1u);
}

}  // namespace
