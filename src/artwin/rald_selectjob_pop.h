#pragma once
// The profession pop-up of character creation: "请选择角色职业" and two profession lines. A click on one
// hands the choice to the creation window, which moves to the matching set of appearances for the
// trading line, and closes the pop-up.
#include <array>
#include <cstdint>
#include <string>

#include "base/hook.h"
#include "ui/zor_menu.h"

class Trald_SelectJob_Pop : public Tzor_Form {
public:
    static constexpr int32_t Choices = 2;
    // The creation window's eight appearance bytes of the trading line's set, in field order.
    static constexpr std::array<uint8_t, 8> TradingLooks = {11, 138, 11, 138, 14, 18, 142, 145};

    Trald_SelectJob_Pop();
    ~Trald_SelectJob_Pop() override;

    // The creation window's opener: made, registered and shown when none is open.
    static Trald_SelectJob_Pop& OpenInstance();
    static void CloseInstance();
    void Show();
    // The last choice whose hit rectangle holds the screen point; -1 when none.
    int32_t ChoiceAt(int32_t x, int32_t y) const;
    bool Hovered(int32_t choice, int32_t x, int32_t y) const;
    void Choose(int32_t x, int32_t y);
    static std::string ChoiceText(int32_t choice);

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    // The creation window takes the choice: its profession-pending flag cleared, the profession set and,
    // for choice 1, the trading line's appearance set.
    static Hook<void(int32_t choice)> chosen;

    int32_t frame = -1;
};
