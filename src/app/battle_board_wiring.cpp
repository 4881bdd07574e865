// The score board's and the fighter panels' reach into the NPC data table and the role.
#include <cstdint>

#include "base/global.h"
#include "battle/field_map.h"
#include "battle/score_board.h"
#include "player/npc_data.h"

namespace {

// The sect code sits in byte 82 of an NPC data record.
constexpr size_t NpcSectAt = 82;

int32_t BbNpcSect(int32_t index) {
    const auto* table = find<Tzor_NpcData>();
    if (!table || index < 0 || index > table->count || static_cast<size_t>(index) >= table->base.size()) return 0;
    const std::string& r = table->base[static_cast<size_t>(index)];
    return r.size() > NpcSectAt ? static_cast<uint8_t>(r[NpcSectAt]) : 0;
}

}  // namespace

void WireBattleBoard() { TheFieldMapHooks().npcSect = BbNpcSect; }

void UnwireBattleBoard() {
    TheFieldMapHooks().npcSect = nullptr;
    TheScoreBoardHooks() = ScoreBoardHooks{};
}
