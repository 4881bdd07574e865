#pragma once
// The headquarters materials window an NPC of the headquarters offers: stone, charcoal, steel and wood
// bought for money in steps of 10,000 units, all four in one request (147/15). The window is modal and
// holds the running scene effect until its buy or close button ends it.
#include <array>
#include <cstdint>
#include <string>

#include "ui/zor_menu.h"

class TVosk_ZoneStoreResForm : public Tzor_Form {
public:
    static constexpr int32_t Materials = 4;
    static constexpr int32_t Step = 10000;
    // Rows in the order shown: stone, charcoal, steel, wood; the code the server knows each by.
    static constexpr std::array<uint8_t, Materials> Codes{2, 4, 3, 1};
    static constexpr std::array<uint8_t, Materials> UnitPrices{1, 1, 1, 1};
    static constexpr std::array<int32_t, Materials> RowY{40, 60, 80, 100};

    TVosk_ZoneStoreResForm();
    ~TVosk_ZoneStoreResForm() override;

    // NPC service 37: the one window, made and registered when missing, shown, focused and modal.
    static void Open();

    // The row's "scr007" (+10,000) and "scr008" (-10,000, never below 0); the total follows.
    void Raise(int32_t row);
    void Lower(int32_t row);
    // "Buy002": refused with "金钱不足" while the money carried is below the total, else the request goes
    // out and the window closes.
    void Buy();
    // "cls002" and the end of a purchase: the scene effect and the modal state end, the window goes.
    void Close();

    // The request's payload: code byte and quantity (int32) for each row with a quantity, in row order.
    std::string Payload() const;

    void Draw() override;

    std::array<int32_t, Materials> quantities{};
    int64_t total = 0;

private:
    void Recount();
    int32_t background_ = -1;
};
