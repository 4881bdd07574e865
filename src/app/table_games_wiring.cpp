/*
 * Connects six table games to the client by filling two kinds of slot: the game pointer of a
 * numbered mini-game row, and the hook that takes a game's messages. Go, GoBang, the chess mahjong
 * and the poker table get both; rows 37 and 38 get only the game pointer here. Wiring and unwiring
 * touch the same slots, so a game added to one function must be added to the other.
 */
#include "app/table_games_wiring.h"

#include "games/minigames/minigame_host.h"
#include "games/tablegames/b_go_game.h"
#include "games/tablegames/b_gobang.h"
#include "games/tablegames/bolk_chessmj.h"
#include "games/tablegames/bolk_poker.h"
#include "games/tablegames/mirv_chessman.h"
#include "games/tablegames/rald_mj.h"
#include "games/handlers/bolk_table_messages.h"
#include "handlers/feature_event_messages.h"
#include "games/handlers/go_messages.h"
#include "games/handlers/table_game_messages.h"

namespace {
// The rows keep the addresses of these constants, so they need static storage; locals of
// WireTableGames would dangle once it returned.
constexpr MiniGameClass MahjongTableClass = MiniGameClassOf<TRALD_Mj>("TRALD_Mj");
constexpr MiniGameClass ChessGameClass = MiniGameClassOf<Tmirv_ChessMan>("Tmirv_ChessMan");
constexpr MiniGameClass GoGameClass = MiniGameClassOf<TB_GoGame>("TB_GoGame");
constexpr MiniGameClass GoBangClass = MiniGameClassOf<TB_GoBang>("TB_GoBang");
constexpr MiniGameClass ChessMahjongClass = MiniGameClassOf<TBolk_ChessMJ>("TBolk_ChessMJ");
constexpr MiniGameClass CardTableClass = MiniGameClassOf<TBolk_Poker>("TBolk_Poker");
}  // namespace

void WireTableGames() {
    // A null row skips this game alone; the remaining rows and the message hooks are still set.
    if (MiniGameRow* row = MutableMiniGameRow(38)) row->game = &MahjongTableClass;
    if (MiniGameRow* row = MutableMiniGameRow(37)) row->game = &ChessGameClass;
    if (MiniGameRow* row = MutableMiniGameRow(36)) row->game = &GoGameClass;
    if (MiniGameRow* row = MutableMiniGameRow(39)) row->game = &GoBangClass;
    TheFeatureEventHooks().boardGameMessageA = HandleGoMessage;
    TheFeatureEventHooks().boardGameMessageB = HandleGoBangMessage;
    if (MiniGameRow* row = MutableMiniGameRow(55)) row->game = &ChessMahjongClass;
    if (MiniGameRow* row = MutableMiniGameRow(56)) row->game = &CardTableClass;
    TheTableGameHooks().chessMahjongMessage = HandleChessMahjongMessage;
    TheTableGameHooks().pokerMessage = HandlePokerMessage;
}

void UnwireTableGames() {
    // Only the game pointer is cleared and the row itself stays, so a later WireTableGames can
    // fill it again.
    if (MiniGameRow* row = MutableMiniGameRow(38)) row->game = nullptr;
    if (MiniGameRow* row = MutableMiniGameRow(37)) row->game = nullptr;
    if (MiniGameRow* row = MutableMiniGameRow(36)) row->game = nullptr;
    if (MiniGameRow* row = MutableMiniGameRow(39)) row->game = nullptr;
    TheFeatureEventHooks().boardGameMessageA = nullptr;
    TheFeatureEventHooks().boardGameMessageB = nullptr;
    if (MiniGameRow* row = MutableMiniGameRow(55)) row->game = nullptr;
    if (MiniGameRow* row = MutableMiniGameRow(56)) row->game = nullptr;
    TheTableGameHooks().chessMahjongMessage = nullptr;
    TheTableGameHooks().pokerMessage = nullptr;
}
