/*
 * Picks the corpses and ground items near the view for the draw list, then draws the listed ones
 * by slot. The drawing functions check the slot again and return quietly when the record, the
 * picture database or another object they need is missing. Drawing is also the pointer test: where
 * an icon, item picture or name box lies under the pointer, the owning manager is told through
 * Hovered. The hover label goes the other way, from the window under the pointer back to the
 * record.
 */
#include "world/map_objects_draw.h"

#include "base/global.h"
#include "media/zor_db_itempic.h"
#include "media/zor_db.h"
#include "media/zor_graph.h"
#include "world/zor_directory.h"
#include "world/zor_gditemmanager.h"
#include "world/zor_scene.h"
#include "media/zor_tpu_chin.h"
#include "platform/surface.h"
#include "player/zor_items.h"
#include "ui/zor_menuhandler.h"

namespace {

// Inclusive area of a scene kind: world map, or the interiors (1, 6, 8). Other kinds show nothing.
struct ObjDrawArea {
    int32_t left, top, right, bottom;
    bool Holds(int32_t x, int32_t y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

bool ObjDrawKindShown(uint8_t kind) { return kind == 0 || kind == 1 || kind == 6 || kind == 8; }

int32_t ObjDrawSceneNumber() {
    const auto* scene = find<Tzor_SceneCtrl>();
    return scene ? scene->sceneNumber : 0;
}

}  // namespace

void AddVisibleBodies(const Tzor_BodyManager& bodies, MapDrawList& list, uint8_t kind, int32_t viewX, int32_t viewY) {
    if (!ObjDrawKindShown(kind)) return;
    // With viewX at 1000 a world map lists corpses with x from 961 to 1838, an interior those from
    // 947 to 1852.
    const ObjDrawArea area = kind == 0 ? ObjDrawArea{viewX - 39, viewY - 15, viewX + 838, viewY + 554}
                                       : ObjDrawArea{viewX - 53, viewY - 20, viewX + 852, viewY + 559};
    for (size_t i = 0; i < bodies.bodies.size(); ++i) {
        const auto& body = bodies.bodies[i];
        // A carried corpse is still listed: its lower picture stays on the ground while
        // DrawBodyIcon leaves out the icon.
        if (body.state == Tzor_BodyManager::Body::PickUpPending || !area.Holds(body.x, body.y)) continue;
        list.AddSlot(MapDrawKind::Body, static_cast<int32_t>(i), body.x, body.y);
    }
}

void AddVisibleGroundItems(const Tzor_GdItemManager& items, MapDrawList& list, uint8_t kind, int32_t viewX,
                           int32_t viewY) {
    if (!ObjDrawKindShown(kind)) return;
    const ObjDrawArea area = kind == 0 ? ObjDrawArea{viewX - 14, viewY - 14, viewX + 813, viewY + 553}
                                       : ObjDrawArea{viewX - 18, viewY - 18, viewX + 817, viewY + 557};
    const auto& all = items.Items();
    for (size_t i = 0; i < all.size(); ++i) {
        const Tzor_GroundItem& item = all[i];
        // A record with item 0 is passed over but still counts in i, so a slot stays equal to the
        // position in Items().
        if (item.item == 0 || item.state == Tzor_GroundItem::PickUpPending || !area.Holds(item.x, item.y)) continue;
        list.AddSlot(MapDrawKind::GroundItem, static_cast<int32_t>(i), item.x, item.y);
    }
}

void DrawBodyPicture(const Tzor_BodyManager& bodies, int32_t slot, uint8_t kind, int32_t viewX, int32_t viewY,
                     Tzor_PlainPic& target) {
    if (slot < 0 || static_cast<size_t>(slot) >= bodies.bodies.size()) return;
    const auto& body = bodies.bodies[static_cast<size_t>(slot)];
    // The picture is a strip of four frames and the remainder chooses one: item 6 gives frame 2,
    // which starts at x 240 in the small strip and at 320 in the full one.
    const int32_t frame = body.item % 4;
    // Pictures of another size than the four frames expect are left out rather than cut wrongly.
    if (kind == 0) {
        constexpr int32_t w = BodySmallFrameWidth, h = BodySmallFrameHeight;
        // The small strip must measure at least 480 x 54 pixels, the full one 640 x 72; a larger
        // picture passes.
        if (!BonesPictureSmall.Pixels || BonesPictureSmall.Width < 4 * w || BonesPictureSmall.Height < h) return;
        target.DrawRect(body.x - viewX - 60, body.y - viewY - 28, BonesPictureSmall, PicRect{frame * w, 0, frame * w + w, h}, true);
    } else {
        constexpr int32_t w = BodyFrameWidth, h = BodyFrameHeight;
        if (!BonesPicture.Pixels || BonesPicture.Width < 4 * w || BonesPicture.Height < h) return;
        // 80 and 36 are half the frame's width and height, so the picture is centred on the
        // corpse's position.
        target.DrawRect(body.x - viewX - 80, body.y - viewY - 36, BonesPicture, PicRect{frame * w, 0, frame * w + w, h}, true);
    }
}

void DrawBodyIcon(Tzor_BodyManager& bodies, int32_t slot, uint8_t kind, int32_t viewX, int32_t viewY) {
    if (slot < 0 || static_cast<size_t>(slot) >= bodies.bodies.size()) return;
    const auto& body = bodies.bodies[static_cast<size_t>(slot)];
    // The dragged corpse is at the pointer, the asked-for one no longer on the ground.
    if (body.carried || body.state == Tzor_BodyManager::Body::PickUpPending) return;
    auto* db = find<Tzor_DXSurItemDB>();
    if (!db) return;
    const int32_t x = body.x - viewX - 18, y = body.y - viewY - 18;
    // Both start at -1, so the calls below get defined values even when no position is filled in.
    int32_t px = -1, py = -1;
    GroundPointerPosition(px, py);
    // Drawing and pointer test are one call: the result says whether the pointer is on the icon,
    // so leaving out the draw would leave out the report to Hovered as well.
    const bool hit = kind == 0 ? db->DrawGroundItemSmall(px, py, x, y, Tzor_BodyManager::IconItem)
                               : db->DrawGroundItem(px, py, x, y, Tzor_BodyManager::IconItem);
    if (hit) bodies.Hovered(slot);
}

namespace {

// The listed item that lies on the ground (not dragged, not emptied), or null.
const Tzor_GroundItem* GroundItemDrawn(const Tzor_GdItemManager& items, int32_t slot) {
    const auto& all = items.Items();
    if (slot < 0 || static_cast<size_t>(slot) >= all.size()) return nullptr;
    const Tzor_GroundItem& item = all[static_cast<size_t>(slot)];
    // A dragged item is drawn at the pointer, not on the ground.
    return item.item == 0 || item.carried ? nullptr : &item;
}

// The picture an item lies with: map 6461 shows one stand-in item indoors.
uint16_t GroundItemLook(const Tzor_GroundItem& item, uint8_t kind) {
    return kind != 0 && ObjDrawSceneNumber() == Tzor_GdItemManager::StandInMap ? Tzor_GdItemManager::StandInItem
                                                                               : item.item;
}

// The item's picture, three-quarter size on the world map, into the scene picture or onto a surface;
// the item becomes the one under the pointer where the pointer lies on a drawn pixel.
void DrawGroundItemPicture(Tzor_GdItemManager& items, int32_t slot, uint8_t kind, int32_t viewX, int32_t viewY,
                           platform::Surface* back) {
    const Tzor_GroundItem* item = GroundItemDrawn(items, slot);
    auto* db = find<Tzor_DXSurItemDB>();
    if (!item || !db) return;
    const int32_t x = item->x - viewX - 18, y = item->y - viewY - 18;
    int32_t px = -1, py = -1;
    GroundPointerPosition(px, py);
    const uint16_t look = GroundItemLook(*item, kind);
    bool hit = false;
    if (back) hit = kind == 0 ? db->DrawGroundItemSmall(*back, px, py, x, y, look) : db->DrawGroundItem(*back, px, py, x, y, look);
    else hit = kind == 0 ? db->DrawGroundItemSmall(px, py, x, y, look) : db->DrawGroundItem(px, py, x, y, look);
    if (hit) items.Hovered(slot);
}

// The item's name beside it in red on white, into the scene picture or onto a surface; its box takes
// the pointer like the picture does.
void DrawGroundItemNameOn(Tzor_GdItemManager& items, int32_t slot, uint8_t kind, int32_t viewX, int32_t viewY,
                          Tzor_PlainPic* pic, platform::Surface* back) {
    const Tzor_GroundItem* item = GroundItemDrawn(items, slot);
    if (!item || (kind != 0 && ObjDrawSceneNumber() == Tzor_GdItemManager::StandInMap)) return;
    const auto* table = find<Tzor_ItemTable>();
    if (!table) return;
    const std::string name = table->NameOf(item->item);
    const int32_t x = item->x - viewX - 12, y = item->y - viewY - 8;
    // A missing font leaves out the text but not the pointer test below.
    if (auto* font = find<Tzor_Chinese>()) {
        if (back) font->DrawTextToSurface(x, y, 1, 0xF800, 0xFFFF, 468, 15, name, *back, true);
        else if (pic) font->DrawTextToPic(x, y, 1, 0xF800, 0xFFFF, 468, 15, name, *pic, true);
    }
    int32_t px = -1, py = -1;
    GroundPointerPosition(px, py);
    // Eight pixels per byte: a name of three two-byte characters has six bytes and a box 48 pixels
    // wide. An empty name gives width 0 and is not hit.
    const int32_t width = 8 * static_cast<int32_t>(name.size());
    if (px >= x && px < x + width && py >= y && py < y + 15) items.Hovered(slot);
}

}  // namespace

// The null surface is what sends the picture into the scene picture.
void DrawGroundItemEntry(Tzor_GdItemManager& items, int32_t slot, uint8_t kind, int32_t viewX, int32_t viewY) {
    DrawGroundItemPicture(items, slot, kind, viewX, viewY, nullptr);
}

void DrawGroundItemName(Tzor_GdItemManager& items, int32_t slot, uint8_t kind, int32_t viewX, int32_t viewY,
                        Tzor_PlainPic& target) {
    DrawGroundItemNameOn(items, slot, kind, viewX, viewY, &target, nullptr);
}

void DrawGroundItemOverLabels(Tzor_GdItemManager& items, int32_t slot, uint8_t kind, int32_t viewX, int32_t viewY,
                              platform::Surface& back) {
    // The picture goes first so that the name lies over it where the two overlap. Both test the
    // pointer, so one call can report the same slot twice.
    DrawGroundItemPicture(items, slot, kind, viewX, viewY, &back);
    DrawGroundItemNameOn(items, slot, kind, viewX, viewY, nullptr, &back);
}

void DrawGroundHoverLabel(int32_t viewX, int32_t viewY, platform::Surface& back) {
    auto* windows = find<Tzor_MenuHandler>();
    // The cast gives null for a window of another type, so the pointer resting on such a window
    // brings up no label.
    auto* target = windows ? dynamic_cast<GroundPointerTarget*>(windows->UnderPointer()) : nullptr;
    auto* font = find<Tzor_Chinese>();
    if (!target || !font) return;
    std::string name;
    int32_t x = 0, y = 0;
    uint16_t colour = 0x07E0;
    if (target->kind == Tzor_MapObject::Kind::GroundItem) {
        auto* items = find<Tzor_GdItemManager>();
        const auto* table = find<Tzor_ItemTable>();
        // The target's slot was stored earlier and the list may have shrunk since, so it is
        // checked against the present size.
        if (!items || !table || target->slot < 0 || static_cast<size_t>(target->slot) >= items->Items().size()) return;
        const Tzor_GroundItem& g = items->Items()[static_cast<size_t>(target->slot)];
        if (g.item == 0) return;
        name = table->NameOf(g.item);
        x = g.x, y = g.y;
        if (g.IsStallGood()) colour = 0xF800;
    } else if (target->kind == Tzor_MapObject::Kind::Body) {
        auto* bodies = find<Tzor_BodyManager>();
        if (!bodies || target->slot < 0 || static_cast<size_t>(target->slot) >= bodies->bodies.size()) return;
        const auto& b = bodies->bodies[static_cast<size_t>(target->slot)];
        name = b.name;
        x = b.x, y = b.y;
    } else {
        return;
    }
    // Centred above the item: half a character's eight pixels per byte to the left.
    const int32_t half = 4 * static_cast<int32_t>(name.size());
    font->DrawTextToSurface(x - viewX - half, y - viewY - 8, 0, colour, 0, 180, 18, name, back, true);
}
