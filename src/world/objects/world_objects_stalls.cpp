// The stall list beside the world-object table: the street and portable stalls standing on the map and
// the goods each shows around it.
#include "world/objects/world_objects.h"

#include <algorithm>

#include "base/global.h"
#include "player/role_stalls.h"
#include "world/zor_gditemmanager.h"
#include "world/zor_manmanager.h"

namespace {

// Goods stand in two rows of five below the stall, 24 pixels apart.
constexpr int32_t GoodPitch = 24;

uint16_t ClampedCoordinate(int32_t v) { return static_cast<uint16_t>(std::clamp(v, 0, 65535)); }

// Only the stall's goods go: the owner's dropped items lie on.
void RemoveShownGoods(const TDask_ItemNpcManager::Stall& stall) {
    auto* ground = find<Tzor_GdItemManager>();
    if (!ground) return;
    for (const StallShownGood& g : stall.goods) ground->RemoveItem(stall.owner, g.position);
}

}  // namespace

const TDask_ItemNpcManager::Stall* TDask_ItemNpcManager::FindStall(int32_t owner) const {
    for (const Stall& s : stalls)
        if (s.owner == owner) return &s;
    return nullptr;
}

void TDask_ItemNpcManager::PlaceStall(Stall stall) {
    if (stall.goods.size() > MostShownGoods) stall.goods.resize(MostShownGoods);
    if (const Stall* before = FindStall(stall.owner)) RemoveShownGoods(*before);
    auto* ground = find<Tzor_GdItemManager>();
    for (const StallShownGood& g : stall.goods) {
        if (!ground || g.position == 0 || g.item == 0) continue;
        const int32_t k = g.position - 1;
        const int32_t gx = stall.x + GoodPitch * (k % 5 - 2), gy = stall.y + GoodPitch * (k / 5 % 2 + 1);
        ground->AddStallGood(g.item, 0, g.position, stall.owner, 0, ClampedCoordinate(gx), ClampedCoordinate(gy));
    }
    signs[stall.owner].marked = true;
    // The stall itself stands in the object table (kind 22), drawn with its carpet's picture; the
    // stall list keeps what the stall messages need besides.
    RemoveObject(stall.owner, TDask_ItemNpc::Stall);
    const int32_t slot = AddObject(stall.owner, TDask_ItemNpc::Stall, stall.x, stall.y, stall.kind, stall.flag);
    // A portable stall takes the lines, colour and owner's name its message just left in the template.
    if (TDask_ItemNpc* o = GetObject(slot); o && stall.portable) {
        o->AdLines = lines;
        o->ShowAds = lineCount;
        o->AdColour = stallLabelColour;
        o->OwnerName = title;
        o->AdIndex = 0;
        o->AdTick = 0;
    }
    const auto it = std::find_if(stalls.begin(), stalls.end(), [&](const Stall& s) { return s.owner == stall.owner; });
    if (it != stalls.end()) *it = std::move(stall);
    else stalls.push_back(std::move(stall));
}

void TDask_ItemNpcManager::AddStreetStall(int32_t owner, int32_t x, int32_t y, uint8_t kind, uint8_t flag,
                                          const std::vector<StallShownGood>& goods) {
    PlaceStall({owner, x, y, kind, flag, false, goods});
}

void TDask_ItemNpcManager::AddPortableStall(int32_t owner, int32_t x, int32_t y, uint8_t kind, uint8_t flag,
                                            const std::vector<StallShownGood>& goods) {
    PlaceStall({owner, x, y, kind, flag, true, goods});
}

void TDask_ItemNpcManager::RemoveStall(int32_t owner) {
    if (const Stall* s = FindStall(owner)) RemoveShownGoods(*s);
    RemoveObject(owner, TDask_ItemNpc::Stall);
    std::erase_if(stalls, [owner](const Stall& s) { return s.owner == owner; });
    if (auto it = signs.find(owner); it != signs.end()) it->second.marked = false;
    const auto* men = find<Tzor_ManManager>();
    if (auto* own = find<RoleStallStock>(); own && men && owner == men->ownId) own->portable.open = 0;
}
