#pragma once
// The twenty house kinds: the housing controller and the house purchase list both read them.
#include <array>
#include <cstdint>
#include <string>

// A house kind: its name (GBK), kind 1..20, size (1 small, 2 large; shown as the floors), down payment,
// total price, house tax and loan instalment.
struct Rmirv_HomeStyle {
    std::string name;
    uint8_t kind, size;
    int32_t downPayment, totalPrice, tax, instalment;
};
// The 20 house kinds in kind order (row k - 1 is kind k).
const std::array<Rmirv_HomeStyle, 20>& HouseStyleTable();
