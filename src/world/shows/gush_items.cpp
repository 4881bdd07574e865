// The flying items' arcs, landing and drawing.
#include "world/shows/gush_items.h"

#include <cmath>
#include <numbers>

#include "base/bytes.h"
#include "base/global.h"
#include "media/zor_db_itempic.h"
#include "player/battle_services.h"
#include "world/map_drawlist.h"
#include "world/shows/show_random.h"
#include "world/zor_gditemmanager.h"
#include "world/zor_npc.h"

namespace {

constexpr long double Pi = std::numbers::pi_v<long double>;

bool GiBattle() { return TheBattleServices().InBattle(); }

// Rounds to the nearest whole number, ties to even.
int32_t GiRound(long double v) { return static_cast<int32_t>(std::nearbyint(v)); }

void GiShowThrower(uint8_t mode, bool shown, int32_t x, int32_t y, bool place) {
    if (mode != 1) return;
    auto* npcs = find<Tzor_NPCManager>();
    Tzor_NPC* npc = npcs ? npcs->At(npcs->IndexOfKind(TBolk_GushItemMrg::ThrowingNpcKind, -1)) : nullptr;
    if (!npc) return;
    npc->SetShown(shown ? 1 : 0);
    if (place) npc->PlaceHome(x, y);
}

}  // namespace

void TBolk_GushItem::Launch(uint32_t now, ShowRandom& random) {
    height = 0;
    previousX = x;
    previousY = y;
    previousHeight = 0;
    startX = x;
    startY = y;
    speed = 50;
    const int64_t dx = targetX - x, dy = targetY - y;
    distance = static_cast<int32_t>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
    if (distance < 5) {
        landed = true;
        active = true;
        lastStep = startTime = now;
        return;
    }
    speed = 50 + static_cast<int32_t>(random.Next(static_cast<uint32_t>(distance)));
    half = static_cast<int32_t>(std::nearbyint(distance / 2.0));
    peak = -50 - static_cast<int32_t>(random.Next(100));
    arcFactor = -(static_cast<double>(half) * half) / peak;
    xSignAngle = targetX < startX ? Pi : 0;
    ySignAngle = targetY > startY ? 3 * Pi / 2 : Pi / 2;
    if (targetX != startX) {
        const long double rise = static_cast<long double>(startY - targetY);
        slope = rise / std::fabs(static_cast<long double>(targetX - startX));
        angle = std::atan(rise / static_cast<long double>(targetX - startX));
    } else {
        slope = 0;
        angle = Pi / 2;
    }
    startTime = lastStep = now;
    active = true;
}

void TBolk_GushItem::Step(uint32_t now) {
    if (now - lastStep < 50) return;
    lastStep = now;
    if (landed) return;
    if (x == targetX && y == targetY) {
        landed = true;
        return;
    }
    const long double sx = std::cos(xSignAngle), sy = std::sin(ySignAngle);
    const auto s = static_cast<int32_t>(static_cast<int64_t>(speed) * (now - startTime) / 1000);
    const long double c = std::cos(angle);
    const int32_t ox = GiRound(sx * s * c);
    int32_t oy = 0;
    if (GiRound(c) == 0) oy = GiRound(sy * s);
    else oy = GiRound(c * s * slope * std::cos(Pi * (2.0L * s / distance - 1) / 8));
    const double off = static_cast<double>(s - half);
    previousX = x;
    previousY = y;
    previousHeight = height;
    height = static_cast<int32_t>(off * off / arcFactor + peak);
    x = startX + ox;
    y = startY - oy;
    if (sx * (targetX - x) < 0 || sy * (y - targetY) < 0) {
        x = targetX;
        y = targetY;
        height = 0;
        landed = true;
    }
}

void TBolk_GushItem::Draw(int32_t vx, int32_t vy, bool inBattle) const {
    if (!active || landed) return;
    auto* db = find<Tzor_DXSurItemDB>();
    if (!db) return;
    if (!inBattle) {
        db->DrawGroundItemShadow(x - vx - 18, y - vy - 18, item, 1);
        db->DrawGroundItem(-1, -1, x - vx - 18, y + height - vy - 18, item);
    } else {
        db->DrawGroundItemShadow(x + vx, y + vy, item, 1);
        db->DrawGroundItem(-1, -1, x + vx, y + height + vy, item);
    }
}

TBolk_GushItemMrg::~TBolk_GushItemMrg() { forget<TBolk_GushItemMrg>(this); }

TBolk_GushItem* TBolk_GushItemMrg::At(int32_t slot) {
    return slot >= 0 && slot < Count() ? &items[static_cast<size_t>(slot)] : nullptr;
}

void TBolk_GushItemMrg::Feed(std::string_view body, uint32_t now, ShowRandom& random) {
    bytes::Cursor in(body);
    mode = in.U8();
    const int32_t originX = in.U16(), originY = in.U16();
    if (in.Overrun()) return;
    GiShowThrower(mode, true, originX, originY, true);
    if (GiBattle()) return;
    // Only whole entries fly: a cut last one is not an item.
    while (in.Remaining() >= EntryBytes) {
        const uint16_t number = in.U16(), count = in.U16();
        const uint8_t itemKind = in.U8();
        const uint16_t tx = in.U16(), ty = in.U16();
        TBolk_GushItem* slot = nullptr;
        for (TBolk_GushItem& it : items)
            if (!it.active) {
                slot = &it;
                break;
            }
        if (!slot) {
            if (Count() >= MaxItems) break;
            slot = &items.emplace_back();
        }
        *slot = TBolk_GushItem{};
        slot->item = number;
        slot->amount = count;
        slot->kind = itemKind;
        slot->targetX = tx;
        slot->targetY = ty;
        slot->x = originX;
        slot->y = originY;
        slot->Launch(now, random);
    }
}

void TBolk_GushItemMrg::ListVisible(MapDrawList& list, uint8_t sceneKind, int32_t vx, int32_t vy) const {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    if (sceneKind == 0) {
        left = vx - 14, top = vy - 14, right = vx + 814, bottom = vy + 554;
    } else if (sceneKind == 1 || sceneKind == 6 || sceneKind == 8) {
        left = vx - 18, top = vy - 18, right = vx + 818, bottom = vy + 558;
    } else {
        return;
    }
    for (size_t i = 0; i < items.size(); ++i) {
        const TBolk_GushItem& it = items[i];
        if (it.active && it.x >= left && it.x < right && it.y >= top && it.y < bottom)
            list.AddSlot(MapDrawKind::GushItem, static_cast<int32_t>(i), it.x, it.y);
    }
}

void TBolk_GushItemMrg::Tick(uint32_t now) {
    bool allIdle = true;
    const bool battle = GiBattle();
    for (TBolk_GushItem& it : items) {
        if (!it.active) continue;
        allIdle = false;
        it.Step(now);
        if (!it.landed) continue;
        if (!battle)
            if (auto* ground = find<Tzor_GdItemManager>())
                ground->AddItem(it.item, it.amount, it.kind, static_cast<uint16_t>(it.targetX),
                                static_cast<uint16_t>(it.targetY));
        it.active = false;
    }
    if (!allIdle) return;
    GiShowThrower(mode, false, 0, 0, false);
    if (find<TBolk_GushItemMrg>() != this) return Clear();
    FreeInstance();  // this object is gone from here on
}

int32_t TBolk_GushItemMrg::FindFlying(uint16_t number, uint16_t count, int32_t tx, int32_t ty, uint8_t itemKind) const {
    for (size_t i = 0; i < items.size(); ++i) {
        const TBolk_GushItem& it = items[i];
        if (it.active && it.item == number && it.amount == count && it.targetX == tx && it.targetY == ty &&
            it.kind == itemKind)
            return static_cast<int32_t>(i);
    }
    return -1;
}

void TBolk_GushItemMrg::RemoveFlying(uint16_t number, uint16_t count, int32_t tx, int32_t ty, uint8_t itemKind) {
    if (TBolk_GushItem* it = At(FindFlying(number, count, tx, ty, itemKind))) it->active = false;
}

void TBolk_GushItemMrg::Clear() { items.clear(); }

void TBolk_GushItemMrg::FreeInstance() { destroy<TBolk_GushItemMrg>(); }

void DrawGushItemEntry(int32_t slot, int32_t viewX, int32_t viewY) {
    auto* items = find<TBolk_GushItemMrg>();
    if (const TBolk_GushItem* it = items ? items->At(slot) : nullptr) it->Draw(viewX, viewY, GiBattle());
}
