// The board-game hall window: drawing, the figures' blinking, the clicks, and the pointer given back.
#include <algorithm>
#include <string>
#include <utility>

#include "account/zor_dialogs.h"
#include "artwin/dask_drillwugon.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/random.h"
#include "games/windows/casino_hall_rules.h"
#include "games/windows/dask_casino.h"
#include "features/stalls/mirv_highlevelskill.h"
#include "hud/panel_looks.h"
#include "hud/zor_controlform.h"
#include "player/zor_role.h"
#include "ui/zor_button.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"
#include "world/crafts_services.h"
#include "world/zor_man.h"

namespace {

using namespace casinohall;

constexpr uint16_t HallDark = 0x0841, HallWhite = 0xFFFF, HallYellow = 0xFFE0, HallRed = 0xF800;
constexpr uint16_t HallBlue = 0x001F, HallGreen = 0x07E0;

void HallText(int32_t x, int32_t y, uint16_t colour, uint16_t back, int32_t width, const std::string& text,
              int32_t font = 0) {
    Painter().DrawText(font, x, y, 0, colour, back, width, 20, text, true);
}

// The left and top edges belong to the rectangle, the right and bottom ones do not. Rows 16 pixels
// high at a pitch of 20 therefore cannot share a point, and the four pixels between them belong to
// neither.
bool HallHolds(int32_t px, int32_t py, int32_t l, int32_t t, int32_t r, int32_t b) {
    return px >= l && px < r && py >= t && py < b;
}

void HallTalkTo(int32_t id) {
    if (auto* control = find<Tzor_ControlForm>(); control && id != 0) control->SetTalkTarget(id);
}

}  // namespace

// One clock reading drives both button blinks and the seat figures. A figure's change calls
// Changed(); a button's flip just swaps that button's own picture.
void TDask_Casino::Animate() {
    const uint32_t now = FrameTick;
    // One toggle serves both buttons, so each flips at the next flip of either.
    if (startBlink && now - startBlinkTime > 250) {
        blinkToggle = !blinkToggle;
        startButton->picture = blinkToggle ? startBlinkPicture : startPicture;
        startBlinkTime = now;
    }
    // When both buttons fall due in the same call, the toggle flips twice: from false the start
    // button gets its blink picture on true, then the join button its plain picture on false.
    if (joinBlink && now - joinBlinkTime > 250) {
        blinkToggle = !blinkToggle;
        joinButton->picture = blinkToggle ? joinBlinkPicture : joinPicture;
        joinBlinkTime = now;
    }
    for (HallPageSlot& slot : slots)
        for (size_t s = 0; s < 4; ++s) {
            if (slot.ids[s] == 0) continue;
            HallSeatFigure& f = slot.figures[s];
            // A figure rests in frame 0 until its delay has passed, then shows frame 1 for at
            // least 81 ticks. The next delay is drawn as the blink begins, but it counts from
            // lastChange, which the return to frame 0 sets again, so the blink's own length does
            // not shorten the rest.
            if (f.frame == 0 && now - f.lastChange > f.delay) {
                f.frame = 1;
                f.delay = static_cast<uint16_t>(ClientRandom(5000) + 3000);
                f.lastChange = now;
                Changed();
            } else if (f.frame == 1 && now - f.lastChange >= 81) {
                f.frame = 0;
                f.lastChange = now;
                Changed();
            }
        }
}

int32_t TDask_Casino::HallPic(std::string_view name) {
    // Looked up by name once per window, not on every frame (each lookup folds the name and searches
    // every archive); the names are the window's own constants, kept by name so that a kind's table or a
    // face's strip finds its own picture whatever the state. A name not found (yet) is asked again.
    for (const auto& [known, pic] : hallPictures_)
        if (known == name) return pic;
    const int32_t pic = Painter().FindPic(name);
    if (pic >= 0) hallPictures_.emplace_back(name, pic);
    else ++pictureMisses_;  // a retained page drawn without it is composed again
    return pic;
}

void TDask_Casino::Draw() {
    UiPainter& paint = Painter();
    const int32_t x0 = left, y0 = top;
    paint.DrawPic(HallPic("amuse01"), x0, y0, true);
    const int32_t track = HallPic("cwugon21");
    // Rectangles are left, top, right, bottom in the source picture. The first piece is 40 high
    // and ends at 342 + 40 = 382, where the second starts; that one takes source rows 142 to 200
    // and ends at 440, so the track joins up without its middle rows.
    paint.DrawPicRect(track, x0 + 483, y0 + 342, {0, 0, 15, 40}, true);
    paint.DrawPicRect(track, x0 + 483, y0 + 382, {0, 142, 15, 200}, true);
    const int32_t tablePic = HallPic(KindOf(gameKind).picture);
    for (int32_t p = 1; p <= PlacesPerPage; ++p) {
        const UiPoint at = PlaceAt(p).table;
        paint.DrawPic(tablePic, x0 + at.x, y0 + at.y, true);
    }
    // The figures get a loop of their own, after the last table, so that no table's picture can
    // cover a figure of a neighbouring place.
    for (int32_t p = 1; p <= PlacesPerPage; ++p) {
        const PlaceGeometry g = PlaceAt(p);
        const HallPageSlot& slot = slots[static_cast<size_t>(p - 1)];
        for (size_t s = 0; s < 4; ++s) {
            const std::string_view strip = FaceStrip(slot.faces[s]);
            if (slot.ids[s] == 0 || strip.empty()) continue;
            const int32_t f = slot.figures[s].frame ? 26 : 0;
            paint.DrawPicRect(HallPic(strip), x0 + g.seats[s].x, y0 + g.seats[s].y, {f, 0, f + 26, 26}, true);
        }
    }
    HallText(x0 + 240, y0 + 20, HallDark, 0, 200, title, 2);
    HallText(x0 + 492, y0 + 164, HallDark, 0, 100,
             std::to_string(page) + "/" + std::to_string(tableCount / PlacesPerPage));
}

// Animate() comes first, so a figure that blinks now has already called Changed() when the
// retained page is tried. DrawPage composes the page anew if DrawRetainedPage declines, and the
// children follow. A hidden window does not even advance its blinking.
void TDask_Casino::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Animate();
    const int32_t px = manager.pointerX - left, py = manager.pointerY - top;
    if (!DrawRetainedPage(px, py)) DrawPage(px, py);
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

void TDask_Casino::DrawPage(int32_t px, int32_t py) {
    Draw();
    UiPainter& paint = Painter();
    const int32_t x0 = left, y0 = top;
    // The current table and its players.
    if (const HallTable* t = Table(currentTable); t && t->status != 0) {
        if (!t->ownerName.empty()) {
            HallText(x0 + 42, y0 + 327, HallDark, 0, 300, "桌号:"_gbk + std::to_string(currentTable));
            HallText(x0 + 42, y0 + 349, HallDark, 0, 300, "桌长:"_gbk);
            const bool over = HallHolds(px, py, 90, 349, 218, 365);
            HallText(x0 + 90, y0 + 349, over ? HallWhite : HallDark, over ? HallDark : 0, 300, t->ownerName);
        }
        // The names sit at 369, 389 and 409. MouseDown tests the same rows as 349 + 20 * j for
        // seats 1 to 3, so a change of the layout has to be made in both.
        for (int32_t j = 0; j < 3; ++j) {
            const std::string& name = currentNames[static_cast<size_t>(j)];
            if (name.empty()) continue;
            const int32_t y = 369 + 20 * j;
            const bool over = HallHolds(px, py, 42, y, 170, y + 16);
            HallText(x0 + 42, y0 + y, over ? HallWhite : HallDark, over ? HallDark : 0, 300, name);
            HallText(x0 + 218, y0 + y, HallRed, 0, 300, "准备中"_gbk);
        }
    }
    // The players in the hall.
    const int32_t count = static_cast<int32_t>(players.size());
    for (int32_t i = 0; i < VisibleRows(count, firstRow, ListRows); ++i) {
        const int32_t k = firstRow + i;
        const HallPlayer& entry = players[static_cast<size_t>(k)];
        const int32_t y = 335 + 20 * i;
        const std::string where = entry.table != 0 ? "第"_gbk + std::to_string(entry.table) + "桌"_gbk : "未加入"_gbk;
        const bool over = HallHolds(px, py, 276, y, 472, y + 16);
        uint16_t colour = over ? HallGreen : HallBlue, back = over ? HallRed : 0;
        if (k == selected) colour = HallWhite, back = HallBlue;
        HallText(x0 + 276, y0 + y, colour, back, 200, entry.name);
        HallText(x0 + 420, y0 + y, colour, back, 200, where);
    }
    // PlaceOf gives a place on a page without saying which page, so OnShownPage has to agree
    // first; otherwise a table of another page would be marked here.
    if (currentTable != 0 && !idle && OnShownPage(currentTable)) {
        const UiPoint at = PlaceAt(PlaceOf(currentTable)).marker;
        paint.DrawPic(HallPic("amuse23"), x0 + at.x, y0 + at.y, true);
    }
    // Drawn last, to lie over the list and the names. An open menu suppresses the popup, and the
    // break leaves at most one table pointed out.
    if (!find<TDask_CasinoMenu>())
        for (int32_t p = 1; p <= PlacesPerPage; ++p) {
            const PlaceGeometry g = PlaceAt(p);
            if (!g.hit.Holds(px, py)) continue;
            paint.DrawPic(HallPic("amuse11"), x0 + g.marker.x, y0 + g.marker.y, true);
            DrawTableInfo(p, x0 + g.info.x, y0 + g.info.y);
            break;
        }
}

// Joins two sources: status and names come from the page's slot, time and info text from the
// hall's table entry. The table number counts over all pages, so place 1 of page 2 is
// PlacesPerPage + 1.
void TDask_Casino::DrawTableInfo(int32_t place, int32_t x, int32_t y) {
    UiPainter& paint = Painter();
    const int32_t table = (page - 1) * PlacesPerPage + place;
    const HallTable* t = Table(table);
    if (!t) return;
    const HallPageSlot& slot = slots[static_cast<size_t>(place - 1)];
    paint.DrawPic(HallPic("add013"), x, y, true);
    HallText(x + 10, y + 10, HallYellow, 0, 300, "桌号:"_gbk + std::to_string(table));
    static const std::string* statusText[] = {nullptr, &"欠脚中"_gbk, &"公开桌"_gbk, &"私人桌"_gbk};
    if (slot.status >= 1 && slot.status <= 3) HallText(x + 106, y + 10, HallYellow, 0, 300, *statusText[slot.status]);
    HallText(x + 10, y + 30, HallWhite, 0, 300, "桌长:"_gbk + slot.names[0]);
    for (size_t s = 1; s < 4; ++s)
        HallText(x + 10, y + 30 + 20 * static_cast<int32_t>(s), HallWhite, 0, 300, "玩家："_gbk + slot.names[s]);
    if (t->time != 0) {
        const std::string n = std::to_string(t->time);
        std::string line;
        if (gameKind == 1) line = "出手时间：25手,"_gbk + n + "分"_gbk;
        else if (gameKind == 2) line = "出手时间：10手,"_gbk + n + "分"_gbk;
        else line = "出手时间："_gbk + n + "秒"_gbk;
        HallText(x + 10, y + 110, HallWhite, 0, 200, line);
        HallText(x + 14, y + 130, HallWhite, 0, 200, "---");
        if (setup.chipKind != 0)
            HallText(x + 38, y + 130, HallYellow, 0, 200, "台桌讯息("_gbk + ChipName(setup.chipKind) + ")");
        HallText(x + 166, y + 130, HallWhite, 0, 200, "---");
    } else {
        HallText(x + 10, y + 110, HallWhite, 0, 200, "出手时间："_gbk);
        HallText(x + 14, y + 130, HallWhite, 0, 200, "-------");
        HallText(x + 70, y + 130, HallYellow, 0, 200, "台桌讯息"_gbk);
        HallText(x + 134, y + 130, HallWhite, 0, 200, "-------");
    }
    HallText(x + 10, y + 150, HallWhite, 0, 176, t->info);
}

// Tests the current table's names first, then the list, then the tables. A hit on a name does not
// return, whereas a hit on a list row ends the method, and the tables are reached only while idle
// is set.
void TDask_Casino::MouseDown(uint8_t, int32_t x, int32_t y) {
    const int32_t px = x - left, py = y - top;
    if (currentTable != 0) {
        const HallPageSlot& slot = slots[static_cast<size_t>(PlaceOf(currentTable) - 1)];
        if (HallHolds(px, py, 90, 349, 218, 365)) HallTalkTo(slot.ids[0]);
        for (int32_t j = 1; j < std::min<int32_t>(slot.seatCount, 4); ++j)
            if (HallHolds(px, py, 42, 349 + 20 * j, 170, 365 + 20 * j) && slot.ids[static_cast<size_t>(j)] != 0) {
                HallTalkTo(slot.ids[static_cast<size_t>(j)]);
                break;
            }
    }
    const int32_t count = static_cast<int32_t>(players.size());
    // Runs over all ListRows rows, not just the filled ones, so a click on an empty row ends here
    // instead of passing on to the tables.
    for (int32_t i = 0; i < ListRows; ++i) {
        if (!HallHolds(px, py, 276, 335 + 20 * i, 496, 351 + 20 * i)) continue;
        const int32_t k = firstRow + i;
        if (k >= count) return;  // an empty row selects nothing
        selected = k;
        return ListRowClicked(players[static_cast<size_t>(k)]);
    }
    if (!idle) return;
    for (int32_t p = 1; p <= PlacesPerPage; ++p) {
        if (!PlaceAt(p).hit.Holds(px, py)) continue;
        SetJoinBlink(false);
        currentTable = static_cast<uint8_t>((page - 1) * PlacesPerPage + p);
        const HallTable* t = Table(currentTable);
        if (!t) return;
        // A table with status 0 leads to opening it: with a saved setup through one question, else
        // through the menu. A table already open just has its place selected.
        if (t->status == 0 && setupSaved) {
            if (auto* ask = find<Tzor_OKCancelForm>())
                ask->AskWithId(currentTable, "确定要开第"_gbk + std::to_string(currentTable) + "桌？"_gbk,
                               [](bool ok, int32_t) {
                                   // The answer comes later, when this window may be gone, so the
                                   // callback looks the hall up again instead of capturing it.
                                   if (auto* hall = find<TDask_Casino>()) hall->ReopenAnswer(ok);
                               });
        } else if (t->status == 0) {
            TDask_CasinoMenu::Open(2);
        } else {
            SelectPageSlot(p);
        }
        return;
    }
}

void TDask_Casino::ListRowClicked(const HallPlayer& entry) {
    if (entry.table == 0) {
        auto* directory = find<Tzor_PlayerManager>();
        if (const Tzor_Player* pl = directory ? directory->GetPlayer(directory->IndexOfName(entry.name)) : nullptr)
            HallTalkTo(pl->id);
        return;
    }
    // Rows with a table come from no hall message today; they lead to that table's page.
    const int32_t t = entry.table;
    const HallTable* table = Table(t);
    if (!table) return;
    // Seats past seatCount do not count as free, even when their entry is 0: with seatCount 2 and
    // seats {7, 9, 0, 0} the table is full.
    const auto hasEmptySeat = [table] {
        for (size_t s = 0; s < std::min<size_t>(table->seatCount, 4); ++s)
            if (table->seats[s] == 0) return true;
        return false;
    };
    // The jump argument matters only when the page changes: ShowPage runs and pageJump is set
    // after it. On the shown page the place is selected at once and pageJump stays as it was.
    const auto goToPage = [this, t](bool jump) {
        if (PageOf(t) != page) {
            ShowPage(PageOf(t));
            pageJump = jump;
        } else {
            SetJoinBlink(false);
            SelectPageSlot(PlaceOf(t));
        }
    };
    // While idle, another open table with a free seat becomes the current one. Otherwise only the
    // current table's row does something: it leads back to its page, without the jump mark.
    if (idle) {
        if (t == currentTable || table->status == 0 || !hasEmptySeat()) return;
        currentTable = static_cast<uint8_t>(t);
        goToPage(true);
    } else if (t == currentTable) {
        goToPage(false);
    }
}

// Notes in cursor->style what the pointer was doing, for RestoreHallPointer to bring back: 1 for
// the drill window, 2 for mode 22, 3 for other work. The first match wins, and with none the style
// stays untouched.
void KeepHallPointer() {
    auto* cursor = find<Tzor_Cursor>();
    if (!cursor) return;
    const auto* skills = find<Tmirv_HighLevelSkill>();
    CraftsServices& crafts = TheCraftsServices();
    const bool stove = crafts.FurnaceExists();
    if (find<TDask_DrillWugon>()) {
        cursor->style = 1;
        cursor->CancelAction();
    } else if (cursor->mode == 22) {
        cursor->style = 2;
    } else if (cursor->mode == 47 || stove || cursor->actionMode ||
               (cursor->mode == 88 && skills && skills->workClass == 2)) {
        if (stove) crafts.ShowFurnace(false);
        cursor->style = 3;
    }
    // Styles 2 and 3 swap the picture without a SetMode here, because the way back decides by
    // cursor->mode.
    if (cursor->style >= 2) cursor->ApplyCursor(0);
}

void RestoreHallPointer() {
    auto* cursor = find<Tzor_Cursor>();
    if (!cursor) return;
    // Taking the style also clears it, so a second call finds 0 and changes nothing.
    const uint8_t style = std::exchange(cursor->style, uint8_t{0});
    if (style == 1) {
        if (auto* drill = find<TDask_DrillWugon>(); drill && drill->visible && drill->idle)
            cursor->LoadModeCursor(1, 45, "cursor\\cur36_02.ani");
    } else if (style >= 2 && !RestoreKeptWorkPointer(*cursor, style) && style == 3 && cursor->mode == 88) {
        // The pointer's target kind is not kept by this client; the kept picture decides.
        ShowKeptPointer(*cursor, 88);
    }
}

// Returns true when the style needs nothing more. False is left for style 3 with neither mode 47
// nor a furnace, where RestoreHallPointer goes on to test for mode 88.
bool RestoreKeptWorkPointer(Tzor_Cursor& cursor, uint8_t style) {
    if (style == 2) {
        auto* role = find<Tzor_Role>();
        const uint8_t kind = role && role->workProgress == 5 ? role->autoWorkKind : 0;
        // Kinds 2 to 4 restart the work cycle and get the pointer, kind 1 gets the pointer alone.
        // Kind 0, which also stands for a missing role, gets neither, so role is not null when it
        // is used here.
        if (kind >= 2 && kind <= 4) role->StartAutoWorkCycle(2);
        if (kind >= 1 && kind <= 4) ShowKeptPointer(cursor, 22);
        return true;
    }
    if (style != 3) return true;
    if (cursor.mode == 47) {
        ShowKeptPointer(cursor, 47);
        return true;
    }
    if (CraftsServices& crafts = TheCraftsServices(); crafts.FurnaceExists()) {
        ShowKeptPointer(cursor, 89);
        crafts.ShowFurnace(true);
        return true;
    }
    return false;
}

void ShowKeptPointer(Tzor_Cursor& cursor, int32_t picture) {
    cursor.SetMode(picture);
    cursor.ApplyCursor(picture);
}
