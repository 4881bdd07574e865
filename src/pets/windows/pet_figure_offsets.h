#pragma once
// Where the trade, shop and boarded-list windows draw a pet figure, from the window's left and top. A
// figure outside 20500..20518 takes the window's base offset.
#include <cstdint>
#include <utility>

enum class PetFigureWindow : uint8_t { Trade, Shop, Boarded };

std::pair<int32_t, int32_t> PetFigureOffset(PetFigureWindow window, int32_t figure);
// The frame interval of a figure: 400 ms sick, else by mood category (2: 100, 3: 50, 4: 300, 150).
uint16_t PetFigureInterval(uint8_t sick, uint8_t mood);
// A pet, devil or guardian figure's frame drawn on the back surface at (x, y) by the figure composer,
// facing `direction`, in the composer's figure kind `kind`; nothing before the composer is made.
void DrawPetFigure(int32_t figure, int32_t frame, int32_t direction, int32_t kind, int32_t x, int32_t y);
