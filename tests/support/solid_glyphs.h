#pragma once
// Text fireworks in tests without the font files: every glyph of the fonts reads as solid ink (or, with
// `ink` false, as blank), for one scope.
#include <cstring>
#include <utility>

#include "world/shows/dask_letcharfire.h"

namespace fixtures {

class SolidGlyphsScope {
public:
    explicit SolidGlyphsScope(bool ink = true) : saved_(TDask_LetCharFire::FontGlyphs()) {
        TDask_LetCharFire::FontGlyphs() = [ink](uint8_t* to, size_t capacity, int32_t kind, int32_t) -> size_t {
            const size_t size = kind == 1 ? 30 : kind == 2 ? 15 : kind == 3 ? 72 : kind == 4 ? 48 : 0;
            if (size == 0 || capacity < size) return 0;
            std::memset(to, ink ? 0xFF : 0, size);
            return size;
        };
    }
    ~SolidGlyphsScope() { TDask_LetCharFire::FontGlyphs() = std::move(saved_); }
    SolidGlyphsScope(const SolidGlyphsScope&) = delete;
    SolidGlyphsScope& operator=(const SolidGlyphsScope&) = delete;

private:
    TDask_LetCharFire::GlyphSource saved_;
};

}  // namespace fixtures
