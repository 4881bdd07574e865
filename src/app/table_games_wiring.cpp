#include "app/table_games_wiring.h"

#include "features/minigames/minigame_host.h"
#include "features/tablegames/mirv_chessman.h"
#include "features/tablegames/rald_mj.h"

namespace {
constexpr MiniGameClass MahjongTableClass = MiniGameClassOf<TRALD_Mj>("TRALD_Mj");
constexpr MiniGameClass ChessGameClass = MiniGameClassOf<Tmirv_ChessMan>("Tmirv_ChessMan");
}  // namespace

void WireTableGames() {
    if (MiniGameRow* row = MutableMiniGameRow(38)) row->game = &MahjongTableClass;
    if (MiniGameRow* row = MutableMiniGameRow(37)) row->game = &ChessGameClass;
}

void UnwireTableGames() {
    if (MiniGameRow* row = MutableMiniGameRow(38)) row->game = nullptr;
    if (MiniGameRow* row = MutableMiniGameRow(37)) row->game = nullptr;
}
