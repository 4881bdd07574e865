#pragma once
// The files characters, NPCs and monsters are drawn from: which archive and entry a model's body, shadow
// and equipment layers live in, how figure packs are named, the frame pack layout, the role palettes and
// the table that turns an item number into the equipment layer that shows it.
//
// Frame pack (one archive entry, little-endian): int32 N (frames per direction F = N div 8), 256 RGB565
// palette colours, N FrameInfo records of 12 bytes, then the packed frames: record i's bytes run from the
// end offset of record i - 1 (0 for record 0) to its own, one LZSS block of width × height palette indices.
// Direction d owns records d × F … d × F + F - 1.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <string_view>
#include <vector>

struct FrameInfo {
    int16_t x = 0; // where the frame's top-left lands relative to the drawing point
    int16_t y = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    int32_t endOffset = 0; // end of the packed bytes, from the start of the packed data
};

inline constexpr int32_t FrameInfoSize = 12;
inline constexpr int32_t FramePackPaletteOffset = 4;
inline constexpr int32_t FramePackRecordsOffset = 516;
inline constexpr int32_t FramePackMaxRecords = 201;
// The largest frame the 8-bit frame buffer expands (700 × 700): bigger ones are refused at load.
inline constexpr int32_t MaxFramePixels = 700 * 700;

using Palette565 = std::array<uint16_t, 256>;

// The head of a frame pack, checked: N within 0..201 and every record small enough to expand.
struct FramePackHead {
    int32_t records = 0;
    Palette565 palette{};
    std::vector<FrameInfo> frames;
    int32_t FramesPerDirection() const { return records / 8; }
};
// Reads the head from the entry's first bytes; nothing when they are too short or break the limits above.
std::optional<FramePackHead> ReadFramePackHead(std::string_view bytes);
// The byte range [first, end) of direction d's packed frames inside the packed data; nothing when the end
// offsets of the direction go backwards or past packedSize (the bytes after the records).
struct ByteRange {
    int32_t first = 0;
    int32_t end = 0;
};
std::optional<ByteRange> DirectionBytes(const FramePackHead& head, int32_t direction, int64_t packedSize);

// ---- models ------------------------------------------------------------------------------------------

struct ModelFiles {
    std::string archive;       // "role\boy01.mrg"
    std::string bodyPack;      // "role\m10000.cp"
    std::string shadowPack;    // "role\b10s.cp"
    std::string layerPrefix;   // "role\m1"
    std::string palettePrefix; // "M1"
    bool male = false;
};
// The files of a player-type model; nothing for models without an archive (figure-like ones included).
std::optional<ModelFiles> FilesOfModel(int32_t model);
// The same from a table made once (null for models without files), for the drawing paths.
const ModelFiles* FindModelFiles(int32_t model);
// Mounted actions read the body, shadow and layers of these models from the horse archive.
bool RidesFromHorseArchive(int32_t model, int32_t action);
inline constexpr std::string_view HorseArchive = "role\\Horse.mrg";
// Models drawn as NPC figures (merchants and the like).
bool IsFigureModel(int32_t model);
// Male for models 1 … 9 and 20 … 25, female for every other.
bool IsMaleModel(int32_t model);

// "role\m10000.cp3": the pack name followed by the action.
std::string PackEntryName(std::string_view pack, int32_t action);
// "role\m1MA01.cp3".
std::string LayerEntryName(std::string_view layerPrefix, std::string_view layer, int32_t action);
// The figure number with zeros to four digits: 7 → "0007", 10598 → "10598".
std::string FigureNumberText(int32_t figure);
// Kinds 1 … 6: "w", "s", "a", "", "w-s", "s-s"; empty for any other.
std::string_view FigureKindSuffix(int32_t kind);
// "role\10598w.cp".
std::string FigureEntryName(int32_t figure, int32_t kind);

// The archives the composer keeps open, in the order they are opened: the 29 model archives, the 35
// NPC archives, the horse archive.
std::span<const char* const> RoleArchiveNames();
// The NPC archives in the order a figure pack is sought in them.
std::span<const char* const> FigureSearchOrder();

// ---- role palettes -----------------------------------------------------------------------------------

inline constexpr int32_t RolePaletteRecordSize = 3079;
inline constexpr int32_t MaxRolePalettes = 561;

struct RolePalette {
    std::string name; // upper case, e.g. "M1MA01"
    std::array<Palette565, 6> variants{};
};
// The palette files in load order; the first three must exist.
std::span<const char* const> RolePaletteFiles();
// Appends the whole records of one file's bytes to the table, up to MaxRolePalettes (names upper-cased,
// name lengths above 6 held to 6).
void AppendRolePalettes(std::string_view fileBytes, std::vector<RolePalette>& table);

// ---- equipment sprite codes --------------------------------------------------------------------------

inline constexpr int32_t DefaultOutfitItem = 65535;

// What the item table holds per item for the sprites (offsets of the 566-byte item record).
inline constexpr size_t ItemSpriteNumberOffset = 130; // uint16, 0 = no item
inline constexpr size_t ItemFemaleCodeOffset = 186;   // length byte + text
inline constexpr size_t ItemMaleCodeOffset = 460;     // length byte + text

// A code is a 4-character layer name and a 2-digit palette variant ("MA0101": layer MA01, variant 1).
std::string RemapSpecialCode(std::string_view code);

struct EquipmentLayer {
    std::string layer; // empty: the item shows no layer
    int32_t variant = 0;
};

class EquipSpriteCodes {
  public:
    EquipSpriteCodes();
    // Clears the table and fills it from the item records (each an unscrambled item table record; shorter
    // records and rows whose item number is 0 are skipped), then sets the default outfit.
    void Fill(std::span<const std::string> itemRecords);
    void Clear();
    // Entry item: female code first, male second.
    const std::string& Female(uint16_t item) const;
    const std::string& Male(uint16_t item) const;
    void Set(uint16_t item, std::string_view female, std::string_view male);
    // The layer and palette variant that show the item on the model. A variant that is not a two-digit
    // number gives -1, which no palette has, so the layer is not drawn.
    EquipmentLayer Lookup(uint16_t item, int32_t model) const;

  private:
    struct Codes {
        std::string female, male;
    };
    // Only worn items have codes: a map keeps the table to them instead of 2 x 65,536 empty texts.
    std::unordered_map<uint16_t, Codes> codes_;
};
