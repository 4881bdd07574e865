#pragma once
// The battle command buttons: their names, which of them a battle allows, where they stand on screen (a
// per-character layout file), and the skills listed behind each skill command.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/hook.h"

// The 74 texts of the battle commands: button names 1..34, the siege names 35..37, refusals and
// not-selected texts; empty entries are empty texts. RangeError outside 0..73.
const std::string& BattleCommandText(int32_t n);

// One layout file read into button records 0..34 (x, y each).
using ButtonPositions = std::array<std::pair<int32_t, int32_t>, 35>;
enum class LayoutRead { Complete, Foreign, Error };
// Reads 8-byte records (x, y, little-endian) into `out` from record 0 on. With `ownerCheck`, a record 0
// whose x is not `ownId` ends the reading after it (Foreign). A cut record or a 36th record is an Error;
// the records read before it stay in `out`.
LayoutRead ReadButtonLayout(std::string_view bytes, bool ownerCheck, int32_t ownId, ButtonPositions& out);
// Records 22..25 with x all 0 (or all `sameAs` when it is non-zero) get the default row and record 26
// its default place.
void ApplyButtonDefaults(ButtonPositions& p, int32_t sameAs);

// What the battle reads of the own role; without a role each is 0 (none).
int32_t BattleOwnCharacterId();
int32_t BattleOwnSect();
// The role's selected skill of slot 0..14 (0 empty), a skill's level, and whether it is learnt.
int32_t BattleSelectedSkill(int32_t slot);
int32_t BattleSkillLevel(int32_t skill);
bool BattleKnowsSkill(int32_t skill);
// The weapon in hand (item number and value, 0 none) and an item's weapon kind byte.
std::pair<int32_t, int32_t> BattleWeaponInHand();
int32_t BattleWeaponKind(int32_t item);

// What the buttons read from the panels; app/ wires them.
struct CommandButtonHooks {
    // The skill the martial-arts window binds to hot-key slot 0..49 (0 none).
    Hook<int32_t(int32_t slot)> hotKeySkill{"CommandButtonHooks.hotKeySkill"};
    // The martial-arts manager loads the data of a skill action (skill × 100 + 1).
    Hook<void(int32_t action)> ensureSkillData{"CommandButtonHooks.ensureSkillData"};
    // The stage's sect grant tables (the four-entry token table, the weapon table), entry 1 first: each
    // entry an item value and the two commands (1..4) it grants.
    struct SectGrant {
        int32_t value = 0;
        uint8_t commandA = 0, commandB = 0;
    };
    Hook<std::vector<SectGrant>(bool tokens)> sectGrants{"CommandButtonHooks.sectGrants"};
    // The control panel's flag that lets war 211400 keep its commands.
    Hook<bool()> warPanelFlag{"CommandButtonHooks.warPanelFlag"};
};
CommandButtonHooks& TheCommandButtonHooks();

// Team battle mode's HUD: its selected skill slot and the targeting kind of the own hero's skill.
struct TeamBattleHooks {
    struct SelectedSkill {
        int32_t slot = 0;            // 1..5; any other value decides nothing
        uint8_t entryKind = 0;       // kind 2 entries have a cool-down
        int32_t coolDownSeconds = 0;
        uint32_t msSinceUsed = 0;
        int32_t targetKind = 0;      // the targeting kind of the hero's skill
    };
    Hook<SelectedSkill()> selectedSkill{"TeamBattleHooks.selectedSkill"};
    Hook<void(const std::string& text)> notice{"TeamBattleHooks.notice"};
};
TeamBattleHooks& TheTeamBattleHooks();
