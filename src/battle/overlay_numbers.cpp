/*
 * Turns the counters, amounts and texts of one merged record into a list of draws, then hands that
 * list to the battle screen. OverlayNumberDraws runs the helper blocks in a fixed order and they
 * append to one Plan, so list order is paint order. Planning also changes state: finished amounts
 * are cleared and a caption may be rewritten, so a second call for the same record in one frame
 * can give a different list. DrawOverlayNumbers carries the list out and leaves out a draw whose
 * font or picture is not there.
 */
#include "battle/overlay_numbers.h"

#include <algorithm>
#include <initializer_list>

#include "base/client_options.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/texthelpers.h"
#include "battle/battle_painter.h"
#include "battle/battle_text.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "features/events/famous_sect_hire.h"
#include "media/zor_graph.h"
#include "media/zor_tpu_chin.h"

namespace {

constexpr int32_t NpcIdBase = 100'000'000;
constexpr int32_t OwnerNumbersKind = 38179, UncaptionedKind = 44008;
constexpr uint8_t CompanionLimit = 30, RisingEnd = 28, SplitDamage = 20;
constexpr int32_t TrailShown = 29;  // entries 29 and 30 of the trail never show
constexpr size_t ResultMarksByte = 15;  // side 0's counting-mode byte doubles as the result-marks flag
constexpr size_t CaptionBytes = 30;
constexpr uint16_t White = 0xFFFF, Yellow = 0xFFE0, Green = 2016;

struct RisingRow {
    int32_t rise;
    int32_t style;
};
// Indexed like risingCounters. The height is ly - 3 * counter - rise, so row 0 climbs from ly - 48
// at count 1 to ly - 129 at count 28.
constexpr RisingRow RisingRows[4] = {{45, 5}, {30, 12}, {10, 6}, {10, 12}};

bool IsNpcUnit(const Human& h) { return h.id > NpcIdBase; }

bool OneOf(int32_t v, std::initializer_list<int32_t> set) { return std::find(set.begin(), set.end(), v) != set.end(); }

class Plan {
public:
    std::vector<OverlayNumberDraw> out;

    void Text(uint8_t kind, int32_t x, int32_t y, uint16_t colour, std::string text) {
        OverlayNumberDraw d;
        d.kind = OverlayNumberDraw::Text, d.textKind = kind, d.x = x, d.y = y, d.colour = colour;
        d.text = std::move(text);
        out.push_back(std::move(d));
    }
    void Hit(int32_t x, int32_t y, int32_t kind, std::string text, int32_t style) {
        OverlayNumberDraw d;
        d.kind = OverlayNumberDraw::Hit, d.x = x, d.y = y, d.hitKind = kind, d.style = style;
        d.text = std::move(text);
        out.push_back(std::move(d));
    }
    void Float(int32_t x, int32_t y, uint16_t colour, const std::string& text) {
        OverlayNumberDraw d;
        d.kind = OverlayNumberDraw::FloatText, d.x = x, d.y = y, d.colour = colour, d.text = text;
        out.push_back(std::move(d));
    }
    void Stance(int32_t x, int32_t y, int32_t picture) {
        OverlayNumberDraw d;
        d.kind = OverlayNumberDraw::Stance, d.x = x, d.y = y, d.picture = picture;
        out.push_back(std::move(d));
    }
};

// Each amount is drawn before its counter is tested, so the frame in which the counter stands at
// 30 still shows it, at sy + 30. Then amount and counter go back to 0 together, whether or not
// anything was drawn.
void CompanionAndCounter(Plan& p, const TKesh_Fight& f, Human& r) {
    const int32_t sx = r.screenX + f.viewX, sy = r.screenY + f.viewY;
    if (r.companionCode != 0 && r.companionStrength > 0 && r.companionFrame > 0)
        p.Text(1, sx + 126, sy - r.companionCounter + 60, Yellow, "-" + std::to_string(r.companionFrame));
    if (r.companionCounter >= CompanionLimit) r.companionFrame = 0, r.companionCounter = 0;
    if (r.companionCounter2 != 0) {
        const int32_t y = sy - r.companionCounter2 + 60;
        if (r.companionFrame2 > 0) p.Text(5, sx + 120, y, Green, "-" + std::to_string(r.companionFrame2));
        else p.Text(5, sx + 120, y, White, "反击"_gbk);
    }
    if (r.companionCounter2 >= CompanionLimit) r.companionFrame2 = 0, r.companionCounter2 = 0;
}

void HitAndFloatTexts(Plan& p, const TKesh_Fight& f, const Human& r) {
    // An event battle's status label stays where the server's label message put it, beside the fighter.
    if (r.labelShown != 0 && !r.labelText.empty()) p.Text(1, r.labelX + f.viewX, r.labelY + f.viewY, Yellow, r.labelText);
    if (r.hitTextCounter != 0 && !r.hitText.empty()) {
        // The exact text Miss becomes a hit draw of kind 2 with no text, 20 pixels higher than an
        // ordinary hit text.
        if (r.hitText == "Miss") p.Hit(r.hitTextX + f.viewX, r.hitTextY + f.viewY - 20, 2, {}, 13);
        else p.Text(1, r.hitTextX + f.viewX, r.hitTextY + f.viewY, White, r.hitText);
    }
    for (size_t k = 0; k < 4; ++k) {
        const uint8_t c = r.floatCounters[k];
        if (c == 0 || r.floatTexts[k].empty()) continue;
        const int32_t x = r.floatX[k] + f.viewX, y = r.floatY[k] + f.viewY;
        // Texts 1 and 2 use the battle text call at their stored place; texts 3 and 4 go through
        // the picture font, 30 pixels further left and up, and text 4 alone takes colour table B.
        if (k < 2) p.Text(1, x, y, FloatTextColour(c, false), r.floatTexts[k]);
        else p.Float(x - 30, y - 30, FloatTextColour(c, k == 3), r.floatTexts[k]);
    }
}

// On a kill-count map the last two digits of a unit's captionNumber are dropped to find its table
// entry (12345 looks up 123), and the name found replaces the caption in the record itself.
// Without an entry the caption stays as it was.
void Caption(Plan& p, const TKesh_Fight& f, Human& r) {
    const bool npc = IsNpcUnit(r);
    if (npc && r.captionCounter != 0 && !r.caption.empty() && f.IsKillCountMap())
        if (const FamousSectHireEntry* e = FamousSectHireTable::FindByNumber(r.captionNumber / 100))
            r.caption = CutGbkWhole(e->name, CaptionBytes);
    if (r.captionCounter == 0 || r.caption.empty() || (npc && r.kind == UncaptionedKind)) return;
    if (r.captionNumber >= 800'000 && r.captionNumber <= 900'000) return;
    p.Text(1, r.captionX + f.viewX, r.captionY + f.viewY, BlinkColour(f.frameCounter), r.caption);
}

// A record's own trail splits its damage when asked and sets the healing sign left of the number's text
// by its width unless the digits are pictures; a rider showing its owner's trail does neither.
void Trail(Plan& p, const Human& owner, int32_t ax, int32_t ly, bool digitPictures, bool ownTrail) {
    if (owner.damageTrailCounter == 0) return;
    // Entry j stands 3 pixels above entry j - 1, from ly - 65 for entry 0 to ly - 149 for entry
    // 28. A zero entry leaves a gap.
    for (int32_t j = 0; j < TrailShown; ++j) {
        const int32_t v = owner.damageTrail[static_cast<size_t>(j)];
        const int32_t y = ly - 3 * j - 65;
        if (v > 0 && ownTrail && owner.risingPicture == SplitDamage) {
            // The second half takes the remainder, so the two still add up to the damage: 101
            // shows 50, and 51 placed 25 pixels below it.
            const int32_t h = v / 2;
            p.Hit(ax - 27, y, 0, std::to_string(h), 4);
            p.Hit(ax - 27, ly - 3 * j - 40, 0, std::to_string(v - h), 4);
        } else if (v > 0) {
            p.Hit(ax - 30, y, 0, std::to_string(v), 4);
        } else if (v < 0) {
            // The text keeps its minus sign, which counts in the width: -120 is 4 bytes, so the
            // sign goes to ax - 46 instead of ax - 30.
            const std::string text = std::to_string(v);
            const int32_t signX = digitPictures || !ownTrail ? ax - 30 : ax - 30 - 4 * static_cast<int32_t>(text.size());
            p.Hit(signX, y, 1, {}, 3);
            p.Hit(ax - 30, y, 0, text, 3);
        }
    }
}

// Draws up to four independent numbers. At 28 a number is drawn a last time and then ended; the
// test is for equality, so a counter has to pass through 28 to be cleared here.
void RisingNumbers(Plan& p, TKesh_Fight& f, Human& r, int32_t ax, int32_t ly) {
    for (size_t k = 0; k < 4; ++k) {
        const uint8_t c = r.risingCounters[k];
        if (c == 0) continue;
        p.Hit(ax - 30, ly - 3 * c - RisingRows[k].rise, 0, std::to_string(r.risingValues[k]), RisingRows[k].style);
        if (c != RisingEnd) continue;
        // The merged table is a copy of the tables: the number ends in the fighters themselves.
        const int32_t last = std::min<int32_t>(f.unitCap, TKesh_Fight::FighterCount);
        // Slot k is cleared in each fighter in use, not just in the one this record copies. The
        // bound keeps the index inside fighters when unitCap is larger.
        for (int32_t i = 0; i < last; ++i) {
            Human& h = f.fighters[static_cast<size_t>(i)];
            if (h.inUse) h.risingCounters[k] = 0, h.risingValues[k] = 0;
        }
        r.risingCounters[k] = 0, r.risingValues[k] = 0;
    }
}

// Picture 6 stands still and ignores the counter; the others climb one pixel a count and are
// hidden at 0. Kinds outside 1..7 draw nothing, which keeps picture - 1 a valid index when the
// list is carried out.
void StancePicture(Plan& p, const Human& r, int32_t ax, int32_t ly) {
    if (r.stanceKind == 6) p.Stance(ax - 30, ly - 67, 6);
    else if (r.stanceKind >= 1 && r.stanceKind <= 7 && r.stanceCounter != 0)
        p.Stance(ax - 30, ly - 67 - r.stanceCounter, r.stanceKind);
}

// Judges a living record by resultCode and its camp against fighter 0's. With 11 or 111 fighter
// 0's camp gets the lose mark and the rest the win mark; 22 or 222 turns that round; 1 marks just
// the own fighter as lost.
void ResultMark(Plan& p, const TKesh_Fight& f, const Human& r, int32_t ax, int32_t ly) {
    if (f.endConditions[0][ResultMarksByte] != 1) return;
    const int32_t code = f.resultCode;
    // Life of 1 or less counts as fallen, and a fallen record gets the lose mark whatever the code
    // is.
    const bool living = r.life > 1;
    if (living && !OneOf(code, {1, 11, 22, 101, 111, 222})) return;
    // Shown for 5 frames out of 7, which makes the mark blink.
    if (f.frameCounter % 7 > 4) return;
    const Human& own = f.fighters[0];
    const bool ownCamp = r.camp == own.camp;
    const bool ownSideLost = code == 11 || code == 111, ownSideWon = code == 22 || code == 222;
    const bool lost = !living || (code == 1 && r.id == own.id) || (ownSideLost && ownCamp) || (ownSideWon && !ownCamp);
    const bool won = living && ((ownSideLost && !ownCamp) || (ownSideWon && ownCamp));
    if (lost) p.Text(1, ax - 8, ly - 115, White, "负"_gbk);
    else if (won) p.Text(1, ax - 8, ly - 115, White, "胜"_gbk);
}

}  // namespace

// Three counts share one colour and twelve make a cycle: 7 gives 7 / 3 = 2, the third colour,
// while 13 wraps to 1 and gives the first. A negative counter is treated as 0.
uint16_t FloatTextColour(int32_t counter, bool tableB) {
    static constexpr uint16_t A[4] = {0xF800, 0, 0xFFFF, 0xFFE0};
    static constexpr uint16_t B[4] = {0xFC00, 0x8410, 2016, 2047};
    // 36 closes the cycle on the third group rather than starting it again.
    const int32_t group = counter >= 36 ? 2 : (std::max(counter, 0) % 12) / 3;
    return tableB ? B[group] : A[group];
}

// An unlabelled record gets nothing but the result mark; a defeated one loses its texts and
// caption but keeps numbers, trail and stance. A unit of kind 38179 shows its owner's trail at its
// own anchor and leaves out its own rising numbers and stance.
std::vector<OverlayNumberDraw> OverlayNumberDraws(TKesh_Fight& f, Human& r, int32_t ax, int32_t ly,
                                                  bool digitPictures) {
    Plan p;
    const bool ownerNumbers = IsNpcUnit(r) && r.kind == OwnerNumbersKind;
    if (!r.unlabelled) {
        if (!r.defeated) {
            CompanionAndCounter(p, f, r);
            HitAndFloatTexts(p, f, r);
            Caption(p, f, r);
        }
        if (ownerNumbers) {
            // Without an owner in the merged table there are no numbers to show.
            if (r.ownerIndex >= 0 && static_cast<size_t>(r.ownerIndex) < f.merged.size())
                Trail(p, f.merged[static_cast<size_t>(r.ownerIndex)], ax, ly, digitPictures, false);
        } else {
            RisingNumbers(p, f, r, ax, ly);
            Trail(p, r, ax, ly, digitPictures, true);
            StancePicture(p, r, ax, ly);
        }
    }
    ResultMark(p, f, r, ax, ly);
    // out is a member, so without the move the return would copy the vector.
    return std::move(p.out);
}

void DrawOverlayNumbers(TKesh& screen, TKesh_Fight& fight, Human& record, int32_t ax, int32_t ly) {
    const bool pictures = ClientOption(BattleDigitPicturesOption) != 0;
    for (const OverlayNumberDraw& d : OverlayNumberDraws(fight, record, ax, ly, pictures)) {
        switch (d.kind) {
            case OverlayNumberDraw::Text: screen.DrawBattleText(d.textKind, d.x, d.colour, 15, d.text, d.y); break;
            case OverlayNumberDraw::Hit: screen.DrawHitNumber(d.x, d.y, d.hitKind, d.text, d.style); break;
            case OverlayNumberDraw::FloatText:
                if (Tzor_Chinese* font = find<Tzor_Chinese>(); font && SceneFramePic.Loaded)
                    font->DrawTextToPic(d.x, d.y, 1, d.colour, Green, 468, 15, d.text, SceneFramePic, true);
                break;
            case OverlayNumberDraw::Stance: {
                const auto& pic = screen.thirteenPics[static_cast<size_t>(d.picture - 1)];
                if (pic && pic->Loaded && SceneFramePic.Loaded) SceneFramePic.Draw(d.x, d.y, *pic, true);
                break;
            }
        }
    }
}
