/*
 * Each function looks up the cart manager afresh through find and keeps nothing between calls, so
 * a manager that does not exist simply yields false or draws nothing. The first three only read
 * flags and the scene name. The rest either queue entries in the draw list or draw one vehicle or
 * label at once, with map positions made relative to the view origin passed in.
 */
#include "sea/transport/cart_manager_view.h"

#include "base/global.h"
#include "sea/transport/cart_manager.h"
#include "platform/surface.h"
#include "world/interior.h"
#include "world/map_drawlist.h"
#include "world/zor_manmanager.h"

bool CartInsideShown() {
    const auto* carts = find<TDask_CartManager>();
    const auto* scene = find<TQuen_SceneHandle>();
    if (!carts || !carts->InsideView || !scene || !scene->loaded) return false;
    const TDask_Cart* c = carts->GetVehicle(carts->RiddenSlot());
    // InsideView alone is not enough: until the loaded scene is the one for this vehicle's line,
    // the answer stays false.
    return c && scene->currentSceneName == TDask_CartManager::InsideScene(c->line);
}

bool CartRidingView() {
    const auto* carts = find<TDask_CartManager>();
    return carts && carts->InsideView;
}

bool CartInsideUnderWay() {
    const auto* carts = find<TDask_CartManager>();
    return carts && carts->UnderWay;
}

void AddCartInsideFigures(MapDrawList& list, int32_t viewX, int32_t viewY) {
    const auto* carts = find<TDask_CartManager>();
    const auto* men = find<Tzor_ManManager>();
    if (!carts || !men) return;
    // With viewX 1000 and viewY 500, figures pass at x 940 to 1859 and y 500 to 1159; the top edge
    // has no margin.
    const int32_t left = viewX - 60, right = viewX + 860, top = viewY, bottom = viewY + 660;
    for (int32_t i = 0; i < men->UsedCount(); ++i) {
        Tzor_Man* m = men->GetMan(i);
        if (!m || !m->shown || !carts->ShownInside(m->id)) continue;
        if (m->x < left || m->x >= right || m->y < top || m->y >= bottom) continue;
        list.Add(MapDrawKind::Man, m, 0, m->x, m->y);
    }
}

void AddCartsToDrawList(MapDrawList& list, int32_t viewX, int32_t viewY) {
    if (const auto* carts = find<TDask_CartManager>()) carts->AddToDrawList(list, viewX, viewY);
}

void DrawCartEntry(int32_t slot, int32_t viewX, int32_t viewY) {
    if (const auto* carts = find<TDask_CartManager>())
        if (TDask_Cart* c = carts->GetVehicle(slot)) c->DrawAt(viewX, viewY);
}

void DrawHoveredCartLabel(const void* underPointer, int32_t viewX, int32_t viewY) {
    const auto* carts = find<TDask_CartManager>();
    if (!carts || !underPointer) return;
    // The cast to Tzor_Object comes before the comparison because DrawAt registers the figure
    // under that base pointer, whose address may differ from the TDask_Cart one.
    for (int32_t i = 0; i < carts->UsedRange(); ++i)
        if (const TDask_Cart* c = carts->GetVehicle(i);
            c && static_cast<const void*>(static_cast<const Tzor_Object*>(c)) == underPointer) {
            c->DrawLabel(viewX, viewY, platform::BackSurface());
            return;
        }
}
