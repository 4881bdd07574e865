#include "app/world_objects_wiring.h"

#include "base/gbk.h"
#include "base/global.h"
#include "base/texthelpers.h"
#include "crafts/handlers/resource_zone_messages.h"
#include "crafts/windows/mirv_radar.h"
#include "features/stalls/mirv_highlevelskill.h"
#include "features/world/world_objects_actions.h"
#include "featurewin/dask_barbecue.h"
#include "hud/shortcut_rows.h"
#include "itemwin/zor_itemform.h"
#include "player/zor_role.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"
#include "world/children/child_manager.h"
#include "world/objects/world_objects.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapobject.h"

namespace {

TDask_ItemNpcManager* WowTable() { return find<TDask_ItemNpcManager>(); }

// The walkers of the map ask only while work areas or stalls are shown.
bool WowCellBlocked(int32_t column, int32_t row) {
    const auto* table = WowTable();
    return table && table->BlockingOn() && table->IsCellInFootprint(column, row);
}

int32_t WowOwnId() {
    const auto* men = find<Tzor_ManManager>();
    return men ? men->ownId : 0;
}

}  // namespace

// The wish waits, cut to 32 bytes at a whole character, for the click on the wish tree.
void AnswerWishText(bool ok, const std::string& text) {
    std::string wish = CutGbkWhole(text, 32);
    if (!ok || wish.find_first_not_of(" \t") == std::string::npos) return;
    TheWorldObjectPicks().wishText = std::move(wish);
    // The picture and the pick only: in action mode the click on the tree would go to the pointer's cancel.
    if (auto* cursor = find<Tzor_Cursor>()) {
        cursor->LoadPicture(58, "cursor\\Cur62_02.ani");
        cursor->SetMode(58);
        cursor->BeginPickTarget(nullptr);
    }
}

void WireWorldObjects() {
    WorldObjectServicesSlot().Install(&TheWorldObjectActions());
    Tzor_ManManager::Hooks().blockedByObject = WowCellBlocked;
    TheChildHooks().cellTaken = WowCellBlocked;
    Tzor_ItemForm::Hooks().placeTaken = [](int32_t x, int32_t y) {
        const auto* table = WowTable();
        return table && table->IsPlaceTaken(x, y, 22);
    };

    WorldObjectHooks& h = TheWorldObjectHooks();
    h.closeRadarOf = [](uint16_t area) {
        auto* radar = find<Tmirv_Radar>();
        if (radar && radar->visible && TheRadar().zone == area) radar->Close();
    };
    h.roastingOpen = [] {
        const auto* window = find<TDask_Barbecue>();
        return window && !window->closing;
    };
    h.roastingSlot = [] {
        const auto* window = find<TDask_Barbecue>();
        return window ? window->CampfireSlot : -1;
    };
    h.closeRoasting = [] {
        if (auto* window = find<TDask_Barbecue>()) window->Close();
    };
}

void UnwireWorldObjects() {
    WorldObjectServicesSlot().Install(nullptr);
    Tzor_ManManager::Hooks().blockedByObject = nullptr;
    TheChildHooks().cellTaken = nullptr;
    Tzor_ItemForm::Hooks().placeTaken = nullptr;
    WorldObjectHooks& h = TheWorldObjectHooks();
    h.closeRadarOf = nullptr;
    h.roastingOpen = nullptr;
    h.roastingSlot = nullptr;
    h.closeRoasting = nullptr;
}

void WireWorldObjectCursorHooks(Tzor_Cursor& cursor) {
    // The roast pointer's click near enough: the camp fire there gets it.
    cursor.hooks.useCampfire = [](int32_t mapX, int32_t mapY) {
        if (TDask_ItemNpc* fire = CampfireAtPoint(mapX, mapY)) RoastPointerClick(*fire);
    };
    // The advanced-skill object lives through the whole game stage; without it nothing limits the work.
    cursor.hooks.enoughEssence = [] {
        const auto* skill = find<Tmirv_HighLevelSkill>();
        return !skill || skill->HasEnoughEssence();
    };
    // The combine pointer over an NPC: only the NPC kinds the held combine item is made at light it up.
    cursor.hooks.secondToolFitsNpc = [] {
        const auto* role = find<Tzor_Role>();
        return role && role->IsCombineItemForTarget();
    };
    // Modes 59 and 102 away from any object: the placing step, when the player owns none of the kind.
    cursor.hooks.placeWorldObject = [](int32_t kind) {
        const auto* table = WowTable();
        if (table && table->OwnsObjectOfKind(WowOwnId(), static_cast<uint8_t>(kind))) return;
        if (TheWorldObjectHooks().placeAtPointer) TheWorldObjectHooks().placeAtPointer(kind);
    };
}
