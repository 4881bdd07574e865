// The children's message 191 bodies: byte 0 is the sub-code, the rest its payload. The own child is
// present, a route line and a city route exist, so item, equipment, list and travel bodies all reach
// their readers. Every slot the readers touch stays inside the groups and the records.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/errors.h"
#include "base/frametick.h"
#include "base/global.h"
#include "handlers/child_messages.h"
#include "player/zor_items.h"
#include "support/child_route_files.h"
#include "world/children/child_manager.h"
#include "world/children/child_route.h"
#include "world/children/kid_manager.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"
#include "world/zor_scene.h"

namespace {

struct World {
    Made<Tzor_SceneCtrl> scene;
    Made<Tzor_PlayerManager> players;
    Made<Tzor_ManManager> men;
    Made<Tzor_MapCtrl> map;
    Made<Tzor_ItemTable> table;
    Made<TChild_Route> routes{TChild_Route::Empty{}};
    World() {
        men->ownId = 7;
        men->AddMan(7);
        men->OwnCharacter()->mapNumber = 1000;
        routes->LoadLines(fixtures::ChildLineFile(fixtures::SampleRouteLines()));
        routes->LoadCityPoints(fixtures::CityChildFile(fixtures::SampleCityGroups()));
        routes->BuildCityRoutes();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > (1u << 16)) return 0;
    static World world;
    Made<TDask_ChildManager> kids;
    Made<TDask_KidManager> travel;
    kids->AddChild(7 + TDask_ChildMan::IdOffset);
    FrameTick += 1000;
    // The sub-codes of the items, the lists and the travellers, in the order byte 0 picks them.
    static constexpr uint8_t Subs[] = {68, 69, 70, 71, 72, 73, 74, 75, 80, 82, 83, 90, 91, 92, 93, 98, 101};
    const uint8_t sub = Subs[data[0] % sizeof Subs];
    const std::string_view body(reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        HandleChildMessage(sub, body);
    } catch (const ClientError&) {
        // A cut field: the message guard drops the message.
    }
    if (travel->Count() > TDask_KidManager::Capacity) __builtin_trap();
    if (kids->CountUsedSlots() > 4 * TDask_ChildManager::GroupSlots + 8) __builtin_trap();
    travel->RemoveStale();
    kids->Update();
    return 0;
}
