#pragma once
// The last blocks the overlay pass draws over one record of the merged table: the companion and
// counter-attack amounts, the hit text, the four floating texts, the caption, the rising numbers and the
// damage trail, the stance pictures and the blinking win/lose marks at the end of a battle. The tick moves
// the counters; these blocks draw them and clear the few that end here.
#include <cstdint>
#include <string>
#include <vector>

class TKesh;
class TKesh_Fight;
struct Human;

// One thing the blocks draw: a battle text (DrawBattleText of `textKind`), a hit number (DrawHitNumber
// of `hitKind` and `style`), a floating text drawn with the 16-pixel font's picture call (second colour
// 2016), or the stance picture `picture` (1..7 of the "Thirteen" set), keyed.
struct OverlayNumberDraw {
    enum Kind : uint8_t { Text, Hit, FloatText, Stance } kind = Text;
    int32_t x = 0, y = 0;
    uint8_t textKind = 1;
    uint16_t colour = 0;
    std::string text;
    int32_t hitKind = 0, style = 0;
    int32_t picture = 0;
};

// The colours of the floating texts by their counter (table A for texts 1 to 3, table B for text 4); a
// counter past 36 keeps the colour of 36.
uint16_t FloatTextColour(int32_t counter, bool tableB);

// Works out what the blocks draw for `record` (an entry of the merged table) at the label anchor ax and
// the label y ly, with damage numbers as digit pictures when `digitPictures`; carries out the resets the
// blocks own (companion and counter-attack amounts at 30, rising numbers at 28 in every fighter, the
// caption of a hired famous sect on the kill-count maps).
std::vector<OverlayNumberDraw> OverlayNumberDraws(TKesh_Fight& fight, Human& record, int32_t ax, int32_t ly,
                                                  bool digitPictures);

// The overlay pass's call for one drawn record: the draws above, carried out into the battle picture.
void DrawOverlayNumbers(TKesh& screen, TKesh_Fight& fight, Human& record, int32_t ax, int32_t ly);
