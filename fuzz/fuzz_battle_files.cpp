// Any bytes as the battle's data files: the random table and each rol\ entry (units, talk, scene,
// behaviours, end conditions). The table is always 65,536 bytes, a scene name at most ten characters,
// and no reader writes outside the battle state's tables.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "battle/battle_files.h"
#include "battle/kesh_fight.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    static std::vector<uint8_t> table;
    if (battlefiles::FillRandomTable(bytes, table) > 256 || table.size() != battlefiles::RandomTableBytes)
        __builtin_trap();
    static TKesh_Fight fight;
    battlefiles::ReadEventUnits(bytes, fight);
    battlefiles::ReadEventTalk(bytes, fight);
    battlefiles::ReadEventBehaviours(bytes, fight);
    battlefiles::ReadEventConditions(bytes, fight);
    battlefiles::SceneHeader header;
    if (battlefiles::ReadSceneHeader(bytes, header) && header.name.size() > battlefiles::SceneNameMax) __builtin_trap();
    (void)battlefiles::EventEntryName(bytes);
    return 0;
}
