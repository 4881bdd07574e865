#pragma once
// Where the trade, shop and boarded-list windows draw a pet figure, from the window's left and top. A
// figure outside 20500..20518 takes the window's base offset.
#include <cstdint>
#include <utility>

enum class PetFigureWindow : uint8_t { Trade, Shop, Boarded };

std::pair<int32_t, int32_t> PetFigureOffset(PetFigureWindow window, int32_t figure);
// The frame interval of a figure: 400 ms sick, else by mood category (2: 100, 3: 50, 4: 300, 150).
uint16_t PetFigureInterval(uint8_t sick, uint8_t mood);
