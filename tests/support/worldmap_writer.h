#pragma once
// Writers of the world-map files for tests, fuzz seeds and the data kit: map data entries (cells, the four
// component lists, the walk mask), sea masks, the component catalogue (position file and record file),
// ground textures and the run-length sheets the ground is drawn with.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace fixtures {

struct WorldMapComponent {
    int32_t number = 0, column = 0, row = 0;
};

class WorldMapWriter {
public:
    static constexpr int32_t WalkMaskBytes = 347281;
    static constexpr int32_t WalkColumnBytes = 1441;

    WorldMapWriter(int32_t width, int32_t height);

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    int8_t mazeStepX = 0, mazeStepY = 0;
    std::array<std::vector<WorldMapComponent>, 4> lists;

    // layer 0 ground code, 1 edge style, 2 skip flag, 3 mountain piece, 4 coast piece.
    void SetLayer(int32_t column, int32_t row, int32_t layer, uint8_t value);
    void SetGround(int32_t column, int32_t row, uint8_t code) { SetLayer(column, row, 0, code); }
    void FillGround(uint8_t code);
    // Blocks a 16-pixel walk cell (most significant bit first).
    void BlockWalkCell(int32_t x16, int32_t y16);
    // Blocks the three by three walk cells of a 48-pixel cell.
    void BlockCell(int32_t column, int32_t row);

    // The unpacked entry, and the entry as the archives hold it (packed, with the pack header).
    std::string Bytes() const;
    std::string Packed() const;

private:
    int32_t width_, height_;
    std::string cells_;
    std::string walkMask_;
};

// A 38,400-byte sea mask with the given 48-pixel cells marked as sea (least significant bit first).
std::string SeaMask(const std::vector<std::array<int32_t, 2>>& seaCells);

struct CatalogueRecord {
    int32_t number = 0;
    std::string fileName;  // "tree01.bmp": the part before the "." names the picture
    int32_t id = 0;
    uint16_t width = 48, frameHeight = 48, anchorX = 0, anchorY = 0;
    uint8_t frameCount = 255, frameDelay = 0;
};
// "pic\Comt2.Pos" and "Pic\S02.pak" for the records, in order.
struct CatalogueFiles {
    std::string positions;
    std::string records;
};
CatalogueFiles Catalogue(const std::vector<CatalogueRecord>& records);

// A 480 × 384 ground texture JPEG of one colour (red, green, blue), with a faint grid so that pieces can
// be told apart when wanted.
std::string GroundTexture(uint8_t red, uint8_t green, uint8_t blue, bool grid = false);

// The edge mask sheet "Mask3": one 48-pixel column per edge style, one row per direction 0..7. Style 0
// lets the texture through only on the band of rows 6·direction .. 6·direction + 5, so a probe tells the
// direction blended; style 1 lets all of it through.
std::string EdgeMaskSheet();
// The "Mask3" of the data kit, which blends as painted ground does: for each direction the neighbour comes
// through fully along the shared edge (or around the shared corner) and fades out, dithered, towards the
// middle of the tile, which keeps its own texture; style 1 reaches further in than style 0.
std::string SoftEdgeMaskSheet();
// A sheet of the given size whose pixel colour tells the 48-pixel band of rows it came from: colour
// 0x0100 + row div 48 (never the key colour 0).
std::string BandedSheet(int32_t width, int32_t height);

// The world-map files of a small data folder (relative path, bytes): the catalogue, the sheets and one
// texture per ground type named in textureNames (solid colours from TextureColour). The tests' base uses
// the probe mask EdgeMaskSheet; the ground look (for the data kit) takes ground-like colours from
// GroundLookColour and the soft mask, so that a played scene does not show probe stripes.
// `extra` records join the catalogue after the base ones.
std::vector<std::pair<std::string, std::string>> WorldMapBaseFiles(const std::vector<std::string>& textureNames,
                                                                   bool groundLook = false,
                                                                   const std::vector<CatalogueRecord>& extra = {});
void WriteWorldMapBase(const std::filesystem::path& dataRoot, const std::vector<std::pair<std::string, std::string>>& files);
// The RGB colour the base gives a texture name (distinct per name).
std::array<uint8_t, 3> TextureColour(const std::string& name);
// The RGB colour the ground look gives a texture name: earth, grass, road, foliage and water tones.
std::array<uint8_t, 3> GroundLookColour(const std::string& name);
// Adds map entries (name, packed bytes) to pic\MapMrg<number>.mrg and sea masks to dat\SeaBK.mrg.
void WriteMapArchive(const std::filesystem::path& dataRoot, int32_t number,
                     const std::vector<std::pair<std::string, std::string>>& entries);
void WriteSeaArchive(const std::filesystem::path& dataRoot, const std::vector<std::pair<std::string, std::string>>& entries);

}  // namespace fixtures
