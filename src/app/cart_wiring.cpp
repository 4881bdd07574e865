/*
 * Ties the cart manager to the game stage, the sea deck, battle start, children, hunters and the
 * item window, which ask through hooks whether the player rides and how to end it. Two buttons,
 * made on demand and kept in one shared pair, let the player change the view or alight. The
 * stage's hooks live in the stage object itself, so it has to exist before WireCarts runs.
 */
#include "app/cart_wiring.h"

#include "account/zor_dialogs.h"
#include "base/gbk.h"
#include "base/global.h"
#include "games/windows/dask_casino.h"
#include "sea/transport/cart_manager.h"
#include "battle/handlers/battle_start.h"
#include "hud/shortcut_rows.h"
#include "itemwin/zor_itemform.h"
#include "player/zor_role.h"
#include "shell/zor_stagectrl.h"
#include "ui/uipaint.h"
#include "ui/zor_menuhandler.h"
#include "world/children/child_manager.h"
#include "world/monsters.h"
#include "sea/sea_deck.h"
#include "world/zor_manmanager.h"

namespace {

TDask_CartManager* Carts() { return find<TDask_CartManager>(); }

bool CartInsideViewOpen() {
    const auto* carts = Carts();
    return carts && carts->InsideView;
}

// 0 stands for no ride, also when there is no role yet; the hunters' ridingCarriage hook relies on
// that.
int32_t CartOwnRide() {
    const auto* role = find<Tzor_Role>();
    return role ? role->carriageId : 0;
}

// The two riding buttons of the game stage: A switches between the inside and the outside view, B asks
// to alight. Made hidden on first use, shown while the inside view is open.
struct CartRidingButtons {
    TDask_CartButton* inside = nullptr;
    TDask_CartButton* alight = nullptr;
};
CartRidingButtons& RidingButtons() {
    static CartRidingButtons buttons;
    return buttons;
}

// The button is created with no parent and belongs to the pair in RidingButtons until
// FreeRidingButtons deletes it.
TDask_CartButton* MakeRidingButton(int32_t x, const char* picture, const std::string& text) {
    auto* b = new TDask_CartButton(nullptr);
    b->SetBounds(x, 20, 36, 36);
    b->picture = Painter().FindPic(picture);
    b->SetCaption(text);
    b->SetHint(text);
    b->showHint = true;
    b->SetEnabled(true);
    b->SetVisible(false);
    return b;
}

// Without the menu handler nothing is made, so the returned pointers may be null; callers check
// for the handler first.
CartRidingButtons& NeedRidingButtons() {
    CartRidingButtons& b = RidingButtons();
    auto* windows = find<Tzor_MenuHandler>();
    if (!windows) return b;
    if (!b.inside) {
        b.inside = MakeRidingButton(345, "ctg006", "切换内外"_gbk);
        b.inside->OnClick = [] {
            if (auto* stage = find<Tzor_StageCtrl>()) stage->LeaveVehicle();
        };
    }
    if (!b.alight) {
        b.alight = MakeRidingButton(390, "ctg007", "下车"_gbk);
        b.alight->OnClick = [] {
            if (auto* stage = find<Tzor_StageCtrl>()) stage->GetOffCart();
        };
    }
    // Checked on each call and not just at creation, so buttons that already exist are added again
    // if the handler doesn't know them.
    for (TDask_CartButton* button : {b.inside, b.alight})
        if (!windows->IsRegistered(button)) windows->AddForm(button);
    return b;
}

void ShowRidingButtons(bool show, bool ferry) {
    auto* windows = find<Tzor_MenuHandler>();
    if (!windows) return;
    // Hiding buttons that were never made would otherwise create them just to hide them.
    if (!show && !RidingButtons().inside) return;
    CartRidingButtons& b = NeedRidingButtons();
    if (show) {
        // One button serves both vehicles, so its caption and hint are set anew at each showing: a
        // ferry ride after a carriage ride changes the text from leaving the carriage to leaving
        // the ship.
        const std::string text = ferry ? "下船"_gbk : "下车"_gbk;
        b.alight->SetCaption(text);
        b.alight->SetHint(text);
    }
    for (TDask_CartButton* button : {b.inside, b.alight}) {
        if (show) windows->QueueShow(button);
        else windows->QueueHide(button);
    }
}

void FreeRidingButtons() {
    CartRidingButtons& b = RidingButtons();
    auto* windows = find<Tzor_MenuHandler>();
    // Goes over the addresses of the two pointers so that the pair itself is set to null; a later
    // NeedRidingButtons then makes new buttons. Each is taken out of the handler before it is
    // deleted, so the handler keeps no dangling form.
    for (TDask_CartButton** button : {&b.inside, &b.alight}) {
        if (*button && windows && windows->IsRegistered(*button)) windows->RemoveForm(*button);
        delete *button;
        *button = nullptr;
    }
}

// Button A: back to the outside view; off a ferry's deck the map is the sea's size again.
void CartEndInsideView() {
    auto* carts = Carts();
    if (!carts) return;
    carts->InsideView = false;
    carts->CentreOnRiddenVehicle();
    // Carriage ids above 500 are the ferries: 501 sets the deck view, 500 does not.
    if (CartOwnRide() > 500) carts->SetDeckView(2);
}

// The own character's map gives the weather back.
void CartRefreshWeather() {
    const auto* men = find<Tzor_ManManager>();
    const Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
    // With no own character there is no map to ask, and the weather stays as it is.
    if (own) TDask_CartManager::WeatherOfMap(own->mapNumber);
}

}  // namespace

void WireCarts() {
    CartHooks& cart = TheCartHooks();
    cart.casinoOpen = [] {
        const auto* lobby = find<TDask_Casino>();
        return lobby && lobby->visible;
    };
    cart.ridingButtons = ShowRidingButtons;

    if (auto* stage = find<Tzor_StageCtrl>()) {
        Tzor_StageCtrl::VehicleHooks& v = stage->vehicles;
        v.cartRideOn = [] { return CartInsideViewOpen(); };
        v.endCartRide = CartEndInsideView;
        v.hideCartButtons = [] { ShowRidingButtons(false, false); };
        v.refreshWeather = CartRefreshWeather;
        // Needs the inside view and a ridden slot together; the item window's drivesVehicle below
        // is content with the slot, so it also holds in the outside view.
        v.ownCartRiding = [] {
            const auto* carts = Carts();
            return carts && carts->InsideView && carts->RiddenSlot() >= 0;
        };
        v.getOffCart = [] {
            if (auto* carts = Carts()) carts->AskAlight();
        };
    }
    // The deck of a boarded ship: button A leads back to the sea view.
    TheSeaDeckHooks().showCartButton = [] {
        // Queues the view button alone; the button to alight is made along with it but stays
        // hidden.
        if (auto* windows = find<Tzor_MenuHandler>()) windows->QueueShow(NeedRidingButtons().inside);
    };
    TheBattleStartHooks().leaveVehicle = [] {
        if (auto* stage = find<Tzor_StageCtrl>()) stage->LeaveVehicle();
    };
    TheChildHooks().carriageMode = [] { return CartInsideViewOpen(); };
    Tzor_HunterManager::Hooks().ridingCarriage = [] { return CartOwnRide() != 0; };
    Tzor_ItemForm::Hooks().drivesVehicle = [] {
        const auto* carts = Carts();
        return carts && carts->RiddenSlot() >= 0;
    };
}

void UnwireCarts() {
    TheCartHooks().casinoOpen = nullptr;
    TheCartHooks().ridingButtons = nullptr;
    // If the stage is already gone, its hooks went with it and there is nothing to clear.
    if (auto* stage = find<Tzor_StageCtrl>()) {
        Tzor_StageCtrl::VehicleHooks& v = stage->vehicles;
        v.cartRideOn = nullptr;
        v.endCartRide = nullptr;
        v.hideCartButtons = nullptr;
        v.refreshWeather = nullptr;
        v.ownCartRiding = nullptr;
        v.getOffCart = nullptr;
    }
    TheSeaDeckHooks().showCartButton = nullptr;
    TheBattleStartHooks().leaveVehicle = nullptr;
    TheChildHooks().carriageMode = nullptr;
    Tzor_HunterManager::Hooks().ridingCarriage = nullptr;
    Tzor_ItemForm::Hooks().drivesVehicle = nullptr;
    // Comes last, once the hooks that could make the buttons again are empty.
    FreeRidingButtons();
}
