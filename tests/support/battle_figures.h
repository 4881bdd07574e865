#pragma once
// The figures the battlefield draws that the other sprite sets lack, in our own art: the organisation
// buildings (41391..41399, 44003..44007, 44016..44018) as small houses with a waving flag, the siege
// fighters (42015, 42016), the guardian figure of the joint units (20452), the changed look of the
// twelve-pillar unit (10694) and the attack row of the human NPC figure (10598a). Each figure has its
// walk ("w"), stand ("s") and attack ("a") packs in eight directions. Written as role\npc13.mrg, an NPC
// archive no other set uses.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "support/mrg_writer.h"

namespace fixtures {

// The building figures drawn by the kit, and every figure it writes w, s and a packs for.
std::vector<int32_t> BattleBuildingFigures();
std::vector<int32_t> BattleFigureNumbers();
// The entries of role\npc13.mrg ("role\44003w.cp" ...), plus "role\10598a.cp".
std::vector<MrgEntry> BattleFigureEntries();
void WriteBattleFigures(const std::filesystem::path& dataRoot);

}  // namespace fixtures
