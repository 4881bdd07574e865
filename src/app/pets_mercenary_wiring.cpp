#include "app/pets_mercenary_wiring.h"

#include <functional>
#include <string_view>

#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "pets/windows/fyx_mercenaryform.h"
#include "player/pets.h"
#include "player/zor_role.h"
#include "world/window_openers.h"
#include "world/zor_manmanager.h"

namespace {

// The merchant's services: 1 the hire list, 2 collect (the list request has gone out; the answer shows
// the window).
void OpenMercenaryService(int32_t arg) {
    if (arg == 1) {
        const auto* role = find<Tzor_Role>();
        if (role && role->HasMaxMercenaries()) {
            notices::Notice("你目前拥有的佣兵人数已达最大数量,无法再雇用佣兵!"_gbk, 0);
            return;
        }
        Tfyx_MercenaryForm& w = MercenaryFormInstance();
        w.pendingMode = 1;
        w.records = HireRecords();
        w.ShowMode(1);
    } else if (arg == 2) {
        Tfyx_MercenaryForm& w = MercenaryFormInstance();
        w.pendingMode = 2;
        w.Hide();
    }
}

}  // namespace

void WirePetsMercenary() {
    TheWindowOpeners().Register(ServiceWindow::MercenaryWindow, OpenMercenaryService);
    // The own character shows its companion with the following mercenary's name and kind.
    ThePetHooks().mercenaryChanged = [](const char*, int64_t) {
        auto* men = find<Tzor_ManManager>();
        Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
        const auto* role = find<Tzor_Role>();
        if (!own || !role || own->companionKind == 0) return;
        own->companionKind = static_cast<uint16_t>(role->GetMercenaryKind());
        own->companionName = role->GetMercenaryName();
    };
}

void UnwirePetsMercenary() {
    TheWindowOpeners().Unregister({ServiceWindow::MercenaryWindow});
    ThePetHooks().mercenaryChanged = nullptr;
}
