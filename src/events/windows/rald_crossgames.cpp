/*
 * Lists the running cross-server games and lets the player join one or create a new one; it also
 * holds the server name and sending helpers that the camp window shares. Refresh copies the
 * lobby's table into rows, and drawing and clicks then work on that copy until the next refresh.
 * The selection and the first shown row are indexes into it, so CountRows must follow a change of
 * the rows or the scroll position. Creating a game passes through two questions, for the name and
 * its confirmation, before a request goes out.
 */
#include "events/windows/rald_crossgames.h"

#include <algorithm>

#include "account/zor_dialogs.h"
#include "account/zor_textinput.h"
#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "base/texthelpers.h"
#include "events/event_lobby.h"
#include "events/windows/rald_crosscamp.h"
#include "events/windows/rald_crossrank.h"
#include "hud/hud_button.h"
#include "hud/zor_controlform.h"
#include "media/zor_tpu_chin.h"
#include "net/zor_comm.h"
#include "ui/form_instance.h"
#include "ui/uipaint.h"
#include "ui/zor_button.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"
#include "ui/zor_scroll.h"
#include "world/zor_manmanager.h"

namespace {

constexpr uint8_t RequestType = 0x31, JoinCode = 0x21, CreateCode = 0x27;

// Cuts spaces and control bytes at both ends. The cast to unsigned matters: where char is signed,
// GBK bytes from 0x80 up would be negative and count as blank.
std::string Trimmed(std::string_view s) {
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return std::string(s);
}

// Number of characters in the decimal form, used to align the counts to the right.
int32_t Digits(int32_t v) { return static_cast<int32_t>(std::to_string(v).size()); }

}  // namespace

CrossServerWindowFacts& TheCrossServerWindowFacts() {
    static CrossServerWindowFacts facts;
    return facts;
}

// Uses the shortening function if one has been set, otherwise gives the name unchanged.
std::string ShortServerName(std::string_view name) {
    auto& shorten = TheCrossServerWindowFacts().shortenName;
    return shorten ? shorten(name) : std::string(name);
}

// Keeps the text before the first bracket, so "Abc(S1)" gives "Abc"; without a bracket it keeps at
// most 9 bytes. Searching by byte works in GBK because the second byte of a character is never as
// low as '('.
std::string CrossServerLabel(std::string_view creatorName) {
    const size_t paren = creatorName.find('(');
    if (paren != std::string_view::npos) return std::string(creatorName.substr(0, paren));
    return CutGbkWhole(creatorName, 9);
}

// Without a connection object the message is dropped silently, and callers are not told.
void SendCrossServerRequest(std::string message) {
    if (auto* link = find<Tzor_Commute>()) link->QueueMessage(message);
}

TRald_WCGForm::TRald_WCGForm() {
    SetBounds(280, 40, 500, 450);
    SetBorderWidth(8);
    UseFrameStyle2();
    const bool simplified = IsSimplifiedChinese(false);
    joinButton = MakeHudButton<Tzor_Button>(this, 38, 390, 95, 32, simplified ? "cser_15" : "cser_9", [this] { JoinClick(); });
    createButton =
        MakeHudButton<Tzor_Button>(this, 202, 390, 95, 32, simplified ? "cser_16" : "cser_10", [this] { CreateClick(); });
    closeButton = MakeHudButton<Tzor_Button>(this, 365, 390, 95, 32, simplified ? "cser_17" : "cser_11", [this] { Close(); });
    MakeHudButton<Tzor_Button>(this, 455, 32, 12, 12, "scr007", [this] { ScrollUp(); });
    MakeHudButton<Tzor_Button>(this, 455, 370, 12, 12, "scr008", [this] { ScrollDown(); });
    thumb = MakeShownThumb(this, Tzor_ScrollButton::Vertical, 453, ThumbMin, 15, 27, ThumbMin, ThumbMax, "cser_2");
    // While dragged, the thumb sets the scroll position; on release it snaps to the spot that
    // belongs to the row reached.
    thumb->OnMove = [this] { ThumbMoved(); };
    thumb->OnRelease = [this] { PlaceThumb(); };
    background_ = Painter().FindPic("cser_1");
    frame_ = Painter().FindPic("cser_3");
    visible = true;
    TheEventLobby().lobbyListMade = true;
    TheEventLobby().lobbyListVisible = true;
}

TRald_WCGForm::~TRald_WCGForm() {
    // A list closed earlier and freed now must not clear the notes of a list made since.
    if (TRald_WCGForm* current = find<TRald_WCGForm>(); !current || current == this)
        TheEventLobby().lobbyListMade = TheEventLobby().lobbyListVisible = false;
    forget<TRald_WCGForm>(this);
}

void TRald_WCGForm::ShowWindow() {
    Refresh();
    ShowList(true);
    if (auto* windows = find<Tzor_MenuHandler>()) windows->SetFocus(this);
}

// Changes visibility and the lobby's note together. Calling SetVisible alone would leave the note
// wrong.
void TRald_WCGForm::ShowList(bool on) {
    SetVisible(on);
    TheEventLobby().lobbyListVisible = on;
}

void TRald_WCGForm::Refresh() {
    rows.clear();
    const EventLobby& lobby = TheEventLobby();
    const auto* men = find<Tzor_ManManager>();
    for (int32_t n = 1; n <= EventLobby::GameCount; ++n) {
        const LobbyGame& g = lobby.games[static_cast<size_t>(n)];
        // A creator id of 0 marks a free entry. Entry 0 of the table is not a game, hence the loop
        // from 1.
        if (g.creatorId == 0) continue;
        Row r;
        const Tzor_Man* man = men ? men->FindMan(g.creatorId) : nullptr;
        // When the character manager does not know the creator, the name stored with the game
        // stands in the player column.
        r.player = man ? man->GetName() : g.serverName;
        r.server = CrossServerLabel(g.serverName);
        r.game = g.gameName;
        r.present = g.playerCount;
        r.most = g.maxPlayers;
        // The creator's id, not the table number n, is what the join request sends to name the
        // game.
        r.gameId = g.creatorId;
        rows.push_back(std::move(r));
    }
    CountRows();
}

void TRald_WCGForm::CountRows() {
    rowCount = static_cast<int32_t>(rows.size());
    // The lower bound covers a list that shrank while scrolled: 5 rows with firstShown at 7 gives
    // 0 shown rows, not -2.
    shownRows = std::clamp(rowCount - firstShown, 0, RowsShownMost);
}

void TRald_WCGForm::Close() {
    rows.clear();
    if (auto* cursor = find<Tzor_Cursor>()) cursor->CancelAction();
    TheEventLobby().lobbyListMade = TheEventLobby().lobbyListVisible = false;
    CloseFormLater(this);
}

// The checks run from no games, to no valid choice, to a full game. The player counts are those of
// the last refresh.
void TRald_WCGForm::JoinClick() {
    if (rows.empty()) return notices::Notice("请创立新游戏..."_gbk);
    if (selection < 0 || selection >= rowCount) return notices::Notice("请选择欲加入的战役"_gbk);
    const Row& row = rows[static_cast<size_t>(selection)];
    if (row.present >= row.most) return notices::Notice("此战役上限人数已满"_gbk);
    // The choice is dropped once used, so another press asks for a new one and does not repeat the
    // request.
    selection = -1;
    std::string m{char(RequestType), char(JoinCode)};
    bytes::PutI32(m, row.gameId);
    SendCrossServerRequest(std::move(m));
}

void TRald_WCGForm::CreateClick() {
    // The answer arrives later, when this window may be gone. The callback therefore looks the
    // window up again and does not hold a pointer to it.
    if (auto* ask = find<Tzor_TextInputForm>())
        ask->AskText("请输入游戏名称"_gbk, [](bool ok, const std::string& text) {
            if (auto* w = find<TRald_WCGForm>()) w->NameEntered(ok, text);
        });
}

void TRald_WCGForm::NameEntered(bool ok, const std::string& text) {
    // The name is filtered first, so the empty and length tests apply to the text that would
    // really be used. The limit counts bytes, and a Chinese character takes two in GBK.
    const std::string name = Tzor_ControlForm::FilterDirtyWords(text, UpperCaseAscii(text));
    if (!ok || name.empty() || name.size() > GameNameBytes) return;
    // Hidden only after the name has passed, so a refused name leaves the list on screen.
    // NameConfirmed brings it back.
    ShowList(false);
    if (auto* ask = find<Tzor_OKCancelForm>())
        ask->AskWithKey(name, "确定将游戏名称设定为: 「"_gbk + name + "」？"_gbk, [](bool yes, const std::string& key) {
            if (auto* w = find<TRald_WCGForm>()) w->NameConfirmed(yes, key);
        });
}

void TRald_WCGForm::NameConfirmed(bool ok, const std::string& key) {
    // Comes before the tests so that the list returns for a refusal as well as for a yes.
    ShowList(true);
    selection = -1;
    // The key is the name that was confirmed; an empty one is what a cancelled question answers.
    if (!ok || key.empty() || key.size() > GameNameBytes) return;
    SendCrossServerRequest(std::string{char(RequestType), char(CreateCode)} + key);
}

void TRald_WCGForm::ScrollUp() {
    if (firstShown < 1) return;
    --firstShown;
    CountRows();
    PlaceThumb();
}

void TRald_WCGForm::ScrollDown() {
    // With fewer rows than fit on a page the right side is negative, so this also stops scrolling
    // in short lists.
    if (firstShown >= rowCount - RowsShownMost) return;
    ++firstShown;
    CountRows();
    PlaceThumb();
}

// Turns the thumb's place on its track into a first row: with 10 rows beyond one page, a thumb
// halfway down gives row 5. The early return is needed because the clamp's upper bound would
// otherwise be negative.
void TRald_WCGForm::ThumbMoved() {
    if (rowCount <= RowsShownMost) return;
    firstShown = std::clamp((rowCount - RowsShownMost) * (thumb->top - ThumbMin) / (ThumbMax - ThumbMin), 0,
                            rowCount - RowsShownMost);
    CountRows();
}

// The reverse of ThumbMoved. The first branch also prevents a division by zero when the rows
// exactly fill a page, and the minimum keeps the thumb on its track after the list has shrunk.
void TRald_WCGForm::PlaceThumb() {
    if (rowCount <= RowsShownMost) thumb->SetTop(ThumbMin);
    else thumb->SetTop(ThumbMin + (ThumbMax - ThumbMin) * std::min(firstShown, rowCount - RowsShownMost) / (rowCount - RowsShownMost));
}

void TRald_WCGForm::MouseDown(uint8_t shift, int32_t x, int32_t y) {
    Tzor_Form::MouseDown(shift, x, y);
    // A click that reaches the window outside the rows clears the choice. Rows are 21 apart but
    // only 16 high, so the gaps count as outside. With firstShown at 3, a hit on the second
    // visible row selects 4.
    selection = -1;
    for (int32_t i = 0; i < shownRows; ++i)
        if (UiRect{left + 45, top + 80 + 21 * i, left + 450, top + 96 + 21 * i}.Holds(x, y)) selection = firstShown + i;
}

void TRald_WCGForm::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(background_, left, top, true);
    paint.DrawPic(frame_, left + 24, top + 40, true);
    paint.DrawText(2, left + 150, top + 15, 0, 0x07FF, 0, 400, 24, "跨伺服器对战选单"_gbk, true);
    if (rows.empty()) {
        paint.DrawText(0, left + 180, top + 130, 1, 0xF81F, 0, 300, 20, "请创立新游戏..."_gbk, true);
        return;
    }
    paint.DrawText(0, left + 45, top + 55, 1, 0xFE04, 0, 192, 20, "伺服器"_gbk, true);
    paint.DrawText(0, left + 135, top + 55, 1, 0xFE04, 0, 192, 20, "玩家名称"_gbk, true);
    paint.DrawText(0, left + 280, top + 55, 1, 0xFE04, 0, 192, 20, "游戏名称"_gbk, true);
    paint.DrawText(0, left + 405, top + 55, 1, 0xFE04, 0, 192, 20, "人数"_gbk, true);
}

void TRald_WCGForm::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    UiPainter& paint = Painter();
    const int32_t p = IsSimplifiedChinese(false) ? 10 : 0;
    for (int32_t i = 0; i < shownRows; ++i) {
        const int32_t r = firstShown + i;
        if (r < 0 || r >= rowCount) break;  // a refresh may have left fewer rows than the scrolled place
        const Row& row = rows[static_cast<size_t>(r)];
        const int32_t y = top + 80 + 21 * i;
        const bool hovered = UiRect{left + 45, y, left + 450, y + 16}.Holds(manager.pointerX, manager.pointerY);
        // Draws one row's texts in the given colours. A back colour of 0 means none, so the text
        // is then drawn keyed.
        auto cells = [&](uint16_t text, uint16_t back) {
            const bool keyed = back == 0;
            paint.DrawText(0, left + 45 - p, y, 0, text, back, 192, 20, Trimmed(row.server), keyed);
            paint.DrawText(0, left + 115 + p, y, 0, text, back, 192, 20, Trimmed(row.player), keyed);
            paint.DrawText(0, left + 260, y, 0, text, back, 192, 20, Trimmed(row.game), keyed);
            // Eight pixels per digit are taken off so that the number ends at the slash: 12 starts
            // at 420 - 16 = 404. The maximum is aligned the same way to end at 445.
            paint.DrawText(0, left + 420 - 8 * Digits(row.present), y, 0, text, back, 192, 20, std::to_string(row.present), keyed);
            paint.DrawText(0, left + 420, y, 0, text, back, 192, 20, "/", keyed);
            paint.DrawText(0, left + 445 - 8 * Digits(row.most), y, 0, text, back, 192, 20, std::to_string(row.most), keyed);
        };
        if (hovered) cells(0xFFE0, 0xF800);
        else cells(0xFFFF, 0);
        // Drawn as a second pass over the first, so the selected row has yellow letters whether or
        // not the pointer is on it.
        if (r == selection) cells(0xFFE0, 0);
    }
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

// Does nothing while the list, the camp window or the history window exists, so calling it again
// does not refresh an open list.
void OpenCrossServerGames() {
    if (find<TRald_WCGForm>() || find<TRald_WCGSelParty>() || find<TRald_WCGHistoryForm>()) return;
    FormInstance<TRald_WCGForm>().ShowWindow();
}
