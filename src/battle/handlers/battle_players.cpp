#include "battle/handlers/battle_players.h"

#include "base/global.h"
#include "battle/field_codec.h"
#include "battle/kesh_fight.h"
#include "features/events/stage_events.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

namespace {
// The party list is the first three slots of the mode-28 ranking (169/207); the fourth is the own value.
constexpr size_t BattlePartySlots = 3;
}  // namespace

std::string BattleCutName(std::string name, size_t n) {
    if (name.size() <= n) return name;
    size_t at = 0;
    while (at < n) {
        const size_t step = static_cast<uint8_t>(name[at]) >= 0x81 ? 2 : 1;
        if (at + step > n) break;
        at += step;
    }
    name.resize(at);
    return name;
}

BattlePlayerLooks BattleLooksOf(int32_t id) {
    BattlePlayerLooks looks;
    auto* men = find<Tzor_ManManager>();
    const int32_t index = men ? men->IndexOfId(id) : -1;
    auto* players = find<Tzor_PlayerManager>();
    looks.man = men ? men->GetMan(index) : nullptr;
    // A player the scene does not show is drawn as scene character 0, the way the server's other
    // clients draw it too: its looks, name, organisation and maximum life.
    const Tzor_Man* shown = looks.man ? looks.man : (men ? men->GetMan(0) : nullptr);
    const Tzor_Player* record = players ? players->GetPlayer(players->IndexOfId(shown ? shown->id : id)) : nullptr;
    if (record) looks.organisation = record->orgId;
    if (!shown) {
        // No scene at all: the directory's name, else the id.
        looks.name = BattleCutName(record && !record->name.empty() ? record->name : std::to_string(id));
        return looks;
    }
    looks.sceneIndex = looks.man ? index : 0;
    looks.figure = shown->GetFigure();
    looks.face = shown->GetFace();
    std::string name = shown->GetName();
    const ManManagerHooks& h = Tzor_ManManager::Hooks();
    if (h.crossServer && h.crossServer())
        name = (h.shortenName ? h.shortenName(shown->homeServer) : shown->homeServer) + " " + name;
    looks.name = BattleCutName(name);
    // The own maximum is the role's, the others' the battle value the directory keeps for them.
    looks.maxLife = shown->GetBattleValue();
    return looks;
}

bool BattlePartyMember(int32_t id) {
    const StageEvents* stage = find<StageEvents>();
    if (!stage || id == 0) return false;
    for (size_t k = 0; k < BattlePartySlots; ++k)
        if (stage->RankSlots[k].id == id) return true;
    return false;
}

BattlePlayerLooks BattlePlacePlayer(TKesh_Fight& fight, Human& h, int32_t id, uint8_t camp, int32_t life,
                                    uint8_t listIndex) {
    BattlePlayerLooks looks = BattleLooksOf(id);
    h.id = id;
    h.listIndex = listIndex;
    h.sceneIndex = looks.sceneIndex;
    h.figure = looks.figure;
    h.face = looks.face;
    h.name = looks.name;
    h.inUse = 1;
    h.camp = camp;
    fight.NoteCampNumber(camp);
    h.life = life;
    return looks;
}

void BattleSetStatuses(Human& h, uint16_t mask) {
    for (uint32_t t = 1; t <= 27; ++t) h.statusSlots[t] = BattleIsStatusSet(t, mask) ? 1 : 0;
}
