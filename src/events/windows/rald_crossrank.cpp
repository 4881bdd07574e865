/*
 * Decodes ranking data into display rows, lets the player scroll or search them, and paints the
 * window. ShowTable and ShowRecords turn raw records into rows through
 * CrossServerRankRecord::Read, set rowCount and end in Finish. Scrolling works on firstShown, and
 * CountShown must follow each change to it, because Update and MouseDown walk shownRows lines from
 * there. On the search page the scrolled list is the server names, while rows is only the pool
 * that SearchClick looks through.
 */
#include "events/windows/rald_crossrank.h"

#include <algorithm>

#include "account/zor_dialogs.h"
#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "base/server_list.h"
#include "base/texthelpers.h"
#include "events/event_lobby.h"
#include "events/windows/rald_crossgames.h"
#include "hud/hud_button.h"
#include "media/zor_file.h"
#include "media/zor_tpu_chin.h"
#include "ui/form_instance.h"
#include "ui/uipaint.h"
#include "ui/zor_button.h"
#include "ui/zor_edit.h"
#include "ui/zor_menuhandler.h"
#include "ui/zor_scroll.h"

namespace {

// The length byte is held to the bytes that follow it, so a 16-byte field whose length byte says
// 200 yields 15 bytes. The cast to unsigned keeps lengths above 127 from turning negative.
std::string ShortText(std::string_view field) {
    if (field.empty()) return {};
    return std::string(field.substr(1, std::min<size_t>(static_cast<uint8_t>(field[0]), field.size() - 1)));
}

// The comparison is unsigned because the bytes of double-byte characters lie above 0x7F; as signed
// chars they would count as blanks and be cut off.
std::string Trimmed(std::string_view s) {
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return std::string(s);
}

// A minus sign counts as a digit too. Update uses the result to right-align numbers at 8 pixels
// per character.
int32_t Digits(int32_t v) { return static_cast<int32_t>(std::to_string(v).size()); }

const std::string& ModeTitle(int32_t mode) {
    return mode == 0 ? "【武林风云榜】"_gbk : "【个人战绩】"_gbk;
}

}  // namespace

CrossServerRankRecord CrossServerRankRecord::Read(std::string_view record) {
    std::string whole(record.substr(0, Bytes));
    // Padding to the full 59 bytes keeps each fixed offset below inside the string, so a short
    // record needs no checks of its own. Bytes 4, 5 and 51 to 58 are not read.
    whole.resize(Bytes, '\0');
    const std::string_view w = whole;
    CrossServerRankRecord r;
    r.playerId = bytes::GetI32(w, 0);
    r.server = ShortText(w.substr(6, 16));
    r.rank = bytes::GetI32(w, 22);
    r.name = ShortText(w.substr(26, 17));
    r.wins = bytes::GetI32(w, 43);
    r.losses = bytes::GetI32(w, 47);
    return r;
}

TRald_WCGHistoryForm::TRald_WCGHistoryForm() {
    SetBounds(280, 80, 300, 400);
    SetBorderWidth(8);
    UseFrameStyle2();
    MakeHudButton<Tzor_Button>(this, 300, 72, 12, 12, "scr007", [this] { ScrollUp(); });
    downArrow = MakeHudButton<Tzor_Button>(this, 300, 350, 12, 12, "scr008", [this] { ScrollDown(); });
    MakeHudButton<Tzor_CloseButton>(this, 300, 6, 16, 16, "cls002", [this] { Close(); });
    searchButton = MakeHudButton<Tzor_Button>(this, 120, 160, 70, 30, IsSimplifiedChinese(false) ? "clrball7" : "clrball6",
                                              [this] { SearchClick(); });
    thumb = MakeShownThumb(this, Tzor_ScrollButton::Vertical, 298, ThumbMin, 15, 27, ThumbMin, ThumbMaxList, "cser_2");
    thumb->OnMove = [this] { ThumbMoved(); };
    thumb->OnRelease = [this] { PlaceThumb(); };
    nameEditor = new Tzor_Editor(this);
    nameEditor->SetBounds(40, 116, 150, 32);
    nameEditor->SetMaxLength(static_cast<int32_t>(SearchNameBytes));
    nameEditor->SetFontColor(0xFFE0);
    nameEditor->SetBackColor(0);
    nameEditor->visible = nameEditor->enabled = true;
    background_ = Painter().FindPic("ash004");
    nameBox_ = Painter().FindPic("sghost03");
    visible = true;
}

TRald_WCGHistoryForm::~TRald_WCGHistoryForm() { forget<TRald_WCGHistoryForm>(this); }

// Both controls are shrunk to nothing, not deleted, so the searchButton and nameEditor pointers
// stay usable.
void TRald_WCGHistoryForm::HideSearch() {
    searchButton->SetBounds(0, 0, 0, 0);
    nameEditor->SetBounds(0, 0, 0, 0);
}

// With 20 rows and room for 14, firstShown 6 gives 14 lines and firstShown 10 gives 10. The lower
// bound turns a start past the last row into 0 lines.
void TRald_WCGHistoryForm::CountShown() { shownRows = std::clamp(rowCount - firstShown, 0, rowsShownMost); }

// rowCount must be final before this runs, since the number of shown lines comes from it.
void TRald_WCGHistoryForm::Finish() {
    CountShown();
    if (auto* windows = find<Tzor_MenuHandler>()) windows->SetFocus(this);
}

void TRald_WCGHistoryForm::ShowTable(int32_t aMode, int32_t limit) {
    rows.clear();
    // A mode other than 1 falls back to the ranking list; mode 2 is entered only through
    // ShowRecords.
    mode = aMode == 1 ? 1 : 0;
    const std::vector<std::string>& table = TheEventLobby().history;
    // The table holds 1000 entries, whatever count the message gave.
    const size_t entries = std::min<size_t>(table.size(), TableEntries);
    if (mode == 0) {
        int32_t n = 0;
        // The limit is tested for equality before each entry: 0 gives no rows, and a negative
        // limit is never met, so the whole table is taken.
        for (size_t e = 0; e < entries && n != limit; ++e) {
            const CrossServerRankRecord r = CrossServerRankRecord::Read(table[e]);
            // Empty entries use up neither a number nor the limit: ids 5, 0, 9 become rows 1 and
            // 2. The number shown is this count, not the rank stored in the record.
            if (r.playerId == 0) continue;
            ++n;
            const std::string server = ShortServerName(r.server);
            rows.push_back({server + "  " + r.name, server, r.wins, r.losses, n});
        }
        HideSearch();
        rowCount = static_cast<int32_t>(rows.size());
    } else {
        // The search page shows a shorter list. The row limit, thumbMax, the thumb's own limit and
        // the down arrow belong together: the scroll arithmetic uses the first two, and the thumb
        // must stop where that arithmetic ends.
        rowsShownMost = 8;
        thumbMax = ThumbMaxSearch;
        thumb->SetMaxPos(ThumbMaxSearch);
        downArrow->SetBounds(300, 230, 12, 12);
        for (size_t e = 0; e < entries; ++e) {
            const CrossServerRankRecord r = CrossServerRankRecord::Read(table[e]);
            // Here line holds the bare player name, because SearchClick compares it with the typed
            // text; the other modes put the server in front of it.
            if (r.playerId != 0) rows.push_back({r.name, ShortServerName(r.server), r.wins, r.losses, r.rank});
        }
        LoadServerNames();
        if (auto* windows = find<Tzor_MenuHandler>()) windows->SetFocus(nameEditor);
        // Scrolling on this page walks the servers, so they are counted instead of rows.
        rowCount = static_cast<int32_t>(servers.size());
    }
    Finish();
}

void TRald_WCGHistoryForm::ShowRecords(int32_t count, std::string_view data) {
    rows.clear();
    mode = 2;
    for (int32_t k = 0; k < count && k < TableEntries; ++k) {
        const size_t at = static_cast<size_t>(k) * CrossServerRankRecord::Bytes;
        if (at >= data.size()) break;  // nothing past the message is read
        // A record cut off by the end of the data is still read. With count 3 and 130 bytes, the
        // third starts at 118 and has 12 bytes: its id and the start of its server survive, its
        // name is empty and its numbers are 0.
        const CrossServerRankRecord r = CrossServerRankRecord::Read(data.substr(at));
        const std::string server = ShortServerName(r.server);
        rows.push_back({server + "  " + r.name, server, r.wins, r.losses, r.rank});
    }
    HideSearch();
    rowCount = static_cast<int32_t>(rows.size());
    Finish();
}

void TRald_WCGHistoryForm::LoadServerNames() {
    servers.clear();
    // SearchClick compares these names byte for byte with Row::server, so the cut here and the one
    // in ShortServerName must agree for a player to be found.
    for (const ServerListEntry& e : LoadServerList(ProgramRoot())) servers.push_back(CutGbkWhole(e.name, ServerNameBytes));
}

void TRald_WCGHistoryForm::SearchClick() {
    // Resetting first removes the previous result from the page even when a notice ends the search
    // early.
    searchResult = -2;
    if (selectedServer < 0 || selectedServer >= static_cast<int32_t>(servers.size()))
        return notices::Notice("请选择伺服器"_gbk);
    const std::string wanted = nameEditor->Text();
    if (wanted.empty()) return notices::Notice("请输入正确名称"_gbk);
    searchResult = -1;
    const std::string& server = servers[static_cast<size_t>(selectedServer)];
    for (size_t i = 0; i < rows.size(); ++i) {
        // Name and server must both match exactly, since the same name can occur on several
        // servers; the first match wins. A hit clears the selection and the text, a miss leaves
        // both for another try.
        if (rows[i].line != wanted || rows[i].server != server) continue;
        selectedServer = -1;
        nameEditor->SetText(std::string());
        searchResult = static_cast<int32_t>(i);
        return;
    }
}

// shownRows and searchResult keep their old values here, which is why Draw and Update check each
// index against the emptied vectors.
void TRald_WCGHistoryForm::Close() {
    rows.clear();
    servers.clear();
    CloseFormLater(this);
}

void TRald_WCGHistoryForm::ScrollUp() {
    if (firstShown < 1) return;
    --firstShown;
    CountShown();
    PlaceThumb();
}

void TRald_WCGHistoryForm::ScrollDown() {
    // The last start leaves a full page: 20 rows with room for 14 stop at 6. When all rows fit,
    // the bound is 0 or less and nothing moves.
    if (firstShown >= rowCount - rowsShownMost) return;
    ++firstShown;
    CountShown();
    PlaceThumb();
}

void TRald_WCGHistoryForm::ThumbMoved() {
    if (rowsShownMost >= rowCount) return;
    // With 34 rows, 14 shown and the list thumb at 210, this is 20 * 126 / 236 = 10. The thumb
    // stays where it was dragged until its release calls PlaceThumb, which snaps it to 202.
    firstShown = std::clamp((rowCount - rowsShownMost) * (thumb->top - ThumbMin) / (thumbMax - ThumbMin), 0,
                            rowCount - rowsShownMost);
    CountShown();
}

void TRald_WCGHistoryForm::PlaceThumb() {
    // This branch also keeps the divisor below from being 0.
    if (rowsShownMost >= rowCount) thumb->SetTop(ThumbMin);
    else thumb->SetTop(ThumbMin + (thumbMax - ThumbMin) * std::min(firstShown, rowCount - rowsShownMost) / (rowCount - rowsShownMost));
}

void TRald_WCGHistoryForm::MouseDown(uint8_t shift, int32_t x, int32_t y) {
    Tzor_Form::MouseDown(shift, x, y);
    // A click that hits no server therefore clears the selection.
    selectedServer = -1;
    if (mode != 1) return;
    // The bands are 16 pixels high at a pitch of 21 and must match the lines Update draws. Adding
    // firstShown turns the line into a server index.
    for (int32_t i = 0; i < shownRows; ++i)
        if (UiRect{left + 240, top + 80 + 21 * i, left + 300, top + 96 + 21 * i}.Holds(x, y)) selectedServer = firstShown + i;
}

void TRald_WCGHistoryForm::Draw() {
    UiPainter& paint = Painter();
    const int32_t l = left, t = top;
    paint.DrawPic(background_, l, t, true);
    // Repeats the picture's strip from x 200 to 300 at x 240, which widens the panel to 340
    // pixels.
    paint.DrawPicRect(background_, l + 240, t, {200, 0, 300, 400}, true);
    paint.DrawText(2, l + 82 + 10 * mode, t + 20, 0, 0xF800, 0, 192, 18, ModeTitle(mode), true);
    if (mode != 1) {
        paint.DrawText(0, l + 16, t + 56, 1, 0x0540, 0, 192, 18, "名次"_gbk, true);
        paint.DrawText(0, l + 60, t + 56, 1, 0x0540, 0, 192, 18, "伺服器"_gbk, true);
        paint.DrawText(0, l + 140, t + 56, 1, 0x0540, 0, 192, 18, "玩家名称"_gbk, true);
        paint.DrawText(0, l + 254, t + 56, 1, 0x0540, 0, 192, 18, "胜利场数"_gbk, true);
        return;
    }
    paint.DrawPicRect(nameBox_, l + 35, t + 120, {0, 0, 175, 34}, true);
    paint.DrawText(0, l + 36, t + 100, 0, 0x0841, 0, 192, 18, "请输入欲查询的玩家名称"_gbk, true);
    paint.DrawText(0, l + 220, t + 56, 0, 0x0841, 0, 192, 18, "请选择伺服器"_gbk, true);
    if (searchResult == -1) paint.DrawText(2, l + 70, t + 220, 0, 0x001F, 0, 300, 18, "查无此玩家"_gbk, true);
    // Covers both negative states as well as an index left over after rows was emptied.
    if (searchResult < 0 || searchResult >= static_cast<int32_t>(rows.size())) return;
    const Row& r = rows[static_cast<size_t>(searchResult)];
    paint.DrawText(2, l + 30, t + 255, 0, 0x001F, 0, 300, 18, Trimmed(r.line), true);
    paint.DrawText(2, l + 30, t + 285, 0, 0x001F, 0, 300, 18, "胜利场数"_gbk + "："_gbk + std::to_string(r.wins), true);
    paint.DrawText(2, l + 30, t + 315, 0, 0x001F, 0, 300, 18, "敗戰場數"_gbk + "："_gbk + std::to_string(r.losses), true);
    if (r.rank < 1) paint.DrawText(2, l + 30, t + 345, 0, 0xF800, 0, 300, 18, "并未排上名次"_gbk, true);
    else paint.DrawText(2, l + 30, t + 345, 0, 0x001F, 0, 300, 18, "名次"_gbk + "："_gbk + std::to_string(r.rank), true);
}

void TRald_WCGHistoryForm::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    // The background goes first, because the lines below and then the child controls are painted
    // over it.
    Draw();
    UiPainter& paint = Painter();
    for (int32_t i = 0; i < shownRows; ++i) {
        const int32_t r = firstShown + i, y = top + 80 + 21 * i;
        if (mode == 1) {
            if (r < 0 || r >= static_cast<int32_t>(servers.size())) break;
            const std::string name = Trimmed(servers[static_cast<size_t>(r)]);
            const bool hovered = UiRect{left + 240, y, left + 300, y + 16}.Holds(manager.pointerX, manager.pointerY);
            if (r == selectedServer) paint.DrawText(0, left + 240, y, 1, 0xFFE0, 0, 100, 20, name, true);
            else if (hovered) paint.DrawText(0, left + 240, y, 0, 0xFFE0, 0xF800, 100, 20, name, false);
            else paint.DrawText(0, left + 240, y, 0, 0x001F, 0, 100, 20, name, true);
            continue;
        }
        if (r < 0 || r >= static_cast<int32_t>(rows.size())) break;
        const Row& row = rows[static_cast<size_t>(r)];
        // Right-aligned to end at left + 40: rank 7 starts at left + 32, rank 125 at left + 16.
        paint.DrawText(0, left + 40 - 8 * Digits(row.rank), y, 0, 0x001F, 0, 300, 20, std::to_string(row.rank), true);
        paint.DrawText(0, left + 60, y, 0, 0x001F, 0, 300, 20, row.line, true);
        paint.DrawText(0, left + 290 - 8 * Digits(row.wins), y, 0, 0x001F, 0, 300, 20, std::to_string(row.wins), true);
    }
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}
