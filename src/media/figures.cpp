// NPC, monster, object and effect figures: animation lengths, placement corrections, ground shadows and
// the animated composite figures, at full size, at three-quarter size and onto a surface. The per-figure
// numbers are data tables; the code only says when each table applies.
#include <algorithm>
#include <cstring>
#include <span>
#include <vector>

#include "media/mainrole.h"
#include "media/zor_graph.h"

// Shared by the figures that AdjustFigurePlacement cycles through several pictures. It moves on
// one step per such placement, not with time, so several of these figures on the screen drive one
// another's animation.
int32_t FigurePhaseCounter = 0;
Tzor_NPCRole NPCRoleHolder;

namespace {

// Both ends belong to the range; a single figure is written with first equal to last.
struct Range {
    int32_t first, last;
};

// A plain scan, so the range tables need no order.
bool In(std::span<const Range> ranges, int32_t v) {
    for (const Range& r : ranges)
        if (v >= r.first && v <= r.last) return true;
    return false;
}

bool Between(int32_t v, int32_t first, int32_t last) { return v >= first && v <= last; }

// Monsters whose attack (kind 3) runs 20 frames.
constexpr Range AttackOf20[] = {
    {10001, 10001}, {10014, 10014}, {10021, 10024}, {10050, 10050}, {10054, 10054}, {10056, 10056},
    {10060, 10061}, {10066, 10066}, {10071, 10071}, {10073, 10073}, {10086, 10086}, {10089, 10089},
    {10097, 10097}, {10101, 10102}, {10108, 10108}, {10110, 10112}, {10114, 10114}, {10116, 10120},
    {10126, 10128}, {10135, 10135}, {10139, 10140}, {10142, 10143}, {10146, 10146}, {10149, 10149},
    {10155, 10155}, {10166, 10168}, {10176, 10176}, {10179, 10179}, {10189, 10191}, {10207, 10207},
    {10215, 10217}, {10219, 10219}, {10221, 10221}, {10223, 10223}, {10225, 10225}, {10233, 10233},
    {10237, 10237}, {10240, 10240}, {10253, 10254}, {10258, 10258}, {10264, 10264}, {10271, 10271},
    {10295, 10295}, {10301, 10303}, {10308, 10309}, {10312, 10312}, {10315, 10315}, {10320, 10320},
    {10327, 10327}, {10330, 10330}, {10332, 10332}, {10335, 10335}, {10340, 10340}, {10344, 10344},
    {10346, 10346}, {10348, 10348}, {10351, 10352}, {10354, 10354}, {10356, 10356}, {10358, 10358},
    {10361, 10361}, {10365, 10365}, {10368, 10370}, {10377, 10377}, {10382, 10382}, {10385, 10385},
    {10387, 10388}, {10410, 10413}, {10415, 10415},
};

// Scene effects of ten frames; the last figure of the range depends on the kind.
bool TenFrameEffect(int32_t f, int32_t last) {
    static constexpr Range Fixed[] = {{41051, 41054}, {41056, 41056}, {41292, 41294}, {41391, 41399}};
    return In(Fixed, f) || Between(f, 44001, last);
}

// How many frames the figure's animation of the kind runs.
int32_t FigureFrameCount(int32_t figure, int32_t kind) {
    // The result is never zero, which lets it serve as a divisor. The upper end passed to
    // TenFrameEffect differs by kind: figure 44093 runs 12 frames in kind 3, 8 in kind 1 and 10 in
    // kind 2.
    if (kind == 3) {
        if (In(AttackOf20, figure)) return 20;
        if (figure == 10674) return 11;
        if (figure == 10675) return 13;
        if (figure == 10676 || figure == 10677) return 14;
        if (figure == 20714) return 17;
        if (TenFrameEffect(figure, 44091)) return 10;
        if (figure == 44092 || figure == 44095) return 19;
        if (figure == 44093 || figure == 44094) return 12;
        if (figure == 44096) return 15;
        return 8;
    }
    if (kind == 1) {
        if (figure == 20712) return 12;
        if (TenFrameEffect(figure, 44092)) return 10;
        return 8;
    }
    if (TenFrameEffect(figure, 44093)) return 10;
    return 8;
}

// ---- the drawing correction table (DrawFigure step 2) ------------------------------------------------

struct Shift {
    int32_t first, last, dx, dy;
};

// The rows may stand in any order, because FindPlainShift searches a sorted copy, but no figure
// may fall into two rows.
constexpr Shift PlainShifts[] = {
    {10052, 10052, 0, -10},   {10723, 10723, 0, -10},   {10775, 10775, 0, -10},   {10777, 10777, 0, -10},
    {41141, 41142, 0, -10},   {10524, 10525, 0, -20},   {10738, 10738, 0, -20},   {10789, 10789, 0, -20},
    {10792, 10792, 0, -20},   {41127, 41127, 0, -20},   {10540, 10540, 0, 30},    {20607, 20608, 0, 30},
    {10594, 10595, 0, 40},    {20603, 20606, 0, 40},    {41128, 41128, 0, 40},    {10681, 10681, 0, -65},
    {10686, 10686, 0, -65},   {10699, 10699, 0, -65},   {10701, 10701, 0, -65},   {10707, 10707, 0, -65},
    {10710, 10710, 0, -65},   {41145, 41145, 0, -65},   {10683, 10683, 0, -80},   {10685, 10685, 0, -80},
    {41114, 41114, 0, -80},   {10691, 10691, 0, 24},    {10696, 10696, 0, 45},    {10697, 10697, 0, 60},
    {20601, 20602, 0, 60},    {10698, 10698, 25, -33},  {10702, 10702, 5, -65},   {10703, 10704, 0, -35},
    {10705, 10705, 0, -15},   {10706, 10706, 0, -100},  {10791, 10791, 0, -100},  {41140, 41140, 0, -100},
    {41148, 41149, 0, -100},  {10708, 10708, 10, -71},  {10709, 10709, 0, -8},    {10711, 10711, 0, -24},
    {10713, 10713, 0, -7},    {10714, 10714, 0, -125},  {10715, 10715, 0, -33},   {10716, 10716, -47, -115},
    {10724, 10724, -9, -15},  {10725, 10725, -9, -12},  {10726, 10726, -24, -15}, {10731, 10731, 2, 7},
    {10732, 10732, 0, -12},   {10733, 10733, -6, -31},  {10734, 10734, -3, 2},    {10735, 10735, 5, -14},
    {10736, 10736, 3, -10},   {10737, 10737, -32, 0},   {10739, 10739, -8, -10},  {10740, 10740, 2, -12},
    {10741, 10741, 2, 2},     {10742, 10742, 6, -2},    {10743, 10743, 5, -9},    {10744, 10744, -13, -4},
    {10746, 10746, -14, -15}, {10747, 10747, -6, -9},   {10748, 10748, -11, -59}, {10749, 10749, 5, -11},
    {10750, 10750, -16, -59}, {10751, 10751, 12, -15},  {10752, 10752, 7, -6},    {10753, 10753, 12, -14},
    {10754, 10754, 5, -13},   {10755, 10755, -10, -10}, {10756, 10756, -20, -32}, {10757, 10760, -19, -32},
    {10776, 10776, 4, -8},    {10781, 10781, 0, -40},   {20714, 20714, 0, -40},   {10788, 10788, 0, -50},
    {41131, 41132, 0, -50},   {10793, 10793, 0, 20},    {20609, 20609, 0, 70},    {20701, 20701, 0, 15},
    {20702, 20702, -4, 3},    {20703, 20703, -7, -9},   {20704, 20704, -13, -1},  {20705, 20705, -13, 3},
    {20706, 20706, 4, 12},    {41116, 41116, 0, -160},  {41119, 41119, 15, -10},  {41120, 41120, -35, -10},
    {41121, 41121, -35, -15}, {41122, 41122, 0, -120},  {41123, 41126, 0, 50},    {41129, 41130, -30, 60},
    {41133, 41133, 0, -150},  {41134, 41134, 10, -130}, {41135, 41136, 0, -70},   {41137, 41137, 0, -90},
    {41139, 41139, 0, -90},   {41138, 41138, 0, -140},  {41143, 41143, 20, -105}, {41144, 41144, 0, -60},
    {41146, 41146, 0, -60},   {44096, 44096, 0, -60},   {41147, 41147, 20, -60},  {41150, 41150, 10, -60},
    {41151, 41151, 10, -40},  {41159, 41159, -38, -40}, {44092, 44092, 0, -30},   {44095, 44095, 0, -30},
    // Rows that also change the kind or direction (below) shift too.
    {10727, 10727, -18, -15}, {10728, 10728, 0, -16},   {10729, 10729, 0, -5},    {10730, 10730, -20, -7},
    {10761, 10761, -1, -76},  {10762, 10762, 80, -93},  {10763, 10763, 86, -57},  {10764, 10764, -13, -26},
    {10765, 10765, 14, 94},   {10766, 10766, -100, -20}, {10768, 10768, -100, -20}, {10767, 10767, -80, -20},
    {10769, 10769, -20, -10}, {10770, 10770, -120, -50}, {10771, 10771, -140, -40},
};

// The row of PlainShifts holding the figure: the rows never overlap, so a sorted copy is searched.
const Shift* FindPlainShift(int32_t figure) {
    // Sorted once, on the first call, and kept for the rest of the run. The pointers handed out
    // point into this vector, so they stay valid as it is not changed afterwards.
    static const std::vector<Shift> sorted = [] {
        std::vector<Shift> v(std::begin(PlainShifts), std::end(PlainShifts));
        std::sort(v.begin(), v.end(), [](const Shift& a, const Shift& b) { return a.first < b.first; });
        return v;
    }();
    if (figure < sorted.front().first) return nullptr; // below the first row (the first monsters): no search
    // Finds the first row that starts after the figure and steps back one, to the last row
    // starting at or before it. For 10759 that is 10757 to 10760, a hit; for 10745 it is the row
    // of 10744, which ends too early, so the answer is null.
    auto it = std::upper_bound(sorted.begin(), sorted.end(), figure,
                               [](int32_t f, const Shift& s) { return f < s.first; });
    if (it == sorted.begin()) return nullptr;
    --it;
    return figure <= it->last ? &*it : nullptr;
}

// The rows the three-quarter-size drawing leaves out.
constexpr Range NotAtSmallSize[] = {{10540, 10540}, {10594, 10595}, {10681, 10681}, {10683, 10683},
                                    {10685, 10686}, {10691, 10691}, {10696, 10716}, {20714, 20714},
                                    {44092, 44092}, {44095, 44096}};

// The tables of this group are indexed by direction, 0 to 7, and hold dx and dy.
constexpr int32_t Dir10786Walk[8][2] = {{12, -10}, {8, -5}, {0, 0}, {5, 0}, {5, 0}, {15, 0}, {15, 0}, {15, -5}};
constexpr int32_t Dir10786Attack[8][2] = {{-30, 26}, {-10, 36}, {0, 32}, {0, 16},
                                          {0, 16},   {-10, 16}, {-30, 16}, {-30, 16}};
constexpr int32_t Dir10790[8][2] = {{-10, -100}, {-10, -90}, {-20, -70}, {-10, -60},
                                    {20, -60},   {20, -60},  {35, -65},  {20, -90}};

// The correction table of the figure drawings: shifts, and the kind and direction changes of some rows.
void CorrectFigure(int32_t figure, int32_t& x, int32_t& y, int32_t& kind, int32_t& direction, bool small) {
    // Leaving early costs these figures just their shift: none of them has a branch in the chain
    // below, and the direction step at the end is for full size anyway.
    if (small && In(NotAtSmallSize, figure)) return;
    // Used to index the tables and compare directions without running past their eight rows. The
    // caller's direction is left alone here, since the halving below works on the value as it came
    // in.
    const int32_t d = direction >= 0 && direction <= 7 ? direction : 4; // as it will be drawn
    if (const Shift* s = FindPlainShift(figure)) {
        x += s->dx;
        y += s->dy;
    }
    if (Between(figure, 10664, 10667) || Between(figure, 10727, 10730)) {
        // These figures are drawn in kind 2 whatever was asked for. The eight directions fold into
        // four, so 6 and 7 both become 3.
        kind = 2;
        direction /= 2;
    } else if (figure == 10689 || Between(figure, 10717, 10722) || Between(figure, 10761, 10771)) {
        // Dividing by 8 turns the directions 0 to 7 into 0: these figures look the same from all
        // sides.
        kind = 2;
        direction /= 8;
    } else if (figure == 42015 || figure == 42016) {
        direction /= 2;
    } else if (figure == 10772) {
        // Direction 3 gives a shift of (0, -20), direction 5 gives (10, -20) and direction 6 gives
        // (10, -30).
        x += d >= 5 ? 10 : 0;
        y += d >= 6 ? -30 : -20;
    } else if (figure == 10778) {
        if (d >= 5) x += 10;
    } else if (figure == 10779) {
        if (d >= 4) x += 6;
    } else if (figure == 10786) {
        // Kinds 1 and 2 share the walking table; a kind outside 1 to 3 gets no shift.
        const int32_t(*table)[2] = kind == 3 ? Dir10786Attack : Dir10786Walk;
        if (kind == 1 || kind == 2 || kind == 3) {
            x += table[d][0];
            y += table[d][1];
        }
    } else if (figure == 10787) {
        if (kind == 1 || kind == 3) y -= 36;
    } else if (figure == 10790) {
        x += Dir10790[d][0];
        y += Dir10790[d][1];
    }
    // Turns the figure back by one direction, wrapping round: 3 becomes 2 and 0 becomes 7.
    if (!small && (figure == 10700 || figure == 10709 || figure == 10713 || figure == 10714))
        direction = direction == 0 ? 7 : direction - 1;
}

// ---- AdjustFigurePlacement's shifts -----------------------------------------------------------------------

struct PointShift {
    int32_t figure, dx, dy;
};

// AdjustFigurePlacement draws these as one still picture, in kind 4 with frame and direction 0,
// and without a ground shadow.
constexpr Range StaticPictures[] = {{41001, 41050}, {41055, 41055}, {41058, 41075}, {41087, 41093},
                                    {41096, 41181}, {41195, 41291}, {41295, 41377}, {43001, 43999}};
// A row takes effect only for a figure that also lies in StaticPictures. At three-quarter size the
// shift is scaled down.
constexpr PointShift StaticShifts[] = {
    {41001, 10, 10}, {41002, 0, -10}, {41003, -5, 5},   {41004, -5, -5},  {41006, -5, 5},   {41007, 10, 5},
    {41008, -15, 10}, {41009, 10, -20}, {41010, -5, 10}, {41011, 0, -5},   {41012, 10, 5},   {41013, 0, 5},
    {41015, 10, -10}, {41025, 40, 0},  {41026, 67, 5},   {41027, 18, 5},   {41028, 6, -40},  {41029, 10, 5},
    {41040, 15, -38}, {41041, 25, -35}, {41044, 20, -20}, {41045, 32, -10}, {41046, 0, -33},  {41048, 10, -10},
    {41049, 5, 2},    {41055, 5, 33},  {41061, 10, 0},   {41062, 0, 12},   {41093, 18, 20},  {41180, -18, -26},
    {41181, -18, -26}, {41200, 0, -40},
};
// The ten-frame effects in kinds 2 and 3, and in the other kinds.
constexpr PointShift EffectShiftsMoving[] = {
    {41051, 2, -10},    {41052, -20, -52},  {41053, -6, -49},   {41054, 36, -14},   {41056, 6, -34},
    {41391, -105, -220}, {41394, -105, -220}, {41397, -105, -220}, {41392, -85, -100}, {41395, -85, -100},
    {41398, -85, -100}, {41393, -100, -150}, {41396, -100, -150}, {41399, -100, -150},
};
// Holds the same figures as the moving table. A figure missing from both, such as 41292, gets no
// shift.
constexpr PointShift EffectShiftsStill[] = {
    {41051, -45, -13},   {41052, -62, -91},   {41053, -52, -81},   {41054, -12, -72},   {41056, -44, -95},
    {41391, -165, -240}, {41394, -165, -240}, {41397, -165, -240}, {41392, -105, -150}, {41395, -105, -150},
    {41398, -105, -150}, {41393, -150, -200}, {41396, -150, -200}, {41399, -150, -200},
};
struct RangeShift {
    int32_t first, last, dx, dy;
};
// The rows do not overlap, so the search may stop at the first hit. Some figures of the group,
// such as 44016 to 44022, have no row and stay where they are.
constexpr RangeShift SceneEffectShifts[] = {
    {44001, 44001, -55, -65},  {44006, 44006, -55, -65},  {44011, 44011, -55, -65},  {44002, 44002, -40, -60},
    {44007, 44007, -40, -60},  {44012, 44012, -40, -60},  {44003, 44003, -40, -65},  {44008, 44008, -40, -65},
    {44013, 44013, -40, -65},  {44004, 44004, -40, -80},  {44009, 44009, -40, -80},  {44014, 44014, -40, -80},
    {44005, 44005, -45, -150}, {44010, 44010, -45, -150}, {44015, 44015, -45, -150}, {44023, 44023, -20, -195},
    {44028, 44028, -20, -195}, {44024, 44024, -20, -225}, {44029, 44029, -20, -225}, {44025, 44025, -5, -221},
    {44030, 44030, -5, -221},  {44026, 44026, -20, -122}, {44027, 44027, -20, -165}, {44031, 44031, -30, -80},
    {44036, 44036, -30, -80},  {44041, 44041, -30, -80},  {44032, 44032, -30, -85},  {44037, 44037, -30, -85},
    {44042, 44042, -30, -85},  {44033, 44034, -30, -100}, {44038, 44039, -30, -100}, {44043, 44044, -30, -100},
    {44035, 44035, -50, -120}, {44040, 44040, -50, -120}, {44045, 44045, -50, -120}, {44046, 44046, -50, -110},
    {44048, 44051, -50, -110}, {44053, 44056, -50, -110}, {44058, 44060, -50, -110}, {44047, 44047, -65, -110},
    {44052, 44052, -65, -110}, {44057, 44057, -65, -110}, {44061, 44075, -120, -120},
};
// Indexed by figure - 20500, with one entry for each of the figures 20500 to 20518. Widening that
// range in AdjustFigurePlacement needs more entries here. The values are added to y, so they move
// the object down.
constexpr int32_t GroundObjectRise[] = {33, 56, 25, 27, 25, 25, 67, 80, 80, 40, 15, 15, 80, 80, 40, 15, 80, 40, 15};

// Returns the first matching row, or null when the figure has none.
template <class Row> const Row* FindShift(std::span<const Row> rows, int32_t figure) {
    for (const Row& r : rows)
        if (r.figure == figure) return &r;
    return nullptr;
}

// Figures that draw their own shadow pack beneath them.
constexpr Range OwnShadowPacks[] = {{20500, 20506}, {20509, 20514}, {20516, 20518},
                                    {20581, 20592}, {42104, 42104}, {42106, 42106}};
// Figures of the common-shadow group that get none.
constexpr Range WithoutCommonShadow[] = {{10546, 10552}, {10568, 10569}, {10589, 10589}, {10614, 10617},
                                         {10788, 10788}};
// PoseFigure checks this against the number the figure came in with, and it overrides whatever
// AdjustFigurePlacement says about shadows.
constexpr Range NeverShadowed[] = {{10680, 10698}, {10723, 10784}, {10788, 10788}, {10790, 10791}};

bool InCommonShadowGroup(int32_t figure) {
    // The remainder catches 20701 to 20706, but also 1 to 6 and 41401 to 41406, as 41402 % 20700
    // is 2.
    return Between(figure, 10000, 19999) || Between(figure % 20700, 1, 6);
}

// The directional shadow of figure 20484: its shadow figure and place per direction, at full size (from
// y - 68) and at three-quarter size (from y').
constexpr int32_t DirectionalShadowFigure[8] = {65006, 65007, 65008, 65009, 65006, 65007, 65008, 65009};
constexpr int32_t DirectionalShadowFull[8][2] = {{-4, 0},  {-14, 24}, {-19, 17}, {-14, 14},
                                                 {-4, 5},  {-2, 30},  {-8, 17},  {-8, 8}};
constexpr int32_t DirectionalShadowSmall[8][2] = {{-4, 3}, {-14, 2}, {-19, 1}, {-14, 1},
                                                  {-4, 0}, {-2, 4},  {-8, 4},  {-8, 0}};

// Where the common ground shadow goes for figures with a correction of their own: y'' and the shift s.
void CommonShadowPlace(int32_t figure, int32_t kind, int32_t direction, int32_t y, int32_t& yy, int32_t& s) {
    // The default is 68 above y with no sideways shift; the branches either adjust that or set yy
    // afresh from y. For 10786 in kind 3, direction 0 and y = 200, yy goes from 132 to 112 and s
    // is 35.
    s = 0;
    yy = y - 68;
    if (figure == 10561 || Between(figure, 10570, 10588) || figure == 15063) yy -= 20;
    else if (Between(figure, 10590, 10596)) yy = y - 108;
    else if (figure == 10786) {
        if (kind != 3) yy += 20;
        else switch (direction) {
            case 0: yy -= 20, s = 35; break;
            case 1: yy -= 20, s = 20; break;
            case 2: yy -= 10; break;
            case 5: s = 10; break;
            case 6: s = 30; break;
            case 7: s = 35; break;
            default: break;
            }
    } else if (figure == 10787) yy = kind == 2 ? y - 32 : y;
    else if (figure == 10789) yy = y - 56;
    else if (figure == 10792) yy = y - 32;
    else if (figure == 10793) yy = y - 86;
}

// Any direction outside 0 to 7 becomes 4, so the result can index the eight-row tables.
int32_t NormalDirection(int32_t d) { return d >= 0 && d <= 7 ? d : 4; }

// True for the figures that some rule of the posing or of the frame drawing names beyond a plain shift
// and the animation lengths: PoseFigure's two, the kind and direction rows of CorrectFigure, every
// group of AdjustFigurePlacement, the one whose kind 2 keeps its frame and the frame drawer's own
// offsets. Each group here stands for a branch of those functions; a new branch there needs its
// figures here, or the plain path would pose them without it.
bool HasRulesOfItsOwn(int32_t figure) {
    static constexpr Range Named[] = {
        // PoseFigure and CorrectFigure
        {10549, 10549}, {10664, 10667}, {10689, 10689}, {10700, 10700}, {10709, 10709}, {10713, 10714},
        {10717, 10722}, {10727, 10730}, {10761, 10772}, {10778, 10779}, {10786, 10787}, {10790, 10790},
        {42015, 42016},
        // AdjustFigurePlacement, besides its static pictures and ten-frame effects
        {20500, 20518}, {20601, 20609}, {41057, 41057}, {41076, 41079}, {41182, 41194}, {41378, 41390},
        {42001, 42014}, {42017, 42024}, {65001, 65009}, {66002, 66004},
        // kind 2 without the halving
        {44093, 44093},
        // the frame drawers' offsets
        {10660, 10660}, {10677, 10677}, {20484, 20484}, {42103, 42103}, {42105, 42105}};
    // Figures of zero or below count as named too, so they never get the plain path worked out for
    // them.
    return figure <= 0 || In(Named, figure) || In(StaticPictures, figure) || TenFrameEffect(figure, 44091);
}

// What the full-size and three-quarter-size figure drawings share before their shadows: the correction
// table, the animation length, the kind check, the direction, the kind-2 halving, the anchor and the
// placement table.
struct FigurePose {
    int32_t x, y;         // after the corrections: where the shadows are measured from
    int32_t bodyX, bodyY; // where the body goes
    // AdjustFigurePlacement may replace figure with the number of the picture to draw, while
    // original keeps the number asked for.
    int32_t figure, original, frame, direction, kind;
    bool shadowed; // may get a ground shadow
};

// False when the kind is none a figure is drawn in. The pose is filled field by field and read the
// same way, never copied whole: the drawing's fields were just stored one by one, and wide loads over
// them (or over the pose's) wait for those stores to reach the cache instead of taking them directly.
__attribute__((optimize("no-tree-slp-vectorize"))) bool PoseFigure(const FigureDrawing& in, bool small,
                                                                   const FigureRules& rules, FigurePose& p) {
    if (rules.plain) {
        // What the full path below comes to for a figure no rule names: its shift (none at
        // three-quarter size for the rows left out there), its animation length, nothing else.
        const int32_t kind = in.kind;
        // Must come before the frame count is looked up, because kind - 1 is the index into a
        // table of three.
        if (kind < 1 || kind > 3) return false;
        p.x = in.x + (small ? rules.smallDx : rules.dx);
        p.y = in.y + (small ? rules.smallDy : rules.dy);
        p.figure = p.original = in.figure;
        p.kind = kind;
        // The remainder keeps the sign of the frame, so frames have to count from zero up.
        p.frame = in.frame % rules.frames[size_t(kind - 1)];
        // Kind 2 holds each picture for two frames: with a length of 8, frame 13 wraps to 5 and
        // then shows picture 2.
        if (kind == 2) p.frame /= 2;
        p.direction = NormalDirection(in.direction);
        p.bodyX = p.x;
        // Keep this offset equal to the one on the full path below, or plain and named figures
        // would stand at different heights.
        p.bodyY = p.y - (small ? 4 : 52);
        p.shadowed = rules.shadowed;
        return true;
    }
    p.x = in.x;
    p.y = in.y;
    p.figure = p.original = in.figure;
    p.direction = in.direction;
    p.kind = in.kind;
    // Extra full-size shifts for two figures, on top of what CorrectFigure adds for them.
    if (!small && p.figure == 10549) p.y -= 110;
    else if (!small && p.figure == 10717) p.x -= 7, p.y += 4;
    CorrectFigure(p.figure, p.x, p.y, p.kind, p.direction, small);
    // The length depends on the kind, so the frame is wrapped after CorrectFigure has had its
    // chance to change the kind.
    p.frame = NormaliseFigureFrame(p.figure, p.kind, in.frame);
    // Checked after the correction, so a figure forced into kind 2 is drawn even when the kind
    // asked for is not 1 to 3. It also has to come before AdjustFigurePlacement, which sets kind 4
    // for still pictures.
    if (p.kind < 1 || p.kind > 3) return false;
    p.direction = NormalDirection(p.direction);
    if (p.kind == 2 && p.figure != 44093) p.frame /= 2;
    // The placement works on a copy of the position, so that the shadows can still be measured
    // from x and y.
    p.bodyX = p.x;
    p.bodyY = p.y - (small ? 4 : 52);
    const bool noShadow =
        AdjustFigurePlacement(p.bodyX, p.bodyY, p.figure, !small, p.frame, p.direction, p.kind);
    p.shadowed = !noShadow && !In(NeverShadowed, p.original);
    return true;
}

} // namespace

namespace {

// The rules of the figure, into the table's slot r.
[[gnu::noinline]] const FigureRules& WorkOutRules(FigureRules& r, int32_t figure) {
    // Clears what the slot's former figure left behind. The small shift is filled in below only
    // for figures that have one at that size, so it must not keep an old value.
    r = {};
    r.figure = figure;
    r.plain = !HasRulesOfItsOwn(figure);
    // PoseFigure takes the full path for these and does not read the shifts or lengths stored
    // here.
    if (!r.plain) return r;
    if (const Shift* s = FindPlainShift(figure)) {
        // The largest shift in PlainShifts is 160, well inside 16 bits.
        r.dx = int16_t(s->dx);
        r.dy = int16_t(s->dy);
        if (!In(NotAtSmallSize, figure)) r.smallDx = r.dx, r.smallDy = r.dy;
    }
    // The longest animation is 20 frames, so a byte holds the count.
    for (int32_t kind = 1; kind <= 3; ++kind) r.frames[size_t(kind - 1)] = uint8_t(FigureFrameCount(figure, kind));
    r.shadowed = !In(NeverShadowed, figure);
    return r;
}

} // namespace

const FigureRules& Tmainrole::RulesOf(int32_t figure) {
    // A figure has exactly one slot, and another figure falling on the same slot replaces it.
    // Figure 10001 mixes to 10001 ^ 39 = 10038 before the remainder. The unsigned casts keep the
    // index from going negative. A returned reference describes its figure only until another one
    // takes the slot, so do not hold it across a call that asks for other rules.
    FigureRules& r = figureRules_[(uint32_t(figure) ^ (uint32_t(figure) >> 8)) % FigureRulesSlots];
    return r.figure == figure ? r : WorkOutRules(r, figure);
}

// Frame 23 of figure 10001 becomes 3 in kind 3, which runs 20 frames, and 7 in kind 1, which runs
// 8.
int32_t NormaliseFigureFrame(int32_t figure, int32_t kind, int32_t f) { return f % FigureFrameCount(figure, kind); }

// Moves the figure and may rewrite its number, kind, direction and frame in the caller's
// variables. The first matching group decides and returns. True means that the figure gets no
// ground shadow; false leaves that to the other rules.
bool AdjustFigurePlacement(int32_t& x, int32_t& y, int32_t& figure, bool fullSize, int32_t& frame,
                           int32_t& direction, int32_t& kind) {
    // Rounds towards zero, so 33 becomes 24 and -33 becomes -24. Just the ground objects and the
    // still pictures use it; the other shifts are the same at both sizes.
    auto scaled = [&](int32_t v) { return fullSize ? v : v * 3 / 4; };
    if (Between(figure, 20500, 20518)) {
        y += scaled(GroundObjectRise[figure - 20500]);
        return false;
    }
    if (Between(figure, 20601, 20609)) {
        frame %= 4;
        return false;
    }
    if (In(StaticPictures, figure)) {
        kind = 4;
        direction = 0;
        frame = 0;
        if (const PointShift* s = FindShift<PointShift>(StaticShifts, figure)) {
            x += scaled(s->dx);
            y += scaled(s->dy);
        }
        return true;
    }
    if (TenFrameEffect(figure, 44091)) {
        // Read before kind is overwritten below, since it selects the table.
        const bool moving = kind == 2 || kind == 3;
        if (const PointShift* s = FindShift<PointShift>(moving ? EffectShiftsMoving : EffectShiftsStill, figure)) {
            x += s->dx;
            y += s->dy;
        }
        // No figure is in both this table and the one above, so the two shifts never add up.
        for (const RangeShift& r : SceneEffectShifts)
            if (Between(figure, r.first, r.last)) {
                x += r.dx;
                y += r.dy;
                break;
            }
        // Kinds 1 and 2 stand still on the last of the ten frames, while other kinds play the
        // animation. This has to be tested before kind becomes 3.
        if (kind == 1 || kind == 2) frame = 9;
        kind = 3;
        direction = 0;
        return true;
    }
    if (figure == 41057 || Between(figure, 41192, 41194)) {
        // Figure 41057 shares the group for its kind and direction but is not moved.
        y += figure == 41192 ? 31 : figure == 41193 ? 51 : figure == 41194 ? 55 : 0;
        kind = 3;
        direction = 0;
        return false;
    }
    if (figure == 41076 || figure == 41078 || figure == 41077 || figure == 41079) {
        frame %= figure == 41076 || figure == 41078 ? 20 : 4;
        kind = 3;
        direction = 0;
        return false;
    }
    if (Between(figure, 41182, 41191)) {
        kind = 3;
        direction = 0;
        return false;
    }
    if (Between(figure, 41378, 41390)) {
        kind = 2;
        direction = 0;
        frame = 0;
        return false;
    }
    if (Between(figure, 42001, 42003) || Between(figure, 42007, 42014)) {
        kind = 4;
        direction = 0;
        frame = 0;
        // Four steps show one picture, so the cycle has four pictures for 42011 to 42014 and three
        // for the others. With the counter at 3, figure 42001 moves it to 4 and becomes 420010 + 4
        // / 4 + 1 = 420012. The new number is in none of the groups here, so placing it a second
        // time neither changes it nor moves the counter.
        FigurePhaseCounter = (FigurePhaseCounter + 1) % (Between(figure, 42011, 42014) ? 16 : 12);
        figure = figure * 10 + FigurePhaseCounter / 4 + 1;
        return true;
    }
    if (Between(figure, 42004, 42006) || Between(figure, 42017, 42024)) {
        // Gives 6 frames for 42004 to 42006, 2 for 42017, 4 for 42024 and 3 for 42018 to 42023.
        const int32_t length = figure <= 42006 ? 6 : figure == 42017 ? 2 : figure == 42024 ? 4 : 3;
        kind = 1;
        direction = 0;
        frame %= length;
        return false;
    }
    if (Between(figure, 65001, 65009) || Between(figure, 66002, 66004)) {
        kind = 4;
        direction = 0;
        frame = 0;
        // The 66002 to 66004 group returns false, so it can still reach its own shadow branch in
        // the drawing.
        return figure <= 65009;
    }
    return false;
}

// ---- drawing -------------------------------------------------------------------------------------------------

std::shared_ptr<const DecodedFrames> Tmainrole::FigureSlot(int32_t figure, int32_t& kind, int32_t& frame,
                                                           int32_t direction) {
    // Tries the kind asked for, then kind 1, then kind 2. Kind and frame are references, so the
    // caller goes on with the values that were found to load. The result is null when all three
    // fail.
    int32_t slot = LoadFigureFrames(figure, kind, direction);
    if (slot < 0) {
        kind = 1;
        // The frame was wrapped for the length of the first kind and could lie beyond the eight
        // frames used for the fallback.
        frame %= 8;
        slot = LoadFigureFrames(figure, kind, direction);
    }
    if (slot < 0) {
        kind = 2;
        slot = LoadFigureFrames(figure, kind, direction);
    }
    // The shared pointer keeps the frames alive while the caller draws from them, even if the slot
    // lets go of them.
    return slot < 0 ? nullptr : figures_.Slot(slot).frames;
}

void Tmainrole::DrawFigureFrame(int32_t x, int32_t y, bool stipple, int32_t tint, Tzor_PlainPic& target,
                                int32_t frame, int32_t direction, int32_t kind, int32_t figure, void* owner) {
    // Shadows come here in kinds 4 to 6, which take the lengths FigureFrameCount gives outside
    // kinds 1 and 3.
    frame = NormaliseFigureFrame(figure, kind, frame);
    direction = NormalDirection(direction);
    // A figure given an offset here must also be named in HasRulesOfItsOwn, because DrawFigure
    // sends plain figures straight to DrawPosedFrame and past these lines.
    if (figure == 10660) y += 20;
    else if (figure == 10677) x -= 10, y += 20;
    else if (figure == 20484) y -= 20;
    else if (figure == 42103) y += 32;
    else if (figure == 42105) y += 13;
    else if (Between(figure, 65006, 65009)) y -= 15;
    DrawPosedFrame(x, y, stipple, tint, target, frame, direction, kind, figure, owner);
}

void Tmainrole::DrawPosedFrame(int32_t x, int32_t y, bool stipple, int32_t tint, Tzor_PlainPic& target,
                               int32_t frame, int32_t direction, int32_t kind, int32_t figure, void* owner) {
    const TintChoice t = DecodeTintCode(tint, stipple);
    // The frame with its kind fallbacks: kind 1 (frame mod 8), then kind 2.
    auto collect = [&](std::array<Layer, 4>& out) {
        auto frames = FigureSlot(figure, kind, frame, direction);
        const FrameView f = frames ? frames->Frame(frame) : FrameView{};
        // Having no layer means there is nothing to draw, whether the figure failed to load or the
        // frame has no pixels.
        if (!f.pixels) return 0;
        const FrameInfo& info = frames->info[size_t(frame)];
        out[0] = {frames, f, info.x, info.y, frames->palette.data()};
        return 1;
    };
    // Stippled frames skip the kept pictures and go to the direct drawing below.
    if (!t.stipple && composing_) {
        // Unstippled figure frames look the same wherever they stand: expanded once, drawn by their runs.
        const ComposedKey key{{-1, figure, kind, direction, frame, tint, 0, 0, 0}};
        // The key was built before collect can change kind and frame, so a figure that falls back
        // to another kind is stored under the one asked for and is found again by the same
        // request.
        FigureMemo& memo = FigureMemoOf(key);
        const Composed* c = FindFigureFrame(memo, key);
        if (!c) {
            c = Merged(key, collect, tint);
            // Puts the result in the figure's memo, so that the next drawing finds it without
            // merging.
            memo.Remember(key, c);
        }
        // Without a loaded picture nothing is drawn, and the return still keeps such a frame away
        // from the direct path.
        if (c->picture.Loaded)
            target.DrawAndHitTest(owner, SpriteHitX, SpriteHitY, x + c->x, y + c->y, c->picture, true);
        return;
    }
    std::array<Layer, 4> layer;
    if (collect(layer) == 0) return;
    // The frame's own offset is added here, while a kept picture brings its offset along in c->x
    // and c->y.
    const Layer& l = layer[0];
    DrawFrameDirect(target, x + l.x, y + l.y, l.frame, l.palette, t.table ? TintTable(t.table) : nullptr, t.stipple,
                    owner);
}

void Tmainrole::DrawFigureFrameSmall(int32_t x, int32_t y, bool stipple, int32_t tint, Tzor_PlainPic& target,
                                     int32_t frame, int32_t direction, int32_t kind, int32_t figure, void* owner) {
    frame = NormaliseFigureFrame(figure, kind, frame);
    direction = NormalDirection(direction);
    // DrawFigureSmall repeats this 39 for plain figures, which do not pass through here; the two
    // must stay equal.
    y -= 39;
    AdjustFigurePlacement(x, y, figure, false, frame, direction, kind);
    DrawPosedFrameSmall(x, y, stipple, tint, target, frame, direction, kind, figure, owner);
}

void Tmainrole::DrawPosedFrameSmall(int32_t x, int32_t y, bool stipple, int32_t tint, Tzor_PlainPic& target,
                                    int32_t frame, int32_t direction, int32_t kind, int32_t figure, void* owner) {
    const auto frames = FigureSlot(figure, kind, frame, direction);
    if (!frames) return;
    const FrameView f = frames->Frame(frame);
    if (!f.pixels) return;
    // The frame's offset shrinks with the picture and is rounded towards zero: 10 becomes 7 and
    // -10 becomes -7. This has to be done before the parity below is taken, as that depends on the
    // final position.
    x += frames->info[size_t(frame)].x * 3 / 4;
    y += frames->info[size_t(frame)].y * 3 / 4;
    if (figure == 10660) y += 10;
    else if (figure == 10677) x -= 5, y += 10;
    else if (figure == 42103) y += 32;
    else if (figure == 42105) y += 13;
    if (composing_) {
        // A small frame looks the same wherever it stands but for its stipple, which follows only the
        // parity of x + y: expanded once (per parity when stippled), drawn by its runs.
        const bool stippled = stipple || tint == 10;
        // The sum is taken unsigned so that it may wrap without harm and negative positions still
        // give 0 or 1: x = -3 and y = 0 give 1.
        const int32_t parity = int32_t((uint32_t(x) + uint32_t(y)) & 1);
        // The leading -3 and -2 keep the two sorts of small frame apart from each other and from
        // the full-size frames, which use -1.
        const ComposedKey key = stippled ? ComposedKey{{-3, figure, kind, direction, frame, parity, 0, 0, 0}}
                                         : ComposedKey{{-2, figure, kind, direction, frame, tint, 0, 0, 0}};
        const Composed* c = FindComposed(key);
        // A stippled frame is added only while there is room for it. Otherwise c stays null and
        // the frame is expanded directly at the end of the function, without being kept.
        if (!c && (!stippled || SmallShareHasRoom())) c = SmallFrame(key, f, frames->palette.data(), tint, stippled, parity);
        if (c) {
            if (c->picture.Loaded) target.DrawAndHitTest(owner, SpriteHitX, SpriteHitY, x, y, c->picture, true);
            return;
        }
    }
    // Expands into the shared buffer and draws from it at once, as the next expansion reuses the
    // buffer.
    if (buffer_.ExpandSmall(x, y, tint, frames->palette.data(), f.pixels, f.width, f.height, stipple))
        buffer_.DrawTo(x, y, target, true, owner);
}

const Tmainrole::Composed* Tmainrole::SmallFrame(const ComposedKey& key, const FrameView& f, const uint16_t* palette,
                                                 int32_t tint, bool stippled, int32_t parity) {
    auto c = std::make_unique<Composed>();
    // The pattern depends only on the parity of x + y, so the position (parity, 0) stands for all
    // places with that parity: a frame at (7, 4) is expanded at (1, 0).
    if (buffer_.ExpandSmall(stippled ? parity : 0, 0, tint, palette, f.pixels, f.width, f.height, stippled))
        c->bytes = buffer_.KeepAsPicture(c->picture);
    // Kept even when nothing was expanded, so that an empty frame is not tried again at each
    // drawing. The drawer recognises it by its unloaded picture.
    return Keep(key, std::move(c));
}

void Tmainrole::DrawFigure(const FigureDrawing& in, Tzor_PlainPic& target, void* owner) {
    FigurePose pose;
    const FigureRules& rules = RulesOf(in.figure);
    // A kind that cannot be drawn ends the call before the shadow too.
    if (!PoseFigure(in, false, rules, pose)) return;
    // These are references into the pose. The shadow branches below set bodyY, and the body drawn
    // at the end follows it, so its height can depend on whether a shadow was asked for.
    auto& [x, y, bodyX, bodyY, figure, original, frame, direction, kind, shadowed] = pose;
    if (in.drawShadow && shadowed) {
        const int32_t style = in.shadowStyle;
        // Styles 1 to 3 use the figures 66002 to 66004 in place of the usual shadow. Style 1 lies
        // 70 below bodyY, and each further style one lower.
        if (style >= 1 && style <= 3) {
            DrawFigureFrame(x, bodyY + 69 + style, false, in.tint, target, 0, 0, 4, 66001 + style, owner);
        } else if (!InCommonShadowGroup(figure)) {
            if (figure == 20484) {
                // In direction 1 with y = 200 the shadow is figure 65007 at x - 14 and 132 + 24 =
                // 156; DrawFigureFrame then raises it by 15.
                const int32_t yy = y - 68;
                DrawFigureFrame(x + DirectionalShadowFull[direction][0], yy + DirectionalShadowFull[direction][1],
                                true, in.tint, target, 0, 0, 4, DirectionalShadowFigure[direction], owner);
            } else if (In(OwnShadowPacks, figure)) {
                // The shadow comes from the figure's own frames, kind 6 beside the body's kind 2
                // and kind 5 beside the others, with the same frame and direction so that the two
                // move together.
                DrawFigureFrame(bodyX, bodyY, true, in.tint, target, frame, direction, kind == 2 ? 6 : 5, figure,
                                owner);
            } else if (Between(figure, 20601, 20609)) {
                DrawFigureFrame(bodyX, bodyY, true, in.tint, target, frame, direction, 5, figure, owner);
            } else if (figure == 41094 || figure == 41095) {
                DrawFigureFrame(bodyX, bodyY, in.stipple, in.tint, target, frame, direction, 4, figure, owner);
            } else if (Between(figure, 66002, 66004)) {
                DrawFigureFrame(bodyX, bodyY, true, in.tint, target, frame, direction, 4, figure, owner);
            } else if (Between(figure, 41192, 41194)) {
                // This branch and the two below draw no shadow and only set the height of the
                // body.
                bodyY = y - (figure == 41192 ? 40 : figure == 41193 ? 14 : 8);
            } else if (figure == 42021) {
                bodyY = y - 288;
            } else {
                bodyY = y - 68;
            }
            // Figure 41378 goes beneath these figures, at the place where the body will be drawn.
            // That is why it waits until the branches above have settled bodyY.
            if (Between(original, 41379, 41390))
                DrawFigureFrame(bodyX, bodyY, false, in.tint, target, frame, direction, kind, 41378, owner);
        } else if (!In(WithoutCommonShadow, figure)) {
            int32_t yy = 0, s = 0;
            CommonShadowPlace(figure, kind, direction, y, yy, s);
            // The lift moves the shadow and not the body. The shift s comes from CommonShadowPlace
            // and is zero for most figures.
            DrawFigureFrame(x + s - 4, yy + in.lift, true, in.tint, target, 0, 0, 4, 65005, owner);
            if (figure == 10123) bodyY = y - 38;
        }
    }
    // The body comes last, so that it covers the shadow.
    if (!in.drawBody) return;
    // A plain figure's pose is already what the frame drawer would make of it.
    if (rules.plain) DrawPosedFrame(bodyX, bodyY, in.stipple, in.tint, target, frame, direction, kind, figure, owner);
    else DrawFigureFrame(bodyX, bodyY, in.stipple, in.tint, target, frame, direction, kind, figure, owner);
}

void Tmainrole::DrawFigureSmall(const FigureDrawing& in, Tzor_PlainPic& target, void* owner) {
    FigurePose pose;
    const FigureRules& rules = RulesOf(in.figure);
    if (!PoseFigure(in, true, rules, pose)) return;
    auto& [x, y, bodyX, bodyY, figure, original, frame, direction, kind, shadowed] = pose;
    if (in.drawShadow && shadowed) {
        const int32_t style = in.shadowStyle;
        if (style >= 1 && style <= 3) {
            // The shadow styles go through the full-size drawer here as well, so they are not
            // shrunk; only their distance below bodyY is smaller.
            DrawFigureFrame(x, bodyY + 19 + style, false, in.tint, target, 0, 0, 4, 66001 + style, owner);
        } else if (!InCommonShadowGroup(figure)) {
            if (figure == 20484) {
                DrawFigureFrameSmall(x + DirectionalShadowSmall[direction][0],
                                     bodyY + DirectionalShadowSmall[direction][1], true, in.tint, target, 0, 0, 4,
                                     DirectionalShadowFigure[direction], owner);
                // Moves the body up from y - 4, after the shadow was measured from the old bodyY.
                bodyY = y - 12;
            } else if (In(OwnShadowPacks, figure)) {
                // Shadows taken from the figure's own frames lie one row lower than the body at
                // this size.
                DrawFigureFrameSmall(bodyX, bodyY + 1, true, in.tint, target, frame, direction, kind == 2 ? 6 : 5,
                                     figure, owner);
            } else if (Between(figure, 20601, 20609)) {
                DrawFigureFrameSmall(bodyX, bodyY + 1, true, in.tint, target, frame, direction, 5, figure, owner);
            } else if (figure == 41094 || figure == 41095) {
                DrawFigureFrameSmall(bodyX, bodyY + 1, in.stipple, in.tint, target, frame, direction, 4, figure,
                                     owner);
            } else if (Between(figure, 66002, 66004)) {
                DrawFigureFrameSmall(bodyX, bodyY + 1, true, in.tint, target, frame, direction, 4, figure, owner);
            } else {
                bodyY = y - 20;
            }
            if (Between(original, 41379, 41390))
                DrawFigureFrameSmall(bodyX, bodyY, false, in.tint, target, frame, direction, kind, 41378, owner);
        } else if (!In(WithoutCommonShadow, figure)) {
            // The small size has fewer special places than CommonShadowPlace: 10786, 10787, 10789,
            // 10792 and 10793 get the default here.
            int32_t yy = y - 20;
            if (figure == 10561 || Between(figure, 10570, 10588) || figure == 15063) yy -= 20;
            else if (Between(figure, 10590, 10596)) yy = y - 60;
            DrawFigureFrameSmall(x - 4, yy + in.lift, true, in.tint, target, 0, 0, 4, 65005, owner);
            // With the common shadow the body stands at y - 12 or y - 9, and without it the y - 4
            // of PoseFigure remains.
            bodyY = figure == 10123 ? y - 9 : y - 12;
        }
    }
    if (!in.drawBody) return;
    // A plain figure needs no second placement, so it skips DrawFigureFrameSmall and takes that
    // function's rise of 39 here.
    if (rules.plain)
        DrawPosedFrameSmall(bodyX, bodyY - 39, in.stipple, in.tint, target, frame, direction, kind, figure, owner);
    else DrawFigureFrameSmall(bodyX, bodyY, in.stipple, in.tint, target, frame, direction, kind, figure, owner);
}
