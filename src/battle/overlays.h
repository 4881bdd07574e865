#pragma once
// What the battle writes and pins over its participants once the figures are drawn: the ID tags staff
// see, names, hero titles, kill counts, the learn-point climb and the duel modes' score lines, then the
// markers, panels, gauge, life and charge bars, target arrows and camp badges, and after the pass the
// markers of the marked cells. The pass first works out its draws as a list (advancing the learn-point
// climb and ending the mode-28 effects as it goes), then carries them out in order.
#include <cstdint>
#include <string>
#include <vector>

#include "battle/score_board.h"

class TKesh;
class TKesh_Fight;

// The battle picture slots the overlays draw from.
namespace overlayslots {
constexpr int32_t TalkWin2 = 6, Arrow1 = 8, Tiger = 19, Beast1 = 21, Status9 = 45, Twelve1 = 56, Twelve2 = 57;
}  // namespace overlayslots

// One thing the pass draws, in drawing order.
struct OverlayDraw {
    enum Kind : uint8_t {
        Text,             // DrawBattleText(textKind, x, colour, 15, text, y)
        PicText,          // the 16-pixel renderer straight into the battle picture, keyed, style 0
        Cell,             // a keyed cell of battle picture `slot`
        AdditiveCell,     // the same cell added on
        Bar,              // DrawBar(maximum, barKind, value, y, x)
        Panel,            // a fighter panel of merged participant `index` at (x, y)
        CompanionLine,    // the companion life line of unit `index` and its owner `owner`
        NumbersAndTexts,  // the numbers-and-texts block of merged participant `index` at (x, y)
    } kind = Text;
    int32_t x = 0, y = 0;
    uint16_t colour = 0;
    uint8_t textKind = 1;
    std::string text;
    int32_t lineStep = 15, wrapWidth = 468;
    uint16_t secondColour = 0;
    int32_t slot = 0, row = 0, column = 0, originX = 0, originY = 0, width = 0, height = 0;
    int32_t maximum = 0, value = 0;
    uint8_t barKind = 0;
    FighterPanel panel = FighterPanel::Sect;
    int32_t index = 0, owner = 0;
    // Provided so that each draw the pass adds fills its fields one by one: the implicit one clears the
    // whole entry with a string instruction first, which costs more than the few draws of a small fight.
    OverlayDraw() noexcept {}
    bool operator==(const OverlayDraw&) const = default;
};

// The pass's draws this frame. Advances the learn-point climb and ends the mode-28 effects whose 30 s
// are over (with their notices); nothing else is written. `out` is emptied first (its room is kept).
void OverlayDraws(TKesh& screen, TKesh_Fight& fight, std::vector<OverlayDraw>& out);
// Carries the draws out into the battle picture.
void DrawOverlayList(TKesh& screen, const std::vector<OverlayDraw>& draws);
