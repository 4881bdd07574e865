// Walk orders, moves and clicks over an interior whose blocked cells come from the input, with frames
// stepped between them: records of a kind byte (0 walk order, 1 moves, 2 click, 3 frames), a u8 length
// and that many bytes. Nothing reads past a body, and the own path never leads outside its window.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/errors.h"
#include "base/frametick.h"
#include "base/global.h"
#include "handlers/scene.h"
#include "handlers/walking.h"
#include "world/world_terrain.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"
#include "world/zor_scene.h"

namespace {
std::string Blocked;  // one bit per cell of a 64 x 64 block, repeated over the scene
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 8) return 0;
    Blocked.assign(reinterpret_cast<const char*>(data), 8);
    FrameTick = 1'000;
    Made<Tzor_SceneCtrl> scene;
    Made<Tzor_ManManager> men;
    Made<Tzor_MapCtrl> map;
    Made<WalkFinders> finders;
    scene->sceneKind = 1;
    map->SetMapSize(3000, 3000);
    men->ownId = 7;
    men->AddMan(7);
    men->OwnCharacter()->PlaceAt(400, 300, 0);
    men->OwnCharacter()->groupLeader = 9;  // a member: walk orders are obeyed
    Tzor_MapCtrl::Hooks().interiorBlocked = [](int32_t row, int32_t column) {
        const uint32_t bit = static_cast<uint32_t>((row & 7) * 8 + (column & 7));
        return (static_cast<uint8_t>(Blocked[bit / 8]) >> (bit % 8) & 1) != 0;
    };
    size_t at = 8;
    while (at + 2 <= size) {
        const uint8_t kind = data[at];
        const size_t length = data[at + 1];
        at += 2;
        if (length > size - at) break;
        const std::string body(reinterpret_cast<const char*>(data + at), length);
        at += length;
        try {
            switch (kind % 4) {
                case 0: HandleWalkOrder(body); break;
                case 1: HandleMoves(body); break;
                case 2:
                    if (body.size() >= 4)
                        men->ClickWalkInterior(static_cast<uint8_t>(body[0]) * 8 + static_cast<uint8_t>(body[1]),
                                               static_cast<uint8_t>(body[2]) * 8 + static_cast<uint8_t>(body[3]));
                    break;
                default:
                    for (size_t i = 0; i < length; ++i) {
                        FrameTick += 20u * static_cast<uint8_t>(body[i]);
                        men->Tick();
                    }
            }
        } catch (const ClientError&) {
        }
    }
    Tzor_MapCtrl::Hooks() = {};
    return 0;
}
