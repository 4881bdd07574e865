#pragma once
// The "施展内功" menu of the command panel: what the character can do with its inner force. A click
// checks on the client and sends the inner-force command; the menu closes after every choice except the
// point-healing one, which hides it until a target is picked.
#include <cstdint>
#include <string>

#include "ui/zor_menu.h"

class TDask_UseForce : public Tzor_Form {
public:
    static constexpr uint8_t NoRow = 100;

    TDask_UseForce();
    ~TDask_UseForce() override;

    // The command panel's opener: makes and registers the menu when none exists, then Open.
    static TDask_UseForce& OpenInstance();
    // Adds the optional rows for the arts the role knows, focuses the menu and makes it modal.
    void Open();
    static void CloseInstance();
    // The target pick of 点穴疗伤: a character of the player directory gets code 10 with its id.
    static void HealTarget(int32_t characterId);

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    // The row under a screen point, NoRow outside the rows.
    uint8_t RowAt(int32_t x, int32_t y) const;
    std::string RowText(uint8_t row) const;
    // The inner force art 1002 needs at its level (0 outside 50..100).
    static int32_t MuscleChangeNeed(int32_t level);

    uint16_t pressedRow = NoRow;
    uint8_t lastRow = 7;
    uint8_t muscleRow = NoRow;  // 易筋经
    uint8_t pointRow = NoRow;   // 点穴疗伤
    int32_t background = -1;

private:
    // Runs the row's checks and request; false when the menu must stay (it waits for a target).
    bool Choose(uint8_t row);
};
