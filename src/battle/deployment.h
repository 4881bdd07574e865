#pragma once
// The battle set-up's own record, units table and deployment: the own fighter takes the role's values,
// the units table is built from the battle's NPC entries (or the event battle's scene units), every cell
// gets its place on the battlefield picture and the fighters and units are put on their start cells.
// The set-up itself (TKesh_Fight::SetUpBattle) calls the members in its order; the own fighter reads
// the role, the units the NPC data table and the scene's event objects.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "base/hook.h"

class TKesh_Fight;

// What the battle reads of an NPC data record: its name, the life a unit of it enters with, its
// highest life and its footprint code.
struct NpcBattleValues {
    std::string name;  // GBK
    int32_t life = 0, maxLife = 0;
    uint8_t footprint = 0;  // shape x 10 + size
};
// The NPC data table's record index of an NPC number, -1 when the table has none.
int32_t BattleNpcIndex(int32_t number);
// The record at that index; nothing outside the table or for a short record.
std::optional<NpcBattleValues> BattleNpcValuesAt(int32_t index);
// The name of the battlefield object with that number; empty for a free or missing slot.
std::string BattleObjectName(uint16_t object);

struct DeploymentHooks {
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
