/*
 * Decodes ranking records and shows the shared ranking table, 14 of its 20 rows at a time. The
 * scroll position is the state that the arrows, the thumb and the drawing share: the arrows change
 * it and then place the thumb, while a drag works it out from the thumb. The table is read again
 * on each frame, so rows written while the window is open appear without a refresh call.
 */
#include "events/windows/box_leaderboard.h"

#include <algorithm>

#include "account/zor_dialogs.h"
#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/texthelpers.h"
#include "hud/hud_button.h"
#include "net/zor_comm.h"
#include "player/zor_role.h"
#include "ui/form_instance.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"
#include "ui/zor_scroll.h"

namespace {

// The byte at the given offset is the name's length and the text follows it. A length of 200 with
// a capacity of 16 reads 16 bytes.
std::string BoxRankName(std::string_view record, size_t at, size_t capacity) {
    const size_t length = std::min<size_t>(static_cast<uint8_t>(record[at]), capacity);
    return CutGbkWhole(std::string(record.substr(at + 1, length)), capacity);
}

}  // namespace

BoxRankEntry BoxRankEntry::Read(std::string_view record) {
    std::string whole(record.substr(0, Bytes));
    // Padding makes the fixed offsets valid for a short record. The layout fills the 42 bytes
    // exactly: 12 + 1 + 16 = 29 starts the server name, and 29 + 1 + 12 = 42.
    whole.resize(Bytes, '\0');
    BoxRankEntry e;
    e.first = bytes::GetI32(whole, 0);
    e.second = bytes::GetI32(whole, 4);
    e.boxes = bytes::GetI32(whole, 8);
    e.player = BoxRankName(whole, 12, PlayerBytes);
    e.server = BoxRankName(whole, 29, ServerBytes);
    return e;
}

BoxRankTable& BoxRanking() {
    // Built empty on first use and kept until the program ends, so the rows outlive the window.
    static BoxRankTable table{};
    return table;
}

TPrux_KeyKing::TPrux_KeyKing() {
    SetBounds(280, 40, 500, 450);
    SetBorderWidth(8);
    UseFrameStyle2();
    background_ = Painter().FindPic("cser_1");
    panel_ = Painter().FindPic("cser_3");
    MakeHudButton<Tzor_CloseButton>(this, 452, 5, 16, 16, "cls002", [this] { Close(); });
    MakeHudButton<Tzor_Button>(this, 455, 32, 12, 12, "scr007", [this] { ScrollUp(); });
    MakeHudButton<Tzor_Button>(this, 455, 370, 12, 12, "scr008", [this] { ScrollDown(); });
    thumb = MakeShownThumb(this, Tzor_ScrollButton::Vertical, 453, ThumbMin, 15, 27, ThumbMin, ThumbMax, "cser_2");
    thumb->OnMove = [this] { ThumbMoved(); };
    thumb->OnRelease = [this] { PlaceThumb(); };
}

TPrux_KeyKing::~TPrux_KeyKing() { forget<TPrux_KeyKing>(this); }

// Never past row 20, whatever the scroll position.
void TPrux_KeyKing::CountVisible() { visibleRows = std::clamp(totalRows - scroll, 0, RowsShown); }

void TPrux_KeyKing::Show() {
    totalRows = TotalRows;
    CountVisible();
    visible = true;
    if (auto* m = find<Tzor_MenuHandler>()) m->SetFocus(this);
}

void TPrux_KeyKing::Close() {
    if (auto* cursor = find<Tzor_Cursor>()) cursor->CancelAction();
    CloseFormLater(this);
}

void TPrux_KeyKing::ScrollUp() {
    if (scroll < 1) return;
    --scroll;
    CountVisible();
    PlaceThumb();
}

void TPrux_KeyKing::ScrollDown() {
    // The last position is 20 - 14 = 6, which shows ranks 7 to 20.
    if (scroll >= totalRows - RowsShown) return;
    ++scroll;
    CountVisible();
    PlaceThumb();
}

// Division rounds down: a thumb at 193 gives 6 * 151 / 303 = 2, and position 6 is reached only at
// 345. The thumb is not moved here; its release snaps it to the row's own place.
void TPrux_KeyKing::ThumbMoved() {
    if (totalRows <= RowsShown) return;
    scroll = std::clamp((totalRows - RowsShown) * (thumb->top - ThumbMin) / (ThumbMax - ThumbMin), 0, totalRows - RowsShown);
    CountVisible();
}

void TPrux_KeyKing::PlaceThumb() {
    // Also keeps the division below from a zero divisor when the rows just fit.
    if (totalRows <= RowsShown) return thumb->SetTop(ThumbMin);
    thumb->SetTop(ThumbMin + (ThumbMax - ThumbMin) * scroll / (totalRows - RowsShown));
}

void TPrux_KeyKing::Draw() {
    UiPainter& p = Painter();
    p.DrawPic(background_, left, top, true);
    p.DrawPic(panel_, left + 24, top + 40, true);
    p.DrawText(2, 465, top + 15, 0, 0x07FF, 0, 250, 18, "宝盒风云榜"_gbk, true);
    p.DrawText(0, left + 45, top + 55, 0, 0xFE04, 0, 192, 20, "名次"_gbk, true);
    p.DrawText(0, left + 110, top + 55, 0, 0xFE04, 0, 192, 20, "伺服器名称"_gbk, true);
    p.DrawText(0, left + 260, top + 55, 0, 0xFE04, 0, 192, 20, "玩家姓名"_gbk, true);
    p.DrawText(0, left + 380, top + 55, 0, 0xFE04, 0, 192, 20, "开盒数"_gbk, true);
    p.DrawText(0, left + 45, top + 400, 0, 0xFFFF, 0, 192, 20, "目前开盒数:"_gbk + std::to_string(ownCount), true);
}

void TPrux_KeyKing::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    UiPainter& p = Painter();
    const BoxRankTable& table = BoxRanking();
    auto row = [&](int32_t i, uint16_t colour, uint16_t back) {
        const int32_t y = top + 80 + 21 * i, n = scroll + i + 1;
        if (n < 1 || n > static_cast<int32_t>(table.size())) return;
        const std::string rank = std::to_string(n) + ".";
        const bool keyed = back == 0;
        // Shifting by 8 pixels per character ends the ranks at one edge: "9." starts at left + 56
        // and "10." at left + 48.
        p.DrawText(0, left + 72 - 8 * static_cast<int32_t>(rank.size()), y, 0, colour, back, 192, 20, rank, keyed);
        const BoxRankEntry& e = table[static_cast<size_t>(n - 1)];
        // An unfilled row still shows its rank number.
        if (e.player.empty()) return;
        p.DrawText(0, 390, y, 0, colour, back, 192, 20, e.server, keyed);
        p.DrawText(0, 538, y, 0, colour, back, 192, 20, e.player, keyed);
        p.DrawText(0, 670, y, 0, colour, back, 192, 20, std::to_string(e.boxes), keyed);
    };
    for (int32_t i = 0; i < visibleRows; ++i) row(i, 0xFFFF, 0);
    // The row under the pointer is drawn a second time over the first pass, with a solid
    // background. The strips are 16 pixels high and 21 apart, so between two rows nothing lights
    // up.
    for (int32_t i = 0; i < visibleRows; ++i) {
        const int32_t y = top + 80 + 21 * i;
        if (UiRect{left + 45, y, left + 450, y + 16}.Holds(manager.pointerX, manager.pointerY)) row(i, 0xFFE0, 0xF800);
    }
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}
