#pragma once
// The team portraits: while the own character walks in a group, a strip of small portraits at the top
// left (the leader first), with health bars in battle and the command holders' mark in one kind of
// battle. Pointing at a portrait shows the character's name as a hint. Nothing is kept besides the
// hint: each frame reads the group directory and the battle state.
#include <cstdint>
#include <string>
#include <vector>
#include "base/hook.h"

#include "ui/zor_menu.h"

struct GroupPicHooks {
    // The battle's four command-holder ids.
    Hook<std::vector<int32_t>()> commandHolders{"GroupPicHooks.commandHolders"};
};

class TVosk_GroupPicForm : public Tzor_Form {
public:
    static constexpr int32_t BarMax = 36;
    TVosk_GroupPicForm();
    ~TVosk_GroupPicForm() override;

    static GroupPicHooks& Hooks();
    // The ids of the own group's slots: the leader, then the members in order; empty without a group.
    static std::vector<int32_t> SlotIds();
    // current x 36 div (maximum + 1) of the last combatant in use with that id, 0..36.
    static int32_t HealthBarLength(int32_t id);
    static uint16_t BarColour(int32_t length);
    static bool IsBattleCommandHolder(int32_t id);

    void Update(Tzor_MenuHandler& manager) override;
    void DrawHint() override;
};
