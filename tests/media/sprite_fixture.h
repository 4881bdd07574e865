#pragma once
// A data root with the files the sprite composer reads: the three required role palettes, dat\item3.dat,
// and archives written per test. Frames of one pixel mark places: a 1 × 1 frame at offset (0, 0) shows
// exactly where the drawing put it.
#include <string>
#include <vector>

#include "media/mainrole.h"
#include "media/zor_file.h"
#include "support/mrg_writer.h"
#include "support/sprite_writer.h"
#include "support/tempdir.h"

namespace spritefix {

// Palette where index 1 is colour c (and 0 is transparent).
inline fixtures::SpritePalette Solid(uint16_t c) {
    fixtures::SpritePalette p{};
    p[1] = c;
    return p;
}

// A pack of 8 directions × frames frames of size × size pixels, all of index 1 + d * 16 + k for frame k
// of direction d; the palette maps index i to colour + i - 1.
inline std::string DotPack(int frames, uint16_t colour, int16_t x = 0, int16_t y = 0, int size = 1) {
    std::vector<fixtures::PackFrame> f;
    for (int d = 0; d < 8; ++d)
        for (int k = 0; k < frames; ++k)
            f.push_back({x, y, size, size, std::string(size_t(size * size), char(1 + d * 16 + k))});
    fixtures::SpritePalette p{};
    for (int i = 1; i < 256; ++i) p[size_t(i)] = uint16_t(colour + i - 1);
    return fixtures::BuildFramePack(f, p);
}

class SpriteData {
  public:
    SpriteData() {
        std::array<fixtures::SpritePalette, 6> variants;
        for (int v = 0; v < 6; ++v) variants[size_t(v)] = Solid(uint16_t(0x1000 + v));
        dir.Write("share/role/girl.pal", fixtures::RolePaletteRecord("g1ma01", variants));
        std::string boy;
        for (const char* name : {"M1MA01", "M1WA01", "M1HA01", "M3MA01", "M3WA01", "M3HA01", "M4MB01"}) {
            for (int v = 0; v < 6; ++v) variants[size_t(v)] = Solid(uint16_t(0x2000 + boy.size() / 3079 * 16 + v));
            boy += fixtures::RolePaletteRecord(name, variants);
        }
        dir.Write("share/role/boy01.pal", boy);
        dir.Write("share/role/boy02.pal", "");
        dir.Write("share/dat/item3.dat", "items");
        SetRoots(dir / "share", dir / "vizud");
    }
    ~SpriteData() { SetRoots({}, {}); }
    void Archive(const std::string& relative, std::vector<fixtures::MrgEntry> entries) {
        fixtures::WriteMrg(dir / "share" / relative, std::move(entries));
    }
    TempDir dir;
};

// The first pixel of the colour in the picture, or (-1, -1).
inline std::pair<int, int> Find(const Tzor_PlainPic& pic, uint16_t colour) {
    for (int y = 0; y < pic.Height; ++y)
        for (int x = 0; x < pic.Width; ++x)
            if (pic.PixelAt(x, y) == colour) return {x, y};
    return {-1, -1};
}

inline int CountNonZero(const Tzor_PlainPic& pic) {
    int n = 0;
    for (int y = 0; y < pic.Height; ++y)
        for (int x = 0; x < pic.Width; ++x) n += pic.PixelAt(x, y) != 0;
    return n;
}

} // namespace spritefix
