// The shark race bodies of type 172 through the shark handler: byte 0 picks the sub-code (the race's 28,
// 31..33, 36, 37, or the room list), the rest is the body after it. The mini-game host runs; a race with
// three entrants is set up whenever none runs, and after each message the race is stepped and drawn for a
// few frames, so that what a message left behind is moved and drawn. A message may be dropped with a
// client error but never read past its body.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/frametick.h"
#include "base/global.h"
#include "games/minigames/bolk_gameunit.h"
#include "games/minigames/bolk_sharkrace.h"
#include "games/minigames/minigame_host.h"
#include "player/pet_services.h"
#include "pets/handlers/shark_messages.h"
#include "media/zor_graph.h"
#include "minigames/host_services_double.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

// Every race entrant is named "p" and its id, as the race room would name it.
struct NamedEntrants final : PetServices {
    std::string SharkRaceEntrantName(int32_t id) const override { return "p" + std::to_string(id); }
};

struct SharkRaceWorld {
    Made<Tzor_SceneCtrl> scene;
    Made<Tzor_ManManager> men;
    Made<Tzor_PlayerManager> players;
    Made<Tzor_MenuHandler> windows;
    HostServicesDouble services;
    MiniGameHost host{services};
    NamedEntrants entrants;
    SharkRaceWorld() {
        men->ownId = 7;
        SceneFramePic.SetSize(800, 600);
        GamesServicesSlot().Install(&host);
        PetServicesSlot().Install(&entrants);
        scene->raceStakeKind = 1;
        scene->raceStake = 2'000'000'000;
    }
};

std::string SharkRaceSetUp() {
    std::string m = bytes::Of({28, 1, 2, 3});
    for (int32_t id : {7, 8, 9}) {
        bytes::PutU8(m, static_cast<uint8_t>(id - 6));
        bytes::PutI32(m, id);
        bytes::PutU8(m, static_cast<uint8_t>(id - 5));
        m += bytes::Of({0, 0, 0, 0, 0, 0, 0x44, 0x40});
    }
    return m;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > (1u << 12)) return 0;
    static SharkRaceWorld world;
    FrameTick += 300;
    try {
        if (!RunningSharkRace()) HandleSharkMessage(SharkRaceSetUp());
    } catch (const ClientError&) {
    }
    static constexpr uint8_t Subs[] = {28, 31, 32, 33, 36, 37, 23};
    const uint8_t sub = Subs[data[0] % sizeof Subs];
    const std::string message = std::string(1, static_cast<char>(sub)) +
                                std::string(reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        HandleSharkMessage(message);
    } catch (const ClientError&) {
        // A malformed body drops its message.
    }
    for (int32_t frame = 0; frame < 4 && world.host.Running(); ++frame) {
        FrameTick += 40 + data[0] % 2000;
        world.host.TickMiniGame();
        world.host.DrawMiniGame();
    }
    return 0;
}
