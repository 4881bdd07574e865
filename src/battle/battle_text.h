#pragma once
// How the battle's text, bar and hit-number painters (TKesh::DrawBattleText, DrawBar, DrawHitNumber)
// lay out what they draw: each painter first works out its plan here, then carries it out.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The client options the painters follow (base/client_options.h): hit numbers shown at all, and drawn
// with the digit pictures rather than as text.
constexpr int BattleHitNumbersOption = 29;
constexpr int BattleDigitPicturesOption = 31;

// A text kind's renderer: the 24-pixel font or the 16-pixel one, onto the back surface or into the
// battle picture, its wrap width, second colour and text colour. None for a kind outside 1..5.
struct BattleTextStyle {
    bool font24 = false;
    bool toSurface = false;
    int32_t wrapWidth = 468;
    uint16_t secondColour = 0;
    uint16_t colour = 0;
};
std::optional<BattleTextStyle> BattleTextStyleOf(uint8_t kind, uint16_t colour);

// One cell of a bar: from battle picture slot `slot`, the w x h cell at (sourceX, sourceY) of the sheet,
// drawn at (x, y).
struct BattleBarCell {
    int32_t slot = 0;
    int32_t sourceX = 0, sourceY = 0, width = 0, height = 0;
    int32_t x = 0, y = 0;
};
// The bar's length for value out of maximum: 0..35 pixels.
int32_t BattleBarLength(int32_t maximum, int32_t value);
// One or two cells, held in place: every bar of every participant asks for them each frame.
struct BattleBarCellList {
    std::array<BattleBarCell, 2> cells{};
    size_t count = 0;
    size_t size() const { return count; }
    const BattleBarCell& operator[](size_t i) const { return cells[i]; }
    const BattleBarCell* begin() const { return cells.data(); }
    const BattleBarCell* end() const { return cells.data() + count; }
};
BattleBarCellList BattleBarCells(int32_t maximum, uint8_t barKind, int32_t value, int32_t y, int32_t x);

// One mark of a hit number: a text in the colour, a 15 x 15 row of the style's digit picture, or the
// style's whole picture, at (x, y).
struct BattleHitMark {
    enum Kind : uint8_t { Text, DigitRow, WholePicture } kind = Text;
    std::string text;
    int32_t row = 0;
    int32_t x = 0, y = 0;
    uint16_t colour = 0;
};
uint16_t BattleHitColour(int32_t style);
// The marks of DrawHitNumber with game option 31 as `pictures`. In picture mode a style outside 1..14,
// and a character other than a digit or "@", gives no mark.
std::vector<BattleHitMark> BattleHitMarks(int32_t x, int32_t y, int32_t kind, std::string_view text, int32_t style,
                                          bool pictures);
