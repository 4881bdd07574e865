// The battlefield map's reach into the scene handler and the character list.
#include "app/battle_wiring.h"
#include "base/global.h"
#include "battle/field_map.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "player/zor_role.h"
#include "world/interior.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

namespace {

// Null when there is no character list, when the id is not found in it, or when the character
// found yields no player data. Callers must check before reading sect fields.
const Tzor_Player* BfPlayer(int32_t id) {
    const auto* men = find<Tzor_ManManager>();
    const Tzor_Man* man = men ? men->FindMan(id) : nullptr;
    return man ? man->Player() : nullptr;
}

int32_t BfOwnId() {
    const auto* men = find<Tzor_ManManager>();
    return men ? men->ownId : 0;
}

}  // namespace

void WireBattleFieldMap() {
    // Without a fight the request is dropped and no map is loaded.
    TheBattleScreenHooks().loadFieldMap = [](int32_t battleNumber) {
        if (auto* fight = find<TKesh_Fight>()) BattleLoadFieldMap(BattleScreen(), *fight, battleNumber);
    };
    FieldMapHooks& h = TheFieldMapHooks();
    h.loadScene = [](const std::string& name) {
        auto* scene = find<TQuen_SceneHandle>();
        return scene && scene->LoadScene(name);
    };
    h.layer = [](int32_t layer) -> const InteriorArea* {
        const auto* scene = find<TQuen_SceneHandle>();
        // The bounds are checked before the cast to size_t, which would turn a layer of -1 into a
        // huge index.
        if (!scene || layer < 0 || layer >= TQuen_SceneHandle::MaxAreas) return nullptr;
        return &scene->areas[static_cast<size_t>(layer)];
    };
    h.ownId = [] { return BfOwnId(); };
    h.ownSect = [] {
        const auto* role = find<Tzor_Role>();
        return role ? static_cast<int32_t>(role->GetSect()) : 0;
    };
    // The name comes from the character list while ownSect above asks the role, so one can be
    // present without the other.
    h.ownSectName = [] {
        const Tzor_Player* p = BfPlayer(BfOwnId());
        return p ? p->sectName : std::string();
    };
    // An empty optional means the character was not found, which keeps it apart from a player
    // whose sect id is 0.
    h.characterSect = [](int32_t id) -> std::optional<int32_t> {
        const Tzor_Player* p = BfPlayer(id);
        if (!p) return std::nullopt;
        return static_cast<int32_t>(p->sectId);
    };
    h.characterSectName = [](int32_t id) {
        const Tzor_Player* p = BfPlayer(id);
        return p ? p->sectName : std::string();
    };
}

// The whole field map structure is reset, including npcSect, which WireBattleBoard sets. Of the
// battle screen's slots only loadFieldMap goes, since other wirings fill the rest.
void UnwireBattleFieldMap() {
    TheFieldMapHooks() = FieldMapHooks{};
    TheBattleScreenHooks().loadFieldMap = nullptr;
}
