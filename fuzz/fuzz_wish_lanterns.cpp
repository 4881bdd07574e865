// The wish-lantern messages of type 188: byte 0 picks sub-code 74 (one wish), 75 (a run of wish
// records), 76 (the lantern offered for a new wish) or 77 (lanterns made, renewed or left), the rest is
// the body after the sub-code. Whatever arrives, a wish hangs only on lanterns 1..36 and the handler
// keeps its 36 lanterns at their places.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/errors.h"
#include "base/global.h"
#include "handlers/merge_lantern_messages.h"
#include "ui/zor_menuhandler.h"
#include "world/wish_lanterns.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

namespace {

struct World {
    // The wish editor opens as a window of the window manager.
    Made<Tzor_MenuHandler> windows;
    Made<Tzor_PlayerManager> players;
    Made<Tzor_ManManager> men;
    World() {
        men->ownId = 7;
        men->AddMan(7);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > (1u << 16)) return 0;
    static World world;
    const uint8_t sub = static_cast<uint8_t>(74 + data[0] % 4);
    const std::string body = std::string(1, static_cast<char>(sub)) + std::string(reinterpret_cast<const char*>(data) + 1, size - 1);
    // Most inputs should find lanterns to hang wishes on.
    if (data[0] & 0x80) make<Tmirv_WhishLightHandler>();
    try {
        switch (sub) {
            case 74: HandleWishLantern(body); break;
            case 75: HandleWishLanternList(body); break;
            case 76: HandleWishEditor(body); break;
            default: HandleLanternsEnd(body); break;
        }
    } catch (const ClientError&) {
        // A cut field, a bad id or lantern: the message guard drops the message.
    }
    if (auto* lanterns = find<Tmirv_WhishLightHandler>()) {
        if (lanterns->At(0) || lanterns->At(37)) __builtin_trap();
        for (int32_t n = 1; n <= Tmirv_WhishLightHandler::LanternCount; ++n) {
            const Tmirv_WishLight* l = lanterns->At(n);
            int32_t x = 0, y = 0;
            if (!l || l->number != n || !Tmirv_WhishLightHandler::PlaceOf(n, x, y) || l->x != x || l->y != y) __builtin_trap();
            if (l->hasWish > 1 || l->wishText.size() > size) __builtin_trap();
        }
    }
    destroy<Tmirv_WhishLightHandler>();
    return 0;
}
