// The effect-value, musket and kite bodies as the server sends them, applied in a battle with fighters
// and units in use.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/errors.h"
#include "base/global.h"
#include "battle/kesh_fight.h"
#include "player/rule_tables.h"
#include "player/zor_role.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    Made<Tzor_Role> role;
    Made<TKesh_Fight> fight;
    fight->usedFighters = 250;
    for (size_t i = 0; i < fight->fighters.size(); ++i) {
        fight->fighters[i].inUse = 1;
        fight->fighters[i].id = static_cast<int32_t>(i);
        fight->units[i].inUse = 1;
        fight->units[i].id = 100000000 + static_cast<int32_t>(i) * 100000;
    }
    role->equipment[3] = {26001, 1, 1, 0};
    role->equipment[6] = {14901, 1, 1, 0};
    for (auto apply : {BattleApplyEffectValues, ReplaceBrokenMusket, ReplaceBrokenKite}) {
        try {
            apply(body);
        } catch (const ClientError&) {
        }
    }
    return 0;
}
