/*
 * Fills a list of mini-games, shows a scrollable window of it and turns a click on a row into the
 * start of one game. Open must run before the board is usable, because the constructor leaves the
 * list empty and Open sets the counts that scrolling, drawing and hit testing share. Arrows and
 * thumb both work through firstRow: the arrows move it and then place the thumb, while a drag
 * derives it from the thumb. Update draws the rows and MouseDown picks one through the same RowAt,
 * so the highlighted row is the one a click starts.
 */
#include "housing/windows/mirv_gameboard.h"

#include <algorithm>

#include "base/gbk.h"
#include "base/global.h"
#include "hud/hud_button.h"
#include "media/zor_tpu_chin.h"
#include "ui/form_instance.h"
#include "ui/uipaint.h"
#include "ui/zor_menuhandler.h"
#include "ui/zor_scroll.h"
#include "world/zor_scene.h"

namespace {

// Row i covers y from 88 + 20 * i to 104 + 20 * i below the board's top, so row 2 spans 128 to
// 144. RowAt and Update must share these numbers, or clicks miss the drawn text.
constexpr int32_t BoardRowTop = 88, BoardRowPitch = 20, BoardRowHeight = 16;

// The position in this list, not the number in the text, decides which game starts. Adding,
// removing or moving a name means changing GameOfRow too.
const std::vector<std::string>& BoardGameNames() {
    static const std::vector<std::string> names = {
        " 1. 喝酒"_gbk,     " 2. 点穴"_gbk,       " 3. 闪身"_gbk,       " 4. 下楼梯"_gbk,   " 5. 抓麻雀"_gbk,
        " 6. 切纸"_gbk,     " 7. 抓毒物"_gbk,     " 8. 骑神雕"_gbk,     " 9. 绝情谷刺字"_gbk, "11. 气功打鱼"_gbk,
        "12. 采水果"_gbk,   "13. 捉蜜蜂"_gbk,     "14. 接人"_gbk,       "15. 游标逃跑"_gbk, "16. 医病人"_gbk,
        "18. 打穴"_gbk,     "19. 电流急急棒"_gbk, "20. 对战方块"_gbk,   "21. 戒虫蛮"_gbk,   "22. 找玄铁令"_gbk,
        "23. 找小泥偶"_gbk, "24. 拼图"_gbk,       "25. 抓麻雀2代"_gbk,  "26. 切纸2代"_gbk,  "27. 刺苍蝇"_gbk,
        "28. 比快刀"_gbk,   "29. 比内力"_gbk,     "30. 杀刺客"_gbk,     "31. 过河"_gbk,     "32. 找错误"_gbk};
    return names;
}

}  // namespace

Tmirv_Game_BoardForm::Tmirv_Game_BoardForm() {
    SetBounds(Left, Top, Width, Height);
    SetBorderWidth(8);
    UseFrameStyle2();
    UiPainter& paint = Painter();
    background_ = paint.FindPic("ash004");
    track_ = paint.FindPic("scr004");
    MakeHudButton(this, 220, 350, 48, 20, IsSimplifiedChinese(false) ? "flw003s" : "flw003", [this] { Close(); });
    MakeHudButton(this, 230, 60, 12, 12, "scr007", [this] { ScrollUp(); });
    MakeHudButton(this, 230, 318, 12, 12, "scr008", [this] { ScrollDown(); });
    thumb = MakeShownThumb(this, Tzor_ScrollButton::Vertical, 231, ThumbMin, 10, 10, ThumbMin, ThumbMax, "scr005");
    thumb->OnMove = [this] { ThumbDragged(); };
    // While dragged, the thumb may rest between two rows; on release it jumps to the exact place
    // of firstRow.
    thumb->OnRelease = [this] { PlaceThumb(); };
}

Tmirv_Game_BoardForm::~Tmirv_Game_BoardForm() { forget<Tmirv_Game_BoardForm>(this); }

// Closes the two gaps in the game numbers: row 9 gives 9, row 10 gives 11, row 15 gives 16, row 16
// gives 18 and row 30 gives 32. 0 means no game.
int32_t Tmirv_Game_BoardForm::GameOfRow(int32_t row) {
    if (row < 1 || row > 30) return 0;
    if (row <= 9) return row;
    if (row <= 15) return row + 1;
    return row + 2;
}

void Tmirv_Game_BoardForm::Open() {
    // Every opening lists the games afresh: a board opened again keeps its thirty rows.
    names = BoardGameNames();
    count = static_cast<int32_t>(names.size());
    // Keeps the earlier scroll position where it still fits: 30 names and 12 shown rows allow a
    // first row from 0 to 18.
    firstRow = std::clamp(firstRow, 0, std::max(count - ShownMax, 0));
    shownRows = count < firstRow + ShownMax ? count : ShownMax;
    PlaceThumb();
    visible = true;
    if (auto* m = find<Tzor_MenuHandler>()) {
        m->SetFocus(this);
        m->SetModal(true, this);
    }
}

void Tmirv_Game_BoardForm::Close() {
    // With names empty, RowAt and Update stop at their first row, although count and shownRows
    // keep their old values.
    names.clear();
    CloseFormLater(this);
}

void Tmirv_Game_BoardForm::ScrollUp() {
    if (firstRow >= 1) --firstRow;
    PlaceThumb();
}

void Tmirv_Game_BoardForm::ScrollDown() {
    if (firstRow < count - ShownMax) ++firstRow;
    PlaceThumb();
}

void Tmirv_Game_BoardForm::PlaceThumb() {
    if (!thumb) return;
    // Multiplies before dividing to keep precision: firstRow 9 of 18 gives 78 + 222 * 9 / 18 =
    // 189. The test for a short list also prevents a division by zero.
    thumb->top = count <= ShownMax ? ThumbMin : ThumbMin + (ThumbMax - ThumbMin) * firstRow / (count - ShownMax);
}

void Tmirv_Game_BoardForm::ThumbDragged() {
    if (!thumb || count <= ShownMax) return;
    // The inverse of PlaceThumb, rounded down: a thumb at 200 gives 18 * 122 / 222 = 9.
    firstRow = std::clamp((count - ShownMax) * (thumb->top - ThumbMin) / (ThumbMax - ThumbMin), 0, count - ShownMax);
}

int32_t Tmirv_Game_BoardForm::RowAt(int32_t x, int32_t y) const {
    for (int32_t i = 0; i < shownRows; ++i) {
        const int32_t n = firstRow + i;
        if (n < 0 || n >= static_cast<int32_t>(names.size())) break;
        // The length is in bytes, two for each Chinese character in GBK, so a name of 8 bytes ends
        // its clickable area at left + 96.
        const auto length = static_cast<int32_t>(names[static_cast<size_t>(n)].size());
        const UiRect r{left + 30, top + BoardRowTop + BoardRowPitch * i, left + 12 * length,
                       top + BoardRowTop + BoardRowHeight + BoardRowPitch * i};
        if (r.Holds(x, y)) return i;
    }
    return -1;
}

void Tmirv_Game_BoardForm::MouseDown(uint8_t shift, int32_t x, int32_t y) {
    Tzor_Form::MouseDown(shift, x, y);
    const int32_t i = RowAt(x, y);
    if (i < 0) return;
    // GameOfRow counts rows from 1 over the whole list: with firstRow 9, the top shown row is row
    // 10 and starts game 11.
    const int32_t game = GameOfRow(firstRow + i + 1);
    if (game == 0) return;
    if (auto* scene = find<Tzor_SceneCtrl>()) scene->StartMiniGame(game);
    Close();
}

void Tmirv_Game_BoardForm::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(background_, left, top, false);
    paint.DrawPicRect(track_, left + 239, top + 85, {0, 0, 10, 40}, false);
    paint.DrawPicRect(track_, left + 239, top + 125, {0, 100, 10, 296}, false);
    paint.DrawText(0, left + 50, top + 30, 0, 31, 0, 250, 15, "请 点 选 想 要 玩 的 游 戏"_gbk, true);
}

void Tmirv_Game_BoardForm::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    // The background has to come first, or it would cover the row texts.
    Draw();
    const int32_t hot = RowAt(manager.pointerX, manager.pointerY);
    UiPainter& paint = Painter();
    for (int32_t i = 0; i < shownRows; ++i) {
        const int32_t n = firstRow + i;
        if (n < 0 || n >= static_cast<int32_t>(names.size())) break;
        paint.DrawText(0, left + 30, top + BoardRowTop + BoardRowPitch * i, 0, i == hot ? 0xF800 : 31, 0, 220, 15,
                       names[static_cast<size_t>(n)], true);
    }
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

Tmirv_Game_BoardForm& OpenGameBoard() {
    Tmirv_Game_BoardForm& board = FormInstance<Tmirv_Game_BoardForm>();
    board.Open();
    return board;
}
