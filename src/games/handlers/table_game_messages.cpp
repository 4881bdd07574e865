// The board-game hall (type 184, sub-codes 32..42) and the table games' sub-codes (186..206).
#include "games/handlers/table_game_messages.h"

#include <algorithm>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "games/handlers/bolk_table_messages.h"
#include "games/tablegames/b_go_game.h"
#include "games/tablegames/b_gobang.h"
#include "games/tablegames/bolk_chessmj.h"
#include "games/tablegames/bolk_game.h"
#include "games/tablegames/bolk_poker.h"
#include "games/tablegames/mirv_chessman.h"
#include "games/windows/dask_casino.h"
#include "hud/panel_looks.h"
#include "net/msgsender.h"
#include "ui/form_instance.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/table_players.h"
#include "world/zor_scene.h"

namespace {

int32_t HallOwnId() {
    const auto* men = find<Tzor_ManManager>();
    return men ? men->ownId : 0;
}

// A failed open or join makes the hall's player free to pick a table again.
void HallIdleAgain() {
    if (auto* hall = find<TDask_Casino>()) hall->idle = true;
}

void HallOpenAnswer(const std::string& rest) {
    bytes::Cursor in(rest, 2);
    const int32_t id = in.I32();
    const uint8_t result = in.U8();
    in.Require();
    if (result == 1) {
        if (id != 0 && id == HallOwnId()) TDask_CasinoMenu::Open(2);
        return;
    }
    HallIdleAgain();
    notices::Notice("此桌已经有人开局"_gbk);
}

void HallTableOpened(const std::string& rest) {
    bytes::Cursor in(rest);
    const uint8_t result = in.U8();
    in.Require();
    if (result == 1) {
        if (auto* hall = find<TDask_Casino>()) hall->ReadTableOpened(std::string_view(rest).substr(1));
        return;
    }
    HallIdleAgain();
    notices::Notice("开桌失败"_gbk);
}

void HallJoinAnswer(const std::string& rest) {
    bytes::Cursor in(rest);
    const uint8_t result = in.U8();
    in.Require();
    auto* hall = find<TDask_Casino>();
    if (result == 0) {
        notices::Notice("加入失败"_gbk);
        if (hall) {
            hall->idle = true;
            hall->joinedTable = 0;
        }
        return;
    }
    notices::Notice("加入成功"_gbk);
    if (hall) hall->SetJoinBlink(false);
}

// A player stood up: the hall's table loses the seat, and a running two- or four-player board game with
// that player as an opponent ends (the card game goes on without the player).
void HallPlayerStoodUp(const std::string& rest) {
    bytes::Cursor in(rest, 2);
    const int32_t id = in.I32();
    in.Require();
    if (id < 0) throw RangeError();
    if (auto* hall = find<TDask_Casino>()) hall->SeatLeft(rest);
    auto* scene = find<Tzor_SceneCtrl>();
    const std::vector<int32_t>& ids = MiniGamePlayers();
    if (!scene || scene->sceneKind != 3 || ids.empty()) return;
    if (id == 0 || id == HallOwnId()) return;
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) return;
    const int32_t game = scene->miniGameId;
    if (game != 36 && game != 37 && game != 38 && game != 39 && game != 55) return;
    scene->EndMiniGame();
    notices::Notice("对方已离开此局"_gbk);
}

// The name of a player at a table: from the running game's seats on the scene, else from the players
// the client knows.
std::string TablePlayerName(int32_t id) {
    if (const auto* men = find<Tzor_ManManager>())
        if (const Tzor_Man* man = men->FindMan(id)) return man->GetName();
    if (auto* players = find<Tzor_PlayerManager>())
        if (const Tzor_Player* p = players->GetPlayer(players->IndexOfId(id))) return p->GetName();
    return {};
}

void TablePlayerLeft(const std::string& rest) {
    bytes::Cursor in(rest);
    const uint8_t game = in.U8();
    in.Require();
    static constexpr int32_t MiniGames[] = {0, 36, 37, 0, 39, 55, 56};
    if (game == 0 || game == 3 || game > 6) return;
    const int32_t id = in.I32();
    const uint8_t reason = in.U8();
    in.Require();
    // The leave is the game's own table's to tell: with no table of that game there is nobody to tell.
    if ((game == 5 && !find<TBolk_ChessMJ>()) || (game == 6 && !find<TBolk_Poker>())) return;
    // The Go and five-in-a-row tables name the player from their panels and leave with their own table.
    if (game == 1) {
        if (auto* go = find<TB_GoGame>()) go->ShowLeaveNotice(id, reason);
        return;
    }
    if (game == 4) {
        if (auto* five = find<TB_GoBang>()) five->ShowLeaveNotice(id, reason);
        return;
    }
    if (game == 2 && !find<Tmirv_ChessMan>()) return;
    // The chess table names the player from its own seats and leaves the table itself.
    if (auto* chess = find<Tmirv_ChessMan>(); chess && game == 2) {
        const auto* scene = find<Tzor_SceneCtrl>();
        if (scene && scene->sceneKind == 3 && scene->miniGameId == 37) return chess->ShowLeaveNotice(id, reason);
    }
    const std::string name = TablePlayerName(id);
    if (reason == 1 || reason == 2) notices::Notice(BolkTableNoticeText(name, reason));
    if (game != 1 && game != 2 && game != 4) return;
    // Go, Chinese chess and five-in-a-row end at once: the server hears the table left and stood up.
    auto* scene = find<Tzor_SceneCtrl>();
    const bool running = scene && scene->sceneKind == 3 && scene->miniGameId == MiniGames[game];
    if (!running || (game == 2 && !find<Tmirv_ChessMan>())) return;
    uint8_t table = 0;
    if (const auto* chess = find<Tmirv_ChessMan>(); chess && game == 2) table = chess->table;
    else if (const auto* hall = find<TDask_Casino>()) table = hall->currentTable;
    if (auto* sender = find<Tzor_MsgSender>()) {
        sender->SendGameCommand(190, std::string(1, static_cast<char>(table)));
        sender->SendGameCommand(22, bytes::Of({5, 0}));
    }
    scene->EndMiniGame();
}

}  // namespace

void HandleTableHallEvent(uint8_t sub, const std::string& rest) {
    auto* hall = find<TDask_Casino>();
    switch (sub) {
        case 32:
            if (!hall) {
                // The hall opens for the kind the player chose; a list nobody asked for (no kind chosen)
                // would make a hall of no game, so it is dropped.
                if (ThePanelLooks().boardGameChoice == 0) return;
                hall = &FormInstance<TDask_Casino>();
                hall->SetKind();
            }
            return hall->ReadTableList(rest);
        case 33: return HallOpenAnswer(rest);
        case 35: return HallTableOpened(rest);
        case 36: return HallJoinAnswer(rest);
        case 37:
            if (hall) hall->SeatTaken(rest);
            return;
        case 38: return HallPlayerStoodUp(rest);
        case 39:
            if (hall) hall->StartTableGame(rest);
            return;
        case 40:
            if (hall) hall->TableClosed(rest);
            return;
        case 41:
            if (hall) hall->AddHallPlayers(rest);
            return;
        case 42:
            if (hall) hall->RemoveHallPlayer(rest);
            return;
        case 198: return TablePlayerLeft(rest);
        default: break;
    }
    if (sub >= 186 && sub <= 197) {
        HandleChessMahjongMessage(sub, rest);
    } else if (sub >= 199 && sub <= 206) {
        HandlePokerMessage(sub, rest);
    }
}
