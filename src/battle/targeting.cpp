// The pointer on the battlefield: moves keep the hovered cell, its highlight and a dragged button; a
// left click issues the command under the pointer, takes a menu item, or acts on the hovered cell (the
// prepared action on a target-marked cell, the walk to a move-marked one); a right click cancels the
// targeting and may start dragging a button.
#include "battle/targeting.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <string>

#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "battle/battle_send.h"
#include "battle/battle_view.h"
#include "battle/command_exec.h"
#include "battle/command_geometry.h"
#include "battle/highlight.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "battle/movement.h"
#include "battle/structures.h"
#include "battle/target_flags.h"
#include "battle/zone_records.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "player/zor_role.h"
#include "world/zor_manmanager.h"

// One shared object is built on the first call, so the slots that start-up code fills are the same
// ones the click handling reads later.
TargetingHooks& TheTargetingHooks() {
    static TargetingHooks hooks;
    return hooks;
}

namespace {

constexpr int32_t TgPlayerIdLimit = 100'000'000;
constexpr uint8_t TgSpectatorEntry = 6;
constexpr size_t TgConfusionSlot = 10;
constexpr int32_t TgUltimateDrive = 800901;  // the mode-15 battering action on a zone record

bool TgIn(int32_t v, std::initializer_list<int32_t> list) {
    for (int32_t x : list)
        if (x == v) return true;
    return false;
}
bool TgBetween(int32_t v, int32_t low, int32_t high) { return v >= low && v <= high; }

// Gives 0 while there is no character manager or no own character. No map test in TgIgnoredCell
// matches 0, so a click is then handled as on an ordinary map.
int32_t TgOwnMap() {
    if (const auto* men = find<Tzor_ManManager>())
        if (const Tzor_Man* own = men->OwnCharacter()) return own->mapNumber;
    return 0;
}

// The grid is square and highestCell is its last index, not its size, hence the <= in both loops.
// Move marks stay as they are, so cells marked for walking remain reachable after the aim is
// dropped.
void TgClearAimMarks(TKesh_Fight& f) {
    for (int32_t row = 0; row <= f.highestCell; ++row)
        for (int32_t column = 0; column <= f.highestCell; ++column) {
            BattleCell& cell = f.Cell(row, column);
            cell.targetMark = 0;
            cell.areaMark = 0;
        }
}

// Says only that a charge timer exists and a firearm is in hand. Whether the charge is running is
// a separate state that both callers test themselves, because each reacts to it differently.
bool TgOwnFirearmReady(const Human& own) {
    return own.id < TgPlayerIdLimit && own.chargeTimer.has_value() && commandexec::IsFirearm(own.weapon);
}

// Cells of the fixed battle maps that a click never reaches; the mode-26 base lines instead ask the
// server for the cell message. True when the click ends here.
bool TgIgnoredCell(TKesh_Fight& f, int32_t r, int32_t c) {
    const int32_t map = TgOwnMap();
    if (f.battleKind == 19) {
        if (map == 17128 && r == 27 && TgBetween(c, 59, 63)) return true;
        if (map == 17129 && r == 88 && TgBetween(c, 54, 58)) return true;
        // Rows from 98 on are closed only while the own fighter stands above row 98. From row 97 a
        // click on row 98 ends here; once the fighter is on row 98 the same click goes through.
        if (map == 17339 && f.fighters[0].row < 98 && r >= 98) return true;
    } else if (f.battleKind == 26) {
        const auto queue = [] {
            // The braces build a two-character string from the bytes 49 and 152. With parentheses
            // std::string would take the first value as a count and produce 49 copies of the
            // second.
            if (auto* comm = find<Tzor_Commute>()) comm->QueueMessage(std::string{char(49), char(152)});
        };
        if (map == 17334) {
            // Row 81 sends the message and swallows the click, while the two rows before it
            // swallow the click without sending anything.
            if (r == 81 && TgBetween(c, 36, 86)) return queue(), true;
            if ((r == 80 || r == 79) && TgBetween(c, 36, 87)) return true;
        } else if (map == 17336) {
            if (r == 20 && TgBetween(c, 38, 69)) return queue(), true;
            if ((r == 22 && TgBetween(c, 36, 71)) || (r == 21 && TgBetween(c, 37, 70))) return true;
        }
    }
    return false;
}

// Mode 15's battering command: the gate cells aim at the gate, a neighbour aims at the zone record
// covering it.
void TgAimMode15Drive(TKesh_Fight& f, int32_t r, int32_t c) {
    Human& own = f.fighters[0];
    // All six gate cells collapse onto one target: a click on (30, 63) is aimed at (32, 64),
    // though the mark goes on the clicked cell.
    if (TgBetween(r, 30, 32) && TgBetween(c, 63, 64)) {
        own.actionTargetRow = 32;
        own.actionTargetColumn = 64;
    } else if (!(f.IsNextToOwnFighter(static_cast<uint8_t>(r), static_cast<uint8_t>(c)) &&
                 f.AimAtZoneRecord(static_cast<uint8_t>(r), static_cast<uint8_t>(c)))) {
        return;
    }
    own.actionNumber = TgUltimateDrive;
    f.Cell(r, c).targetMark = 1;
}

// Packs the hidden weapon into five bytes: item and value with the low byte first, then the low
// byte of uses. Item 58027 (0xE2AB) goes out as 0xAB, 0xE2.
std::string TgSummonDescriptor(const Human::HiddenWeapon& w) {
    return {static_cast<char>(w.item & 0xFF), static_cast<char>(w.item >> 8), static_cast<char>(w.value & 0xFF),
            static_cast<char>(w.value >> 8), static_cast<char>(w.uses)};
}

}  // namespace

// The button state is stored before anything is dispatched, because ActOnHoveredCell refuses to
// run unless it sees a held left button or a continuous action. PointerReleased clears the held
// state again.
void TKesh_Fight::ClickCell(int32_t x, int32_t y, uint8_t button) {
    clickHeld = true;
    clickButton = button;
    TargetingHooks& h = TheTargetingHooks();
    Human& own = fighters[0];
    if (button == 0) {
        BattleHighlightRange(*this, 0, 0);
        CheckBannerClick(x, y);
        // With the command strip gone, the click belongs to the battlefield. With it shown,
        // entryState decides between a menu item and the command under the pointer, and a click
        // that hits neither does nothing here.
        if (IsReadyToAct()) {
            if (stripShown == 0) ActOnHoveredCell();
            else if (entryState == 2 && MenuItemUnderPointer() != 0) ChooseSubCommand();
            else if (entryState == 1 && selectedCommand != 0) ExecuteCommand(true);
        }
        // The hero panel gets the click after the battlefield handling and regardless of
        // IsReadyToAct, so it still responds when the fighter cannot act.
        if (battleKind == 19 && h.teamPanelState() != 0) h.teamPanelLeftClick(*this, x, y);
        return;
    }
    if (button != 1) return;
    CentreViewOnSelf(own.screenX, own.screenY);
    CancelContinuousAction();
    StartButtonDrag(x, y);
    ReturnReservedHiddenWeapons();
    RefreshTargetFlags();
    BattleZoneRefreshSeeThrough();
    repeatPending = false;
    // A firearm whose charge is not yet running goes back to its unarmed state: the old aim marks
    // are wiped before the reach is computed afresh, so none of them survive into the new
    // highlight.
    if (TgOwnFirearmReady(own) && !own.chargeRunning) {
        TgClearAimMarks(*this);
        ComputeActionReach(0, 0);
        BattleHighlightRange(*this, 2, 0);
        BattleHighlightRange(*this, 5, 0);
        own.firearmArmed = 0;
    }
    if (battleKind == 19 && h.teamPanelState() != 0) h.teamPanelRightClick(*this);
}

void TKesh_Fight::CheckBannerClick(int32_t x, int32_t y) {
    // The bounds are exclusive, so the banner row covers y 6 to 21.
    const bool bannerRow = 5 < y && y < 22;
    if (setup.typeByte == TgSpectatorEntry && bannerRow && 315 < x && x < 453) {
        resultCode = 33;  // leave watching
        outcomeForce = 1;
        CheckOutcome();
    }
    // The banner says "click to leave": the click is the player's confirmation, the result takes its
    // leave-now form and goes out at the next check that finds it due.
    if (resultCode != 0 && bannerRow && 300 < x && x < 500 && (selectedCommand == 0 || fighters[0].defeated)) {
        // Codes from ReportedOutcome upwards leave leaveNow untouched, but CheckOutcome still runs
        // for them.
        if (resultCode < ReportedOutcome) leaveNow = 1;
        CheckOutcome();
    }
}

void TKesh_Fight::PointerMoved(int32_t x, int32_t y) {
    if (x != pointerX || y != pointerY) {
        pointerX = x;
        pointerY = y;
        // The current command follows the pointer over the strip only while the strip is up: a command
        // already chosen (the strip gone, its cells marked) stays chosen while the pointer seeks its cell,
        // or the own step would take the fighter for idle and bring the strip back over the click.
        if (entryState == 1 && stripShown != 0) selectedCommand = static_cast<uint8_t>(ButtonUnderPointer());
    }
    // Hover work waits until the pointer is more than 15 pixels from the anchor on either axis:
    // with the anchor at x 448, 463 does nothing and 464 passes. The subtraction is done in 64
    // bits so that extreme coordinates cannot overflow.
    if (std::abs(int64_t{x} - hoverPointX) > 15 || std::abs(int64_t{y} - hoverPointY) > 15) {
        BattleHighlightRange(*this, 0, 0);
        // The highlight above is dropped on every such move, but the anchor, the flags and the
        // zone marks are renewed only when the hovered cell differs from the previous one.
        if (hoverRow != previousHoverRow || hoverColumn != previousHoverColumn) {
            const BattleCell& cell = Cell(hoverRow, hoverColumn);
            hoverPointX = cell.screenX + viewX + 48;
            hoverPointY = cell.screenY + viewY + 16;
            if (TgIn(validatingCommand, {2, 3, 4, 5, 6, 17, 19, 20, 22, 23, 24, 25, 27})) BattleHighlightRange(*this, 5, 0);
            RefreshTargetFlags();
            BattleZoneViewFlush();
            BattleMarkZonesUnderPointer(*this);
            // A siege structure under the new hover cell is drawn lit (mode 8 only).
            BattleMarkStructuresUnderHover(*this);
        }
    }
    // The range test keeps the index inside the button table and leaves out 0, which stands for no
    // button. Below y 500 the button stays where it was last put.
    if (buttonDragging && y < 500 && TgBetween(draggedButton, 1, ButtonCount - 1)) {
        TableStructure& b = buttons[static_cast<size_t>(draggedButton)];
        b.x = x - commandgeometry::ButtonRadius;
        b.y = y - commandgeometry::ButtonRadius;
    }
}

void TKesh_Fight::StartButtonDrag(int32_t x, int32_t y) {
    if (stripShown == 0 || entryState != 1 || selectedCommand == 0) return;
    // A press outside the buttons yields 0 and starts no drag, so PointerReleased has no layout to
    // save.
    draggedButton = ButtonUnderPointer();
    if (draggedButton == 0) return;
    buttonDragging = true;
    if (y < 500) {
        // Subtracting the radius turns the pointer position into the button's corner, so the
        // button is centred under the pointer as soon as the drag begins.
        TableStructure& b = buttons[static_cast<size_t>(draggedButton)];
        b.x = x - commandgeometry::ButtonRadius;
        b.y = y - commandgeometry::ButtonRadius;
    }
}

void TKesh_Fight::PointerReleased() {
    clickHeld = false;
    if (buttonDragging) {
        buttonDragging = false;
        draggedButton = 0;
        SaveButtonLayout();
    }
    // This is set on every release, with or without a drag, except in the five listed modes.
    if (!TgIn(battleKind, {5, 7, 11, 13, 15})) outcomeRequest = 1;
}

// Runs the guards first, then the aimed action if no action state is set, then the walk. The
// held-button test lets a caller repeat it while the button stays down, and a continuous action
// passes without any button.
void TKesh_Fight::ActOnHoveredCell() {
    if (!((clickHeld && clickButton == 0) || continuousActionOn)) return;
    Human& own = fighters[0];
    if (own.statusSlots[TgConfusionSlot] != 0) return;
    // The hovered cell is kept inside the grid; a stale one from a larger field is not acted on.
    const int32_t r = hoverRow, c = hoverColumn;
    if (r > highestCell || c > highestCell) return;
    TargetingHooks& h = TheTargetingHooks();
    if (battleKind == 5 && TgBetween(setup.battleNumber, 9606, 9613) && BattleZoneSiegeBlocked(r, c)) return;
    if (TgIgnoredCell(*this, r, c)) return;
    const uint8_t command = validatingCommand;

    if (own.actionState == 0) {
        BattleZoneNoteSafeZoneAttack(*this, r);
        if (TgOwnFirearmReady(own) && command == 3) {
            // Before the charge runs, a click only wipes the aim and ends, so it does not fall
            // through to the walk either.
            if (!own.chargeRunning) {
                TgClearAimMarks(*this);
                own.firearmArmed = 0;
                return;
            }
            own.firearmArmed = 1;
            ComputeActionReach(0, 0);
            BattleHighlightRange(*this, 2, 0);
            BattleHighlightRange(*this, 5, 0);
            if (std::abs(r - own.row) == 1 && std::abs(c - own.column) == 1) {
                BattleCell& cell = Cell(r, c);
                cell.targetMark = 1;
                cell.areaMark = 1;
            }
        }
        // Must come before the mark test below, because for this command it is what puts the mark
        // on the clicked cell.
        if (battleKind == 15 && command == 2) TgAimMode15Drive(*this, r, c);

        if (Cell(r, c).targetMark != 0) {
            if (battleKind == 19 && h.teamPanelState() == 3 && !h.teamPanelAcceptsTarget(r, c)) return;
            // Arming is consumed by the first action, and the command, sub-choice and cell are
            // recorded for the repeats. An armed firearm does not start a continuous action.
            if (own.firearmArmed == 0 && continuousArmed && !continuousActionOn) {
                continuousArmed = false;
                continuousRecord = {.entryState = entryState,
                                    .command = command,
                                    .subChoice = innerSubChoice,
                                    .column = static_cast<uint8_t>(c),
                                    .row = static_cast<uint8_t>(r)};
                continuousActionOn = true;
                notices::Notice("连续动作开启"_gbk, 0);
            }
            // Most commands become the action state directly, but 27 shares state 3 and 17 is
            // spread by its sub-choice: choice 2 gives 172. A non-zero state also keeps this whole
            // block from starting a second action.
            own.actionState = command == 27 ? 3 : command == 17 ? static_cast<uint8_t>(innerSubChoice + 170) : command;
            actionStopwatch.Restart();
            own.actionTargetRow = static_cast<uint8_t>(r);
            own.actionTargetColumn = static_cast<uint8_t>(c);
            if (command == 2) {
                own.actionKind = 2;
            } else if (command == 3 || command == 27) {
                // These two commands are centred on the fighter, so the clicked cell stored above
                // is replaced by the own one. The facing set further down still follows the click.
                own.actionKind = 1;
                own.actionTargetRow = own.row;
                own.actionTargetColumn = own.column;
            } else if (TgIn(command, {4, 5, 6, 17, 19, 20})) {
                own.actionKind = 1;
            }
            own.pendingCommand = 0;
            // The clicked cell was stored as the target a few lines up, which would send the drive
            // to (30, 63) instead of (32, 64); aiming again puts the proper target back before the
            // command goes out.
            if (battleKind == 15 && command == 2) TgAimMode15Drive(*this, r, c);
            own.actionValue = 0;
            FinishCommand(true);
            const BattleCell& from = Cell(own.row, own.column);
            const BattleCell& to = Cell(r, c);
            own.facing = DirectionTo(to.screenX, to.screenY, from.screenX, from.screenY, own.facing);

            // The item is copied here because the hidden weapon is cleared at the end of the
            // block. It selects one of three ways out: a summon message, command 215 with the item
            // removed from the bag, or plain command 215. The summon branch does not set the
            // action phase.
            const uint16_t item = own.hiddenWeapon.item;
            if (TgBetween(item, 58027, 58030)) {
                groundItemFlag = true;
                h.clearShortcutInUse(item, true);
                specialUseItem = 0;
                if (auto* sender = find<Tzor_MsgSender>())
                    sender->SendSummonCommand(45, TgSummonDescriptor(own.hiddenWeapon), static_cast<uint8_t>(r),
                                              static_cast<uint8_t>(c));
            } else if (item == 58031 || item == 58179) {
                specialUseItem = 0;
                BattleSendCommand(215);
                h.clearShortcutInUse(item, false);
                if (auto* role = find<Tzor_Role>()) role->RemoveItem(item, 0, 0, 200);
                own.actionPhase = 1;  // the action's first phase; the animation step advances it
            } else {
                BattleSendCommand(215);
                own.actionPhase = 1;  // the action's first phase; the animation step advances it
                h.clearArtEffectCounters();
            }
            if (TgIn(battleKind, {11, 13, 15}) || (battleKind == 12 && TgBetween(setup.battleNumber, 9601, 9603)))
                actionEndReported = 0;
            own.hiddenWeapon = {};
        }
    }

    // An action sent above does not end the function, so the mark is read afresh here. The tests
    // that follow refuse the walk for gates, barred cells, an open hero panel and the cell the
    // fighter already stands on.
    if (Cell(r, c).moveMark == 0) return;
    if (battleKind == 19 && BattleZoneGate(r, c)) return;
    if (battleKind == 15 && h.mode15CellBarred(r, c)) return;
    if (battleKind == 19 && h.teamPanelState() != 0) return;
    if (r == own.row && c == own.column) return;
    MoveToCell(static_cast<uint8_t>(r), static_cast<uint8_t>(c));
}

void TKesh_Fight::MoveToCell(uint8_t row, uint8_t column) {
    ownMoveStarted = true;
    // The jump kind is an argument, so it is worked out before BeginOwnMove overwrites arcKind and
    // finishes the command, both of which it depends on.
    BeginOwnMove(row, column, MoveJumpKind());
    BattleSendCommand(211, row, column);
}

uint8_t TKesh_Fight::MoveJumpKind() const {
    if (validatingCommand != 18 && fighters[0].arcKind == 0) return 0;
    BattleSendHooks& h = TheBattleSendHooks();
    // An unset highArc slot counts as no high arc, giving 1 for an ordinary jump. The result 0
    // means a walk.
    return h.highArc && h.highArc() ? 2 : 1;
}

// Leaving the old cell is noted before the unit is moved. The step itself starts last, once the
// target point, the arc and the action state it belongs to are in place.
void TKesh_Fight::BeginOwnMove(uint8_t row, uint8_t column, uint8_t jumpKind) {
    Human& own = fighters[0];
    if (row > highestCell || column > highestCell) return;
    BattleZoneNoteLeave(*this, row, column);
    BattleMoveUnitToward(*this, 0, row, column, own.row, own.column, 1, 0);
    const BattleCell& to = Cell(row, column);
    own.targetX = to.screenX - viewX - 81;
    own.targetY = to.screenY - viewY - 91;
    own.arcKind = jumpKind;
    if (jumpKind != 0) {
        own.pathPosition = 0;
        const double dx = double(own.targetX) - own.restX, dy = double(own.targetY) - own.restY;
        // The jump length is the straight distance rounded to a whole pixel: 30 across and 40 down
        // give 50. The cap of 1e9 keeps the value inside int32_t, and the remaining length starts
        // out equal to the total.
        own.jumpTotal = static_cast<int32_t>(std::lround(std::min(std::hypot(dx, dy), 1e9)));
        own.jumpRemaining = own.jumpTotal;
    }
    own.pendingCommand = 0;
    FinishCommand(true);
    own.actionState = 1;
    StartOwnStep(row, column);
}
