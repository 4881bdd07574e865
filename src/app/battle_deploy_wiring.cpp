// The battle set-up's reach into the role, the NPC data table, the event objects and the ship window.
#include <cstring>

#include "app/battle_wiring.h"
#include "base/global.h"
#include "battle/command_buttons.h"
#include "battle/deployment.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "handlers/helpers.h"
#include "hud/zor_controlform.h"
#include "net/zor_comm.h"
#include "player/npc_data.h"
#include "player/zor_role.h"
#include "world/scene_events/vosk_objects.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

namespace {

// The role's attribute codes of the current and maximum qi (the battle's life) and inner force.
constexpr int32_t LifeCode = 24, MaxLifeCode = 23, InnerPowerCode = 27;
// Where the NPC data record keeps what the set-up reads: the name (a length-prefixed string), the
// starting and maximum life and the footprint code.
constexpr size_t NpcNameAt = 2, NpcNameBytes = 20, NpcLifeAt = 33, NpcMaxLifeAt = 37, NpcFootprintAt = 54;

int32_t BdI32(const std::string& r, size_t at) {
    uint32_t v = 0;
    for (size_t b = 0; b < 4; ++b) v |= static_cast<uint32_t>(static_cast<uint8_t>(r[at + b])) << (8 * b);
    return static_cast<int32_t>(v);
}

std::optional<DeploymentHooks::NpcRecord> BdNpcRecord(int32_t index) {
    const auto* table = find<Tzor_NpcData>();
    if (!table || index <= 0 || index > table->count || static_cast<size_t>(index) >= table->base.size())
        return std::nullopt;
    const std::string& r = table->base[static_cast<size_t>(index)];
    if (r.size() < NpcRecordSize) return std::nullopt;
    DeploymentHooks::NpcRecord out;
    const size_t length = std::min<size_t>(static_cast<uint8_t>(r[NpcNameAt]), NpcNameBytes);
    out.name = r.substr(NpcNameAt + 1, length);
    out.life = BdI32(r, NpcLifeAt);
    out.maxLife = BdI32(r, NpcMaxLifeAt);
    out.footprint = static_cast<uint8_t>(r[NpcFootprintAt]);
    return out;
}

}  // namespace

void WireBattleDeploy() {
    DeploymentHooks& h = TheDeploymentHooks();
    h.ownRole = [] {
        DeploymentHooks::OwnRole v;
        const auto* role = find<Tzor_Role>();
        if (!role) return v;
        v.id = role->id;
        v.name = role->GetName();
        v.organisation = role->GetOrganizationId();
        v.life = static_cast<int32_t>(role->Attr(LifeCode));
        v.maxLife = static_cast<int32_t>(role->Attr(MaxLifeCode));
        v.innerPower = static_cast<int32_t>(role->Attr(InnerPowerCode));
        v.statuses = role->statuses;
        return v;
    };
    h.homeServerLabel = [] {
        const auto* link = find<Tzor_Commute>();
        if (!link || !link->OnSecondLink()) return std::string();
        const auto* men = find<Tzor_ManManager>();
        const Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
        return own && !own->homeServer.empty() ? ShortenName(own->homeServer) : std::string();
    };
    h.npcIndex = [](int32_t number) {
        const auto* table = find<Tzor_NpcData>();
        if (!table || number < 0 || number > 0xFFFF) return int32_t{-1};
        const uint16_t at = table->FindNpcDataIndex(static_cast<uint16_t>(number));
        return at == 0 ? int32_t{-1} : int32_t{at};
    };
    h.npcRecord = BdNpcRecord;
    h.objectName = [](uint16_t object) {
        auto* objects = find<TVosk_objArray>();
        if (!objects || object >= TVosk_objArray::Capacity) return std::string();
        const TVosk_Object& o = objects->At(object);
        return o.InUse() ? o.name : std::string();
    };

    // In the contest battles the panel's bars show the own fighter's battle life and inner power.
    Tzor_ControlForm::panelValues.battle = [] {
        PanelValues::BattleCounters b;
        const auto* fight = find<TKesh_Fight>();
        if (!fight) return b;
        const uint8_t mode = fight->battleKind;
        if (mode != 11 && mode != 13 && mode != 15) return b;
        const Human& me = fight->fighters[0];
        b.kind = mode;
        b.counter = me.life;
        b.counterMax = me.maxLife;
        b.value = me.innerPower;
        b.second = me.innerPower;
        return b;
    };
}

void UnwireBattleDeploy() {
    TheDeploymentHooks() = DeploymentHooks{};
    Tzor_ControlForm::panelValues.battle = nullptr;
}
