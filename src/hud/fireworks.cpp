// The command panel's firework launch: shown locally, then sent with the characters around.
#include "hud/fireworks.h"

#include <utility>

#include "base/frametick.h"
#include "base/global.h"
#include "base/random.h"
#include "hud/zor_commandform.h"
#include "hud/zor_commandform_rules.h"
#include "net/msgsender.h"
#include "ui/zor_menuhandler.h"
#include "world/shows/dask_letcharfire.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"

namespace {

std::pair<int32_t, int32_t> FwOwnPosition() {
    const auto* men = find<Tzor_ManManager>();
    const Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
    return own ? std::pair{own->x, own->y} : std::pair{0, 0};
}

// The map control's pointer hook wins over the menu handler when it is set. The result is relative
// to the view, so the caller must add the view offset to get a map point.
std::pair<int32_t, int32_t> FwPointer() {
    if (auto& pointer = Tzor_MapCtrl::Hooks().pointer) return pointer();
    const auto* manager = find<Tzor_MenuHandler>();
    return manager ? std::pair{manager->pointerX, manager->pointerY} : std::pair{0, 0};
}

void FwSend(uint8_t kind, uint16_t item, uint16_t value, uint8_t uses, std::pair<int32_t, int32_t> at, uint8_t variant,
            uint8_t index, std::vector<int32_t> nearby, std::string text = {}) {
    // Without a sender the request is dropped silently, though the local show has already started.
    auto* sender = find<Tzor_MsgSender>();
    if (!sender) return;
    // At most 255 characters are sent: of 300 nearby, the first 255 stay.
    if (nearby.size() > 255) nearby.resize(255);
    Tzor_MsgSender::Firework f;
    f.mode = kind;
    f.item = {item, value, uses};
    f.x = at.first;
    f.y = at.second;
    f.randomValue = variant;
    f.effect = index;
    f.nearby = std::move(nearby);
    f.text = std::move(text);
    sender->SendFireworkRequest(f);
}

}  // namespace

void Tzor_CommandForm::LaunchFirework(uint16_t item, uint16_t value, uint8_t uses) {
    // Only the ten firework items have an index; anything else is refused before it can index.
    if (item < fireworks::FirstItem || item > fireworks::LastItem) return;
    const auto variant = static_cast<uint8_t>(1 + ClientRandom(5));
    // Subtracting after the range check keeps the index from wrapping; the first item gives 0.
    const auto index = static_cast<uint8_t>(item - fireworks::FirstItem);
    auto nearby = cmdrules::Nearby();
    auto* map = find<Tzor_MapCtrl>();

    // Screen shows are numbered from the character item, not from the first item as the index
    // above is.
    if (item >= fireworks::FirstScreenShow) {
        const auto show = static_cast<uint8_t>(item - fireworks::CharacterItem);
        if (map) {
            map->fireworkShowCounter = 0;
            map->fireworkTheme = show;
            map->fireworkShowOn = 1;
        }
        return FwSend(5, item, value, uses, FwOwnPosition(), variant, show, std::move(nearby));
    }

    if (item == fireworks::CharacterItem) {
        // With every slot taken the launch ends here, so nothing is shown and nothing is sent.
        if (TheCharFireSlots().FirstFreeSlot() == 0) return;
        const auto own = FwOwnPosition();
        // This style goes to both the local show and the message, so both use the same one; the
        // variant drawn above is not used here.
        const auto style = static_cast<uint8_t>(1 + ClientRandom(6));
        LaunchTextFirework(own.first, own.second, 7, 1, own.first, own.second, style, fireworkText);
        return FwSend(2, item, value, uses, own, style, 6, std::move(nearby), fireworkText);
    }

    const auto pointer = FwPointer();
    // Without a map nothing is shown, but the request can still go out with a view offset of 0.
    if (map) {
        map->fireworkShowCounter = 1000;
        map->fireworkShowOn = 1;
        map->StartFireworks(pointer.first, pointer.second, variant, index);
    }
    const int32_t viewX = map ? map->viewX : 0, viewY = map ? map->viewY : 0;
    // A pointer at (300, 200) in a view starting at (1000, 500) is sent as (1300, 700), while the
    // local show takes the bare pointer position.
    const std::pair at{pointer.first + viewX, pointer.second + viewY};
    // a point on the map's top or left edge is shown here but never sent
    if (at.first <= 0 || at.second <= 0) return;
    FwSend(1, item, value, uses, at, variant, index, std::move(nearby));
}
