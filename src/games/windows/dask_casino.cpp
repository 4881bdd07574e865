// The board-game hall's directory and the operations the hall messages call.
#include "games/windows/dask_casino.h"

#include <algorithm>

#include "account/zor_dialogs.h"
#include "account/zor_textinput.h"
#include "artwin/dask_drillwugon.h"
#include "base/bytes.h"
#include "base/errors.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "base/random.h"
#include "games/tablegames/mirv_chessman.h"
#include "games/tablegames/rald_mj.h"
#include "media/zor_tpu_chin.h"
#include "games/windows/casino_hall_rules.h"
#include "hud/panel_looks.h"
#include "net/msgsender.h"
#include "ui/form_instance.h"
#include "ui/zor_menuhandler.h"
#include "world/table_players.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"
#include "platform/surface.h"

namespace {

using namespace casinohall;

// Null for id 0, which marks an empty seat, and while there is no player manager. Callers also
// test the result for null, since a seat can hold an id the directory does not know.
const Tzor_Player* HallDirectoryPlayer(int32_t id) {
    auto* players = find<Tzor_PlayerManager>();
    if (!players || id == 0) return nullptr;
    return players->GetPlayer(players->IndexOfId(id));
}

// Without a sender the request is dropped silently, and the callers still change their own state
// afterwards.
void HallSend(uint8_t sub, std::initializer_list<int> payload, std::string_view tail = {}) {
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendGameCommand(sub, bytes::Of(payload) + std::string(tail));
}

HallSeatFigure FreshFigure() {
    return HallSeatFigure{FrameTick, 0, static_cast<uint16_t>(ClientRandom(3000) + 3000)};
}

// One entry of a table list or an opened table, read whole before anything is stored.
struct HallEntry {
    uint8_t table = 0, status = 0, time = 0, chipKind = 0;
    int32_t stake = 0;
    std::string description;
};

// The kind decides the layout: a one-byte stake index for kinds 5 and 6, a 32-bit amount for 1, 2
// and 4, and neither chip kind nor stake for 3. Reading with the wrong kind would shift every
// field that follows.
HallEntry ReadHallEntry(bytes::Cursor& in, uint8_t kind) {
    HallEntry e;
    e.table = in.U8();
    e.status = in.U8();
    e.time = in.U8();
    if (StakesByIndex(kind)) {
        e.chipKind = in.U8();
        e.stake = in.U8();
    } else if (StakesByAmount(kind)) {
        e.chipKind = in.U8();
        e.stake = in.I32();
    }
    e.description = std::string(in.Text8());
    in.Require();
    return e;
}

// Everything but the chip kind, which stays what the last table entry said.
void EmptyHallTable(HallTable& t) {
    const uint8_t chip = t.chipKind;
    t = HallTable{};
    t.chipKind = chip;
}


// The seat messages (37, 38): kind, table, player id; a short body ends the message.
struct SeatBody {
    uint8_t kind, table;
    int32_t id;
};
SeatBody ReadSeatBody(std::string_view body) {
    bytes::Cursor in(body);
    // Braces evaluate their members left to right, so the reads follow the order of the body.
    // Function arguments would not promise that order.
    SeatBody b{in.U8(), in.U8(), in.I32()};
    in.Require();
    return b;
}

}  // namespace

TDask_Casino::TDask_Casino() {
    // Controls lie relative to the window's corner.
    SetBorderWidth(0);
    SetBounds(263, 0, 538, 507);
    UiPainter& paint = Painter();
    // The stored click handlers capture the form alone; the painter reference is used during
    // construction and does not outlive it.
    const auto button = [this, &paint](int32_t x, int32_t y, int32_t w, int32_t h, const char* pic, Event click) {
        auto* b = new Tzor_Button(this);
        b->SetBounds(x, y, w, h);
        b->picture = paint.FindPic(pic);
        b->OnClick = std::move(click);
        b->visible = b->enabled = true;
        return b;
    };
    previousButton = button(495, 109, 21, 31, "cwugon8", [this] { PreviousPage(); });
    nextButton = button(495, 186, 21, 31, "cwugon9", [this] { NextPage(); });
    joinButton = button(54, 428, 48, 20, "amuse04", [this] { JoinClick(); });
    leaveButton = button(122, 428, 48, 20, "amuse06", [this] { LeaveClick(); });
    const bool simplified = IsSimplifiedChinese(false);
    startButton = button(190, 428, 48, 20, simplified ? "amuse09" : "amuse07", [this] { StartClick(); });
    // The still pictures are kept because SetJoinBlink and SetStartBlink put them back when
    // blinking ends.
    joinPicture = joinButton->picture;
    joinBlinkPicture = paint.FindPic("amuse05");
    startPicture = startButton->picture;
    startBlinkPicture = paint.FindPic(simplified ? "amuse10" : "amuse08");
    closeButton->SetBounds(479, 20, 16, 16);
    closeButton->cursorId = 9;
    upButton->SetBounds(475, 317, 15, 15);
    upButton->picture = paint.FindPic("cwugon22");
    downButton->SetBounds(475, 434, 15, 15);
    downButton->picture = paint.FindPic("cwugon23");
    thumb->SetBounds(476, 335, 13, 13);
    thumb->picture = paint.FindPic("cwugon24");
    thumb->SetMinPos(335);
    thumb->SetMaxPos(418);
    rowsShown = ListRows;
}

TDask_Casino::~TDask_Casino() { forget<TDask_Casino>(this); }

// 0 while there is no manager. An empty seat is 0 too, so callers rule out 0 before they compare
// an id with this one.
int32_t TDask_Casino::OwnId() {
    const auto* men = find<Tzor_ManManager>();
    return men ? men->ownId : 0;
}

// Numbers start at 1. Table bytes in messages can reach 255, so null is an ordinary result that
// each message handler checks.
HallTable* TDask_Casino::Table(int32_t number) {
    return number >= 1 && number <= MaxTables ? &tables[static_cast<size_t>(number - 1)] : nullptr;
}

// The lower bound matters: PageOf(0) divides -1 by 8, which truncates to 0, and would place "no
// table" on page 1.
bool TDask_Casino::OnShownPage(int32_t table) const { return table >= 1 && PageOf(table) == page; }

// Seat 0 holds the table's owner; the guests sit in seats 1 to 3. Without the test for 0, an empty
// table would count as owned before the own id is known.
bool TDask_Casino::OwnsTable(int32_t table) const {
    return table >= 1 && table <= MaxTables && OwnId() != 0 && tables[static_cast<size_t>(table - 1)].seats[0] == OwnId();
}

// Has to follow each change of the player list. It scrolls back to the top and drops a selection
// that now lies past the end.
void TDask_Casino::Recount() {
    Changed();
    rowCount = static_cast<int32_t>(players.size());
    firstRow = 0;
    if (selected >= rowCount) selected = -1;
    PlaceThumb();
}

// Takes the kind left in the panel looks and clears it, so one choice opens one hall. An unknown
// kind ends with an empty title and no tables, and NextPage then has nowhere to go.
void TDask_Casino::SetKind() {
    Changed();
    CommandPanelLooks& looks = ThePanelLooks();
    gameKind = looks.boardGameChoice;
    looks.boardGameChoice = 0;
    const GameKind& k = KindOf(gameKind);
    title = k.title ? *k.title : std::string();
    tableCount = k.tables;
    Recount();
    if (auto* manager = find<Tzor_MenuHandler>()) manager->SetFocus(this);
}

// Runs in three steps: parse the entries, store them in the table records, then rebuild the page
// slots from those records. A pending page jump is finished last, because SelectPageSlot reads the
// slots.
void TDask_Casino::ReadTableList(std::string_view body) {
    Changed();
    // The whole list is read before anything is stored: a cut entry drops the message, not half of it.
    bytes::Cursor in(body);
    std::vector<std::pair<HallEntry, std::array<int32_t, 4>>> entries;
    const uint8_t seats = KindOf(gameKind).seats;
    while (!in.AtEnd()) {
        HallEntry e = ReadHallEntry(in, gameKind);
        std::array<int32_t, 4> ids{};
        // The list carries as many ids as the kind has seats; in a two-seat game the last two stay
        // 0.
        for (uint8_t s = 0; s < seats; ++s) ids[s] = in.I32();
        in.Require();
        entries.emplace_back(std::move(e), ids);
    }
    for (const auto& [e, ids] : entries) {
        HallTable* t = Table(e.table);
        if (!t) continue;  // a table number the directory has no record for; its bytes were read
        t->status = e.status;
        t->time = e.time;
        t->chipKind = e.chipKind;
        setup.chipKind = e.chipKind;
        t->info = InfoText(gameKind, e.chipKind, e.stake, e.description);
        t->seatCount = seats;
        t->seats = ids;
        if (const Tzor_Player* owner = HallDirectoryPlayer(ids[0])) t->ownerName = owner->GetName();
    }
    RebuildPageSlots();
    if (pageJump) {
        // Switched off first because SelectPageSlot can only turn the blinking on; a full table
        // must leave it off.
        SetJoinBlink(false);
        if (currentTable != 0) SelectPageSlot(PlaceOf(currentTable));
        pageJump = false;
    }
}

// The slots are a drawing copy of the eight table records of the current page. A seated player
// missing from the directory keeps the id, so the seat still counts as taken, but has no name or
// face.
void TDask_Casino::RebuildPageSlots() {
    Changed();
    slots.fill({});
    for (int32_t p = 1; p <= PlacesPerPage; ++p) {
        // On page 2, place 3 is table 11.
        const HallTable* t = Table((page - 1) * PlacesPerPage + p);
        if (!t) continue;
        HallPageSlot& slot = slots[static_cast<size_t>(p - 1)];
        slot.status = t->status;
        slot.seatCount = std::min<uint8_t>(t->seatCount, 4);
        for (size_t s = 0; s < slot.seatCount; ++s) {
            slot.ids[s] = t->seats[s];
            if (const Tzor_Player* pl = HallDirectoryPlayer(t->seats[s])) {
                slot.faces[s] = StoredFace(pl->face);
                slot.names[s] = pl->GetName();
                slot.figures[s] = FreshFigure();
            }
        }
    }
}

void TDask_Casino::ReadTableOpened(std::string_view body) {
    Changed();
    bytes::Cursor in(body);
    const uint8_t kind = in.U8();
    in.Require();
    // The kind is checked before the entry is read because it fixes the entry's layout.
    if (kind != gameKind) return;
    const HallEntry e = ReadHallEntry(in, kind);
    const int32_t owner = in.I32();
    in.Require();
    HallTable* t = Table(e.table);
    if (!t) return;
    t->status = e.status;
    t->time = e.time;
    t->chipKind = e.chipKind;
    setup.chipKind = e.chipKind;
    t->info = InfoText(kind, e.chipKind, e.stake, e.description);
    t->seatCount = KindOf(kind).seats;
    t->seats[0] = owner;
    const Tzor_Player* pl = HallDirectoryPlayer(owner);
    if (pl) t->ownerName = pl->GetName();
    if (OnShownPage(e.table)) {
        HallPageSlot& slot = slots[static_cast<size_t>(PlaceOf(e.table) - 1)];
        slot.status = t->status;
        slot.seatCount = t->seatCount;
        slot.ids[0] = owner;
        slot.names[0] = pl ? pl->GetName() : std::string();
        slot.faces[0] = pl ? StoredFace(pl->face) : 0;
        slot.figures[0] = FreshFigure();
    }
    // This is how the player learns that the own request to open a table succeeded.
    if (owner != 0 && owner == OwnId()) BecomeOwner(e.table);
}

// Sets both table numbers: currentTable drives the buttons and names, while joinedTable is what
// StartTableGame compares with, so the owner enters the game as the guests do.
void TDask_Casino::BecomeOwner(uint8_t table) {
    Changed();
    currentTable = table;
    joinedTable = table;
    currentNames = {};
}

// The table must exist and the seat must be a guest seat, 1 to 3: the record is used unchecked,
// and currentNames leaves out the owner, so seat 2 is stored at index 1.
void TDask_Casino::StoreSeat(int32_t table, int32_t seat, int32_t id, bool onPage) {
    Changed();
    HallTable& t = *Table(table);
    t.seats[static_cast<size_t>(seat)] = id;
    const Tzor_Player* pl = HallDirectoryPlayer(id);
    if (onPage) {
        HallPageSlot& slot = slots[static_cast<size_t>(PlaceOf(table) - 1)];
        slot.ids[static_cast<size_t>(seat)] = id;
        if (pl) {
            slot.names[static_cast<size_t>(seat)] = pl->GetName();
            slot.faces[static_cast<size_t>(seat)] = StoredFace(pl->face);
            slot.figures[static_cast<size_t>(seat)] = FreshFigure();
        }
    }
    if (table == currentTable && pl) currentNames[static_cast<size_t>(seat - 1)] = pl->GetName();
}

// Lights the start button for the owner once all guest seats are filled. Seat 0 needs no test,
// since OwnsTable has just matched it. It never turns the blinking off; SeatLeft does that.
void TDask_Casino::FullTableCheck(int32_t table) {
    if (!OwnsTable(table)) return;
    const HallTable& t = *Table(table);
    bool full = t.seatCount >= 2;
    for (size_t s = 1; s < std::min<size_t>(t.seatCount, 4); ++s) full = full && t.seats[s] != 0;
    if (full) SetStartBlink(true);
}

void TDask_Casino::SeatTaken(std::string_view body) {
    Changed();
    const auto [kind, table, id] = ReadSeatBody(body);
    HallTable* t = Table(table);
    if (kind != gameKind || !t || id == 0) return;
    const size_t n = std::min<size_t>(t->seatCount, 4);
    const bool onPage = OnShownPage(table);
    if (!onPage && table != currentTable) return;
    // A repeated message finds the player already seated and must not take a second seat.
    for (size_t s = 1; s < n; ++s)
        if (t->seats[s] == id) return FullTableCheck(table);
    // The message names no seat, so the player gets the first free guest seat.
    for (size_t s = 1; s < n; ++s)
        if (t->seats[s] == 0) {
            StoreSeat(table, static_cast<int32_t>(s), id, onPage);
            break;
        }
    // The own join is confirmed here; joinedTable was already set when SendJoin sent the request.
    if (onPage && id == OwnId()) {
        SetJoinBlink(false);
        currentTable = table;
    }
    FullTableCheck(table);
}

// Frees the guest seat in the record, the page slot and the current names together, as StoreSeat
// filled them. The owner's seat is not searched, because an owner's departure arrives as
// TableClosed.
void TDask_Casino::SeatLeft(std::string_view body) {
    Changed();
    const auto [kind, table, id] = ReadSeatBody(body);
    HallTable* t = Table(table);
    if (!t) return;
    const bool onPage = OnShownPage(table);
    if (kind == gameKind && id != 0 && (onPage || table == currentTable)) {
        for (size_t s = 1; s < std::min<size_t>(t->seatCount, 4); ++s) {
            if (t->seats[s] != id) continue;
            t->seats[s] = 0;
            if (onPage) {
                HallPageSlot& slot = slots[static_cast<size_t>(PlaceOf(table) - 1)];
                slot.ids[s] = 0;
                slot.names[s].clear();
                slot.faces[s] = 0;
            }
            if (table == currentTable) currentNames[s - 1].clear();
            break;
        }
    }
    // These two do not depend on the kind: the own table and the own seat.
    if (OwnsTable(table)) SetStartBlink(false);
    if (id != 0 && id == OwnId()) {
        currentTable = 0;
        idle = true;
    }
}

// Hands the seated players over to the table game and gives up the hall. Only the table in
// joinedTable counts, so a start at a table merely selected is ignored.
void TDask_Casino::StartTableGame(std::string_view body) {
    Changed();
    bytes::Cursor in(body);
    const uint8_t kind = in.U8();
    const uint8_t table = in.U8();
    in.Require();
    HallTable* t = Table(table);
    if (kind != gameKind || !t || table != joinedTable) return;
    const GameKind& k = KindOf(gameKind);
    auto* scene = find<Tzor_SceneCtrl>();
    std::vector<int32_t>& seats = MiniGamePlayers();
    // The seat list and the hand-over values are filled before StartMiniGame, so they are in place
    // when the game starts. The list holds just the kind's seats: two ids for kind 2, four for
    // kind 3.
    seats.assign(t->seats.begin(), t->seats.begin() + k.seats);
    TableGameHandOver() = {t->time, t->chipKind};
    if (scene) {
        scene->TableNumber = table;
        scene->StartMiniGame(k.miniGame);
        // The two table games this client plays learn their own seat from the seat list.
        const int32_t own = OwnId();
        if (auto* mj = find<TRALD_Mj>(); mj && k.miniGame == 38) mj->Seat(seats, own, table);
        // The first id is the owner's, so this tells the chess game whether the player owns the
        // table. The list is not empty here, as game 37 belongs to a two-seat kind.
        if (auto* chess = find<Tmirv_ChessMan>(); chess && k.miniGame == 37) chess->Seat(seats.front() == own, table);
    }
    if (auto* drill = find<TDask_DrillWugon>()) drill->SetVisible(false);
    FreeHall();
}

// The owner's list row and the ownership test come before EmptyHallTable, which wipes the owner
// name and the seats they depend on.
void TDask_Casino::TableClosed(std::string_view body) {
    Changed();
    bytes::Cursor in(body);
    const uint8_t kind = in.U8();
    const uint8_t table = in.U8();
    in.Require();
    HallTable* t = Table(table);
    if (kind != gameKind || !t) return;
    // An owner whose name was never learned matches no row.
    const auto row = std::find_if(players.begin(), players.end(),
                                  [&](const HallPlayer& p) { return !t->ownerName.empty() && p.name == t->ownerName; });
    if (row != players.end()) {
        players.erase(row);
        Recount();
    }
    if (OwnsTable(table)) setupSaved = false;
    else if (table == currentTable) HallSend(22, {gameKind, page});
    EmptyHallTable(*t);
    if (OnShownPage(table)) slots[static_cast<size_t>(PlaceOf(table) - 1)] = {};
    if (table == currentTable) {
        currentNames = {};
        currentTable = 0;
        SetJoinBlink(false);
        SetStartBlink(false);
        idle = true;
    }
}

// Unknown ids and the player's own are skipped, and a name already listed is not added twice.
// Fewer than four bytes left over at the end are ignored.
void TDask_Casino::AddHallPlayers(std::string_view body) {
    Changed();
    bytes::Cursor in(body);
    const uint8_t kind = in.U8();
    in.Require();
    if (kind != gameKind) return;
    const int32_t own = OwnId();
    while (in.Remaining() >= 4) {
        const int32_t id = in.I32();
        const Tzor_Player* pl = HallDirectoryPlayer(id);
        if (!pl || id == own) continue;
        const bool listed = std::any_of(players.begin(), players.end(),
                                        [&](const HallPlayer& p) { return p.name == pl->GetName(); });
        if (!listed) players.push_back({pl->GetName(), 0});
    }
    Recount();
}

// The marker sits at offset 5, after one kind byte and four id bytes. Dropping it leaves kind and
// id, exactly the layout AddHallPlayers reads.
void TDask_Casino::RemoveHallPlayer(std::string_view body) {
    Changed();
    bytes::Cursor in(body);
    const uint8_t kind = in.U8();
    const int32_t id = in.I32();
    const uint8_t marker = in.U8();
    in.Require();
    if (marker == 1) {
        // The marker byte goes; the rest is a list of one player to add.
        return AddHallPlayers(std::string(body.substr(0, 5)) + std::string(body.substr(6)));
    }
    if (kind != gameKind) return;
    // Rows hold names, so the id has to be looked up first; if the directory no longer knows it,
    // no row is removed.
    if (const Tzor_Player* pl = HallDirectoryPlayer(id))
        std::erase_if(players, [&](const HallPlayer& p) { return p.name == pl->GetName(); });
    Recount();
}

// Shows the guests of a place and starts the join blinking if any seat, the owner's included, is
// free. It neither sets currentTable nor stops an earlier blinking; both are up to the caller.
void TDask_Casino::SelectPageSlot(int32_t place) {
    Changed();
    if (place < 1 || place > PlacesPerPage) return;
    const HallPageSlot& slot = slots[static_cast<size_t>(place - 1)];
    if (slot.status == 0) return;
    for (size_t s = 1; s < 4; ++s) currentNames[s - 1] = slot.names[s];
    for (size_t s = 0; s < std::min<size_t>(slot.seatCount, 4); ++s)
        if (slot.ids[s] == 0) return SetJoinBlink(true);
}

void TDask_Casino::ClearPageTables(int32_t newPage) {
    Changed();
    for (int32_t p = 1; p <= PlacesPerPage; ++p)
        if (HallTable* t = Table((newPage - 1) * PlacesPerPage + p)) EmptyHallTable(*t);
}

// Gives up the guest seat locally without waiting for an answer. It searches the joined table, and
// clears the ids even when no seat was found.
void TDask_Casino::DropOwnSeat() {
    Changed();
    HallTable* t = Table(joinedTable);
    const int32_t own = OwnId();
    if (t && own != 0)
        for (size_t s = 1; s < 4; ++s) {
            if (t->seats[s] != own) continue;
            t->seats[s] = 0;
            if (OnShownPage(joinedTable)) {
                HallPageSlot& slot = slots[static_cast<size_t>(PlaceOf(joinedTable) - 1)];
                slot.ids[s] = 0;
                slot.names[s].clear();
                slot.faces[s] = 0;
            }
            currentNames[s - 1].clear();
        }
    currentTable = 0;
    joinedTable = 0;
    idle = true;
}

// ---- the player's actions ----

void TDask_Casino::ShowPage(int32_t newPage) {
    Changed();
    // Cleared before the request, so tables the answer does not list stay empty. The slots keep
    // the old page until RebuildPageSlots runs on that answer.
    ClearPageTables(newPage);
    page = static_cast<uint8_t>(newPage);
    HallSend(22, {gameKind, page});
    selected = -1;
}

void TDask_Casino::PreviousPage() {
    if (page > 1) ShowPage(page - 1);
}

void TDask_Casino::NextPage() {
    // 16 tables make two pages and 40 make five.
    if (page < tableCount / PlacesPerPage) ShowPage(page + 1);
}

// The tail is six bytes of pass code, one byte of time, then the description up to the end.
// Privacy 1 blanks the code, so one typed earlier is not sent.
void TDask_Casino::SendOpenTable() {
    if (currentTable == 0) return;
    if (setup.privacy == 1) setup.passCode = std::string(PassCodeBytes, ' ');
    HallSend(25, {gameKind, currentTable}, PassCode(setup.passCode) + std::string(1, static_cast<char>(setup.time)) + setup.description);
    idle = false;
}

void TDask_Casino::ReopenAnswer(bool ok) {
    if (ok) SendOpenTable();
}

// Needs currentTable set. The joined table is noted when the request goes out, not when it is
// answered, since StartTableGame and DropOwnSeat go by it.
void TDask_Casino::SendJoin(const std::string& passCode) {
    HallSend(26, {gameKind, currentTable}, passCode);
    idle = false;
    joinedTable = currentTable;
}

// The table's status picks the path: 1 shows a notice, 3 asks for the pass code, 2 joins at once
// with no code. Other values do nothing.
void TDask_Casino::JoinClick() {
    const HallTable* t = Table(currentTable);
    if (!joinBlink || !t) return;
    if (t->status == 1) return notices::Notice("开桌设定中..."_gbk);
    if (t->status == 3) {
        if (auto* input = find<Tzor_TextInputForm>()) {
            const uint8_t table = currentTable;
            // The answer comes later, so the handler looks the hall up again instead of capturing
            // it, and the copied number shows whether another table has been selected meanwhile.
            input->AskText("请输入该桌通行密码"_gbk, [table](bool ok, const std::string& text) {
                auto* hall = find<TDask_Casino>();
                if (!ok || !hall || hall->currentTable != table) return;
                hall->SendJoin(PassCode(text));
            });
        }
        return;
    }
    if (t->status == 2) SendJoin({});
}

// Join blinking means the table is selected but not yet joined, so there is nothing to leave. An
// owner asks to close the table and keeps it current until TableClosed arrives; a guest gives up
// the seat at once.
void TDask_Casino::LeaveClick() {
    if (currentTable == 0 || joinBlink) return;
    if (OwnsTable(currentTable)) {
        HallSend(28, {gameKind, currentTable});
        joinedTable = 0;
        return;
    }
    HallSend(24, {gameKind, currentTable});
    DropOwnSeat();
}

void TDask_Casino::StartClick() {
    if (!startBlink || !OwnsTable(currentTable)) return;
    HallSend(27, {gameKind, currentTable});
    // Clearing the flag also blocks a second click from sending another start until FullTableCheck
    // sets it again.
    SetStartBlink(false);
}

// An owner closes the table on the way out; anyone else sends the page request with page 0, a
// number ShowPage never sends.
void TDask_Casino::CloseHall() {
    if (currentTable != 0 && OwnsTable(currentTable)) HallSend(28, {gameKind, currentTable});
    else HallSend(22, {gameKind, 0});
    RestoreHallPointer();
    FreeHall();
}

void TDask_Casino::FreeHall() { CloseFormLater(this); }

// The flag also tells JoinClick and LeaveClick whether joining is possible. Turning it off
// restores the still picture, so the button does not stay on its blink picture.
void TDask_Casino::SetJoinBlink(bool on) {
    joinBlink = on;
    if (!on && joinButton) joinButton->picture = joinPicture;
}

void TDask_Casino::SetStartBlink(bool on) {
    startBlink = on;
    if (!on && startButton) startButton->picture = startPicture;
}
