/*
 * Runs the client side of a quiz: a question window whose texts come from the event lobby's board,
 * a score window, and a window that trades points for prizes. Requests go out through the network
 * link as two code bytes plus fields, and the score window reads the reply from the lobby rather
 * than receiving it directly. Each window draws itself and takes focus and modal state again in
 * its Update, so state changed by a click shows at the next frame. The score window hands its
 * numbers to the exchange window and then closes; the exchange works on that copy.
 */
#include "events/windows/rald_quiz.h"

#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "events/event_lobby.h"
#include "events/windows/dask_stitchqa.h"
#include "hud/hud_button.h"
#include "media/zor_db_itempic.h"
#include "net/zor_comm.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "ui/form_instance.h"
#include "ui/uipaint.h"
#include "ui/zor_button.h"
#include "ui/zor_edit.h"
#include "ui/zor_menuhandler.h"

namespace {

constexpr uint8_t RqClassType = 0x31;
constexpr uint8_t RqAnswerSub = 0x09, RqQuitSub = 0x20, RqScoreSub = 0x0A, RqExchangeSub = 0x0B;
constexpr uint8_t RqNoChoice = 11;
constexpr uint16_t RqMenuLit = 0x001F, RqMenuLitBack = 0x07E0, RqDark = 0x0841;
// Screen coordinates, not offsets from the window. They line up with the exchange window only
// while its corner is at 150, 60, so a change to those bounds has to move these boxes, the two
// pictures in Draw and the item rows in Update as well.
constexpr UiRect RqPlusButton{320, 420, 332, 432}, RqMinusButton{320, 432, 332, 444};

// The request names a prize by its cost, not by its index, so two rows must not share a cost.
// Items left out of a row are filled with 0, which the item loops take as an empty place.
constexpr std::array<QuizPrize, QuizPrizeCount> QuizPrizeTable{{
    {100, {48015, 48014}}, {300, {58518}}, {400, {58519}}, {500, {28055, 28056}}, {600, {31122}},
    {700, {58399}}, {800, {44001, 44023, 44169}}, {900, {28176}}, {1000, {58182, 63555}},
    {1100, {28168, 28173}}, {1200, {28345}}, {1300, {40270}}, {1500, {63023}}, {1600, {63024}}, {2000, {28311}},
}};

// Without a network link the message is dropped silently, and the callers still carry on with
// closing or hiding their window.
void RqSend(std::string message) {
    if (auto* link = find<Tzor_Commute>()) link->QueueMessage(std::move(message));
}

// The braces build a string from a list of two characters. With parentheses the same arguments
// would mean a repeat count and a fill character.
std::string RqMessage(uint8_t sub) { return std::string{static_cast<char>(RqClassType), static_cast<char>(sub)}; }

// Ends the modal state, leaves the manager and goes at its next queue pass.
template <class W> void RqClose(W* w) { CloseFormLater(w); }

// Focus and modal window are separate because the keys may belong to a child: the question window
// focuses its answer button, and the exchange its count editor, while the whole window is modal.
void RqHold(Tzor_GrBasic* focus, Tzor_GrBasic* window) {
    if (auto* m = find<Tzor_MenuHandler>()) {
        m->SetFocus(focus);
        m->SetModal(true, window);
    }
}

std::string RqItemName(uint16_t item) {
    const auto* table = find<Tzor_ItemTable>();
    return table ? table->NameOf(item) : std::string();
}

std::string RqItemDescription(uint16_t item) {
    const auto* table = find<Tzor_ItemTable>();
    if (!table) return {};
    const std::string& record = table->GetItemRecord(item);
    // The description is stored as a length byte followed by its text. This check makes sure that
    // the length byte exists before it is read.
    if (record.size() <= itemrec::Description) return {};
    const size_t n = static_cast<uint8_t>(record[itemrec::Description]);
    // The stated length is cut to what the record really holds: a length of 20 with 5 bytes left
    // gives those 5 bytes.
    return record.substr(itemrec::Description + 1, std::min(n, record.size() - itemrec::Description - 1));
}

// The two menu lines of the score window; a line is hit from left + 18 to left + 12 x its length.
const std::array<std::string, 2>& RqMenuLines() {
    // The sizes taken from these strings are GBK byte counts, two for a Chinese character, and
    // both the hit width and the wrap width are computed from them.
    static const std::array<std::string, 2> lines{"1.「 查询答对题数与积分 」"_gbk, "2.「 积分兑换奖品 」"_gbk};
    return lines;
}
// Gives the index from 0, or -1 for no line. The rows cover top + 42 to 60 and top + 67 to 85, so
// a point in the gap between them selects nothing.
int32_t RqMenuLineAt(const Tzor_GrBasic& w, int32_t x, int32_t y) {
    for (int32_t i = 0; i < 2; ++i) {
        const int32_t length = static_cast<int32_t>(RqMenuLines()[i].size());
        if (x >= w.left + 18 && x < w.left + 12 * length && y >= w.top + 42 + 25 * i && y < w.top + 61 + 25 * i) return i;
    }
    return -1;
}

}  // namespace

// ---- the contest question ----

Trald_StitchQA::Trald_StitchQA() {
    LayQuizPanel(*this, markerOn, markerOff);
    answerButton = MakeHudButton(this, 110, 315, 56, 30, "Buy002", [this] { AnswerClick(); });
    notOverButton = MakeHudButton(this, 300, 315, 56, 30, "Buy003", [this] { NotOverClick(); });
    closeButton = MakeHudButton(this, 460, 5, 16, 16, "cls002", [this] { QuitClick(); });
}

Trald_StitchQA::~Trald_StitchQA() { forget<Trald_StitchQA>(this); }

Trald_StitchQA& Trald_StitchQA::ShowQuestion() {
    // Has to be asked before FormInstance, which makes the window when it is absent. The board is
    // emptied just for a new window; one that was merely hidden after an answer keeps its board
    // and its selected row.
    const bool made = find<Trald_StitchQA>() != nullptr;
    auto& w = FormInstance<Trald_StitchQA>();
    if (!made) {
        QuizBoard& board = TheEventLobby().quiz;
        board.made = true;
        board.ended = false;
        board.questionText.clear();
        board.answerTexts = {};
    }
    w.SetVisible(true);
    return w;
}

// After the contest has ended the same button just closes the window and sends nothing.
void Trald_StitchQA::AnswerClick() {
    if (TheEventLobby().quiz.ended) return Close();
    std::string m = RqMessage(RqAnswerSub);
    // Rows count from 0 here and from 1 in the message: row 2 is sent as 3. With no row chosen,
    // selectedRow is 10, which fails the test and sends 11.
    m.push_back(static_cast<char>(selectedRow < 4 ? selectedRow + 1 : RqNoChoice));
    RqSend(std::move(m));
    // Hidden until the next question shows it again; a hidden window holds no modal state.
    SetVisible(false);
    if (auto* manager = find<Tzor_MenuHandler>()) manager->SetModal(false, this);
}

void Trald_StitchQA::NotOverClick() { notices::Notice("「智力大挑战活动尚未结束」"_gbk, 0); }

// Giving up tells the server, clears the role's quiz flag and closes. Close alone does neither of
// the first two, which is why AnswerClick can use it once the contest is over.
void Trald_StitchQA::QuitClick() {
    RqSend(RqMessage(RqQuitSub));
    notices::Notice("结束「智力大挑战活动」"_gbk, 0);
    if (auto* role = find<Tzor_Role>()) role->SetQuizEventFlag(0);
    Close();
}

void Trald_StitchQA::Close() {
    QuizBoard& board = TheEventLobby().quiz;
    board.made = false;
    board.ended = false;
    RqClose(this);
}

void Trald_StitchQA::HoldFocus() { RqHold(answerButton, this); }

void Trald_StitchQA::Draw() {
    UiPainter& paint = Painter();
    const QuizBoard& board = TheEventLobby().quiz;
    paint.DrawPic(picture, left, top, true);
    paint.DrawText(2, left + 25, top + 40, 0, RqDark, 0, 476, 32, board.questionText, true);
    // One offset for each answer text, so the board must not hold more than four answers unless
    // this table grows with it.
    static constexpr int32_t AnswerRows[4] = {150, 185, 220, 258};
    for (size_t i = 0; i < board.answerTexts.size(); ++i)
        paint.DrawText(2, left + 76, top + AnswerRows[i], 0, RqDark, 0, 476, 18, board.answerTexts[i], true);
    if (pointerOnClose)
        paint.DrawText(0, left + 360, top + 33, 0, 0xFFFF, 0xF800, 250, 16, "若点选 「 X 」,即视同放弃比赛！"_gbk, false);
    if (!board.ended) DrawQuizMarkers(*this, selectedRow, markerOn, markerOff);
}

void Trald_StitchQA::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    // Much larger than the close button and starting 30 pixels above the window, so the warning
    // appears while the pointer is still on its way. The flag is set before Draw, which makes the
    // text appear in the same frame.
    const UiRect warning{left + 370, top - 30, left + 570, top + 80};
    pointerOnClose = warning.Holds(manager.pointerX, manager.pointerY);
    Draw();
    HoldFocus();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

void Trald_StitchQA::MouseDown(uint8_t, int32_t x, int32_t y) {
    // A click outside the answer rows gives a negative row and leaves the earlier choice as it
    // was.
    if (const int32_t row = QuizRowAt(*this, x, y); row >= 0) selectedRow = static_cast<uint8_t>(row);
}

// ---- the score query ----

Trald_Inquire_QA::Trald_Inquire_QA() {
    SetBounds(300, 200, 254, 240);
    SetBorderWidth(8);
    picture = Painter().FindPic("ash002");
    closeButton = MakeHudButton(this, 223, 5, 16, 16, "cls002", [this] { Close(); });
    visible = true;
    // Cleared before the request goes out, so that numbers from an earlier query are not taken for
    // the new answer.
    TheEventLobby().score = {};
    RqSend(RqMessage(RqScoreSub));
}

Trald_Inquire_QA::~Trald_Inquire_QA() { forget<Trald_Inquire_QA>(this); }

void Trald_Inquire_QA::Open() {
    if (find<Trald_Inquire_QA>()) return;
    FormInstance<Trald_Inquire_QA>().HoldFocus();
}

void Trald_Inquire_QA::Close() { RqClose(this); }

void Trald_Inquire_QA::HoldFocus() { RqHold(this, this); }

void Trald_Inquire_QA::Draw() {
    UiPainter& paint = Painter();
    // Builds a 110-pixel panel from a picture for a window 240 high: the first 100 rows, then the
    // last ten as the lower edge.
    paint.DrawPicRect(picture, left, top, UiRect{0, 0, width, height - 140}, true);
    paint.DrawPicRect(picture, left, top + 100, UiRect{0, height - 10, width, height}, true);
}

void Trald_Inquire_QA::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    HoldFocus();
    UiPainter& paint = Painter();
    if (mode == 1) {
        // Read from the lobby at each frame, so a reply that arrives after the player has clicked
        // the line appears without any further call.
        const QuizScore& score = TheEventLobby().score;
        const std::string count = "目前累计答对题数："_gbk + std::to_string(score.totalCorrect) + "题"_gbk;
        const std::string points = "目前累计积分："_gbk + std::to_string(score.totalScore) + "分"_gbk;
        paint.DrawText(0, left + 18, top + 45, 0, RqMenuLit, RqMenuLitBack, 12 * static_cast<int32_t>(count.size()), 16, count, false);
        paint.DrawText(0, left + 18, top + 70, 0, RqMenuLit, RqMenuLitBack, 12 * static_cast<int32_t>(points.size()), 16, points, false);
    } else {
        paint.DrawText(0, left + 55, top + 20, 0, RqMenuLit, 0, 216, 12, "积分查询及奖品兑换"_gbk, true);
        const int32_t lit = RqMenuLineAt(*this, manager.pointerX, manager.pointerY);
        for (int32_t i = 0; i < 2; ++i) {
            const std::string& line = RqMenuLines()[i];
            const int32_t wrap = 12 * static_cast<int32_t>(line.size());
            if (i == lit) paint.DrawText(0, left + 18, top + 45 + 25 * i, 0, RqMenuLit, RqMenuLitBack, wrap, 16, line, false);
            else paint.DrawText(0, left + 18, top + 45 + 25 * i, 0, RqDark, 0, wrap, 16, line, true);
        }
    }
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

void Trald_Inquire_QA::MouseDown(uint8_t, int32_t x, int32_t y) {
    // The score view has no way back to the menu; from here the window can just be closed.
    if (mode == 1) return;
    const int32_t line = RqMenuLineAt(*this, x, y);
    if (line == 0) {
        mode = 1;
    } else if (line == 1 && !find<Trald_QA_Exchange>()) {
        const QuizScore score = TheEventLobby().score;
        // Passes the score as it stands at the click. The exchange keeps its own copy and checks
        // every purchase against that.
        FormInstance<Trald_QA_Exchange>().SetPoints(score.totalCorrect, score.totalScore);
        Close();
    }
}

// ---- the points exchange ----

Trald_QA_Exchange::Trald_QA_Exchange() {
    SetBounds(150, 60, 500, 399);
    SetBorderWidth(8);
    UiPainter& paint = Painter();
    background = picture = paint.FindPic("clrball3");
    prizeMark = paint.FindPic("ash007");
    selectedMark = paint.FindPic("ash008");
    plusPic = paint.FindPic("lottery2");
    minusPic = paint.FindPic("lottery3");
    labelPic = paint.FindPic("Life05");
    closeButton = MakeHudButton(this, 470, 0, 16, 16, "cls002", [this] { Close(); });
    exchangeButton = MakeHudButton(this, 400, 345, 70, 30, "famark24", [this] { ExchangeClick(); });
    countEditor = new Tzor_Editor(this);
    countEditor->SetBounds(82, 345, 80, 32);
    // Four digits limit a typed count to 9999, which fits the 16-bit count field of the request.
    countEditor->SetMaxLength(4);
    countEditor->SetFontColor(0xFFE0);
    countEditor->SetBackColor(0);
    countEditor->SetText("0");
    countEditor->visible = countEditor->enabled = true;
    visible = true;
}

Trald_QA_Exchange::~Trald_QA_Exchange() { forget<Trald_QA_Exchange>(this); }

void Trald_QA_Exchange::SetPoints(int32_t answered, int32_t aPoints) {
    answeredCount = answered;
    points = aPoints;
}

// Guards the number conversion in Draw, which would throw on text without a leading number. Bytes
// of Chinese characters fail the range test whether char is signed or not.
bool Trald_QA_Exchange::IsDigits(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

void Trald_QA_Exchange::ExchangeClick() {
    // The count dates from the last Draw or button click. The text is tested too, because an
    // editor emptied since then would leave the old count standing.
    if (count == 0 || countEditor->Text().empty()) return notices::Notice("未选择需兑换的数量！"_gbk, 0);
    std::string m = RqMessage(RqExchangeSub);
    // The request is six bytes: the two codes, the cost and the count. Two portions of the fourth
    // prize carry 500 and 2.
    bytes::PutU16(m, QuizPrizeTable[selectedPrize].cost);
    bytes::PutU16(m, count);
    RqSend(std::move(m));
    Close();
}

void Trald_QA_Exchange::Close() {
    countEditor->SetMaxLength(16);
    RqClose(this);
}

void Trald_QA_Exchange::MouseDown(uint8_t, int32_t x, int32_t y) {
    // The marks stand six to a row. Prize 8 is row 1, column 2, so its mark starts at left + 180,
    // top + 60. Choosing another prize keeps the count; the next Draw tests it against the new
    // cost.
    for (int32_t i = 0; i < QuizPrizeCount; ++i) {
        const int32_t r = i / 6, c = i % 6;
        const UiRect mark{left + 30 + 75 * c, top + 40 + 20 * r, left + 41 + 75 * c, top + 49 + 20 * r};
        if (mark.Holds(x, y)) selectedPrize = static_cast<uint8_t>(i);
    }
    const bool plus = RqPlusButton.Holds(x, y), minus = RqMinusButton.Holds(x, y);
    if (!plus && !minus) return;
    // Uses the second 11-pixel part of the picture as feedback for the click; the next Draw puts
    // the first part back.
    Painter().DrawPicRect(plus ? plusPic : minusPic, 320, plus ? 420 : 432, UiRect{11, 0, 22, 11}, true);
    if (countEditor->Text().empty()) count = 0;
    if (plus) {
        // Tests the price of one portion more before adding it. With 950 points and a cost of 300,
        // a count of 3 stays, since 4 would need 1200.
        const int64_t need = (static_cast<int64_t>(count) + 1) * QuizPrizeTable[selectedPrize].cost;
        if (points < need) return;
        ++count;
    } else {
        if (count == 0) return;
        --count;
    }
    countEditor->SetText(std::to_string(count));
}

// Besides painting, this turns the editor's text into count and total, so the values that
// ExchangeClick sends depend on Draw having run after the last key.
void Trald_QA_Exchange::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(background, left, top, true);
    paint.DrawText(2, left + 180, top + 12, 1, 0xFC00, 0, 250, 30, "积分兑换选单"_gbk, true);
    for (int32_t i = 0; i < QuizPrizeCount; ++i) {
        const int32_t x = left + 30 + 75 * (i % 6), y = top + 40 + 20 * (i / 6);
        paint.DrawPic(i == selectedPrize ? selectedMark : prizeMark, x, y, true);
        const std::string cost = std::to_string(QuizPrizeTable[i].cost);
        paint.DrawText(0, left + 45 + 75 * (i % 6), y, 0, RqMenuLit, RqMenuLitBack, 20 * static_cast<int32_t>(cost.size()), 16, cost, false);
    }
    // The count the editor holds, reset to 0 when it is not a number or costs more than the points.
    const std::string& text = countEditor->Text();
    const uint16_t cost = QuizPrizeTable[selectedPrize].cost;
    if (text.empty()) {
        count = 0;
    } else if (IsDigits(text)) {
        count = static_cast<uint16_t>(std::stoul(text.substr(0, 4)));
    } else {
        count = 0;
        countEditor->SetText("0");
    }
    const int64_t wanted = static_cast<int64_t>(cost) * count;
    // Fits 32 bits: the dearest prize at the highest count is 2000 x 9999 = 19998000.
    total = static_cast<int32_t>(wanted);
    // A count that is too high goes back to 0 rather than down to the highest affordable one: 600
    // points with 5 portions at 300 would need 1500, so the editor shows 0.
    if (points < 0 || points < wanted) {
        count = 0;
        total = 0;
        countEditor->SetText("0");
    }
    paint.DrawPicRect(labelPic, 240, 420, UiRect{50, 5, 100, 21}, true);
    paint.DrawText(0, left + 30, top + 340, 0, RqMenuLit, RqMenuLitBack, 350, 16,
                   "目前累计积分："_gbk + std::to_string(points) + "  兑换后剩余："_gbk + std::to_string(int64_t{points} - total), false);
    paint.DrawText(0, left + 30, top + 360, 0, 0xFFFF, 0xF800, 40, 16, std::to_string(cost), false);
    paint.DrawText(0, left + 70, top + 360, 0, RqMenuLit, 0, 16, 16, "X", true);
    paint.DrawText(0, left + 145, top + 360, 0, RqMenuLit, 0, 16, 16, "份"_gbk, true);
    paint.DrawPicRect(plusPic, 320, 420, UiRect{0, 0, 11, 11}, true);
    paint.DrawPicRect(minusPic, 320, 432, UiRect{0, 0, 11, 11}, true);
}

void Trald_QA_Exchange::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    UiPainter& paint = Painter();
    const QuizPrize& prize = QuizPrizeTable[selectedPrize];
    int32_t under = -1;
    for (int32_t i = 0; i < 6; ++i) {
        const uint16_t item = prize.items[i];
        if (item == 0) continue;
        const std::string line = "<<" + RqItemName(item) + ">>";
        paint.DrawItemIcon(180, 195 + 36 * i, item, true);
        paint.DrawText(0, 217, 205 + 36 * i, 0, 0xF81F, 0, 300, 16, line, true);
        // Covers the icon and the name, at 8 pixels a byte: a line of 12 bytes reaches from x 180
        // to 328.
        const UiRect hover{180, 195 + 36 * i, 232 + 8 * static_cast<int32_t>(line.size()), 231 + 36 * i};
        if (hover.Holds(manager.pointerX, manager.pointerY)) under = i;
    }
    // With the pointer on no item the first one is described, so the picture area is filled as
    // soon as a prize is selected.
    ShowPrizeItem(under < 0 ? 0 : under);
    // Repeated at each frame so that typed digits go to the count editor even after a click
    // elsewhere in the window.
    RqHold(countEditor, this);
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

void Trald_QA_Exchange::ShowPrizeItem(int32_t line) {
    if (line < 0) return;
    const uint16_t item = QuizPrizeTable[selectedPrize].items[static_cast<size_t>(line % 10) % 6];
    // An empty item place draws neither picture nor text. Without the picture table the
    // description is still drawn.
    if (item == 0) return;
    if (auto* pictures = find<Tzor_DXSurItemDB>()) pictures->DrawItemPicture(left + 250, top + 140, item);
    Painter().DrawText(0, left + 375, top + 150, 1, 0xFFE0, 0, 112, 16, RqItemDescription(item), true);
}
