// The sea base's message 194 and the siege messages 188/82..90 on a ship manager, then the stored
// facility list read again by the layout editor and the depot's count. The first input byte picks the
// road (even: 194, odd: 188 with the sub-code 82 + byte / 2 % 9), the rest is the body. The facility
// table stays within its 1,000 slots, the editor within its 1,000 elements, and nothing reads past a
// body (a short record drops only its own message).
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/errors.h"
#include "base/global.h"
#include "sea/dask_boatmanager.h"
#include "sea/sea_base.h"
#include "sea/sea_base_edit.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

void SeaBaseFuzzCheck(bool ok) {
    if (!ok) __builtin_trap();
}

void SeaBaseFuzzSetUp() {
    if (find<TDask_BoatManager>()) return;
    // The depot and the building window open on their messages, under the window manager.
    make<Tzor_MenuHandler>();
    make<Tzor_ManManager>().ownId = 900;
    the<Tzor_ManManager>().AddMan(900);
    make<Tzor_SceneCtrl>().sceneNumber = seabase::SiegeMap;
    auto& boats = make<TDask_BoatManager>(ShipTables{});
    boats.AddBoat(900, 3, "", 5000, 5000, 100, 100);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    SeaBaseFuzzSetUp();
    const std::string body(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        if (data[0] % 2 == 0) seabase::HandleSeaBase(body);
        else seabase::DispatchSiegeMessage(std::string(1, static_cast<char>(82 + data[0] / 2 % 9)) + body);
    } catch (const ClientError&) {
        // a cut record ends its message
    }
    const auto& boats = the<TDask_BoatManager>();
    SeaBaseFuzzCheck(boats.equipmentCount >= 0 && boats.equipmentCount <= TDask_BoatManager::EquipmentCapacity);
    // The stored list as the editor and the depot read it.
    TWemo_SeaZoneEdit& editor = TWemo_SeaZoneEdit::Ensure();
    editor.Elements.clear();
    editor.LoadFromList(TheSeaBaseState().facilityList);
    editor.LoadFromList(body);
    SeaBaseFuzzCheck(editor.ElementCount() <= TWemo_SeaZoneEdit::Capacity);
    destroy<TWemo_SeaZoneEdit>();
    return 0;
}
