// The stall list beside the world-object table: the street and portable stalls standing on the map and
// the goods each shows around it.
#include "world/objects/world_objects.h"

#include <algorithm>
#include <array>
#include <utility>

#include "base/global.h"
#include "player/role_stalls.h"
#include "world/zor_gditemmanager.h"
#include "world/zor_manmanager.h"

namespace {

// Where a stall's goods lie on its carpet: the k-th good at (x + dx - 115, y + dy + 25) from the stall's
// point, with (dx, dy) the k-th place of the row the carpet (its variant) uses.
using GoodPlaces = std::array<std::pair<int16_t, int16_t>, TDask_ItemNpcManager::MostShownGoods>;
constexpr std::array<GoodPlaces, 6> GoodRows{{
    {{{47, 13}, {28, 47}, {87, 21}, {135, 4}, {73, 63}, {127, 44}, {182, 22}, {128, 83}, {176, 63}, {221, 45}}},
    {{{40, 31}, {87, 14}, {122, 0}, {95, 40}, {134, 19}, {134, 53}, {171, 39}, {140, 75}, {192, 62}, {219, 35}}},
    {{{21, 34}, {67, 9}, {109, 3}, {151, 3}, {191, 16}, {230, 36}, {188, 57}, {145, 72}, {102, 66}, {61, 54}}},
    {{{35, 53}, {76, 34}, {118, 24}, {160, 6}, {203, 0}, {106, 74}, {146, 63}, {183, 47}, {222, 37}, {208, 88}}},
    {{{37, 35}, {81, 19}, {121, 8}, {74, 56}, {118, 46}, {162, 28}, {123, 85}, {164, 67}, {203, 34}, {207, 72}}},
    {{{89, 0}, {140, 0}, {188, 4}, {228, 28}, {217, 74}, {173, 91}, {125, 94}, {75, 87}, {32, 61}, {42, 15}}},
}};

// The row of a carpet variant; a variant outside 1..10 has no places, so its goods are not laid out.
const GoodPlaces* GoodRowOf(uint8_t variant) {
    static constexpr int8_t rows[11] = {0, 1, 2, 3, 3, 4, 3, 3, 3, 5, 6};
    if (variant < 1 || variant > 10) return nullptr;
    return &GoodRows[static_cast<size_t>(rows[variant] - 1)];
}

// The kind byte a shown good carries, as every stall good on the ground does.
constexpr uint8_t GoodKindByte = 200;
// The stall's carpet stands this far below the owner's point.
constexpr int32_t CarpetDrop = 60;

uint16_t ClampedCoordinate(int32_t v) { return static_cast<uint16_t>(std::clamp(v, 0, 65535)); }

// The owner, when on the scene, carries the stall mark while the stall stands. A street stall set up at
// the character also turns the owner to face the viewer, over his goods; only a new mark does that.
void MarkOwnerAtStall(int32_t owner, bool faceTheGoods) {
    auto* men = find<Tzor_ManManager>();
    Tzor_Man* man = men ? men->FindMan(owner) : nullptr;
    if (!man || man->IsAtStall()) return;
    man->stallState |= Tzor_Man::StallMark;
    if (faceTheGoods) man->direction = 4;
}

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
    const GoodPlaces* row = GoodRowOf(stall.kind);
    for (size_t k = 0; ground && row && k < stall.goods.size(); ++k) {
        const StallShownGood& g = stall.goods[k];
        if (g.position == 0 || g.item == 0) continue;
        const auto [dx, dy] = (*row)[k];
        ground->AddStallGood(g.item, 0, g.position, stall.owner, GoodKindByte, ClampedCoordinate(stall.x + dx - 115),
                             ClampedCoordinate(stall.y + dy + 25));
    }
    signs[stall.owner].marked = true;
    MarkOwnerAtStall(stall.owner, !stall.portable);
    // The stall itself stands in the object table (kind 22), drawn with its carpet's picture; the
    // stall list keeps what the stall messages need besides.
    RemoveObject(stall.owner, TDask_ItemNpc::Stall);
    const int32_t slot =
        AddObject(stall.owner, TDask_ItemNpc::Stall, stall.x, stall.y + CarpetDrop, stall.kind, stall.flag);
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
    auto* men = find<Tzor_ManManager>();
    if (Tzor_Man* man = men ? men->FindMan(owner) : nullptr) man->stallState &= ~Tzor_Man::StallMark;
    if (auto* own = find<RoleStallStock>(); own && men && owner == men->ownId) own->portable.open = 0;
}
