// The board-game hall, mahjong table, chess and disguise bodies of type 184: byte 0 picks the sub-code,
// the rest is the body after it. A mahjong table and a chess game run, the hall is open, the own
// character and one other stand on the scene.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/errors.h"
#include "base/frametick.h"
#include "base/global.h"
#include "games/tablegames/mirv_chessman.h"
#include "games/tablegames/rald_mj.h"
#include "games/windows/dask_casino.h"
#include "games/handlers/table_game_messages.h"
#include "player/zor_role.h"
#include "ui/form_instance.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/table_players.h"
#include "world/zor_scene.h"

namespace {

struct TableWorld {
    Made<Tzor_SceneCtrl> scene;
    Made<Tzor_PlayerManager> players;
    Made<Tzor_ManManager> men;
    Made<Tzor_MenuHandler> windows;
    Made<Tzor_Role> role;
    Made<Tzor_Cursor> cursor;
    TableWorld() {
        men->ownId = 7;
        men->AddMan(7);
        men->AddMan(8);
        MiniGamePlayers() = {8, 7, 9, 10};
        for (int32_t id : {7, 8, 9, 10}) players->GetPlayer(players->AddPlayer(id))->SetName("p" + std::to_string(id));
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > (1u << 12)) return 0;
    static TableWorld world;
    FrameTick += 1000;
    TRALD_Mj mj;
    mj.Seat(MiniGamePlayers(), 7, 1);
    Tmirv_ChessMan chess;
    chess.Seat(data[0] & 1, 1);
    // The hall shows the kind the high part of the first byte names (1..6).
    FormInstance<TDask_Casino>().gameKind = static_cast<uint8_t>(data[0] / 45 % 6 + 1);
    static constexpr uint8_t Subs[] = {16,  32,  33,  35,  36,  37,  38,  39,  40,  41,  42,  51,  52,  53,  54,
                                       55,  56,  57,  58,  59,  60,  61,  62,  63,  64,  65,  70,  71,  72,  73,
                                       74,  75,  76,  77,  78,  150, 170, 171, 172, 173, 181, 186, 198, 199, 206};
    const uint8_t sub = Subs[data[0] % sizeof Subs];
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        if (sub >= 51 && sub <= 65) HandleMahjongEvent(sub, rest);
        else if ((sub >= 32 && sub <= 42) || sub >= 186) HandleTableHallEvent(sub, rest);
        else HandleChessAndLookEvent(sub, rest);
    } catch (const ClientError&) {
        // A cut field or a value out of range: the message guard drops the message.
    }
    for (int32_t id = 1; id <= Tmirv_ChessMan::Pieces; ++id)
        if (!chess.PieceAt(id).Captured && !mirvchess::OnBoard(chess.PieceAt(id).Point)) __builtin_trap();
    // The table then takes a press where the body's last two bytes point (the claims and discards it sends).
    if (sub >= 51 && sub <= 65 && size >= 3) {
        const int32_t x = 380 + data[size - 2] * 2, y = 360 + data[size - 1] / 2;
        mj.MouseMove({0, 0, x, y});
        mj.MouseDown({0, 0, x, y});
    }
    if (mj.HandLists[0].size() > TRALD_Mj::BufferSize || mj.DiscardTotal() > TRALD_Mj::DiscardSlots ||
        mj.MeldCount > mj.MeldKinds.size() || mj.ResultPage > 2)
        __builtin_trap();
    if (auto* hall = find<TDask_Casino>())
        if (hall->currentTable > TDask_Casino::MaxTables || hall->joinedTable > TDask_Casino::MaxTables ||
            hall->selected >= static_cast<int32_t>(hall->players.size()) || hall->page < 1)
            __builtin_trap();
    // A start closes the hall; its memory goes at the next queue pass, as in a frame.
    the<Tzor_MenuHandler>().ProcessQueues();
    return 0;
}
