/*
 * Handles camp fires, roasting, sand castles and wish trees. HandleCampfireEvent picks a routine
 * by sub-code; each reads its fields, then changes the world-object layer, the roasting window or
 * the player's bag. Messages that place objects create the layer when it is absent, while changes
 * to a fire and shown wishes need one that exists. FeatureEventState carries the chosen fire and
 * the last food between messages.
 */
#include "handlers/campfire_messages.h"

#include <vector>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "base/scene_need.h"
#include "base/texthelpers.h"
#include "features/events/feature_event_state.h"
#include "featurewin/dask_barbecue.h"
#include "handlers/conventions.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "ui/form_instance.h"
#include "world/objects/world_objects.h"

namespace {

constexpr uint8_t CampfireKind = 1;
constexpr uint16_t CampfireKit = 45028, Grill = 45029;

// The layer made on the first message of a group, and the group's pictures read once.
TDask_ItemNpcManager& CfLayerFor(uint8_t group) {
    auto* layer = find<TDask_ItemNpcManager>();
    if (!layer) layer = &make<TDask_ItemNpcManager>();
    layer->LoadPictures(group);
    return *layer;
}

int32_t CfId(bytes::Cursor& in) {
    const int32_t id = in.I32();
    in.Require();
    if (id < 0) throw RangeError("camp fire with a negative id");
    return id;
}

// The item's name; an item with no record ends the message before anything changes.
std::string CfItemName(uint16_t item) {
    const auto& table = NeedForMessage<Tzor_ItemTable>();
    if (table.GetItemRecordIndex(item) <= 0) throw RangeError("item without a record");
    return table.NameOf(item);
}

// An item leaves the bag from a plain slot first, else from one linked to the shortcut bar.
void CfRemoveFromBag(Tzor_Role& role, uint16_t item, uint16_t value, uint8_t uses) {
    // A result of 0 means nothing was taken with 0 as third argument, so the second attempt uses
    // 20; at most one of the two calls takes effect.
    if (role.RemoveItem(item, value, 0, uses) == 0) role.RemoveItem(item, value, 20, uses);
}

struct CfFood {
    uint16_t item, value;
    uint8_t uses;
};

CfFood CfReadFood(const std::string& rest) {
    bytes::Cursor in(rest);
    // The braces guarantee evaluation from left to right, so the fields are read in body order:
    // item, value, uses. Plain function arguments would not give that order.
    CfFood f{in.U16(), in.U16(), in.U8()};
    in.Require();
    return f;
}

std::vector<uint16_t> CfGrillItems(const std::string& rest) {
    std::vector<uint16_t> items;
    ForEachEntry(rest, 2, [&](std::string_view e) { items.push_back(bytes::GetU16(e, 0)); });
    return items;
}

void CfPlaceFires(const std::string& rest) {
    auto& layer = CfLayerFor(TDask_ItemNpcManager::CampfireGroup);
    // Entries before a damaged one stay placed; an id already placed is neither doubled nor moved.
    ForEachEntry(rest, 10, [&](std::string_view e) {
        bytes::Cursor in(e);
        const int32_t id = CfId(in);
        const uint16_t x = in.U16(), y = in.U16();
        const uint8_t variant = in.U8(), state = in.U8();
        // Variant 0 is stored as 255, the value a singly placed fire also gets; variant 3 stays 3.
        if (layer.FindObject(id, CampfireKind) < 0)
            layer.AddObject(id, CampfireKind, x, y, variant == 0 ? 255 : variant, state);
    });
}

void CfPlaceOneFire(const std::string& rest) {
    bytes::Cursor in(rest);
    const int32_t id = CfId(in);
    const uint16_t x = in.U16(), y = in.U16();
    in.Require();
    // The layer is fetched only after the body has been read, so a short message creates no layer.
    auto& layer = CfLayerFor(TDask_ItemNpcManager::CampfireGroup);
    if (layer.FindObject(id, CampfireKind) < 0) layer.AddObject(id, CampfireKind, x, y, 255, 0);
}

// 22..25 change fires the layer holds; without the layer there is nothing to change.
void CfChangeFire(uint8_t sub, const std::string& rest) {
    bytes::Cursor in(rest);
    const int32_t id = CfId(in);
    uint8_t byte = 0;
    // Only 23 and 24 carry a byte after the id. It is checked before the layer is looked up, so a
    // short body is an error even when no fire exists.
    if (sub == 23 || sub == 24) {
        byte = in.U8();
        in.Require();
    }
    auto* layer = find<TDask_ItemNpcManager>();
    if (!layer) return;
    switch (sub) {
        case 22: return layer->SetCampfireVariant(id, 1);
        case 23: return layer->SetCampfireState(id, byte);
        // The byte goes in as received; unlike in the list of fires, 0 is not turned into 255.
        case 24: return layer->SetCampfireVariant(id, byte);
        case 25: return layer->RemoveObject(id, CampfireKind);
        default: return;
    }
}

void CfGrillList(const std::string& rest) {
    const std::vector<uint16_t> items = CfGrillItems(rest);
    // A window already open only gets its items replaced; it keeps its fire, and the chosen id in
    // the state is not consumed.
    if (auto* open = find<TDask_Barbecue>()) return open->SetItems(items);
    auto* state = find<FeatureEventState>();
    const int32_t fire = state ? state->chosenCampfireId : 0;
    // The choice is used up by this opening, so a later list cannot open on the old fire; without
    // a new choice it passes 0.
    if (state) state->chosenCampfireId = 0;
    FormInstance<TDask_Barbecue>().Open(items, fire);
}

void CfGrillChange(uint8_t sub, const std::string& rest) {
    bytes::Cursor in(rest);
    const uint16_t item = in.U16();
    in.Require();
    auto* open = find<TDask_Barbecue>();
    // With the window closed the change is dropped, as a full list arrives with sub-code 26.
    if (!open) return;
    if (sub == 27) open->AppendItem(item);
    else open->DeleteItem(item);
}

void CfFoodOnGrill(const std::string& rest) {
    const CfFood f = CfReadFood(rest);
    // Name and role are both obtained before the notice, so an unknown item or a missing role ends
    // the message with nothing announced or removed.
    const std::string name = CfItemName(f.item);
    auto& role = NeedForMessage<Tzor_Role>();
    notices::Notice(CutGbkWhole(name + "已经置入烤肉架"_gbk, 78), 0);
    CfRemoveFromBag(role, f.item, f.value, f.uses);
}

// The same food coming back again is not announced again.
void CfFoodBack(const std::string& rest) {
    const CfFood f = CfReadFood(rest);
    auto& role = NeedForMessage<Tzor_Role>();
    auto* state = find<FeatureEventState>();
    const uint16_t last = state ? state->lastUsedItem : 0;
    // The record check sits in CfItemName, so it runs only when the food is announced. Without the
    // state object last is 0, and every food with a nonzero number is announced.
    if (f.item != last) {
        const std::string head = CutGbkWhole("香喷喷，热腾腾的"_gbk + CfItemName(f.item), 80);
        // The tail is ten two-byte characters, 20 bytes, so a head held to 80 fits the limit of
        // 100 with the tail whole.
        notices::Notice(CutGbkWhole(head + "，好烫哦！趁热吃吧！"_gbk, 100), 0);
        if (state) state->lastUsedItem = f.item;
    }
    // The food goes into the bag whether or not it was announced.
    role.AddItem(f.item, f.value, 0, f.uses);
}

void CfLightResult(const std::string& rest) {
    bytes::Cursor in(rest);
    const uint8_t kind = in.U8(), result = in.U8();
    in.Require();
    if (kind != 1 && kind != 2) return;
    // A result other than 1 is a refusal: the player is told why and keeps the item.
    if (result != 1) return notices::Notice(kind == 1 ? "造营火数量客满，请稍待..."_gbk : "放置烤肉架失败"_gbk, 0);
    // The item is spent only once the server confirms: kind 1 takes 45028, kind 2 takes 45029.
    CfRemoveFromBag(NeedForMessage<Tzor_Role>(), kind == 1 ? CampfireKit : Grill, 0, 200);
}

}  // namespace

void HandleCampfireEvent(uint8_t sub, const std::string& rest) {
    switch (sub) {
        case 20: return CfPlaceFires(rest);
        case 21: return CfPlaceOneFire(rest);
        case 22: case 23: case 24: case 25: return CfChangeFire(sub, rest);
        case 26: return CfGrillList(rest);
        case 27: case 28: return CfGrillChange(sub, rest);
        case 29: return CfFoodOnGrill(rest);
        case 30: return CfFoodBack(rest);
        case 31: return CfLightResult(rest);
        case 90: case 91: case 92: case 93: case 94: case 95:
            return CfLayerFor(TDask_ItemNpcManager::SandCastleGroup).HandleSandcastleMessage(sub, rest);
        case 162: return CfLayerFor(TDask_ItemNpcManager::WishTreeGroup).AddWishTree(rest);
        case 163:
            // A wish needs a layer that already exists; without one it is dropped rather than
            // creating an empty layer.
            if (auto* layer = find<TDask_ItemNpcManager>()) layer->ShowWish(rest);
            return;
        default: return;
    }
}
