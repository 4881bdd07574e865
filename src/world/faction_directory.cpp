// The sect directory's questions about masters and officers, and sects coming and going.
#include "base/errors.h"
#include "base/global.h"
#include "world/zor_directory.h"
#include "world/zor_man.h"

// The master and name are written over the entry that AddFaction returns an index for. The name
// keeps its first 20 bytes, so a 24-byte name loses its last four.
int32_t Tzor_FactionManager::SetFaction(int32_t masterId, uint16_t sectId, std::string_view name) {
    const int32_t at = AddFaction(sectId);
    Tzor_Faction& f = factions[static_cast<size_t>(at)];
    f.masterId = masterId;
    f.name = std::string(name.substr(0, 20));
    return at;
}

// -1 means the sect is not in the directory, while 0 is what ClearMaster leaves in a sect that is.
int32_t Tzor_FactionManager::GetMaster(uint16_t sectId) const {
    const int32_t at = IndexOfId(sectId);
    return at < 0 ? -1 : factions[static_cast<size_t>(at)].masterId;
}

void Tzor_FactionManager::ClearMaster(uint16_t sectId) {
    if (Tzor_Faction* f = GetFaction(IndexOfId(sectId))) f->masterId = 0;
}

bool Tzor_FactionManager::IsMaster(uint16_t sectId, int32_t playerId) const {
    const int32_t at = IndexOfId(sectId);
    return at >= 0 && factions[static_cast<size_t>(at)].masterId == playerId;
}

// The rank is checked before the sect is looked up, so a rank outside 1..4 throws even for an
// unknown sect.
bool Tzor_FactionManager::IsOfficer(uint16_t sectId, int32_t playerId, int32_t rank) const {
    if (rank < 1 || rank > 4) throw RangeError("officer rank outside 1..4");
    const int32_t at = IndexOfId(sectId);
    if (at < 0) return false;
    const auto& o = factions[static_cast<size_t>(at)].officers;
    // Two neighbouring places share a rank: rank 3 looks at officers[4] and officers[5], which
    // SetOfficer fills as kinds 5 and 6.
    const size_t first = static_cast<size_t>(rank - 1) * 2;
    return o[first] == playerId || o[first + 1] == playerId;
}

// The sect is not passed in but read from the player's own record, so the player must be in the
// player list with the sect already set; otherwise sect 0 is looked up.
void Tzor_FactionManager::SetOfficer(int32_t kind, int32_t playerId) {
    if (kind < 1 || kind > 8) return;
    auto* players = find<Tzor_PlayerManager>();
    const Tzor_Player* p = players ? players->GetPlayer(players->IndexOfId(playerId)) : nullptr;
    const auto sect = static_cast<uint16_t>(p ? p->sectId : 0);
    if (Tzor_Faction* f = GetFaction(IndexOfId(sect))) f->officers[static_cast<size_t>(kind - 1)] = playerId;
}

void Tzor_FactionManager::RemoveFaction(uint16_t sectId) {
    const int32_t at = IndexOfId(sectId);
    if (at < 0) return;
    // Erasing moves the later sects down one index, so an index taken before this call must be
    // looked up again.
    factions.erase(factions.begin() + at);
    if (auto* players = find<Tzor_PlayerManager>()) players->LeaveSect(0, sectId);
}
