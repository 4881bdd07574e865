#include "app/sea_wiring.h"

#include <optional>

#include "base/global.h"
#include "battle/battle_prep.h"
#include "battle/field_objects.h"
#include "features/stalls/mirv_highlevelskill.h"
#include "hud/shortcut_rows.h"
#include "hud/zor_commandform_combat.h"
#include "net/msgsender.h"
#include "player/zor_role.h"
#include "sea/dask_boatmanager.h"
#include "sea/sea_deck.h"
#include "sea/windows/dask_ctrlboat.h"
#include "shell/zor_stagectrl.h"
#include "ui/zor_cursor.h"
#include "world/children/child_manager.h"
#include "world/monsters.h"
#include "world/scene_change_effect.h"
#include "world/scene_events/vosk_effects.h"
#include "world/scene_events/vosk_objects.h"
#include "world/zor_manmanager.h"

namespace {

TDask_BoatManager* Boats() { return find<TDask_BoatManager>(); }

bool SeaOnDeck() {
    const auto* boats = Boats();
    return boats && boats->onDeck;
}

uint8_t BoardedType() {
    const auto* boats = Boats();
    return boats && boats->boardedShip ? boats->boardedShip->type : 0;
}

// The player goes on the boarded ship's deck: the deck pointer, the deck scene over the sea map, and the
// riding button that switches back. The ship control window that would hear of it is not built yet.
// Off the deck: the own character stops on the deck, the sea map is shown again around the boarded
// ship, the pointer is reset and the gun's aiming ends.
void SeaLeaveDeck() {
    auto* boats = Boats();
    if (!boats) return;
    auto* men = find<Tzor_ManManager>();
    if (Tzor_Man* own = men ? men->OwnCharacter() : nullptr) own->action = Tzor_Man::Standing;
    boats->onDeck = false;
    ShowSeaUnderDeck();
    if (auto* cursor = find<Tzor_Cursor>()) cursor->SetMode(0);
    if (auto* window = find<TDask_CtrlBoat>()) window->EndAim();
}

}  // namespace

void WireSea() {
    BoatManagerHooks& boat = TheBoatManagerHooks();
    boat.leaveVehicle = [] {
        if (auto* stage = find<Tzor_StageCtrl>()) stage->LeaveVehicle();
    };
    if (auto* stage = find<Tzor_StageCtrl>()) {
        stage->vehicles.steeringShip = [] { return SeaOnDeck(); };
        // Off the deck: the ship sails on with the player at sea.
        stage->vehicles.leaveShip = SeaLeaveDeck;
    }

    ChildHooks& kids = TheChildHooks();
    kids.seaMode = [] { return SeaOnDeck(); };
    kids.sendBoatWalkTarget = [](int32_t x, int32_t y) { TDask_BoatManager::SendWalkTarget(x, y); };
    ManManagerHooks& men = Tzor_ManManager::Hooks();
    men.seaSceneShown = [] { return SeaOnDeck(); };
    men.shipWalk = [](int32_t x, int32_t y) { TDask_BoatManager::SendWalkTarget(x, y); };
    // A click on the sea while aboard steers the ship (its owner only).
    men.sailShip = [](int32_t x, int32_t y) {
        if (auto* boats = Boats()) boats->SteerBoardedShip(x, y);
    };

    TheEffectHooks().boatManagerExists = [] { return Boats() != nullptr; };
    TheEventWorldHooks().aboardShip = [] {
        const auto* boats = Boats();
        return boats && boats->boardedShipId != 0;
    };
    // Encounters at sea: the own ship under sail counts its way; the battle-smoke pill (58524, pill row 6)
    // makes an encounter area fire now and then while it works.
    EventWorldHooks& events = TheEventWorldHooks();
    events.sailingShipCounter = []() -> float* {
        auto* boats = Boats();
        if (!boats || !boats->boardedShip || boats->boardedShip->state != TDask_Boat::Sailing) return nullptr;
        if (boats->boardedShip->id != TDask_BoatManager::OwnId()) return nullptr;
        return &boats->walkCounter;
    };
    events.sailingShipKind = [] { return static_cast<int32_t>(BoardedType()); };
    events.item58524State = []() -> int32_t {
        const auto* skills = find<Tmirv_HighLevelSkill>();
        return skills ? static_cast<int32_t>(skills->pills[6].busy) : 0;
    };
    // A member of the sea headquarters' organisation taking the ferry reports the sea-zone entry.
    TheSceneChangeEffectHooks().sendSeaZoneEntry = [] {
        if (auto* sender = find<Tzor_MsgSender>()) sender->SendSeaZoneCommand(4, {});
    };
    Tzor_HunterManager::Hooks().sailingHiddenBoat = [] { return BoardedType() == 7; };
    TheBattlePrepHooks().shipKind = []() -> std::optional<int32_t> {
        if (!Boats()) return std::nullopt;
        return BoardedType();
    };
    TheFieldObjectHooks().shipKind = [] { return BoardedType(); };
    ItemRowHooks& rows = TheItemRowHooks();
    rows.onShip = [] {
        const auto* role = find<Tzor_Role>();
        return role && role->shipId != 0;
    };
    rows.captainAboard = [] {
        const auto* boats = Boats();
        const auto* role = find<Tzor_Role>();
        const auto* men = find<Tzor_ManManager>();
        if (!boats || !boats->boardedShip || !role || !men) return false;
        return boats->boardedShip->id == men->ownId && role->shipId == men->ownId;
    };
}

void UnwireSea() {
    BoatManagerHooks& boat = TheBoatManagerHooks();
    boat.leaveVehicle = nullptr;
    Tzor_ManManager::Hooks().sailShip = nullptr;
    if (auto* stage = find<Tzor_StageCtrl>()) {
        stage->vehicles.steeringShip = nullptr;
        stage->vehicles.leaveShip = nullptr;
    }
    TheChildHooks().seaMode = nullptr;
    TheChildHooks().sendBoatWalkTarget = nullptr;
    Tzor_ManManager::Hooks().seaSceneShown = nullptr;
    Tzor_ManManager::Hooks().shipWalk = nullptr;
    TheEffectHooks().boatManagerExists = nullptr;
    TheEventWorldHooks().aboardShip = nullptr;
    Tzor_HunterManager::Hooks().sailingHiddenBoat = nullptr;
    TheEventWorldHooks().sailingShipCounter = nullptr;
    TheEventWorldHooks().sailingShipKind = nullptr;
    TheEventWorldHooks().item58524State = nullptr;
    TheSceneChangeEffectHooks().sendSeaZoneEntry = nullptr;
    TheBattlePrepHooks().shipKind = nullptr;
    TheFieldObjectHooks().shipKind = nullptr;
    TheItemRowHooks().onShip = nullptr;
    TheItemRowHooks().captainAboard = nullptr;
}
