#pragma once
// The piece files of the interiors and the kind catalogue of an engine. Every piece of furniture (house)
// or building (headquarters) is a numbered kind, drawn as pictures placed on cells relative to the cell
// where the kind stands and covering a rectangle of cells.
//
// Picture attribute file (pic\Rald_Kbjs.pkb, pic\vosk_Kbjs.pkb): 9-byte records, no header, at most 2001:
//   u16 picture, u8 anchor, u8 frames, u8 sort lift, 4 bytes unused.
// Kind file (pic\Rald_Kcbs.pkb, pic\vosk_Kcbs.pkb): u16 N (at most 1000), N int32 block lengths, then the
// blocks of kinds 0..N-1 back to back. Block: u8 class^K1, 20 bytes, int32^K2, int32^K3 (low halves),
// u8 width^K4, u8 depth^K5, u8, u8 piece count (at most 51), then 11-byte pieces: u16 picture, int32
// column offset, int32 row offset, u8. The constants K are [Keys] InteriorKinds (base/interior_kind_keys.h).
// Both files are checked whole when they are read: a damaged one is refused as a whole.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/interior_kind_keys.h"
#include "housing/house_grid.h"

struct KPictureAttr {
    uint16_t Picture = 0;
    uint8_t Anchor = 0;    // 0 or 1; other values leave the picture unanchored
    uint8_t Frames = 0;    // 0 or 1 still, n >= 2 the pictures Picture .. Picture + n - 1
    uint8_t SortLift = 0;  // pixels taken off the piece's depth value
    bool operator==(const KPictureAttr&) const = default;
};

struct KPiece {
    uint16_t Picture = 0;
    int32_t ColOffset = 0, RowOffset = 0;
    bool operator==(const KPiece&) const = default;
};

struct KKindBlock {
    static constexpr int32_t MaxPieces = 51;
    uint8_t Class = 0, Width = 0, Depth = 0, PieceCount = 0;
    std::array<KPiece, MaxPieces> Pieces{};
};

// The picture attributes: the records in file order and the picture number -> record index.
class KPictureAttrs {
public:
    static constexpr size_t MaxRecords = 2001, RecordBytes = 9;
    KPictureAttrs();
    // Reads a whole attribute file (a remainder under 9 bytes is ignored). False, and nothing kept, when it
    // holds more than 2001 records.
    bool Read(std::string_view bytes, std::string* error = nullptr);
    // The record of a picture; a picture without a record gets record 0.
    const KPictureAttr& Of(uint16_t picture) const { return records_[index_[picture]]; }
    size_t Count() const { return count_; }
    const KPictureAttr& At(size_t i) const { return records_[i]; }

private:
    std::vector<KPictureAttr> records_;  // 2001 entries, the first count_ read
    std::vector<uint16_t> index_;        // 65,536 entries
    size_t count_ = 0;
};

// A kind file checked whole and held in memory, with the block offsets of kinds 0..N.
class KKindFile {
public:
    static constexpr int32_t MaxKinds = 1000, PieceBytes = 11, BlockHeadBytes = 33;
    // Refused (nothing, the reason in error) when N is above 1000, the header or a block runs past the end,
    // a length is negative or too short for its block, or a block holds more than 51 pieces.
    static std::optional<KKindFile> Read(std::string bytes, const InteriorKindKeys& keys, std::string* error = nullptr);
    int32_t KindCount() const { return static_cast<int32_t>(offsets_.size()) - 1; }
    // Where kind k's block starts (k in 0..N).
    uint32_t OffsetOf(int32_t kind) const { return offsets_.at(static_cast<size_t>(kind)); }
    // The unscrambled block of kind k; a kind the file does not hold (k >= N) gives an empty block.
    KKindBlock Block(int32_t kind) const;

private:
    std::string bytes_;
    std::vector<uint32_t> offsets_;
    InteriorKindKeys keys_;
};

// One row of a category table: the first kind, the number of kinds (orientations), the stock and the name.
struct KCategoryRow {
    uint16_t First = 0, Kinds = 0, Stock = 0;
    std::string Name;  // GBK
};

// The headquarters category tables by where the editing happens.
enum class KHqTable : uint8_t { Courtyard = 0, Hall = 1, Outer = 2 };

// The animation phases of the pieces drawn in a pass (the engine keeps one).
class KAnimationPhases {
public:
    static constexpr size_t Phases = 1024;
    // Phases drawn from the seed, 0..99 each.
    explicit KAnimationPhases(uint32_t seed = 0);
    // The start of a draw pass: the counter goes up by one modulo 100 and the cursor back to 0.
    void BeginPass();
    // The frame of the next animated piece of n >= 2 frames: on even passes its phase advances first.
    int32_t NextFrame(int32_t frames);
    int32_t PassCounter() const { return passCounter_; }
    void SetPassCounter(int32_t value) { passCounter_ = value % 100; }

private:
    std::array<uint8_t, Phases> phase_{};
    uint16_t cursor_ = 0;
    int32_t passCounter_ = 0;
};

// The selected-kind state of an engine, its piece files and its category tables.
class KPieceCatalogue {
public:
    explicit KPieceCatalogue(InteriorKind kind);

    // Reads the attribute file and, when it exists, the kind file (paths under the data root). Missing or
    // damaged files, or a missing [Keys] InteriorKinds, leave the engine without kinds (logged).
    bool LoadPieceFiles(const std::string& dataRoot, const std::optional<InteriorKindKeys>& keys);
    // The same from bytes (tests, fuzzing).
    bool LoadPieceBytes(std::string_view attributes, std::string kinds, const InteriorKindKeys& keys);
    bool HasKinds() const { return kindFile_.has_value(); }

    void InitCategoryTable();   // houses
    void InitCategoryTables();  // headquarters

    // Sets CurrentKind, finds its category and loads its block. Kind 0 clears the selection; a kind above
    // 1000 raises RangeError.
    void SelectFurnitureKind(int32_t kind);
    void LoadKindPieces(int32_t kind);
    void FindCategory(int32_t kind);
    // The first kind of the category holding the kind, 0 when none (houses: the caller checks the map).
    uint16_t CategoryOfKind(int32_t kind) const;
    int32_t CategoryKindCount(int32_t first) const;
    void RotatePlacingKind();
    // The category row with that first kind in the table in use, null when none.
    KCategoryRow* CategoryRow(int32_t first);
    std::vector<KCategoryRow>& Categories();
    const std::vector<KCategoryRow>& Categories() const;

    const KPictureAttrs& Attrs() const { return attrs_; }
    InteriorKind Kind() const { return kind_; }

    uint16_t CurrentKind = 0;
    uint16_t CurrentCategoryFirst = 0;
    uint8_t OrientationIndex = 0;
    KKindBlock Current;  // the loaded block: Class, Width, Depth, PieceCount, Pieces
    // Headquarters: the table in use (set by the editor from where it edits).
    KHqTable HqTable = KHqTable::Courtyard;

private:
    InteriorKind kind_;
    KPictureAttrs attrs_;
    std::optional<KKindFile> kindFile_;
    std::vector<KCategoryRow> houseRows_;
    std::array<std::vector<KCategoryRow>, 3> hqRows_;
};
