/*
 * Builds and paints the battle's command buttons, the tip of the selected one and, on kill-count
 * maps, the kill list. CommandStripDraws turns the state of the fight into a list of PanelDraw
 * entries, and DrawPanel paints them in order, so later entries cover earlier ones. Building the
 * list also runs the stopwatches kept in the buttons, which delay the tip. DrawCommandPanel calls
 * BattleCommandPanelStep first, which can reopen the strip or hold back the whole panel while the
 * player has no turn.
 */
#include <array>
#include <string>
#include <vector>

#include "base/gbk.h"
#include "base/global.h"
#include "battle/battle_frame.h"
#include "battle/battle_painter.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "media/zor_db_cachepic.h"
#include "media/zor_tpu_chin.h"
#include "platform/surface.h"
#include "player/rule_tables.h"

namespace {

using PanelDraw = TKesh_Fight::PanelDraw;

constexpr int32_t KillButton = 28;
constexpr uint32_t LabelDelayMs = 500;

// Where a button's cells lie: the picture, the cell size, the column of its cell in simplified and in
// traditional display, and the rows of the normal and the current cell. A button with no picture has
// no cell of its own.
struct ButtonCells {
    const char* picture;
    int32_t width, height;
    int32_t columnS, columnT;
    int32_t rowNormal, rowCurrent;
};

ButtonCells CellsOf(int32_t button) {
    switch (button) {
        case 15: return {"Table4", 50, 48, 48, 0, 48, 97};
        case 16: return {"Table4", 50, 48, 144, 96, 48, 97};
        case 17: return {"Table7", 50, 48, 48, 0, 48, 97};
        case 18: return {"Table7", 50, 48, 144, 96, 48, 97};
        case 19: return {"Table7", 50, 48, 240, 192, 48, 97};
        case 20: return {"Table8", 50, 48, 48, 0, 48, 97};
        case 21: return {"Table9", 50, 48, 48, 0, 48, 97};
        case 27: return {"Table10", 50, 48, 48, 0, 48, 97};
        case 28:
        // A null picture keeps these two out of the cell drawing; button 28 gets its picture by
        // name on kill-count maps instead.
        case 29: return {nullptr, 0, 0, 0, 0, 0, 0};
        case 30:
        case 31:
        case 32:
        // Both displays share the columns here: button 32 starts at 88.
        case 33: return {"Table30s", 44, 48, (button - 30) * 44, (button - 30) * 44, 48, 96};
        case 34: return {"m9_004", 82, 33, 0, 0, 0, 0};  // column and row follow the command panel
        default: {
            // Button 3 starts at column 96 in both displays. Buttons 6 and 8 differ: 720 and 672
            // in simplified display, 240 and 336 in traditional.
            const int32_t column = (button - 1) * 48;
            const int32_t columnS = button == 6 ? 720 : button == 8 ? 672 : column;
            return {"Table2", 50, 48, columnS, column, 48, 96};
        }
    }
}

PanelDraw Picture(std::string name, int32_t x, int32_t y) {
    PanelDraw d;
    d.kind = PanelDraw::Picture;
    d.picture = std::move(name);
    d.x = x;
    d.y = y;
    return d;
}

PanelDraw Text(int32_t x, int32_t y, uint16_t colour, int32_t lineStep, std::string text) {
    PanelDraw d;
    d.kind = PanelDraw::Text;
    d.textKind = 2;
    d.x = x;
    d.y = y;
    d.colour = colour;
    d.lineStep = lineStep;
    d.text = std::move(text);
    return d;
}

}  // namespace

TKesh_Fight::PanelHooks& TKesh_Fight::ThePanelHooks() {
    static PanelHooks hooks;
    return hooks;
}

// The request stays pending until the gauge reaches 35 and is then cleared, so one request reopens
// the strip once.
void TKesh_Fight::ReopenStripWhenReady() {
    if (!stripReopenRequest || fighters[0].gauge < 35) return;
    controlKey = false;
    stripShown = 1;
    entryState = 1;
    stripReopenRequest = false;
}

std::vector<PanelDraw> TKesh_Fight::CommandStripDraws(bool simplified) {
    std::vector<PanelDraw> out;
    constexpr size_t ConfusionSlot = 10;
    // Each of these conditions alone hides the strip, kill list included, and leaves the buttons'
    // stopwatches untouched.
    if (battleKind == 19 || stripShown == 0 || entryState != 1 || continuousActionOn || repeatPending ||
        fighters[0].statusSlots[ConfusionSlot] != 0)
        return out;
    const bool killMap = IsKillCountMap();
    const TableStructure& kill = buttons[KillButton];
    // The current command's label is the strip's tip: it lies over every button, so a label under a
    // button of the first row is not hidden by the row below it.
    std::vector<PanelDraw> labels;
    for (int32_t n = 1; n <= 34; ++n) {
        TableStructure& b = buttons[static_cast<size_t>(n)];
        if (b.enabled == 0) continue;
        if (killMap) {
            if (killListShown) out.push_back(Picture("cwugon29", kill.x, kill.y + 20));
            out.push_back(Picture("KBut28", kill.x, kill.y));
        }
        const bool current = selectedCommand == n;
        if (current) {
            // The stopwatch restarts only when the button becomes the current one, so it measures
            // how long the button has been selected without a break. Selecting another button
            // clears the mark, and coming back starts the delay anew.
            if (b.stopwatchStarted == 0) b.labelStopwatch.Restart();
            b.stopwatchStarted = 1;
        } else {
            b.stopwatchStarted = 0;
        }
        const ButtonCells cells = CellsOf(n);
        bool drawn = cells.picture != nullptr;
        if (n == 27) drawn = drawn && KnowsUltimateSkill();
        // Buttons 30 to 33 stand for sect commands 1 to 4 and are drawn only when the fighter has
        // that command.
        if (n >= 30 && n <= 33) drawn = drawn && HasSectCommand(n - 29);
        if (drawn) {
            PanelDraw d;
            d.kind = PanelDraw::Cell;
            d.picture = cells.picture;
            d.x = b.x;
            d.y = b.y;
            d.width = cells.width;
            d.height = cells.height;
            if (n == 34) {
                // Without the hook the first row is used. Each form is 33 pixels high, so row 2
                // starts at 66, and the current look lies one cell width, 82, to the right.
                const uint8_t row = ThePanelHooks().commandFormRow ? ThePanelHooks().commandFormRow() : 0;
                d.sourceX = current ? 82 : 0;
                d.sourceY = 33 * row;
            } else {
                d.sourceX = simplified ? cells.columnS : cells.columnT;
                d.sourceY = current ? cells.rowCurrent : cells.rowNormal;
            }
            out.push_back(d);
        }
        // A tip needs more than 500 ms of selection and no button being dragged. It does not
        // depend on drawn, so a button without a cell can show its label too.
        if (current && b.labelStopwatch.Elapsed() > LabelDelayMs && !buttonDragging) {
            const int32_t len = static_cast<int32_t>(b.label.size());
            PanelDraw d;
            d.kind = PanelDraw::Label;
            d.text = b.label;
            // Moves the label left by two pixels for each byte, which keeps it roughly centred: 8
            // bytes start at b.x - 1, 12 bytes at b.x - 9.
            d.x = b.x - 2 * len + 15;
            d.lineStep = 15;
            d.wrapWidth = 100;
            if (n == KillButton) {
                d.y = b.y - 15;
                d.colour = 0xFFFF;
                d.back = 0x0540;
            } else {
                // 48 is the cell height of the usual buttons, so the tip begins right below them;
                // the kill button has its tip above.
                d.y = b.y + 48;
                d.colour = 0x0000;
                d.back = 0xFFE0;
            }
            labels.push_back(d);
        }
    }
    out.insert(out.end(), labels.begin(), labels.end());
    if (killMap && killListShown) {
        const int32_t bx = kill.x, by = kill.y;
        out.push_back(Text(bx + 50, by + 30, 0xFC00, 150, "玩家名称:"_gbk));
        out.push_back(Text(bx + 140, by + 30, 0xFC00, 150, "人斩:"_gbk));
        PanelHooks& h = ThePanelHooks();
        std::vector<PanelHooks::KillRecord> records;
        // Without the hook the list stays empty, and only the headings and the money line are
        // shown.
        if (h.killRecords) records = h.killRecords();
        // k counts the lines written, r the records read. If the second of three records has no
        // name, the third still goes to the second line, at by + 80. Nameless records count
        // towards the limit of 8.
        int32_t k = 0;
        for (size_t r = 0; r < records.size() && r < 8; ++r) {
            if (records[r].name.empty()) continue;
            const std::string name = records[r].name.substr(0, 34);
            out.push_back(Text(bx + 10, by + 60 + 20 * k, 0x0015, 150, name));
            out.push_back(Text(bx + 153, by + 60 + 20 * k, 0xF800, 150, std::to_string(records[r].kills)));
            ++k;
        }
        const int64_t money = h.spoilsMoney ? h.spoilsMoney() : 0;
        out.push_back(Text(bx + 40, by + 236, 0xF800, 150, "战利金:"_gbk + std::to_string(money) + "金"_gbk));
    }
    return out;
}

void TKesh_Fight::DrawPanel(const std::vector<PanelDraw>& draws) {
    Tzor_CachePicDB* db = find<Tzor_CachePicDB>();
    for (const PanelDraw& d : draws) {
        switch (d.kind) {
            case PanelDraw::Picture:
            case PanelDraw::Cell: {
                // The break leaves the switch and not the loop: a missing picture store or an
                // unknown picture skips this one entry, and texts and labels are still drawn.
                if (!db) break;
                const int32_t pic = db->FindPic(d.picture);
                if (pic < 0) break;
                // A Picture is drawn whole, a Cell as a rectangle given by its edges: source 48,
                // 97 with size 50 by 48 reaches to 98, 145.
                if (d.kind == PanelDraw::Picture)
                    db->DrawPic(pic, platform::BackSurface(), d.x, d.y, true);
                else
                    db->DrawPicRect(pic, platform::BackSurface(), d.x, d.y,
                                    PicRect{d.sourceX, d.sourceY, d.sourceX + d.width, d.sourceY + d.height}, true);
                break;
            }
            case PanelDraw::Text:
                BattleScreen().DrawBattleText(d.textKind, d.x, d.colour, d.lineStep, d.text, d.y);
                break;
            case PanelDraw::Label:
                if (Tzor_Chinese* chinese = find<Tzor_Chinese>())
                    chinese->DrawTextToSurface(d.x, d.y, 0, d.colour, d.back, d.wrapWidth, d.lineStep, d.text,
                                               platform::BackSurface(), false);
                break;
        }
    }
}

bool BattleCommandPanelStep() {
    TKesh_Fight* fight = find<TKesh_Fight>();
    if (!fight) return false;
    // In a server-started battle without a turn the step also leaves a reopen request pending.
    if (IsServerStartedBattle() && fight->fighters[0].present == 0) return false;
    fight->ReopenStripWhenReady();
    return true;
}

void TMyImage::DrawCommandPanel() {
    // The step has to run before the drawing, so a strip it reopens appears in the same pass.
    if (!BattleCommandPanelStep()) return;
    DrawCommandStrip();
    DrawCommandMenu();
}

void TMyImage::DrawCommandStrip() {
    if (TKesh_Fight* fight = find<TKesh_Fight>()) TKesh_Fight::DrawPanel(fight->CommandStripDraws(IsSimplifiedChinese(false)));
}
