// The battlefield's own figures (organisation buildings, siege fighters, the guardian, the changed look of
// the twelve-pillar unit, the human NPC's attack row) in role\npc13.mrg, and the NPC records that name
// the buildings and the three giants, so a unit of those numbers finds its figure and its name.
#include "base/gbk.h"
#include "datakit.h"
#include "support/battle_figures.h"
#include "support/table_writer.h"

namespace datakit {
std::vector<fixtures::NpcSpec> BattleFigureNpcs();
}

std::vector<fixtures::NpcSpec> datakit::BattleFigureNpcs() {
    std::vector<fixtures::NpcSpec> npcs;
    // A unit's figure is the record's 16-bit figure number; numbers above 32767 keep their bits.
    for (int32_t f : fixtures::BattleBuildingFigures())
        npcs.push_back({static_cast<uint16_t>(f), "建筑"_gbk + std::to_string(f),
                        static_cast<int16_t>(static_cast<uint16_t>(f))});
    const std::pair<uint16_t, std::string> giants[] = {{50001, "巨龙"_gbk}, {50002, "巨章"_gbk}, {50003, "巨蜥"_gbk}};
    for (const auto& [number, name] : giants)
        npcs.push_back({number, name, static_cast<int16_t>(number)});
    return npcs;
}

namespace {

void BfWriteBattleFigures(const datakit::Folders& f) { fixtures::WriteBattleFigures(f.data); }

const bool bfRegistered = datakit::AddStep("battle figures", BfWriteBattleFigures);

}  // namespace
