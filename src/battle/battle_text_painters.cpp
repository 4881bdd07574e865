/*
 * Draws the battle's texts, bars and hit numbers in two stages: free functions turn plain numbers
 * and strings into styles, cells and marks, and the TKesh methods then fetch fonts, pictures and
 * options and paint the result. A hit number's text marks go back through DrawBattleText, while
 * its picture marks are copied from the style's digit picture. The target is SceneFramePic, except
 * for the text kinds that go straight to the back surface. A missing font, picture or frame leaves
 * out what depends on it and raises no error.
 */
#include "battle/battle_text.h"

#include <algorithm>

#include "base/client_options.h"
#include "base/global.h"
#include "battle/battle_painter.h"
#include "battle/battle_pictures.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "media/zor_graph.h"
#include "media/zor_tpu_chin.h"
#include "platform/surface.h"
#include "world/man_pictures.h"
#include "world/zor_manmanager.h"

namespace {

constexpr int32_t Chip2Slot = 1, Bar1Slot = 22;
// This is both the side of a digit cell in the picture and the advance from one drawn digit to the
// next.
constexpr int32_t DigitSide = 15;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A minus sign followed by digits that are not all zero.
bool IsNegativeNumber(std::string_view text) {
    if (text.size() < 2 || text[0] != '-') return false;
    bool nonZero = false;
    for (char c : text.substr(1)) {
        if (!IsDigit(c)) return false;
        nonZero = nonZero || c != '0';
    }
    // "-05" counts as negative, while "-0" and "-00" do not and so keep their minus sign in
    // BattleHitMarks.
    return nonZero;
}

uint8_t BattleMode() {
    const TKesh_Fight* fight = find<TKesh_Fight>();
    return fight ? fight->battleKind : 0;
}

// Styles 1..14 map to entries 0..13. LoadDigits is called before each access, and the returned
// pointer refers to a picture that the manager's set still holds.
const Tzor_Mem8bit* DigitPicture(int32_t style) {
    if (style < 1 || style > 14) return nullptr;
    Tzor_ManManager* men = find<Tzor_ManManager>();
    if (!men || !men->pictures) return nullptr;
    men->pictures->LoadDigits();
    const Tzor_Mem8bit& pic = men->pictures->digits[static_cast<size_t>(style - 1)];
    return pic.Loaded ? &pic : nullptr;
}

}  // namespace

std::optional<BattleTextStyle> BattleTextStyleOf(uint8_t kind, uint16_t colour) {
    BattleTextStyle s;
    s.colour = colour;
    switch (kind) {
        case 1: break;
        case 2: s.toSurface = true, s.wrapWidth = 448; break;
        // A non-zero second colour also makes DrawBattleText paint the background, so this kind
        // alone is not transparent.
        case 3: s.toSurface = true, s.secondColour = 0xF800; break;
        // Kind 4 ignores the caller's colour and is drawn in white.
        case 4: s.font24 = true, s.colour = 0xFFFF; break;
        case 5: s.font24 = true, s.wrapWidth = 600; break;
        default: return std::nullopt;
    }
    return s;
}

int32_t BattleBarLength(int32_t maximum, int32_t value) {
    if (value < 0) value = 0;
    // The nearest whole of maximum / 35, which never falls on a half for a whole maximum, so no tie rule
    // is needed; worked out in integers, as the bars are drawn every frame. A maximum below 18 rounds to
    // a scale of 0 or less, which counts as 1.
    const int64_t scale = maximum >= 18 ? (int64_t{maximum} + 17) / 35 : 1;
    // Rounding the scale means a full bar is not always 35 long: 1000 of 1000 has scale 29 and
    // gives 34. With a maximum of 52 the scale is 1, and the cap cuts 52 down to 35.
    return static_cast<int32_t>(std::min<int64_t>(value / scale, 35));
}

BattleBarCellList BattleBarCells(int32_t maximum, uint8_t barKind, int32_t value, int32_t y, int32_t x) {
    const int32_t w = BattleBarLength(maximum, value);
    switch (barKind) {
        case 0: return {{{{Chip2Slot, 799, 11, w, 3, x - 18, y - 116}}}, 1};
        case 1: return {{{{Chip2Slot, 799, 15, w, 3, x - 18, y - 112}}}, 1};
        // The 46-pixel frame comes first so that the fill lands on top of it. The fill is one
        // pixel wider than the computed length, so a value of 0 still shows one column, unlike
        // kinds 0 and 1.
        default: return {{{{Bar1Slot, 0, 9, 46, 10, x - 22, y - 115}, {Bar1Slot, 5, 0, w + 1, 6, x - 17, y - 113}}}, 2};
    }
}

uint16_t BattleHitColour(int32_t style) {
    switch (style) {
        case 3: case 9: return 0x07E0;
        case 4: case 7: case 14: return 0xF800;
        case 5: case 8: return 0xFFE0;
        case 6: case 10: return 0x001F;
        case 11: case 12: case 13: return 0xFFFF;
        default: return 0;
    }
}

std::vector<BattleHitMark> BattleHitMarks(int32_t x, int32_t y, int32_t kind, std::string_view text, int32_t style,
                                          bool pictures) {
    std::vector<BattleHitMark> marks;
    const uint16_t colour = BattleHitColour(style);
    const bool styleDrawn = style >= 1 && style <= 14;
    if (!pictures) {
        // The length is taken before a minus sign is stripped below, so the sign still counts in
        // the shift. For kind 0, style 3 and "-25", n is 2 and x moves by 17 - 8 + 4 = 13; the
        // digits then stand 23 and 33 right of the original x.
        const int32_t n = text.empty() ? 0 : static_cast<int32_t>(text.size()) - 1;
        if (kind == 0 || kind == 100) x += 17 - 4 * n + (style == 3 || style == 9 ? 4 : -4);
        else if (kind == 1 && text.empty()) x += 26;
        else if (kind == 2) x += 20 - 4 * 4;
    }
    auto textMark = [&](std::string t, int32_t at) { marks.push_back({BattleHitMark::Text, std::move(t), 0, at, y, colour}); };
    // Picture rows are dropped for a style without a picture; text marks have no such check and
    // are made for any style.
    auto rowMark = [&](int32_t row, int32_t at) {
        if (styleDrawn) marks.push_back({BattleHitMark::DigitRow, {}, row, at, y, colour});
    };
    switch (kind) {
        case 0:
        case 100: {
            // Kind 100 keeps its minus sign, which in picture mode draws nothing but still takes
            // up a place.
            if (kind == 0 && IsNegativeNumber(text)) text.remove_prefix(1);
            for (size_t i = 0; i < text.size(); ++i) {
                // Places count from 1, so the first character already stands one advance to the
                // right of x.
                const int32_t k = static_cast<int32_t>(i) + 1;
                const char c = text[i];
                if (pictures) {
                    if (c == '@') rowMark(1, x + DigitSide * k);
                    else if (IsDigit(c)) rowMark(2 + (c - '0'), x + DigitSide * k);
                } else {
                    textMark(c == '@' ? std::string("-") : std::string(1, c), x + 10 * k);
                }
            }
            break;
        }
        case 1:
            // The text itself is not drawn here; only whether it is empty chooses between plus and
            // minus.
            if (pictures) rowMark(text.empty() ? 0 : 1, x);
            else textMark(text.empty() ? "+" : "-", x);
            break;
        case 2:
            if (pictures) {
                // The style is tested here because this mark does not pass through rowMark.
                if (styleDrawn) marks.push_back({BattleHitMark::WholePicture, {}, 0, x, y, colour});
            } else {
                textMark("Miss", x);
            }
            break;
        default: break;
    }
    return marks;
}

void TKesh::DrawBattleText(uint8_t kind, int32_t x, uint16_t colour, int32_t lineStep, std::string_view text, int32_t y) {
    const std::optional<BattleTextStyle> s = BattleTextStyleOf(kind, colour);
    Tzor_Chinese* font = find<Tzor_Chinese>();
    if (!s || !font || text.empty()) return;
    // The red-backed kind shows its background; the others are glyphs only.
    const bool transparent = s->secondColour == 0;
    // The surface kinds return before the frame check, so they draw even while SceneFramePic is
    // not loaded.
    if (s->toSurface) {
        font->DrawTextToSurface(x, y, 0, s->colour, s->secondColour, s->wrapWidth, lineStep, text,
                                platform::BackSurface(), transparent);
        return;
    }
    if (!SceneFramePic.Loaded) return;
    if (s->font24)
        font->DrawText24ToPic(x, y, 0, s->colour, s->secondColour, s->wrapWidth, lineStep, text, SceneFramePic,
                              transparent);
    else
        font->DrawTextToPic(x, y, 0, s->colour, s->secondColour, s->wrapWidth, lineStep, text, SceneFramePic,
                            transparent);
}

void TKesh::DrawBar(int32_t maximum, uint8_t barKind, int32_t value, int32_t y, int32_t x) {
    if (!SceneFramePic.Loaded) return;
    const uint8_t mode = BattleMode();
    // The cells are painted in list order, which keeps the frame under the fill; a missing picture
    // skips just its own cell.
    for (const BattleBarCell& c : BattleBarCells(maximum, barKind, value, y, x))
        if (TMyImage* pic = battlepictures::Picture(*this, c.slot))
            pic->DrawCell(SceneFramePic, mode, 0, 0, c.sourceX, c.sourceY, c.width, c.height, c.x, c.y, true, 0);
}

void TKesh::DrawHitNumber(int32_t x, int32_t y, int32_t kind, std::string_view text, int32_t style) {
    if (ClientOption(BattleHitNumbersOption) == 0) return;
    const bool pictures = ClientOption(BattleDigitPicturesOption) != 0;
    // The digit picture is fetched only in picture mode. If it is null, the picture marks below
    // are skipped and no text takes their place.
    const Tzor_Mem8bit* digits = pictures ? DigitPicture(style) : nullptr;
    for (const BattleHitMark& m : BattleHitMarks(x, y, kind, text, style, pictures)) {
        if (m.kind == BattleHitMark::Text) {
            DrawBattleText(1, m.x, m.colour, 15, m.text, m.y);
            continue;
        }
        if (!digits || !SceneFramePic.Loaded) continue;
        if (m.kind == BattleHitMark::WholePicture) {
            SceneFramePic.Draw(m.x, m.y, *digits, true);
        } else {
            PicRect rect;
            rect.Left = 0;
            // Row 9, the digit 7, gives a top of 135 and a bottom of 150.
            rect.Top = DigitSide * m.row;
            rect.Right = DigitSide;
            rect.Bottom = rect.Top + DigitSide;
            SceneFramePic.DrawRect(m.x, m.y, *digits, rect, true);
        }
    }
}
