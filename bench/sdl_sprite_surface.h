#pragma once
// The SDL side of the sprite benchmarks: a frame of our artwork as SDL's best path keeps it, an RGB565
// surface converted through its palette once, keyed on 0 and RLE accelerated.
#include <SDL.h>

#include <cstdint>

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
