/*
 * Keeps a hall's tables and players current by applying server messages one at a time. Every
 * message handler calls Require on the fixed part of its message before it changes anything, and
 * tables are matched by number, not by position. StartTableGame also leaves the hall: when the own
 * character sits at the table, it fills the shared mini-game player list and starts the game for
 * the hall's kind.
 */
#include "featurewin/dask_casino.h"

#include <algorithm>
#include <iterator>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/global.h"
#include "features/tablegames/mirv_chessman.h"
#include "features/tablegames/rald_mj.h"
#include "world/zor_manmanager.h"
#include "hud/panel_looks.h"
#include "world/table_players.h"
#include "world/zor_scene.h"

TDask_Casino::~TDask_Casino() { forget<TDask_Casino>(this); }
TDask_CasinoMenu::~TDask_CasinoMenu() { forget<TDask_CasinoMenu>(this); }

void TDask_CasinoMenu::ShowMode() { SetVisible(true); }

int32_t TDask_Casino::MiniGameOfKind(uint8_t kind) {
    // Indexed by kind: 3 gives 38, while 0 and anything above 6 give 0, which StartTableGame
    // treats as no game.
    static constexpr int32_t Games[] = {0, 36, 37, 38, 39, 55, 56};
    return kind < std::size(Games) ? Games[kind] : 0;
}

void TDask_Casino::TakeGameKind() {
    gameKind = ThePanelLooks().boardGameChoice;
    // Clearing the choice keeps a later hall from inheriting it. A kind of 0 is filled in by
    // StartTableGame.
    ThePanelLooks().boardGameChoice = 0;
}

// The pointer leads into the vector, so adding or erasing tables makes it invalid.
TDask_Casino::Table* TDask_Casino::FindTable(uint8_t number) {
    for (Table& t : tables)
        if (t.number == number) return &t;
    return nullptr;
}

void TDask_Casino::SetTables(const std::string& rest) {
    bytes::Cursor in(rest);
    const uint8_t count = in.U8();
    std::vector<Table> list;
    for (uint8_t i = 0; i < count; ++i) {
        Table t;
        t.number = in.U8();
        t.state = in.U8();
        for (int32_t& id : t.seats) id = in.I32();
        in.Require();
        // Tables beyond the 96th are still read, so the cursor stays in step, but they are
        // dropped.
        if (list.size() < MaxTables) list.push_back(t);
    }
    in.Require();
    tables = std::move(list);
}

void TDask_Casino::OpenTable(const std::string& rest) {
    bytes::Cursor in(rest);
    const uint8_t number = in.U8();
    const int32_t owner = in.I32();
    in.Require();
    Table* t = FindTable(number);
    if (!t) {
        if (tables.size() >= MaxTables) return;
        tables.push_back(Table{number, 0, {}});
        // Taken after push_back, which may move the whole vector.
        t = &tables.back();
    }
    t->state = 1;
    // A known table that opens again loses its old seats.
    t->seats = {owner, 0, 0, 0};
}

void TDask_Casino::SeatPlayer(const std::string& rest) {
    bytes::Cursor in(rest);
    in.U8();
    const uint8_t number = in.U8();
    const int32_t id = in.I32();
    in.Require();
    Table* t = FindTable(number);
    // A repeated message must not seat a player twice. At a full table the loop below finds no
    // zero and the player is left out.
    if (!t || std::find(t->seats.begin(), t->seats.end(), id) != t->seats.end()) return;
    for (int32_t& seat : t->seats)
        if (seat == 0) {
            seat = id;
            return;
        }
}

void TDask_Casino::UnseatPlayer(const std::string& rest) {
    bytes::Cursor in(rest);
    in.U8();
    const uint8_t number = in.U8();
    const int32_t id = in.I32();
    in.Require();
    // The seat is emptied in place, so the other players keep their positions.
    if (Table* t = FindTable(number))
        for (int32_t& seat : t->seats)
            if (seat == id) seat = 0;
}

void TDask_Casino::StartTableGame(const std::string& rest) {
    bytes::Cursor in(rest);
    const uint8_t kind = in.U8();
    const uint8_t number = in.U8();
    in.Require();
    Table* t = FindTable(number);
    if (!t) return;
    t->state = 2;
    // The server names the table's game; a hall opened without the panel's choice learns it here.
    if (gameKind == 0) gameKind = kind;
    const auto* men = find<Tzor_ManManager>();
    const int32_t own = men ? men->ownId : 0;
    if (std::find(t->seats.begin(), t->seats.end(), own) == t->seats.end()) return;
    const int32_t game = MiniGameOfKind(gameKind);
    auto* scene = find<Tzor_SceneCtrl>();
    if (!scene || game == 0) return;
    std::vector<int32_t>& players = MiniGamePlayers();
    // The shared list is rebuilt before StartMiniGame; empty seats are skipped but seat order is
    // kept.
    players.clear();
    for (int32_t id : t->seats)
        if (id != 0) players.push_back(id);
    scene->StartMiniGame(game);
    if (auto* mj = find<TRALD_Mj>(); mj && game == 38) mj->Seat(players, own, number);
    if (auto* chess = find<Tmirv_ChessMan>(); chess && game == 37) chess->Seat(players.front() == own, number);
}

void TDask_Casino::CloseTable(const std::string& rest) {
    bytes::Cursor in(rest);
    in.U8();
    const uint8_t number = in.U8();
    in.Require();
    std::erase_if(tables, [number](const Table& t) { return t.number == number; });
}

void TDask_Casino::AddPlayers(const std::string& rest) {
    bytes::Cursor in(rest);
    in.U8();
    in.Require();
    // A tail of fewer than four bytes is ignored: 10 bytes give two ids.
    while (in.Remaining() >= 4) {
        const int32_t id = in.I32();
        if (std::find(players.begin(), players.end(), id) == players.end()) players.push_back(id);
    }
}

void TDask_Casino::RemovePlayer(const std::string& rest) {
    bytes::Cursor in(rest);
    in.U8();
    const int32_t id = in.I32();
    const uint8_t flag = in.U8();
    in.Require();
    if (flag == 1) {
        if (std::find(players.begin(), players.end(), id) == players.end()) players.push_back(id);
        return;
    }
    std::erase(players, id);
}
