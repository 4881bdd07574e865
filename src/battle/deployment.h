#pragma once
// The battle set-up's own record, units table and deployment: the own fighter takes the role's values,
// the units table is built from the battle's NPC entries (or the event battle's scene units), every cell
// gets its place on the battlefield picture and the fighters and units are put on their start cells.
// The set-up itself (TKesh_Fight::SetUpBattle) calls the members in its order; this header holds what
// they read above the battle layer.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "base/hook.h"

class TKesh_Fight;

struct DeploymentHooks {
    // The role's values the own fighter starts with.
    struct OwnRole {
        int32_t id = 0;
        std::string name;  // GBK
        int32_t organisation = 0;
        int32_t life = 0, maxLife = 0, innerPower = 0;
        std::array<uint8_t, 2> appearance{};
        int32_t roleValue = 0;
        std::array<int16_t, 28> statuses{};  // 1..27
    };
    Hook<OwnRole()> ownRole{"DeploymentHooks.ownRole"};
    // While the link runs on the hand-over socket: the own character's home-server label, shortened as
    // names are; empty otherwise.
    Hook<std::string()> homeServerLabel{"DeploymentHooks.homeServerLabel"};
    // The NPC data table: the record index of an NPC number (-1 absent) and what the set-up reads of it.
    struct NpcRecord {
        std::string name;  // GBK
        int32_t life = 0, maxLife = 0;
        uint8_t footprint = 0;  // shape x 10 + size
    };
    Hook<int32_t(int32_t number)> npcIndex{"DeploymentHooks.npcIndex"};
    Hook<std::optional<NpcRecord>(int32_t index)> npcRecord{"DeploymentHooks.npcRecord"};
    // The name of the battlefield object with that number.
    Hook<std::string(uint16_t object)> objectName{"DeploymentHooks.objectName"};
    // The ship control window's state byte (0 without the window).
    Hook<uint8_t()> shipWindowState{"DeploymentHooks.shipWindowState"};
};
DeploymentHooks& TheDeploymentHooks();

// The mode-13 hero table's inner power and life of a hero (1..23); nothing outside the table.
struct Mode13HeroValues {
    int32_t innerPower = 0, life = 0;
};
std::optional<Mode13HeroValues> Mode13Hero(int32_t heroIndex);

// The life a mode-11 hero starts with; nothing for the heroes that keep the role's life.
std::optional<int32_t> Mode11HeroLife(int32_t heroIndex);
// The NPC kinds the deployment leaves where the server put them.
bool IsUndeployedUnitKind(int32_t kind);
