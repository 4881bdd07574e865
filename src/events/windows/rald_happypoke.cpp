/*
 * Shows a shared board of cells and sends a poke after the player has confirmed it. MouseDown
 * finds an unpoked cell, remembers it, hides the window and asks; the answer comes back through
 * AnswerPoke, which shows the window again and queues the message. The ready flag closes the board
 * to clicks once a poke is sent, while Update repaints it from the cells and prize counts.
 */
#include "events/windows/rald_happypoke.h"

#include "account/zor_dialogs.h"
#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "hud/hud_button.h"
#include "media/zor_tpu_chin.h"
#include "net/zor_comm.h"
#include "ui/form_instance.h"
#include "ui/zor_menuhandler.h"

TRald_HappyPoke::TRald_HappyPoke() {
    SetBounds(120, 10, 680, 520);
    SetBorderWidth(8);
    const bool simplified = IsSimplifiedChinese(false);
    UiPainter& p = Painter();
    background_ = p.FindPic("HaPoke1");
    labels_ = p.FindPic(simplified ? "HaPoke2s" : "HaPoke2");
    mark_ = p.FindPic(simplified ? "HaPoke6s" : "HaPoke6");
    MakeHudButton<Tzor_CloseButton>(this, 640, 12, 16, 16, "cls002", [this] { Close(); });
}

TRald_HappyPoke::~TRald_HappyPoke() { forget<TRald_HappyPoke>(this); }

uint8_t* TRald_HappyPoke::Cell(int32_t column, int32_t row) {
    if (column < 1 || column > Side || row < 1 || row > Side) return nullptr;
    // Columns and rows count from 1, the array from 0.
    return &cells[static_cast<size_t>(column - 1)][static_cast<size_t>(row - 1)];
}

UiRect TRald_HappyPoke::CellBox(int32_t column, int32_t row) {
    // Cell (1, 1) is the box 140, 96, 194, 134. Boxes are 54 x 38 at steps of 65 and 40, so the
    // gaps between them take no click. These are screen positions: moving the window does not move
    // them.
    return {65 * column + 75, 40 * row + 56, 65 * column + 129, 40 * row + 94};
}

void TRald_HappyPoke::Show() {
    visible = true;
    if (auto* m = find<Tzor_MenuHandler>()) {
        m->SetFocus(this);
        m->SetModal(true, this);
    }
}

void TRald_HappyPoke::Close() {
    if (auto* link = find<Tzor_Commute>()) link->QueueMessage(std::string{0x31, 0x47});
    CloseFormLater(this);
}

void TRald_HappyPoke::AnswerPoke(bool ok) {
    // Comes before the test, so a refusal brings the window back too. A remembered cell of 0 is
    // caught by Cell returning nullptr.
    Show();
    if (!ok || !Cell(chosenColumn, chosenRow)) return;
    std::string poke{0x31, 0x46};
    bytes::PutU16(poke, boardNumber);
    bytes::PutU32(poke, boardSerial);
    poke += static_cast<char>(chosenColumn);
    poke += static_cast<char>(chosenRow);
    if (auto* link = find<Tzor_Commute>()) link->QueueMessage(std::move(poke));
    ready = 0;
}

void TRald_HappyPoke::MouseDown(uint8_t shift, int32_t x, int32_t y) {
    Tzor_Form::MouseDown(shift, x, y);
    // While a poke waits for its answer no cell takes a click.
    if (!ready) return;
    // Looked up before anything changes: without the dialog the window must not be hidden, as no
    // answer would bring it back.
    auto* ask = find<Tzor_OKCancelForm>();
    if (!ask) return;
    for (int32_t i = 1; i <= Side; ++i)
        for (int32_t j = 1; j <= Side; ++j) {
            if (!CellBox(i, j).Holds(x, y) || *Cell(i, j) != 0) continue;
            chosenColumn = static_cast<uint8_t>(i);
            chosenRow = static_cast<uint8_t>(j);
            // While hidden, Update stops early, so Draw cannot take the modal state back from the
            // question.
            if (auto* m = find<Tzor_MenuHandler>()) m->SetFormVisible(this, false);
            else visible = false;
            // The window is looked up when the answer arrives, so an answer after it has gone does
            // nothing.
            ask->AskWithKey(std::string(), "「戳戳乐」确定使用,游戏点数消费这一格？"_gbk, [](bool ok, const std::string&) {
                if (auto* w = find<TRald_HappyPoke>()) w->AnswerPoke(ok);
            });
            return;
        }
}

void TRald_HappyPoke::Draw() {
    UiPainter& p = Painter();
    p.DrawPic(background_, left, top, true);
    p.DrawPicRect(labels_, left + 14, top + 24, {200, 0, 400, 50}, true);
    p.DrawPicRect(labels_, left + 344, top + 24, {400, 0, 560, 50}, true);
    p.DrawText(2, left + 200, top + 39, 0, 0xFFFF, 0, 100, 12, std::to_string(consolationLeft), true);
    p.DrawText(2, left + 510, top + 39, 0, 0xF800, 0, 100, 12, std::to_string(grandLeft), true);
    for (int32_t i = 1; i <= Side; ++i)
        for (int32_t j = 1; j <= Side; ++j)
            if (*Cell(i, j) != 0) {
                const UiRect box = CellBox(i, j);
                p.DrawPic(mark_, box.left, box.top, true);
            }
    if (auto* m = find<Tzor_MenuHandler>()) m->SetModal(true, this);
}

void TRald_HappyPoke::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}
