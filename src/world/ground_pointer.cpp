#include "world/ground_pointer.h"

#include "base/global.h"
#include "media/zor_db_itempic.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"
#include "world/zor_scene.h"

void GroundPointerTarget::Drop(uint8_t, int32_t x, int32_t y) {
    if (release_) release_(slot, OwnCharacterAt(x, y));
}

bool OwnCharacterAt(int32_t screenX, int32_t screenY) {
    auto* men = find<Tzor_ManManager>();
    const Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
    if (!own) return false;
    int32_t vx = 0, vy = 0;
    if (auto* map = find<Tzor_MapCtrl>()) vx = map->viewX, vy = map->viewY;
    const auto* scene = find<Tzor_SceneCtrl>();
    // Without a scene controller the smaller world-map box applies.
    const bool world = !scene || scene->sceneKind == 0;
    const int32_t dx = screenX - (own->x - vx), dy = screenY - (own->y - vy);
    // The figure stands above its feet: a body's width to either side, a man's height upwards.
    const int32_t half = world ? 20 : 26, up = world ? 72 : 96, down = world ? 10 : 12;
    // Edges count as hits. With the feet at screen (200, 400) on a world map, x 180..220 and y
    // 328..410 match.
    return dx >= -half && dx <= half && dy >= -up && dy <= down;
}

void GroundPointerPosition(int32_t& x, int32_t& y) {
    x = y = -1;
    if (auto* windows = find<Tzor_MenuHandler>()) x = windows->pointerX, y = windows->pointerY;
}

void MarkUnderPointer(GroundPointerTarget& target, int32_t slot) {
    target.slot = slot;
    if (auto* windows = find<Tzor_MenuHandler>()) windows->SetUnderPointer(&target);
}

void EndGroundCarry(const GroundPointerTarget& target) {
    auto* cursor = find<Tzor_Cursor>();
    if (!cursor || cursor->carried != &target) return;
    cursor->SetCarrying(false);
    cursor->carried = nullptr;
}

void StartGroundCarry(GroundPointerTarget& target, int32_t slot, uint16_t iconItem) {
    target.slot = slot;
    if (auto* cursor = find<Tzor_Cursor>()) {
        cursor->SetCarrying(true);
        cursor->carried = &target;
    }
    if (auto* db = find<Tzor_DXSurItemDB>()) db->CopyIconToSurface(iconItem);
}

void BeginCharacterPick(int32_t picture, std::function<void()> handler) {
    if (auto* cursor = find<Tzor_Cursor>()) {
        cursor->SetMode(picture);
        // Without a cursor the handler is dropped and never runs.
        cursor->BeginPickTarget(std::move(handler));
    }
}

int32_t PickedCharacterId() {
    auto* windows = find<Tzor_MenuHandler>();
    // The cast gives null for anything that is not a map object, and the kind test then rules out
    // items and corpses.
    const auto* object = windows ? dynamic_cast<Tzor_MapObject*>(windows->UnderPointer()) : nullptr;
    return object && object->kind == Tzor_MapObject::Kind::Character ? object->characterId : 0;
}
