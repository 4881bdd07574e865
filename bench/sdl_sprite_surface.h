#pragma once
// The SDL side of the sprite benchmarks: a frame of our artwork as SDL's best path keeps it, an RGB565
// surface converted through its palette once, keyed on 0 and RLE accelerated.
#include <SDL.h>

#include <algorithm>
#include <cstdint>

#include "platform/surface.h"
#include "support/sprite_writer.h"

inline SDL_Surface* SdlSpriteSurface(const fixtures::PackFrame& f, const fixtures::SpritePalette& pal) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, f.width, f.height, 16, SDL_PIXELFORMAT_RGB565);
    for (int y = 0; y < f.height; ++y) {
        auto* row = reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < f.width; ++x) row[x] = pal[uint8_t(f.indices[size_t(y * f.width + x)])];
    }
    SDL_SetColorKey(s, SDL_TRUE, 0);
    SDL_SetSurfaceRLE(s, 1);
    return s;
}

// What a draw left on a cleared picture, as an SDL program keeps a drawing it cannot make itself (a text,
// a composed label): an RGB565 surface of the box around its non-black pixels, keyed on 0 with RLE when
// `keyed`; the box's corner goes to `left`, `top`. Null when nothing was drawn.
inline SDL_Surface* SdlSurfaceOfDrawn(const platform::PixelView& v, bool keyed, int32_t& left, int32_t& top) {
    left = v.width, top = v.height;
    int32_t right = -1, bottom = -1;
    for (int32_t y = 0; y < v.height; ++y)
        for (int32_t x = 0; x < v.width; ++x)
            if (v.Row(y)[x] != 0) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    if (right < 0) return nullptr;
    const int32_t w = right - left + 1, h = bottom - top + 1;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 16, SDL_PIXELFORMAT_RGB565);
    for (int32_t y = 0; y < h; ++y)
        std::copy_n(v.Row(top + y) + left, w, reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch));
    if (keyed) {
        SDL_SetColorKey(s, SDL_TRUE, 0);
        SDL_SetSurfaceRLE(s, 1);
    }
    return s;
}
