#pragma once
// The sea base's depot: for the five kinds of defence device, how many the organisation holds in all and
// how many are still in the depot (the rest stand in the sea base's layout).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "ui/zor_menu.h"

class TWemo_InquireDepotForm : public Tzor_Form {
public:
    static constexpr int32_t Facilities = 5;
    static constexpr uint16_t FirstItem = 49053;
    struct Counts {
        uint16_t placed = 0, remaining = 0, total = 0;
    };

    TWemo_InquireDepotForm();
    ~TWemo_InquireDepotForm() override;
    // Counts the facilities of the stored layout (194/1) by kind.
    void CountPlaced(std::string_view layout);
    // 194/2 records (u16 item, 3 bytes, u16 remaining); items outside 49053..49057 are ignored.
    void SetStock(std::string_view records);
    void BuildRows();
    void Show();
    void Close();
    void PageUp() { page = 0; }
    void PageDown() { page = 1; }
    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    std::array<std::string, 20> rows;
    std::array<Counts, Facilities> counts{};
    uint8_t page = 0;
    int32_t background = -1;
};
