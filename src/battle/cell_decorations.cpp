/*
 * Draws what certain battlefields show on their cells besides the fighters, and answers whether a
 * cell is marked in the running battle. Constant tables tie a battle to a figure and its cells;
 * the groups that apply are picked first, then the usable cells are walked and looked up in them.
 * Output goes through one canvas, either one set from outside or a default that finds its targets
 * at each call. Drawing also changes state: effects age and the snake display switches itself off,
 * so both expect one call per frame. On-screen tests read screen points stored in the cells, which
 * must match the current view.
 */
#include "battle/cell_decorations.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "battle/deploy_scan.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "hud/zor_controlform.h"
#include "media/zor_graph.h"
#include "player/zor_role.h"

namespace {

// Column comes first here, while the functions below take row before column: {45, 83} is column
// 45, row 83.
struct DecoCell {
    uint8_t column, row;
};

// The decoration figures by battle. `first`..`last` is the battle number range, or in battle mode 19 the
// scene map.
struct DecoGroup {
    uint8_t mode;
    int32_t first, last;
    int32_t figure;
    const DecoCell* cells;
    size_t count;
};

constexpr DecoCell Tourney41133[] = {
    {45, 83}, {48, 88}, {49, 48}, {49, 53}, {51, 20}, {51, 30}, {51, 43}, {51, 73}, {52, 40}, {52, 73}, {54, 30}, {54, 36},
    {54, 51}, {54, 62}, {55, 39}, {55, 68}, {55, 88}, {57, 51}, {57, 67}, {57, 75}, {58, 58}, {66, 20}, {69, 26}, {69, 90},
    {72, 33}, {72, 58}, {72, 85}, {76, 41}, {77, 36}, {78, 33}, {80, 43}, {83, 51}, {83, 59}, {83, 71}};
constexpr DecoCell Tourney41128[] = {{57, 27}, {58, 48}};
constexpr DecoCell Tourney41130[] = {{82, 75}, {84, 75}, {84, 77}};
constexpr DecoCell War41133[] = {{50, 60}, {53, 24}, {53, 81}, {54, 39}, {57, 23}, {62, 30}, {66, 40},
                                 {66, 51}, {68, 63}, {71, 83}, {72, 53}, {75, 46}, {76, 30}, {78, 88}};
constexpr DecoCell War41145[] = {{49, 27}, {64, 38}, {65, 48}, {66, 78}};
constexpr DecoCell War41146[] = {{51, 53}, {51, 67}, {51, 84}, {61, 27}, {63, 81}};
constexpr DecoCell Team17128[] = {{76, 37}, {76, 38}, {76, 39}, {76, 40}, {76, 41}};
constexpr DecoCell Team17129[] = {{73, 70}, {73, 71}, {73, 72}, {73, 73}, {73, 74}};
constexpr DecoCell Open41133[] = {{52, 58}, {53, 82}, {54, 43}, {54, 46}, {54, 49}, {54, 80}, {55, 28},
                                  {55, 31}, {56, 43}, {62, 75}, {68, 77}, {70, 32}, {72, 66}, {74, 74},
                                  {74, 80}, {76, 65}, {80, 49}, {80, 51}, {80, 53}, {80, 55}};
constexpr DecoCell Open41087[] = {{55, 77}, {60, 29}};
constexpr DecoCell Open41129[] = {{49, 65}, {50, 65}, {51, 33}, {51, 65}, {53, 53}, {60, 79}, {65, 42}, {66, 42}};
constexpr DecoCell Open41130[] = {{63, 61}, {64, 61}, {65, 61}, {66, 61}, {67, 61}};
constexpr DecoCell Open41131[] = {{73, 90}};
// Battle mode 15's row of figures, drawn directly.
constexpr DecoCell Goal41131[] = {{46, 89}, {52, 89}, {58, 89}, {64, 89}, {70, 89}, {76, 89}, {82, 89}};
constexpr DecoCell Gate17128[] = {{50, 38}, {50, 39}, {50, 40}, {50, 41}};
constexpr DecoCell Gate17129[] = {{51, 70}, {51, 71}, {51, 72}, {51, 73}, {51, 74}};

// N is deduced from the array, so the count cannot drift from the table. The group keeps a pointer
// to the cells, so the array must outlive it, as the constexpr tables above do.
template <size_t N> constexpr DecoGroup Group(uint8_t mode, int32_t first, int32_t last, int32_t figure, const DecoCell (&c)[N]) {
    return {mode, first, last, figure, c, N};
}
constexpr int32_t AnyNumber = INT32_MIN, LastNumber = INT32_MAX;
// Order is precedence: where two active groups list the same cell, the earlier one supplies the
// figure.
constexpr DecoGroup Decorations[] = {
    Group(13, 9601, 9603, 41133, Tourney41133), Group(13, 9601, 9603, 41128, Tourney41128),
    Group(13, 9601, 9603, 41130, Tourney41130), Group(14, 1713400, 1713400, 41133, War41133),
    Group(14, 1713400, 1713400, 41145, War41145), Group(14, 1713400, 1713400, 41146, War41146),
    Group(19, 17128, 17128, 10763, Team17128),  Group(19, 17129, 17129, 10763, Team17129),
    Group(20, AnyNumber, LastNumber, 41133, Open41133), Group(20, AnyNumber, LastNumber, 41087, Open41087),
    Group(20, AnyNumber, LastNumber, 41129, Open41129), Group(20, AnyNumber, LastNumber, 41130, Open41130),
    Group(20, AnyNumber, LastNumber, 41131, Open41131),
};
constexpr DecoGroup DirectDecorations[] = {Group(15, AnyNumber, LastNumber, 41131, Goal41131)};
constexpr DecoGroup Gates[] = {Group(19, 17128, 17128, 10762, Gate17128), Group(19, 17129, 17129, 10762, Gate17129)};

constexpr int32_t SnakeEnd = 41;
constexpr int32_t SnakeFigure = 10614, EffectFigure = 42007;
// Together these limit the effect patterns to rows 0..89 and columns 0..150.
constexpr int32_t PatternLimit = 150, PatternRowEnd = 90;
// The age is tested before it is raised, so an effect is drawn at ages 0 to 100, 101 times in all,
// and is ended on the following call.
constexpr uint8_t EffectLastAge = 100;
constexpr uint16_t KillCountYellow = 0xFFE0;

// Mode 19 compares the scene map and ignores the battle number; the other modes do the reverse.
// Both ends of the range are included.
bool Matches(const DecoGroup& g, uint8_t mode, int32_t battleNumber, int32_t sceneMap) {
    const int32_t key = mode == 19 ? sceneMap : battleNumber;
    return g.mode == mode && key >= g.first && key <= g.last;
}

// Zero means that the group has nothing on this cell, so 0 cannot serve as a figure number in the
// tables.
int32_t FigureAt(const DecoGroup& g, int32_t column, int32_t row) {
    for (size_t i = 0; i < g.count; ++i)
        if (g.cells[i].column == column && g.cells[i].row == row) return g.figure;
    return 0;
}

// Holds no pointers of its own: composer and screen are looked up at each call, so a call made
// while one of them is absent draws nothing.
class SceneDecorationCanvas final : public CellDecorationCanvas {
  public:
    void DrawFigure(const BattleFigureCall& c) override {
        if (BattleSpriteComposer* out = CurrentBattleSpriteComposer()) out->DrawFigure(c);
    }
    void DrawText(int32_t x, int32_t y, uint16_t colour, const std::string& text) override {
        if (TKesh* screen = find<TKesh>()) screen->DrawBattleText(1, x, colour, 16, text, y);
    }
    bool DrawSnake(const SnakePictureCall& c) override {
        const TKesh* screen = find<TKesh>();
        if (!screen || c.picture < 1 || c.picture > static_cast<int32_t>(screen->snakePics.size())) return false;
        // Picture numbers start at 1 and the vector at 0. The range test above has to come first,
        // or picture 0 would wrap to a huge index in the cast.
        const Tzor_Mem8bit* pic = screen->snakePics[static_cast<size_t>(c.picture - 1)].get();
        if (!pic || !pic->Loaded || !SceneFramePic.Loaded) return false;
        SceneFramePic.DrawRect(c.x, c.y, *pic, PicRect{c.sourceX, c.sourceY, c.sourceX + c.width, c.sourceY + c.height}, true);
        return true;
    }
    int32_t SceneMap() override {
        BattleSpriteComposer* out = CurrentBattleSpriteComposer();
        // Without a composer the map is 0, which matches none of the mode 19 groups, so nothing is
        // drawn on the cells.
        return out ? out->SceneMap() : 0;
    }
};

CellDecorationCanvas*& CanvasSlot() {
    static CellDecorationCanvas* canvas = nullptr;
    return canvas;
}

// A canvas that was set is borrowed, not owned: its owner must keep it alive or set null again
// before destroying it.
CellDecorationCanvas& Canvas() {
    static SceneDecorationCanvas scene;
    CellDecorationCanvas* set = CanvasSlot();
    return set ? *set : scene;
}

// The groups of this battle among `table`; at most a handful.
template <size_t N>
size_t ActiveGroups(const DecoGroup (&table)[N], uint8_t mode, int32_t battleNumber, int32_t sceneMap,
                    const DecoGroup* (&out)[N]) {
    // The output array has as many places as the table has groups, so n cannot run past it. Table
    // order is kept, which preserves the precedence between groups.
    size_t n = 0;
    for (const DecoGroup& g : table)
        if (Matches(g, mode, battleNumber, sceneMap)) out[n++] = &g;
    return n;
}

// Rows and columns 0..highest: each usable cell takes its screen position from the view, and `draw`
// runs with the cell's draw point for every cell on screen.
template <class Draw> void WalkCells(TKesh_Fight& f, Draw&& draw) {
    const int32_t last = f.highestCell;
    const int32_t dy = f.battleKind == 19 ? 24 : 15;
    for (int32_t r = BattleNextUsableRow(f.deployment, 0, last + 1); r <= last;
         r = BattleNextUsableRow(f.deployment, r + 1, last + 1)) {
        const TKesh_Fight::DeployCell* row = f.deployment.Row(r);
        for (int32_t c = BattleNextUsableCell(row, 0, last + 1); c <= last; c = BattleNextUsableCell(row, c + 1, last + 1)) {
            BattleCell* cell = f.CellAt(r, c);
            // The screen point must be stored before MarkCellOnScreen runs, since that test reads
            // it from the cell; with the order reversed, cells would be judged by the previous
            // view position.
            cell->screenX = cell->baseX + f.viewX;
            cell->screenY = cell->baseY + f.viewY;
            if (f.MarkCellOnScreen(r, c)) draw(r, c, cell->screenX + 40, cell->screenY + dy);
        }
    }
}

BattleFigureCall StillFigure(int32_t x, int32_t y, int32_t figure) { return {x, y, 0, true, 0, 1, 0, 3, figure}; }

// Draws the figure of any active group on the cell.
template <size_t N>
void DrawGroupsOnCells(TKesh_Fight& f, const DecoGroup (&table)[N], int32_t sceneMap) {
    const DecoGroup* active[N]{};
    const size_t n = ActiveGroups(table, f.battleKind, f.setup.battleNumber, sceneMap, active);
    // With no group the walk over the whole field would only store the cells' screen points, which the
    // cell overlay stored earlier in the same frame.
    if (n == 0) return;
    CellDecorationCanvas& out = Canvas();
    WalkCells(f, [&](int32_t r, int32_t c, int32_t x, int32_t y) {
        // The break limits a cell to one figure per table, that of the first active group listing
        // it.
        for (size_t i = 0; i < n; ++i)
            if (const int32_t figure = FigureAt(*active[i], c, r); figure != 0) {
                out.DrawFigure(StillFigure(x, y, figure));
                break;
            }
    });
}

void DrawKillCountLine(const TKesh_Fight& f) {
    const Tzor_Role* role = find<Tzor_Role>();
    if (!role) return;
    const int32_t number = f.setup.battleNumber;
    // A count of -1 stands for a battle without this line, while a real count of 0 is still shown.
    // The mode 26 branch also moves the line down from y 40 to 50.
    int32_t count = -1, y = 40;
    if (f.battleKind == 13 && number >= 9601 && number <= 9603) count = role->tournamentKills;
    else if (f.battleKind == 15) count = role->mode15Kills;
    else if (f.battleKind == 26) count = role->mode26Kills, y = 50;
    if (count < 0) return;
    static const std::string label = "『 累计人斩值 』:"_gbk;
    Canvas().DrawText(60, y, KillCountYellow, label + std::to_string(count));
}

// Inactive entries are passed over rather than ending the search, so a later active duplicate
// still matches.
bool ListMatches(const BattleMarkedCells::List& list, int32_t row, int32_t column) {
    for (const BattleMarkedCells::Entry& e : list)
        if (e.column == column && e.row == row && e.active != 0) return true;
    return false;
}

// The first row of the cell-effect table at or after `from` with a running effect, or `end`. Rows not
// written to since this walk found none there are passed over unread; a noted row is read whole (whatever
// part of it the battlefield uses) and its note cleared when none of its effects runs.
int32_t NextRowWithRunningEffect(RowNotedCells<TKesh_Fight::CellEffect, TKesh_Fight::DeploySide>& effects,
                                 int32_t from, int32_t end) {
    for (int32_t r = effects.NextNotedRow(from, end); r < end; r = effects.NextNotedRow(r + 1, end)) {
        const TKesh_Fight::CellEffect* row = effects.Row(r);
        for (int32_t c = 0; c < TKesh_Fight::DeploySide; ++c)
            if (row[c].active != 0) return r;
        // Reached only after the full width of the row was read without a hit. Clearing earlier
        // could hide an effect lying beyond the part of the row the battlefield uses.
        effects.ClearNote(r);
    }
    return end;
}

}  // namespace


void SetCellDecorationCanvas(CellDecorationCanvas* canvas) { CanvasSlot() = canvas; }

void BattleDrawCellDecorations() {
    TKesh_Fight* f = find<TKesh_Fight>();
    if (!f) return;
    const uint8_t mode = f->battleKind;
    // Mode 15 compares battle numbers, so the scene map is passed as 0 and never read. The map is
    // requested for mode 19 alone.
    if (mode == 15) DrawGroupsOnCells(*f, DirectDecorations, 0);
    else if (mode == 13 || mode == 14 || mode == 19 || mode == 20)
        DrawGroupsOnCells(*f, Decorations, mode == 19 ? Canvas().SceneMap() : 0);
    // Other battles decorate no cell; the walk would only store the cells' screen points again.
    DrawKillCountLine(*f);
    BattleDrawSnakes();
}

void BattleDrawGateFigures() {
    TKesh_Fight* f = find<TKesh_Fight>();
    if (!f) return;
    if (f->battleKind == 19) DrawGroupsOnCells(*f, Gates, Canvas().SceneMap());
}

// Ages advance per call, not by clock, so a second call in the same frame would shorten the
// effects. An effect ages even if its cells are off screen or its kind draws nothing; rows and
// columns past highestCell are not visited and do not age.
void BattleDrawCellEffects() {
    TKesh_Fight* f = find<TKesh_Fight>();
    if (!f) return;
    const int32_t last = f->highestCell;
    // Effects are few: a row without a running one is passed over whole.
    for (int32_t r = NextRowWithRunningEffect(f->cellEffects, 0, last + 1); r <= last;
         r = NextRowWithRunningEffect(f->cellEffects, r + 1, last + 1)) {
        TKesh_Fight::CellEffect* row = &f->cellEffects[static_cast<size_t>(r * TKesh_Fight::DeploySide)];
        for (int32_t c = 0; c <= last; ++c) {
            TKesh_Fight::CellEffect& e = row[c];
            if (e.active == 0) continue;
            // An effect that ends leaves the effects after it to run as usual.
            if (e.age > EffectLastAge) {
                // Age is reset together with the flag, so the entry does not keep an expired age.
                // The row's note stays until a later walk finds no running effect in the row.
                e.active = 0;
                e.age = 0;
                continue;
            }
            ++e.age;
            BattleDrawCellEffectPattern(e.kind, r, c);
        }
    }
}

// Kinds 5, 7 and 9 draw a cross with arms of 7, 4 and 4 cells around the centre. Kind 6 draws a
// filled diamond reaching 8 cells, 145 cells when nothing is cut off. Any other kind draws
// nothing.
void BattleDrawCellEffectPattern(uint8_t kind, int32_t row, int32_t column) {
    TKesh_Fight* f = find<TKesh_Fight>();
    if (!f) return;
    int32_t d = 0;
    switch (kind) {
    case 5: d = 7; break;
    case 6: d = 8; break;
    case 7:
    case 9: d = 4; break;
    default: return;
    }
    CellDecorationCanvas& out = Canvas();
    const auto cell = [&](int32_t r, int32_t c) {
        // Arms reaching over the edge are cut off here, cell by cell, so an effect near the border
        // still draws its remaining part.
        if (r < 0 || c < 0 || r > PatternLimit || c > PatternLimit || r >= PatternRowEnd) return;
        const TKesh_Fight::DeployCell* dc = std::as_const(*f).Deploy(r, c);
        // MarkCellOnScreen is false for a missing cell, so the Cell call below cannot throw. It
        // judges the stored screen point, whereas the draw point is computed from the current
        // view.
        if (!dc || dc->usable != 1 || !f->MarkCellOnScreen(r, c)) return;
        const BattleCell& b = f->Cell(r, c);
        out.DrawFigure(StillFigure(b.baseX + f->viewX + 50, b.baseY + f->viewY + 50, EffectFigure));
    };
    for (int32_t r = row - d; r <= row + d; ++r) cell(r, column);
    for (int32_t c = column - d; c <= column + d; ++c) cell(row, c);
    if (kind != 6) return;
    // Fills the diamond between the arms. Offsets with i or j at 0 are skipped because the two
    // loops above drew them; with d at 8, offset (3, 5) is drawn and (4, 5) is not.
    for (int32_t i = -d; i <= d; ++i)
        for (int32_t j = -d; j <= d; ++j)
            if (i != 0 && j != 0 && std::abs(i) + std::abs(j) <= d) cell(row + i, column + j);
}

// Reads the frame and phase but does not advance them; it only sets the frame back to 0 at the end
// of the fall.
void BattleDrawSnakes() {
    TKesh_Fight* f = find<TKesh_Fight>();
    TKesh* screen = find<TKesh>();
    if (!f || !screen || !f->snakeDisplay) return;
    // The fall is 7 pixels per frame: frame 10 gives y 70, and the last frame, 41, gives 287. Each
    // place adds its own dy, which staggers the snakes.
    const int32_t y = 7 * screen->snakeFrame, p = screen->snakePhase;
    struct Place {
        int32_t picture, x, dy;
    };
    static constexpr Place Places[] = {
        {1, 180, 0},    {1, 550, -90}, {1, 10, -130},  {2, 280, 0},  {2, 20, 30},  {2, 610, -10},
        {2, 440, -120}, {3, 410, 0},   {3, 160, -50},  {3, 680, -50}, {4, 520, 0}, {4, 80, -40},
    };
    CellDecorationCanvas& out = Canvas();
    for (const Place& s : Places) {
        // The frame height is also the step down the strip: at phase 2, picture 1 is read from
        // source row 288 and the others from 192.
        const int32_t h = s.picture == 1 ? 144 : 96;
        out.DrawSnake({s.picture, 0, h * p, 144, h, s.x, y + s.dy});
    }
    out.DrawFigure({410, y + 70, 0, true, 0, 1, 4, 2, SnakeFigure});
    // Tested after drawing, so the end frame is still shown. Releasing the pictures makes
    // DrawSnake return false until they are loaded again.
    if (screen->snakeFrame >= SnakeEnd) {
        f->snakeDisplay = false;
        screen->snakeFrame = 0;
        for (auto& pic : screen->snakePics) pic.reset();
    }
}

bool BattleIsMarkedCell(const BattleMarkedCells& m, int32_t battleNumber, uint32_t now, int32_t row, int32_t column) {
    switch (battleNumber) {
    case 211200: return ListMatches(m.list211200, row, column);
    case 1713300: return ListMatches(m.list1713300, row, column);
    case 211400:
        // The division drops the remainder, so list B still matches at 11,999 ms and stops at
        // 12,000. A nonzero keep flag skips the time test, but the cell must still be in the list.
        if (m.selector == 0) return ListMatches(m.listA, row, column);
        // List B holds for 11 whole seconds (the tick wraps modulo 2^32) unless kept.
        if (m.selector == 1) return ListMatches(m.listB, row, column) && (m.keep != 0 || (now - m.time) / 1000 <= 11);
        return false;
    default: return false;
    }
}

void BattleClearMarkedCells(BattleMarkedCells& cells, int32_t battleValue) {
    if (battleValue == 17133) {
        cells.list1713300 = {};
    } else if (battleValue == 211200) {
        cells.list211200 = {};
        cells.listA = {};
        cells.listB = {};
        // Selector 0 points battle 211400 at list A, which is now empty, so no cell counts as
        // marked until new entries arrive.
        cells.selector = 0, cells.keep = 0, cells.time = 0;
    }
}

// Answers false when either the fight or the control panel is absent.
bool BattleIsMarkedCell(int32_t row, int32_t column) {
    const TKesh_Fight* f = find<TKesh_Fight>();
    // The control panel keeps the cells the event messages mark.
    const Tzor_ControlForm* panel = find<Tzor_ControlForm>();
    return f && panel && BattleIsMarkedCell(panel->battleMarkedCells, f->setup.battleNumber, FrameTick, row, column);
}
