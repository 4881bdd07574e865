/*
 * Turns the state of the battle into a list of marker draws and then paints that list into the
 * shared battle picture. A per-frame walk over the usable cells stores their screen positions
 * first and then adds draws for those on the screen, in painting order, so a later marker lies
 * over an earlier one. The pointer cell's draws are worked out separately from the positions the
 * walk stored, so the walk has to run first in a frame. Both lists go through the same painting
 * step, which skips whatever picture or table is absent.
 */
#include "battle/cell_overlay.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <utility>

#include "base/gbk.h"
#include "base/global.h"
#include "battle/battle_files.h"
#include "battle/cell_decorations.h"
#include "battle/battle_painter.h"
#include "battle/battle_pictures.h"
#include "battle/command_buttons.h"
#include "battle/deploy_scan.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "battle/fixed_cells.h"
#include "battle/zones.h"
#include "hud/zor_controlform.h"
#include "media/mainrole.h"
#include "media/zor_db_itempic.h"
#include "media/zor_graph.h"
#include "player/rule_tables.h"
#include "player/zor_items.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {
// The control panel's layout state (0..2); 0 without a panel.
uint8_t CoPanelLayout() {
    // The value picks the picture of the marked cells in mode 14: layouts 0 and 1 use slot 50,
    // layout 2 uses slot 54. Without a panel the cells therefore look as they do in layout 0.
    const auto* panel = find<Tzor_ControlForm>();
    return panel ? panel->layoutState : 0;
}
}  // namespace

// The hooks live in a function-local static, so they are built at the first call and every caller
// shares the same set.
CellOverlayHooks& TheCellOverlayHooks() {
    static CellOverlayHooks hooks;
    return hooks;
}

namespace {

constexpr int32_t Chip2 = 1, Chip2g = 16, NBArt1 = 50;  // nBArt n is slot 49 + n
// Columns of the marker picture, each 96 pixels wide when drawn. They are passed as the column of
// a cell draw, while the row is always 0.
constexpr int32_t GridColumn = 4, AimColumn = 7, ExitColumn = 9, ObjectColumn = 1;
constexpr int32_t TeamFirstCounter = 68;  // teamCounters[0] is TeamCounters 68

bool OneOf(int32_t v, std::initializer_list<int32_t> set) { return std::find(set.begin(), set.end(), v) != set.end(); }
// Both ends belong to the range: In(67, 65, 67) is true.
bool In(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

// The special cells of the mode-19 and mode-26 maps: a row span of cells with its marker.
enum class Marker : uint8_t { Teleport, Shop, Rest, Safe, Escape };
// Rows and columns are inclusive at both ends, rows first. {17001, Teleport, 19, 19, 43, 69} is a
// single row of 27 cells.
struct CellSpan {
    int32_t map;
    Marker marker;
    int32_t rowLo, rowHi, columnLo, columnHi;
    bool onlyWithoutTeamSlots = false;  // while TeamSlots 6 and 7 are both -1
};

// The whole table is scanned for each cell on the screen and every matching row draws its marker,
// so spans of one map that overlapped would paint a cell twice.
constexpr CellSpan Mode19Spans[] = {
    {17001, Marker::Teleport, 19, 19, 43, 69},  {17001, Marker::Shop, 73, 74, 43, 45},
    {17002, Marker::Teleport, 16, 16, 47, 66},  {17002, Marker::Teleport, 97, 97, 49, 84},
    {17003, Marker::Teleport, 102, 102, 54, 79},
    {17128, Marker::Shop, 37, 41, 51, 51},      {17128, Marker::Shop, 37, 41, 75, 75},
    {17128, Marker::Rest, 27, 27, 59, 63},
    {17129, Marker::Shop, 71, 74, 72, 72},      {17129, Marker::Shop, 71, 75, 52, 52},
    {17129, Marker::Rest, 88, 88, 54, 58},
    {17339, Marker::Shop, 78, 82, 43, 44},      {17339, Marker::Teleport, 28, 28, 53, 68},
    {17340, Marker::Teleport, 33, 33, 54, 62, true}, {17340, Marker::Teleport, 108, 108, 60, 72},
    {17341, Marker::Shop, 80, 84, 42, 43},      {17341, Marker::Teleport, 105, 105, 63, 71},
};

// Maps 17334 and 17336 mirror each other: the safe and escape rows lie at the high rows on the
// first and at the low rows on the second, with teleports opposite. Map 17335 has teleports at
// both ends.
constexpr CellSpan Mode26Spans[] = {
    {17334, Marker::Safe, 80, 80, 36, 87},     {17334, Marker::Safe, 79, 79, 36, 87},
    {17334, Marker::Teleport, 21, 21, 37, 70}, {17334, Marker::Teleport, 20, 20, 38, 69},
    {17334, Marker::Escape, 81, 81, 36, 86},
    {17335, Marker::Teleport, 21, 21, 37, 70}, {17335, Marker::Teleport, 20, 20, 38, 69},
    {17335, Marker::Teleport, 81, 81, 36, 86}, {17335, Marker::Teleport, 80, 80, 36, 87},
    {17336, Marker::Teleport, 81, 81, 36, 86}, {17336, Marker::Teleport, 80, 80, 36, 87},
    {17336, Marker::Safe, 22, 22, 36, 71},     {17336, Marker::Safe, 21, 21, 37, 70},
    {17336, Marker::Escape, 20, 20, 38, 69},
};

// The team-battle marks of mode 19 in drawing order: the record, the kind that activates it, the figure
// on its own cell and where, and for the area marks the counter that holds the animation frame.
struct TeamMarkRow {
    // The mark number is one-based into the screen's teamMarks. A row that leaves out the last
    // value gets 0 and so draws its figure without an area.
    int32_t mark, kind, figure, figureDx, frameCounter;  // frameCounter 0: no area
};
// Marks 2 and 5 share a kind and a figure but hold separate positions, so both can show at once.
// Mark 3 comes before mark 2 because the order here is the painting order.
constexpr TeamMarkRow TeamMarkRows[] = {
    {1, 60267, 41132, 46, 69}, {3, 60270, 41182, 46, 73}, {2, 60269, 41057, 46, 0},
    {4, 60271, 44070, 56, 0},  {5, 60269, 41057, 46, 0},
};

// Returns 0 without a manager or an own character. No span table has a row for map 0, so no
// map-bound marker appears then.
int32_t OwnMapNumber() {
    if (const auto* men = find<Tzor_ManManager>())
        if (const Tzor_Man* own = men->OwnCharacter()) return own->mapNumber;
    return 0;
}

// A slot without a frame counter counts as frame 0, so its cells show the first column.
int32_t FrameOf(const TKesh& screen, int32_t slot) {
    const uint16_t* frame = battlepictures::Frame(screen, slot);
    return frame ? *frame : 0;
}

// The active entry of a marker list (1..3) on the cell; null when none.
const KeshCellMarker* ActiveMarker(const TKesh_Fight& f, uint8_t list, int32_t row, int32_t column) {
    // Lists are numbered from 1, hence the subtraction; a list number of 0 would index far outside
    // the array. The first active entry on the cell wins if several share it.
    for (const KeshCellMarker& m : f.markers[static_cast<size_t>(list - 1)])
        if (m.active && m.column == column && m.row == row) return &m;
    return nullptr;
}

// Lives for one pass over the field. Mode, battle, map and the animation frame are read once at
// construction, so all cells of a pass are judged by the same values and share one frame.
class Walk {
public:
    Walk(TKesh& screen, TKesh_Fight& fight)
        : screen_(screen), f_(fight), h_(TheCellOverlayHooks()), mode_(fight.battleKind),
          battle_(fight.setup.battleNumber), map_(OwnMapNumber()), frame1_(FrameOf(screen, NBArt1)) {}

    std::vector<CellOverlayDraw> out;

    // Stores positions and flags for the usable cells and collects the markers of the visible ones
    // in out. Cells that the deployment map calls unusable are not visited, so their stored
    // position and flag stay as they were.
    void Run() {
        // The battle's own limit is clamped to the grid's, which keeps the unchecked row pointers
        // below inside their arrays.
        const int32_t last = std::min<int32_t>(f_.highestCell, TKesh_Fight::HighestCell);
        Human& own = f_.fighters[0];
        serverStarted_ = IsServerStartedBattle();
        // The walk runs every frame over up to 251 x 251 cells, most of them unusable or off the screen:
        // it passes over the rows the deployment map has not noted as holding a usable cell, reads the
        // others and the grid by row, in place, and leaves the marker rules to the cells on the screen.
        // Rows and columns stay within 0..250, inside both grids.
        const int32_t vx = f_.viewX, vy = f_.viewY;
        // The search resumes one past the row just handled, and a result above last ends the loop.
        // The column loop works the same way.
        for (int32_t i = BattleNextUsableRow(f_.deployment, 0, last + 1); i <= last;
             i = BattleNextUsableRow(f_.deployment, i + 1, last + 1)) {
            const auto at = static_cast<size_t>(i * TKesh_Fight::DeploySide);
            const TKesh_Fight::DeployCell* deployRow = f_.deployment.Row(i);
            TKesh_Fight::CellPoint* pointRow = &f_.cellScreen[at];
            // The grid begins at row and column -1, so cell (0, 0) sits at index CellSide + 1. The
            // deployment map and cellScreen begin at 0 and need no such shift; mixing up the two
            // layouts would move every marker by a cell.
            BattleCell* cellRow = &f_.cells[static_cast<size_t>((i + 1) * TKesh_Fight::CellSide + 1)];
            for (int32_t j = BattleNextUsableCell(deployRow, 0, last + 1); j <= last;
                 j = BattleNextUsableCell(deployRow, j + 1, last + 1)) {
                const TKesh_Fight::DeployCell& d = deployRow[j];
                BattleCell& c = cellRow[j];
                // The view is an offset to add: a cell at base 1000 with viewX -200 lands at 800.
                c.screenX = c.baseX + vx;
                c.screenY = c.baseY + vy;
                pointRow[j] = {c.screenX, c.screenY};
                // TKesh_Fight::MarkCellOnScreen's test, on the cell in hand.
                const bool on = c.screenX >= -96 && c.screenX <= 899 && c.screenY >= -32 && c.screenY <= 699;
                // The bounds are inclusive: a 96-pixel-wide cell at x = -96 still counts as on the
                // screen, one at -97 does not.
                c.onScreen = on ? 1 : 0;
                // Leaving here and not earlier matters, since cells off the screen still need a
                // fresh position and a cleared flag.
                if (!on) continue;
                // The suppression lasts only while the own weapon is 14902..14910. It is lifted
                // before OneCell reads it, so the ranges return in the same frame as the weapon
                // changes.
                if (own.weapon < 14902 || own.weapon > 14910) own.rangeSuppressed = 0;
                OneCell(i, j, c, d.exit == 1, own);
            }
        }
    }

private:
    // Queues a cell of a picture slot with the default height of 33 pixels; originY picks the
    // strip of the picture that it is cut from.
    void Cell(int32_t slot, int32_t column, int32_t x, int32_t y, int32_t originY = 0) {
        CellOverlayDraw d;
        d.kind = CellOverlayDraw::Cell, d.slot = slot, d.column = column, d.originY = originY, d.x = x, d.y = y;
        out.push_back(std::move(d));
    }
    void Caption(const std::string& text, int32_t x, int32_t y) {
        CellOverlayDraw d;
        d.kind = CellOverlayDraw::Caption, d.text = text, d.x = x, d.y = y;
        out.push_back(std::move(d));
    }
    void Other(CellOverlayDraw::Kind kind, int32_t value, int32_t x, int32_t y, int32_t sourceX = 0) {
        CellOverlayDraw d;
        d.kind = kind, d.value = value, d.x = x, d.y = y, d.sourceX = sourceX;
        out.push_back(std::move(d));
    }
    void Marked(Marker m, int32_t x, int32_t y) {
        // Indexed by the Marker value, so the captions must stay in the order of the enumerators;
        // a new marker needs its caption at the same place.
        static const std::string* const Captions[] = {&"传送"_gbk, &"商店"_gbk, &"休息"_gbk, &"安全"_gbk, &"逃跑"_gbk};
        // Rest and escape cells take the aim column, the other three the grid column.
        const bool aim = m == Marker::Rest || m == Marker::Escape;
        Cell(Chip2, aim ? AimColumn : GridColumn, x - 1, y);
        Caption(*Captions[static_cast<size_t>(m)], x + 30, y + 10);
    }
    void Spans(const CellSpan* begin, const CellSpan* end, int32_t i, int32_t j, int32_t x, int32_t y) {
        for (const CellSpan* s = begin; s != end; ++s) {
            if (s->map != map_ || !In(i, s->rowLo, s->rowHi) || !In(j, s->columnLo, s->columnHi)) continue;
            // teamSlots is zero-based, so 5 and 6 are TeamSlots 6 and 7. One of them differing
            // from -1 is enough to hide the span, which concerns the teleport row 33 of map 17340.
            if (s->onlyWithoutTeamSlots && (screen_.teamSlots[5] != -1 || screen_.teamSlots[6] != -1)) continue;
            Marked(s->marker, x, y);
        }
    }

    // Applies the marker rules to one visible cell. The order of the tests is the painting order,
    // so moving a rule changes which marker ends up on top.
    void OneCell(int32_t i, int32_t j, const BattleCell& c, bool exit, const Human& own) {
        const int32_t x = c.screenX, y = c.screenY;
        const bool idle = own.actionState == 0 && !own.defeated;
        const bool siegeMap = mode_ == 5 && In(battle_, 9606, 9613);
        if (f_.controlKey) Cell(Chip2, GridColumn, x, y, 49);
        // Set when the command's area marker is drawn. It keeps the range marker and the move
        // marker off the same cell further down.
        bool aimed = false;
        if (idle && OneOf(f_.validatingCommand, {2, 3, 4, 5, 6, 17, 19, 20, 27}) && c.areaMark && !own.rangeSuppressed) {
            Cell(Chip2, AimColumn, x - 1, y);
            aimed = true;
            // The item chosen for the command is the one its targeting holds ready.
            const uint16_t item = own.hiddenWeapon.item;
            // The item picture is repeated on each cell of the area, provided that slot 0 holds
            // the own character.
            if (item != 0 && own.id == BattleOwnCharacterId()) Other(CellOverlayDraw::GroundItem, item, x + 29, y);
        }
        // The plain range marker covers both the target and the area marks, so an area cell whose
        // command is not in the list above still shows as range.
        if (idle && !aimed && !own.rangeSuppressed && !f_.continuousActionOn && (c.targetMark || c.areaMark) &&
            !(siegeMap && BattleIsSiegeBlockedCell(f_, i, j)))
            Cell(Chip2, GridColumn, x, y);
        // Two blocks of 3 x 3 cells, centred on (26, 66) and (83, 66). Those centres are the goal
        // cells that the outcome check tests in this mode.
        if (mode_ == 11 && In(j, 65, 67) && (In(i, 25, 27) || In(i, 82, 84))) {
            Cell(Chip2, GridColumn, x - 1, y);
            if (j == 66 && (i == 26 || i == 83)) {
                Cell(Chip2, AimColumn, x - 1, y);
                Caption("终点"_gbk, x + 30, y + 10);
            }
        }
        if (OneOf(mode_, {23, 24, 31, 25}) && TeleportCell(mode_, i, j)) Marked(Marker::Teleport, x, y);
        if (mode_ == 28 || mode_ == 29) {
            if (BattleIsSpecialCell(&f_, i, j, mode_, 1)) Marked(Marker::Teleport, x, y);
            else if (BattleIsSpecialCell(&f_, i, j, mode_, 2)) Marked(Marker::Escape, x, y);
        }
        if (mode_ == 19) Mode19(i, j, x, y);
        if (mode_ == 26) Mode26(i, j, x, y);
        // Rows from 90 on get the aim marker, and row 93 gets the exit marker on top of it.
        if (mode_ == 15 && i > 89) Cell(Chip2, AimColumn, x - 1, y);
        if (mode_ == 15 && i == 93) Cell(Chip2, ExitColumn, x - 1, y);
        if (OneOf(mode_, {23, 24, 31}) && BattleIsExitCell(f_, i, j)) Cell(Chip2, ExitColumn, x - 1, y);
        // While the control key is held, exits within the own move range show. The comparison is
        // strict: with a moveRange of 5, steps 0..4 qualify.
        if (f_.controlKey && !OneOf(mode_, {11, 13, 15, 19, 22, 23, 24, 25, 26, 28, 31}) && exit &&
            c.moveStep < own.moveRange)
            Cell(Chip2, ExitColumn, x, y);
        if (c.moveMark && !aimed && !own.defeated) {
            if (!OneOf(mode_, {11, 13, 15, 19, 23, 24, 25, 26, 28, 31}) && exit) Cell(Chip2, ExitColumn, x, y);
            // On siege maps only the blocked cells decide. Elsewhere a battle the server did not
            // start always shows the move range; one it started needs the own fighter present and,
            // in mode 19, a team panel that is not hidden. The hook is asked in that last case
            // alone.
            const bool shown = siegeMap ? !BattleIsSiegeBlockedCell(f_, i, j)
                                        : !serverStarted_ || (own.present && (mode_ != 19 || !h_.teamPanelHidden()));
            if (shown) Cell(Chip2g, 0, x, y + 1);
        }
        if (c.formationMark) Cell(Chip2, ObjectColumn, x, y);
        if (exit && own.actionState == 0 && own.row == i && own.column == j && mode_ != 13)
            Cell(Chip2, ExitColumn, x, y);
        if (mode_ == 13 && Mode13Exit(i, j, own.camp)) Cell(Chip2, ExitColumn, x, y);
        if (f_.IsKillCountMap() && ((i == 38 && j == 67) || (i == 70 && j == 54) || (i == 117 && j == 113))) {
            Cell(Chip2, AimColumn, x - 1, y);
            Caption("补给点"_gbk, x + 20, y + 10);
        }
        EffectCounters(c, x, y);
        if (mode_ == 14) Mode14(i, j, x, y);
    }

    // Outside battles 9601..9605 two fixed cells are exits for either camp. Inside them the exit
    // is a strip over columns 61..70, at row 85 for camp 1 and row 27 for camp 2.
    bool Mode13Exit(int32_t i, int32_t j, uint8_t camp) const {
        if (!In(battle_, 9601, 9605)) return (i == 26 && j == 20) || (i == 27 && j == 32);
        if (j <= 60 || j > 70) return false;
        return (camp == 1 && i == 85) || (camp == 2 && i == 27);
    }

    void EffectCounters(const BattleCell& c, int32_t x, int32_t y) {
        // Runs from the highest counter down, and the first one above 1 draws the shared slot 54
        // and ends the cell. Counters {1, 0, 3, 1} draw slot 53 for the fourth, then slot 54 for
        // the third, and the first is not reached.
        for (int32_t k = 4; k >= 1; --k) {
            const int32_t v = c.effects[static_cast<size_t>(k - 1)];
            if (v > 1) {
                Cell(NBArt1 + 4, frame1_, x, y);
                return;
            }
            if (v == 1) Cell(NBArt1 + k - 1, frame1_, x, y);
        }
    }

    void Mode14(int32_t i, int32_t j, int32_t x, int32_t y) {
        if (BattleIsMarkedCell(i, j)) {
            if (CoPanelLayout() < 2) Cell(NBArt1, frame1_, x, y);
            else Cell(NBArt1 + 4, frame1_, x, y);
        }
        if (battle_ == 1736603 && ActiveMarker(f_, 1, i, j)) {
            Cell(NBArt1 + 4, 1, x, y);
            // Loads on demand while the first picture is absent, so a battle without a visible
            // marked cell never asks for them here.
            if (!screen_.twelvePics[0]) battlefiles::LoadTwelvePictures(screen_, mode_, battle_);
        }
        if (battle_ == 1739700)
            if (const KeshCellMarker* m = ActiveMarker(f_, 2, i, j); m && In(m->value, 1, 6))
                Cell(NBArt1 + m->value - 1, 1, x, y);
    }

    void Mode19(int32_t i, int32_t j, int32_t x, int32_t y) {
        Spans(std::begin(Mode19Spans), std::end(Mode19Spans), i, j, x, y);
        if ((map_ == 17128 || map_ == 17129 || In(map_, 17164, 17172)) && TeleportCell(19, i, j))
            Marked(Marker::Teleport, x, y);
        for (const TeamMarkRow& row : TeamMarkRows) {
            const auto& m = screen_.teamMarks[static_cast<size_t>(row.mark - 1)];
            // A mark is active while its first field holds the expected kind. Fields 3, 4 and 5
            // are its column, row and radius, column before row.
            if (m[0] != row.kind) continue;
            const int32_t markJ = m[3], markI = m[4], radius = m[5];
            if (row.frameCounter != 0) {
                // An area mark without a position draws nothing, its figure included.
                if (markI <= 0 || markJ <= 0) continue;
                // The area is a square, not a diamond: radius 2 gives 5 x 5 cells, each with its
                // own copy of the animation frame.
                if (std::abs(i - markI) <= radius && std::abs(j - markJ) <= radius) {
                    const int32_t frame = screen_.teamCounters[static_cast<size_t>(row.frameCounter - TeamFirstCounter)];
                    // The animation runs over three sheets of 12, 10 and 20 frames. Frame 25 is
                    // the fourth of sheet 7, at sourceX 194 * 3 = 582; a frame outside 0..41 draws
                    // nothing. The 410-pixel picture starts 380 above the cell, so it ends 30
                    // below the cell's top.
                    if (In(frame, 0, 11)) Other(CellOverlayDraw::Sheet, 5, x - 50, y - 380, 194 * frame);
                    else if (In(frame, 12, 21)) Other(CellOverlayDraw::Sheet, 6, x - 50, y - 380, 194 * (frame - 12));
                    else if (In(frame, 22, 41)) Other(CellOverlayDraw::Sheet, 7, x - 50, y - 380, 194 * (frame - 22));
                }
            }
            if (i == markI && j == markJ) Other(CellOverlayDraw::Figure, row.figure, x + row.figureDx, y + 10);
        }
    }

    // Modes 23, 24 and 31 name their teleport cells by battle, mode 25 by its own list, mode 19 by the
    // scene the own character stands in.
    bool TeleportCell(uint8_t mode, int32_t row, int32_t column) const {
        // Without a scene the number 0 is passed on.
        if (mode == 19) {
            const auto* scene = find<Tzor_SceneCtrl>();
            return BattleIsMapTeleportCell(scene ? scene->sceneNumber : 0, row, column);
        }
        if (mode == 25) return BattleIsModeTeleportCell(f_, row, column);
        return BattleIsTeleportCell(f_, row, column);
    }

    void Mode26(int32_t i, int32_t j, int32_t x, int32_t y) {
        Spans(std::begin(Mode26Spans), std::end(Mode26Spans), i, j, x, y);
        if (!In(map_, 17334, 17336)) return;
        // The block is painted before the two strips and the objects because they lie inside or
        // over it; the strips at rows 36..39 and 61..64 are animated by phase300.
        if (In(i, 36, 64) && In(j, 47, 70)) Cell(NBArt1 + 5, 3, x, y);
        if ((In(i, 36, 39) || In(i, 61, 64)) && In(j, 56, 61)) Cell(NBArt1 + 4, screen_.phase300, x, y);
        // An entry with row or column 0 counts as empty. The first list draws slot 53, the second
        // slot 52.
        for (size_t list = 0; list < 2; ++list)
            for (const auto& p : f_.mode26Objects[list])
                if (p.row != 0 && p.column != 0 && p.row == i && p.column == j)
                    Cell(list == 0 ? NBArt1 + 3 : NBArt1 + 2, screen_.phase300, x, y);
    }

    TKesh& screen_;
    TKesh_Fight& f_;
    CellOverlayHooks& h_;
    const uint8_t mode_;
    const int32_t battle_, map_, frame1_;
    // Filled by Run before the first cell, since OneCell depends on it.
    bool serverStarted_ = false;
};

// An empty result, from a missing table or an unnamed item, makes the pointer cell leave out the
// caption.
std::string ItemName(uint16_t item) {
    const Tzor_ItemTable* items = find<Tzor_ItemTable>();
    return items ? items->NameOf(item) : std::string();
}

// A 194 x 410 frame of twelve-under picture 1..9 taken at (sourceX, 0), keyed; nothing when not loaded.
void SheetFrame(const TKesh& screen, int32_t picture, int32_t sourceX, int32_t x, int32_t y) {
    // Pictures are numbered from 1, so the range is checked before the subtraction below.
    if (picture < 1 || picture > static_cast<int32_t>(screen.twelveUnderPics.size())) return;
    const auto& pic = screen.twelveUnderPics[static_cast<size_t>(picture - 1)];
    if (!pic || !pic->Loaded || !SceneFramePic.Loaded) return;
    PicRect r;
    r.Left = sourceX, r.Top = 0, r.Right = sourceX + 194, r.Bottom = 410;
    SceneFramePic.DrawRect(x, y, *pic, r, true);
}

// Paints strictly in list order. A draw whose picture or database is absent is passed over and the
// rest go on.
void Carry(TKesh& screen, const TKesh_Fight& fight, const std::vector<CellOverlayDraw>& draws) {
    if (!SceneFramePic.Loaded) return;
    for (const CellOverlayDraw& d : draws) {
        switch (d.kind) {
            case CellOverlayDraw::Cell:
                if (TMyImage* pic = battlepictures::Picture(screen, d.slot))
                    pic->DrawCell(SceneFramePic, fight.battleKind, 0, d.column, 0, d.originY, 96, d.height, d.x, d.y,
                                  true, 0);
                break;
            case CellOverlayDraw::Caption: screen.DrawBattleText(1, d.x, d.colour, 15, d.text, d.y); break;
            case CellOverlayDraw::GroundItem:
                if (Tzor_DXSurItemDB* db = find<Tzor_DXSurItemDB>())
                    db->DrawGroundItem(-1, -1, d.x, d.y, static_cast<uint16_t>(d.value));
                break;
            case CellOverlayDraw::Figure: DrawCellFigure(d.x, d.y, d.value); break;
            case CellOverlayDraw::Sheet: SheetFrame(screen, d.value, d.sourceX, d.x, d.y); break;
        }
    }
}

}  // namespace

// The walk runs whether or not the battle picture is loaded, so positions and flags stay current
// even when nothing can be painted.
std::vector<CellOverlayDraw> CellOverlayDraws(TKesh& screen, TKesh_Fight& fight) {
    Walk w(screen, fight);
    w.Run();
    return std::move(w.out);
}

// Uses the screen position that the last walk left in the cell under the pointer, so it belongs
// after CellOverlayDraws in a frame. A pointer outside the grid gives an empty list.
std::vector<CellOverlayDraw> PointerCellDraws(TKesh& /*screen*/, TKesh_Fight& f) {
    std::vector<CellOverlayDraw> out;
    const int32_t a = f.hoverRow, b = f.hoverColumn;
    const BattleCell* c = f.CellAt(a, b);
    if (!c) return out;
    const int32_t x = c->screenX, y = c->screenY;
    const Human& own = f.fighters[0];
    auto cell = [&](int32_t column, int32_t originY, int32_t height) {
        CellOverlayDraw d;
        d.slot = Chip2, d.column = column, d.originY = originY, d.height = height, d.x = x, d.y = y;
        out.push_back(std::move(d));
    };
    auto name = [&](uint16_t item) {
        const std::string text = ItemName(item);
        if (text.empty()) return;
        CellOverlayDraw d;
        d.kind = CellOverlayDraw::Caption, d.text = text, d.colour = 0xFFE0;
        // Centres the name on the 96-pixel cell at 8 pixels a byte: a name of 8 bytes starts at x
        // + 16 and takes 64 pixels.
        d.x = x + 48 - 4 * static_cast<int32_t>(text.size()), d.y = y - 15;
        out.push_back(std::move(d));
    };
    // The move order's marker runs with the 4-step animation cycle that the order starts.
    if (f.animationCycle != 0) {
        // Steps 1..4 pick columns 5..8. While the cycle runs the method returns here either way,
        // so neither the pointer marker nor an item name shows, even on other cells.
        if (own.row == a && own.column == b) cell(f.animationCycle + 4, 49, 33);
        return out;
    }
    const TKesh_Fight::DeployCell* d = std::as_const(f).Deploy(a, b);
    if (!d || !d->usable || f.buttonDragging) return out;
    // This marker is 38 pixels high, taller than the default cell.
    cell(5, 0, 38);
    if (c->item != 0 && c->onScreen) name(c->item);
    // In this battle the marker's value is an item number whose name is shown, whereas in battle
    // 1739700 the walk uses it to choose a picture.
    if (f.battleKind == 14 && f.setup.battleNumber == 1736603 && c->onScreen)
        if (const KeshCellMarker* m = ActiveMarker(f, 2, a, b)) name(static_cast<uint16_t>(m->value));
    return out;
}

void DrawCellOverlay() {
    TKesh* screen = find<TKesh>();
    TKesh_Fight* fight = find<TKesh_Fight>();
    if (!screen || !fight) return;
    // The list is complete before painting starts, since the arguments are evaluated before Carry
    // runs.
    Carry(*screen, *fight, CellOverlayDraws(*screen, *fight));
}

void DrawPointerCell() {
    TKesh* screen = find<TKesh>();
    TKesh_Fight* fight = find<TKesh_Fight>();
    if (!screen || !fight) return;
    Carry(*screen, *fight, PointerCellDraws(*screen, *fight));
}

// Frames lie side by side in the sheet, so frame 3 begins at 582.
void DrawCellAnimationFrame(int32_t picture, int32_t frame, int32_t x, int32_t y) {
    if (const TKesh* screen = find<TKesh>()) SheetFrame(*screen, picture, 194 * frame, x, y);
}

void DrawCellFigure(int32_t x, int32_t y, int32_t figure) {
    Tmainrole* figures = find<Tmainrole>();
    if (!figures || !SceneFramePic.Loaded) return;
    FigureDrawing f;
    f.x = x, f.y = y, f.figure = figure;
    figures->DrawFigure(f, SceneFramePic, nullptr);
}
