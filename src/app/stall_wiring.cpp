/*
 * Connects the street stall and the portable stall to the item uses, goods rows and abort action
 * that open or close their windows. The stall forms reach the world through hooks set here, which
 * report where the own character stands and which places are taken. Those hooks look up the
 * character and object managers when they run, so wiring does not depend on a scene being there.
 */
#include "app/stall_wiring.h"

#include <functional>
#include <string>
#include <string_view>

#include "app/item_rows_wiring.h"
#include "artwin/fyx_faceoffform.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "crafts/windows/stall_forms.h"
#include "hud/shortcut_rows.h"
#include "player/item_use_frame.h"
#include "player/role_stalls.h"
#include "player/rule_tables.h"
#include "world/dask_itemnpcmanager.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"

namespace {

int32_t OwnTradeLevel() {
    const auto* stock = find<RoleStallStock>();
    return stock ? stock->level : 0;
}

void CloseBagWindow() {
    if (auto& close = Tzor_ItemUse::Hooks().closeBag) close();
}

// The street stall needs a trade-skill level; true when its stock window opened.
bool OpenStreetStall() {
    // Level 0 also stands for a missing stock object, so both cases end in the notice with no
    // window opened.
    if (OwnTradeLevel() == 0) {
        notices::Notice("商道等级不足"_gbk, 0);
        return false;
    }
    TB_StallInOutItemForm::Open().Show();
    return true;
}

bool OwnStandsAtStall() {
    const auto* men = find<Tzor_ManManager>();
    const auto* objects = find<TDask_ItemNpcManager>();
    return men && objects && objects->FindStall(men->ownId) != nullptr;
}

stallrules::StallPlace OwnStallPlace() {
    stallrules::StallPlace place;
    const uint8_t kind = CurrentSceneKind();
    place.sceneKind = kind;
    const auto* men = find<Tzor_ManManager>();
    // Without an own character the map and position keep their defaults, while the two place tests
    // below are still set.
    if (const Tzor_Man* own = men ? men->OwnCharacter() : nullptr) {
        place.map = own->mapNumber;
        place.x = own->GetX();
        place.y = own->GetY();
    }
    // The kind is captured by value because the test is called after this function's locals are
    // gone.
    place.blocked = [kind](int32_t column, int32_t row) {
        if (IsWalkCellBlocked(kind, column, row)) return true;
        // Objects are asked only in scene kind 0; in other kinds the walk cells alone decide.
        return kind == 0 && Tzor_ManManager::IsBlockedByObject(column, row);
    };
    // A world object's footprint (a sand castle, another stall) takes the place too.
    place.placeTaken = [](int32_t x, int32_t y) {
        const auto* objects = find<TDask_ItemNpcManager>();
        return objects && objects->IsPlaceTaken(x, y);
    };
    return place;
}

}  // namespace

void WireStalls() {
    AbortActionHooks().closeStallWindows = [] { CloseStreetStallWindows(); };
    TheItemRowWindows().stallGoods = [](const ItemRowUse&) { OpenStreetStall(); };

    ItemUseHooks& use = Tzor_ItemUse::Hooks();
    use.openFeature.Register("street stall", [](uint16_t, int32_t) {
        // A refused stall leaves the bag open. The portable stall below has no level test, so it
        // closes the bag each time.
        if (OpenStreetStall()) CloseBagWindow();
    });
    use.openFeature.Register("portable stall", [](uint16_t, int32_t) {
        TK_StallInOutItemForm::Open().Show();
        CloseBagWindow();
    });

    StallFormHooks& h = TheStallFormHooks();
    h.ownAtStall = OwnStandsAtStall;
    h.ownPlace = OwnStallPlace;
    h.stopOwnCharacter = [] {
        auto* men = find<Tzor_ManManager>();
        if (Tzor_Man* own = men ? men->OwnCharacter() : nullptr) own->StopAndSnap();
    };
    h.openAppearance = [] { TRald_FaceOffForm2::OpenInstance().Open(1, 1); };
}

void UnwireStalls() {
    AbortActionHooks().closeStallWindows = nullptr;
    TheItemRowWindows().stallGoods = nullptr;
    Tzor_ItemUse::Hooks().openFeature.Unregister("street stall");
    Tzor_ItemUse::Hooks().openFeature.Unregister("portable stall");
    // Assigning a fresh object drops every hook in the struct, not just the ones set in
    // WireStalls.
    TheStallFormHooks() = StallFormHooks{};
}
