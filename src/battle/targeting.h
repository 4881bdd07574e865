#pragma once
// The pointer on the battlefield turned into battle actions (TKesh_Fight::ClickCell, PointerMoved,
// PointerReleased, ActOnHoveredCell and the own move they start), and the battle input that reaches them
// from the window layer (TKesh's key and mouse entry points, battle_input.cpp). What they reach above the
// battle layer, or in battle steps built elsewhere, goes through the named slots below; app/ wires them.
#include <cstdint>
#include <string>

#include "base/hook.h"

class TKesh_Fight;

struct TargetingHooks {
    // The martial-arts manager's two effect counters are cleared when an action goes out.
    Hook<void()> clearArtEffectCounters{"TargetingHooks.clearArtEffectCounters"};
    // The shortcut-bar entry whose item is being used is cleared (summon items: the entry linked to the
    // bag slot of the item when there is one).
    Hook<void(uint16_t item, bool linked)> clearShortcutInUse{"TargetingHooks.clearShortcutInUse"};
    // Mode 15: the cell is marked in the role's cell map (the own move does not go there).
    Hook<bool(int32_t row, int32_t column)> mode15CellBarred{"TargetingHooks.mode15CellBarred"};
    // Mode 19's hero panel: its state (0 closed), a left click (the player and map selection of states 2
    // and 3), a right click (back to the own player, or state 2), and its target test in state 3 when the
    // selected hero is the own one (true: the cell may be aimed at; also true in every other case).
    Hook<uint8_t()> teamPanelState{"TargetingHooks.teamPanelState"};
    Hook<void(TKesh_Fight& fight, int32_t x, int32_t y)> teamPanelLeftClick{"TargetingHooks.teamPanelLeftClick"};
    Hook<void(TKesh_Fight& fight)> teamPanelRightClick{"TargetingHooks.teamPanelRightClick"};
    Hook<bool(int32_t row, int32_t column)> teamPanelAcceptsTarget{"TargetingHooks.teamPanelAcceptsTarget"};
};
TargetingHooks& TheTargetingHooks();

struct BattleInputHooks {
    // Mode 19: the keys A, B, D, F, G, I, O, S and W go to the team battle's command window.
    Hook<void(uint16_t key)> teamCommandKey{"BattleInputHooks.teamCommandKey"};
    // The skill the martial-arts panel binds to slot 0..49 of a skill category's hot-key list (0 none).
    Hook<int32_t(int32_t category, int32_t slot)> categoryHotKeySkill{"BattleInputHooks.categoryHotKeySkill"};
};
BattleInputHooks& TheBattleInputHooks();

namespace battleinput {
// The command of a letter hot key held with Ctrl (0 for a key without one).
uint8_t HotKeyCommand(uint16_t key);
// The skill category of the weapon in hand (the sub-code of a skill choice).
int32_t WeaponSkillCategory();
}  // namespace battleinput
