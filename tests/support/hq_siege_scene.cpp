#include "support/hq_siege_scene.h"

#include "base/gbk.h"
#include "support/worldmap_writer.h"

namespace fixtures {

std::string HqSiegeYard() {
    // A road runs from the door to the yard between the two NPCs.
    WorldMapWriter map(24, 20);
    map.FillGround(44);
    for (int32_t r = 6; r < 20; ++r) map.SetGround(HqEntryCellX, r, 20);
    for (int32_t c = 6; c < 16; ++c) map.SetGround(c, 10, 20);
    return map.Packed();
}

std::vector<ObjectSpec> HqSiegeObjects() {
    return {
        {.slot = 0, .x = HqEntryCellX, .y = HqEntryCellY + 3, .npcNumber = 1, .name = "Out", .type = 0, .events = {HqExitEvent}},
        {.slot = HqGuardSlot, .x = 8, .y = 8, .npcNumber = HqGuardNpc, .name = "总坛看守员"_gbk, .type = 2, .width = 40,
         .height = 60, .events = {HqGuardEvent}, .display = 4},
        {.slot = HqMerchantSlot, .x = 13, .y = 8, .npcNumber = HqMerchantNpc, .name = "商人"_gbk, .type = 2, .width = 40,
         .height = 60, .events = {HqMerchantEvent}, .display = 4},
        {.slot = HqKeeperSlot, .x = 8, .y = 12, .npcNumber = HqGuardNpc, .name = "总坛看守员"_gbk, .type = 2, .width = 40,
         .height = 60, .events = {HqKeeperEvent}, .display = 4},
    };
}

std::string HqSiegeTables() {
    // The guards' effect only tells the server which event ran (kind 22); the merchant's opens the shop
    // and sends its NPC action (kind 10).
    return EventTables({EventRecord(1, {}, {0}), EventRecord(1, {}, {1}), EventRecord(1, {}, {2}), EventRecord(1, {}, {1})}, {},
                       {EffectSceneChange(1000, 16, 13, 4), EffectNumber(22, 0), EffectNumber(10, HqMerchantAction)});
}

std::vector<NpcSpec> HqSiegeNpcs() {
    // Figure 10598 is the data kit's human NPC figure.
    return {{HqGuardNpc, "总坛看守员"_gbk, 10598}, {HqMerchantNpc, "商人"_gbk, 10598}};
}

}  // namespace fixtures
