#pragma once
// The board-game hall's fixed rules, apart from its window: the six game kinds, the chip names and the
// stake texts, a table's information text, where the eight places of a page lie, and which figure strip
// a face draws with.
#include <cstdint>
#include <string>
#include <string_view>

#include "ui/uipaint.h"

namespace casinohall {

inline constexpr int32_t MaxTables = 96;
inline constexpr int32_t PlacesPerPage = 8;
inline constexpr int32_t ListRows = 6;
inline constexpr size_t InfoBytes = 100;
inline constexpr size_t StakeColumn = 22;
inline constexpr size_t PassCodeBytes = 6;

struct GameKind {
    uint8_t seats = 0;        // 0 for a kind the hall does not know
    int32_t tables = 0;       // 16 or 40
    int32_t miniGame = 0;     // what the scene controller starts for a table of this kind
    const char* picture = ""; // the table picture
    const std::string* title = nullptr;
};
// Kinds 1..6; any other kind has no seats, no tables and no game.
const GameKind& KindOf(uint8_t kind);
inline bool KnownKind(uint8_t kind) { return kind >= 1 && kind <= 6; }
// Kinds 5 and 6 stake by an index 1..4 into a table of texts; 1, 2 and 4 by an amount; 3 not at all.
inline bool StakesByIndex(uint8_t kind) { return kind == 5 || kind == 6; }
inline bool StakesByAmount(uint8_t kind) { return kind == 1 || kind == 2 || kind == 4; }

// "青岚币" for chip kind 1, "娱乐币" for 2, empty for anything else.
const std::string& ChipName(uint8_t chipKind);
// The stake text of kind 5 or 6 (chip kind 1, or the other table for any other chip kind) and index
// 1..4; empty outside.
const std::string& StakeText(uint8_t kind, uint8_t chipKind, int32_t index);
// The stake part (text or decimal amount; none for kind 3) padded with blanks to 22 bytes, then the
// description, cut to 100 bytes at a whole character.
std::string InfoText(uint8_t kind, uint8_t chipKind, int32_t stake, std::string_view description);
// The text left aligned in six bytes: its first six bytes, or padded with blanks.
std::string PassCode(std::string_view text);

// Faces 11..18 and 138..145 are stored ten lower.
uint8_t StoredFace(uint8_t face);
// The figure strip of a stored face ("amuse17".."amuse20" for 1..4, "amuse12".."amuse16" for
// 128..132); empty for faces that draw nothing.
std::string_view FaceStrip(uint8_t face);

// The page's place 1..8 of a table 1..96 (8 for a multiple of eight), and the page it lies on.
inline int32_t PlaceOf(int32_t table) { return table % PlacesPerPage == 0 ? PlacesPerPage : table % PlacesPerPage; }
inline int32_t PageOf(int32_t table) { return (table - 1) / PlacesPerPage + 1; }

// Where place p (1..8) lies in the hall window, relative to its top-left corner.
struct PlaceGeometry {
    UiPoint table;       // the table picture
    UiRect hit;          // click and pointer rectangle
    UiPoint marker;      // pointer-over picture and own-table marker
    UiPoint info;        // the information panel's origin
    UiPoint seats[4];    // seat figures 1..4, 26 x 26
};
PlaceGeometry PlaceAt(int32_t place);

// Rows of a list that show from the scroll position: never negative, never more than the rows.
inline int32_t VisibleRows(int32_t count, int32_t scroll, int32_t rows) {
    const int32_t n = count - scroll;
    return n < 0 ? 0 : (n > rows ? rows : n);
}

}  // namespace casinohall
