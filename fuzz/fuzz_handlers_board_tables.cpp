// The Go and five-in-a-row tables' bodies of type 184: byte 0 picks the sub-code (100..114, or 198 the
// leave notice), the rest is the body after it. Both tables run with two seated players; a move on the
// board follows each message, so that what a message left behind is clicked on.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/errors.h"
#include "base/frametick.h"
#include "base/global.h"
#include "games/tablegames/b_go_game.h"
#include "games/tablegames/b_gobang.h"
#include "games/handlers/go_messages.h"
#include "games/handlers/table_game_messages.h"
#include "ui/zor_menuhandler.h"
#include "world/table_players.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

struct BoardTablesWorld {
    Made<Tzor_SceneCtrl> scene;
    Made<Tzor_ManManager> men;
    Made<Tzor_MenuHandler> windows;
    BoardTablesWorld() {
        men->ownId = 7;
        MiniGamePlayers() = {8, 7};
        TableGameHandOver() = {2, 1};
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > (1u << 12)) return 0;
    static BoardTablesWorld world;
    FrameTick += 700;
    TB_GoGame go;
    TB_GoBang five;
    static constexpr uint8_t Subs[] = {100, 101, 102, 103, 104, 105, 106, 107, 110, 111, 112, 113, 114, 115, 198};
    const uint8_t sub = Subs[data[0] % sizeof Subs];
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    for (int32_t pass = 0; pass < 2; ++pass) {
        try {
            if (sub == 198) HandleTableHallEvent(sub, rest);
            else if (sub < 110) HandleGoMessage(sub, rest);
            else HandleGoBangMessage(sub, rest);
        } catch (const ClientError&) {
            // A malformed body drops its message.
        }
        const int32_t x = 285 + (data[0] % 19) * 21 + 3, y = 45 + (size % 19) * 21 + 3;
        go.MouseDown({0, 0, x, y});
        five.MouseDown({0, 0, x, y});
        go.Draw();
        five.Draw();
    }
    return 0;
}
