/*
 * Takes the player through the confession board, from the service menu to the short byte messages
 * queued for the server. ChooseValentineService is the entry; viewing and cheering both fill the
 * one shared TDask_Form from the stored lists, while deleting goes straight to a yes/no question.
 * Hovering a ranking line fills the pop-up, and clicking a roster line asks a question whose
 * answer handler checks the conditions before it queues anything. The lists are one shared object,
 * and the windows and the role are looked up at each use and tested for null, so a step whose
 * window is absent is skipped.
 */
#include "account/valent_notepop.h"

#include <utility>

#include "account/dask_form.h"
#include "account/list_fills.h"
#include "account/zor_dialogs.h"
#include "base/filelog.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "player/zor_role.h"
#include "ui/form_instance.h"
#include "ui/uipaint.h"
#include "ui/zor_menuhandler.h"

namespace {

// A line may end one byte past this, at 26, when a two-byte character starts at byte 24.
constexpr size_t LineBytes = 25;
// Posting needs PostItem and is refused while PostedItem is held; cheering needs CheerItem.
constexpr uint16_t PostItem = 37280, PostedItem = 64588, CheerItem = 64589;

const Tzor_Role* Role() { return find<Tzor_Role>(); }
bool Holds(uint16_t item) {
    const Tzor_Role* role = Role();
    return role && role->CompareItemCount(item, 0, 1);
}
// Without a role the money counts as 0, so every fee check below fails.
uint32_t Money() {
    const Tzor_Role* role = Role();
    return role ? role->Money() : 0;
}

// The message is dropped silently when there is no Tzor_Commute.
void QueueRaw(std::string m) {
    if (auto* comm = find<Tzor_Commute>()) comm->QueueMessage(std::move(m));
}

// The rows of the ranking and the roster stop at the first record without an id.
template <class R, class Id> size_t RowsOf(const std::vector<R>& records, Id id) {
    // Ids 5, 8, 0, 9 give 2 rows: the 9 behind the gap is not listed.
    size_t n = 0;
    while (n < records.size() && id(records[n]) != 0) ++n;
    return n;
}
size_t RankingRows() {
    return RowsOf(TheConfessionBoardLists().ranking, [](const ConfessionRecord& r) { return r.id; });
}
size_t RosterRows() {
    return RowsOf(TheConfessionBoardLists().roster, [](const ConfessionRosterEntry& r) { return r.authorId; });
}

// The author column matches the heading of OpenBoardList, where the three GBK characters (6 bytes)
// and 6 spaces also make 12.
std::string BoardLine(std::string_view author, std::string_view target, int32_t popularity) {
    return PadRight(author, 12) + PadRight(target, 11) + std::to_string(popularity);
}

void HidePop() {
    if (auto* pop = find<TValentNotePop>()) {
        pop->visible = false;
        pop->shownRow = -1;
    }
}

// Reopens the list window as one of the board's two lists; false when it is not made.
TDask_Form* OpenBoardList(int32_t left, const char* title) {
    TDask_Form* list = find<TDask_Form>();
    if (!list) return nullptr;
    // Both lists use this same form, so the earlier contents are closed before the new look is
    // set. Callers add their lines and handler afterwards and call ShowList last.
    list->CloseForRefill();
    list->SetBounds(left, 140, 295, 280);
    list->backgroundName = "cwugon2";
    list->largeTitle = true;
    list->title = platform::Utf8ToGbk(title);
    list->titleColor = 1344;
    list->titleY = 30;
    list->lineColor = 31;
    list->lineMargin = 40;
    list->subtitle = "告白者"_gbk + std::string(6, ' ') + "对象"_gbk + std::string(6, ' ') + "人气"_gbk;
    list->subtitleColor = 2113;
    list->subtitleX = 40;
    list->scrollBar->SetBounds(272, 70, 15, 230);
    list->SetRowHeight(20);
    list->SetFirstLineTop(80);
    // The pop-up belongs to the list: it goes when the list closes.
    list->onClosed = HidePop;
    return list;
}

void ViewRanking() {
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendMailRequest(1);
    // The rows come from what is stored at this moment; the function does not wait for an answer
    // to the request above.
    const size_t rows = RankingRows();
    if (rows == 0) return notices::Notice("目前没有任何告白"_gbk, 0);
    TDask_Form* list = OpenBoardList(170, "告白排行榜");
    if (!list) return;
    const auto& ranking = TheConfessionBoardLists().ranking;
    // Line i shows ranking[i], so the hover handler can use its row directly as an index.
    for (size_t i = 0; i < rows; ++i) list->AddLine(BoardLine(ranking[i].author, ranking[i].target, ranking[i].popularity));
    list->onHover = ShowConfessionPop;
    list->ShowList(TDask_Form::ScrollMode);
}

void PostConfession() {
    const ConfessionBoardLists& board = TheConfessionBoardLists();
    // The limit is reached at 999 stored entries, one below RosterCapacity.
    if (board.roster.size() >= 999) return notices::Notice("『告白名额已满，请等待有空的名额，再告白。』"_gbk, 0);
    const Tzor_Role* role = Role();
    // An own id of 0, also used when there is no role, skips the search below, so it can't match
    // roster entries whose authorId is 0.
    const int32_t own = role ? role->id : 0;
    for (const ConfessionRosterEntry& e : board.roster)
        if (own != 0 && e.authorId == own) return notices::Notice("您已经告白过了"_gbk, 0);
    // At least 100000 must be carried.
    if (!Holds(PostItem) || Holds(PostedItem) || Money() <= 99999)
        return notices::Notice("您的条件不符合，请参考月老的刊登告白教学。"_gbk, 0);
    // Nothing is queued here: the work passes to the mail editor through the hook, and an unset
    // hook ends it quietly.
    if (auto& h = TheConfessionBoardHooks(); h.openConfessionMail) h.openConfessionMail("情人节告白信"_gbk);
}

void CheerList() {
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendMailRequest(3);
    const size_t rows = RosterRows();
    if (rows == 0) return notices::Notice("目前没有任何告白"_gbk, 0);
    TDask_Form* list = OpenBoardList(230, "告白名单");
    if (!list) return;
    const auto& roster = TheConfessionBoardLists().roster;
    for (size_t i = 0; i < rows; ++i) list->AddLine(BoardLine(roster[i].author, roster[i].target, roster[i].popularity));
    // The click handler counts lines from 1, unlike the hover handler of the ranking, which counts
    // rows from 0.
    list->onClick = ChooseConfessionToCheer;
    list->ShowList(TDask_Form::ScrollMode);
}

}  // namespace

// ---- lists ----------------------------------------------------------------------------------------------

void ConfessionBoardLists::SetRanking(std::vector<ConfessionRecord> records) {
    // Trimming keeps the first entries in their order, so the rows that remain keep their
    // positions.
    if (records.size() > RankingCapacity) records.resize(RankingCapacity);
    ranking = std::move(records);
}

void ConfessionBoardLists::SetRoster(std::vector<ConfessionRosterEntry> entries) {
    if (entries.size() > RosterCapacity) entries.resize(RosterCapacity);
    roster = std::move(entries);
}

void ConfessionBoardLists::Clear() {
    ranking.clear();
    roster.clear();
}

ConfessionBoardLists& TheConfessionBoardLists() {
    // The object is made on first use and lives on, so a reference to it stays valid, but
    // references to its records do not survive a setter or Clear.
    static ConfessionBoardLists lists;
    return lists;
}

ConfessionBoardHooks& TheConfessionBoardHooks() {
    static ConfessionBoardHooks hooks;
    return hooks;
}

std::vector<std::string> CutConfessionLines(std::string_view text) {
    std::vector<std::string> out;
    std::string piece;
    for (size_t at = 0; at < text.size();) {
        // A lead byte that is the last byte of the text has no partner and is taken alone, which
        // keeps substr and the index inside the text.
        const size_t n = static_cast<uint8_t>(text[at]) >= 0x80 && at + 1 < text.size() ? 2 : 1;
        piece.append(text.substr(at, n));
        at += n;
        if (piece.size() >= LineBytes) {
            out.push_back(std::move(piece));
            piece.clear();  // a moved-from string is valid but unspecified: start the next line empty
        }
    }
    // Exactly 25 ASCII bytes give one line: the loop has already stored it, and the empty rest
    // adds none.
    if (!piece.empty()) out.push_back(std::move(piece));
    return out;
}

// ---- pop-up ---------------------------------------------------------------------------------------------

TValentNotePop::TValentNotePop() {
    SetBounds(0, 0, 254, 300);
    background_ = Painter().FindPic("add007");
}

TValentNotePop::~TValentNotePop() { forget<TValentNotePop>(this); }

void TValentNotePop::BuildScrollControls() {
    // The base call comes first because the buttons and the thumb are used through their pointers
    // right after it.
    TDask_PopForm::BuildScrollControls();
    UiPainter& paint = Painter();
    trackPicture = paint.FindPic("cwugon21");
    upButton->SetBounds(width - 16, 2, 15, 15);
    upButton->picture = paint.FindPic("cwugon22");
    downButton->SetBounds(width - 16, height - 17, 15, 15);
    downButton->picture = paint.FindPic("cwugon23");
    thumb->SetBounds(width - 15, 20, 13, 13);
    thumb->picture = paint.FindPic("cwugon24");
    SetCursorId(-1);
}

std::vector<std::string> TValentNotePop::LinesOf(const ConfessionRecord& r) {
    std::vector<std::string> out;
    if (r.id == 0) return out;
    out.emplace_back();
    out.push_back("告白者："_gbk + r.author);
    out.push_back("对象 ： "_gbk + r.target);
    out.push_back("标题："_gbk + r.title);
    // The label is cut together with the text, so its 6 GBK bytes leave 19 for the text on the
    // first line. The reply below has its label on a line of its own and gets full lines.
    for (std::string& piece : CutConfessionLines("内容："_gbk + r.text)) out.push_back(std::move(piece));
    out.emplace_back();
    if (!r.reply.empty()) {
        out.push_back(r.target + " 的回覆："_gbk);
        for (std::string& piece : CutConfessionLines(r.reply)) out.push_back(std::move(piece));
    }
    return out;
}

void TValentNotePop::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    UiPainter& paint = Painter();
    paint.DrawPic(background_, left, top, true);
    const int32_t trackX = left + width - 16;
    paint.DrawPicRect(trackPicture, trackX, top + 100, {0, 0, 15, height - 48}, true);
    paint.DrawPicRect(trackPicture, trackX, top + 15, {0, 0, 15, 191}, true);
    for (int32_t i = 0; i < rowsShown; ++i) {
        const int32_t at = topIndex + i;
        if (at < 0 || at >= static_cast<int32_t>(lines.size())) break;
        paint.DrawText(0, left + 20, top + 10 + 20 * i, 0, 31, 0, width - 20, 20, lines[static_cast<size_t>(at)], true);
    }
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

// ---- handlers -------------------------------------------------------------------------------------------

void ChooseValentineService(int32_t line) {
    // The list must close before the choice is carried out, because choices 1 and 3 open the same
    // form again and a later close would take the new list away.
    if (auto* list = find<TDask_Form>()) list->Close();
    switch (line) {
        case 1: return ViewRanking();
        case 2: return PostConfession();
        case 3: return CheerList();
        case 4:
            if (auto* ask = find<TDask_OKCancelForm>())
                ask->AskWithId(0, "确定要删除告白？ 需要手续费1万两。"_gbk, AnswerDeleteConfession, 0);
            return;
        default: return;
    }
}

void AnswerDeleteConfession(bool ok, int32_t) {
    if (!ok) return;
    // The fee is checked when the answer arrives, not when the question is asked; 10000 is the
    // least that passes. The message carries no id.
    if (Money() > 9999) QueueRaw({char(49), char(170), char(4)});
    else notices::Notice("身上金钱不足。"_gbk, 0);
}

void ShowConfessionPop(int32_t row) {
    const auto& ranking = TheConfessionBoardLists().ranking;
    // The row is checked against the stored size as well, since fewer than 100 records may be
    // present. A row inside the list whose record has id 0 gives an empty page.
    if (row < 0 || row >= static_cast<int32_t>(ConfessionBoardLists::RankingCapacity) ||
        row >= static_cast<int32_t>(ranking.size())) {
        return HidePop();
    }
    TValentNotePop* existing = find<TValentNotePop>();
    // The hover runs every frame: the page is built once per row, so it can be scrolled.
    if (existing && existing->visible && existing->shownRow == row) return;
    try {
        TValentNotePop& pop = FormInstance<TValentNotePop>();
        // A null upButton marks a form whose controls are not built yet, so a reused form does not
        // build them twice.
        if (!pop.upButton) pop.BuildScrollControls();
        pop.lines = TValentNotePop::LinesOf(ranking[static_cast<size_t>(row)]);
        // A new page starts at its top, not where the previous confession was scrolled to, and
        // this is set before the thumb is placed.
        pop.topIndex = 0;
        pop.PlaceThumb();
        pop.SetItemCount(static_cast<int32_t>(pop.lines.size()));
        pop.shownRow = row;
        pop.Popup(460, 150);
        pop.visible = true;
    } catch (const std::exception& e) {
        // A failure while building ends with the pop-up hidden and shownRow at -1, so no
        // half-filled page stays up and the next hover tries again.
        LogError(std::string("confession pop-up: ") + e.what());
        HidePop();
    }
}

void ChooseConfessionToCheer(int32_t line) {
    const auto& roster = TheConfessionBoardLists().roster;
    if (line < 1 || line > static_cast<int32_t>(ConfessionBoardLists::RosterCapacity) ||
        line > static_cast<int32_t>(roster.size())) {
        return;
    }
    const ConfessionRosterEntry& e = roster[static_cast<size_t>(line - 1)];
    // The author's id travels through the dialog and comes back to AnswerCheerConfession, so the
    // answer does not depend on the roster still being the same. An entry without id or name asks
    // nothing, but the list still closes.
    if (e.authorId != 0 && !e.author.empty())
        if (auto* ask = find<TDask_OKCancelForm>())
            ask->AskWithId(e.authorId, "确定要为"_gbk + e.author + "加油？"_gbk + "需要手续费1万两"_gbk, AnswerCheerConfession, 0);
    if (auto* list = find<TDask_Form>()) list->Close();
}

void AnswerCheerConfession(bool ok, int32_t id) {
    if (!ok) return;
    // A missing CheerItem is what the player is told as having cheered already today.
    if (!Holds(CheerItem)) return notices::Notice("您今日已经加油过了。"_gbk, 0);
    if (Money() <= 9999) return notices::Notice("身上金钱不足"_gbk, 0);
    const auto v = static_cast<uint32_t>(id);
    // The id goes out low byte first: 0x01020304 becomes 4, 3, 2, 1. Building the string from a
    // byte list keeps zero bytes, which a C string would end at.
    QueueRaw({char(49), char(170), char(5), char(v), char(v >> 8), char(v >> 16), char(v >> 24)});
}
