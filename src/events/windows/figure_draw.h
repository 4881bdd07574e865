#pragma once
// The event windows' character figures, drawn by the sprite composer onto the back surface (figure
// number, frame, direction, action) at a screen point; nothing without a composer.
#include <cstdint>

#include "base/global.h"
#include "media/mainrole.h"
#include "platform/surface.h"

inline void DrawEventFigure(uint16_t figure, int32_t x, int32_t y, int32_t frame, int32_t direction = 4, int32_t action = 1) {
    if (auto* composer = find<Tmainrole>())
        composer->DrawFigureToSurface(x, y, 0, PicRect{}, platform::BackSurface().View(), frame, direction, action, figure);
}
