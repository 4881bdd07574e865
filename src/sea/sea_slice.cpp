/*
 * Answers the core's SeaServices calls by handing each to the sea module that does the work:
 * ships, shots, carts, the deck, the sea base or the ship control window. The adapter keeps no
 * state of its own. Managers and windows are looked up with find at each call, and where one is
 * absent the call does nothing or gives a plain fallback. Ships and facilities are drawn in two
 * steps: AddToDrawList records a kind and a slot, and DrawEntry later turns that pair back into
 * the object to draw.
 */
#include "sea/sea_slice.h"

#include "base/bytes.h"
#include "base/global.h"
#include "sea/ammunition_manager.h"
#include "sea/dask_boatmanager.h"
#include "sea/dask_boat.h"
#include "sea/sea_base.h"
#include "sea/sea_deck.h"
#include "sea/transport/cart_manager.h"
#include "sea/transport/cart_manager_view.h"
#include "sea/transport/cart_stations.h"
#include "sea/windows/dask_ctrlboat.h"
#include "sea/windows/ship_channel.h"
#include "world/map_drawlist.h"
#include "world/sea_services.h"
#include "world/zor_manmanager.h"

namespace {

class SeaSlice final : public SeaServices {
public:
    int32_t HolyBeastLevel() override { return TheSeaBaseState().beastLevel; }
    void StepVehicles(uint32_t now) override {
        if (auto* carts = find<TDask_CartManager>()) carts->UpdateAll(now);
    }
    void StepShots(uint32_t now) override {
        if (auto* ammunition = find<TDask_AmmuManager>()) ammunition->UpdateShots(now);
    }
    void StepShips(uint32_t now) override {
        if (auto* boats = find<TDask_BoatManager>()) boats->Update(now);
    }
    std::pair<int32_t, int32_t> ViewFocus(const Tzor_Man& own) override {
        if (const auto* boats = find<TDask_BoatManager>()) return boats->ViewFocus(own);
        return {own.x, own.y};
    }
    // Gives the ship's position for a man aboard and the man's own otherwise. A ship number of 0
    // means no ship, and a number FindBoat doesn't know also falls back to the man, so the caller
    // gets a usable point either way.
    std::pair<int32_t, int32_t> ShipPlace(const Tzor_Man& man) override {
        if (const auto* boats = find<TDask_BoatManager>(); boats && man.ship != 0)
            if (const TDask_Boat* ship = boats->FindBoat(man.ship)) return {ship->x, ship->y};
        return {man.x, man.y};
    }
    // Does nothing unless the manager exists and has atSea set, so a call on land is harmless.
    void SailOnInScene() override {
        if (auto* boats = find<TDask_BoatManager>(); boats && boats->atSea) boats->EnterSeaScene();
    }
    bool IsDeckScene(int32_t map) override { return IsSeaDeckScene(map); }
    void LoadDeckScene(int32_t map) override { LoadSeaSceneAsWorld(map); }

    bool DeckShown() override { return SeaDeckShown(); }
    // The leading :: below is needed: the bare name would find this member first and call itself
    // without end.
    void AddDeckFigures(MapDrawList& list, int32_t viewX, int32_t viewY) override {
        ::AddDeckFigures(list, viewX, viewY);
    }
    bool VehicleInsideShown() override { return CartInsideShown(); }
    bool VehicleInsideUnderWay() override { return CartInsideUnderWay(); }
    void AddVehicleInsideFigures(MapDrawList& list, int32_t viewX, int32_t viewY) override {
        AddCartInsideFigures(list, viewX, viewY);
    }
    void AddToDrawList(MapDrawList& list, uint8_t kind, int32_t viewX, int32_t viewY) override {
        // Carriages and ferries run in the world scene only; they are listed before the ships.
        if (kind == 0) AddCartsToDrawList(list, viewX, viewY);
        if (auto* boats = find<TDask_BoatManager>())
            for (const TDask_BoatManager::DrawEntry& s : boats->VisibleEntries(viewX, viewY, kind)) {
                // Only the slot and position are listed, not a pointer. The kind must match the
                // store the slot belongs to, because DrawEntry uses it to choose between BoatAt,
                // NpcBoatAt and the sea base; slot 3 means a different object in each.
                if (s.kind == TDask_BoatManager::DrawEntry::Player) list.AddSlot(MapDrawKind::Ship, s.slot, s.x, s.y);
                else if (s.kind == TDask_BoatManager::DrawEntry::Npc) list.AddSlot(MapDrawKind::NpcShip, s.slot, s.x, s.y);
                else list.AddSlot(MapDrawKind::SeaBaseFacility, s.slot, s.x, s.y);
            }
    }
    // The second step of the draw list. A slot is looked up again here, so one whose ship is no
    // longer found is skipped. Kinds that don't belong to the sea fall to the default and draw
    // nothing.
    void DrawEntry(MapDrawKind kind, int32_t slot, int32_t viewX, int32_t viewY) override {
        switch (kind) {
            case MapDrawKind::Ship:
                if (auto* boats = find<TDask_BoatManager>())
                    if (TDask_Boat* ship = boats->BoatAt(slot)) ship->Draw(viewX, viewY);
                break;
            case MapDrawKind::NpcShip:
                if (auto* boats = find<TDask_BoatManager>())
                    if (TDask_NpcBoat* ship = boats->NpcBoatAt(slot)) ship->Draw(viewX, viewY);
                break;
            case MapDrawKind::SeaBaseFacility: seabase::DrawFacility(slot, viewX, viewY); break;
            case MapDrawKind::Vehicle: DrawCartEntry(slot, viewX, viewY); break;
            default: break;
        }
    }
    void DrawEffects(uint8_t kind, int32_t viewX, int32_t viewY) override {
        auto* boats = find<TDask_BoatManager>();
        if (!boats) return;
        // On deck the damage fires are drawn whatever the kind; off deck the ships' effects are
        // drawn for kind 0, the world scene, and for no other.
        if (boats->onDeck) boats->DrawDamageFires(viewX, viewY);
        else if (kind == 0) boats->DrawEffects(viewX, viewY);
    }
    void DrawShipLabel(MapDrawKind kind, int32_t slot, int32_t viewX, int32_t viewY) override {
        auto* boats = find<TDask_BoatManager>();
        if (!boats) return;
        if (kind == MapDrawKind::Ship) {
            if (const TDask_Boat* ship = boats->BoatAt(slot)) ship->DrawName(viewX, viewY);
        } else if (kind == MapDrawKind::NpcShip) {
            if (const TDask_NpcBoat* ship = boats->NpcBoatAt(slot)) ship->DrawName(viewX, viewY);
        }
    }
    bool RidingView() override { return CartRidingView(); }

    void DrawHoveredVehicleLabel(Tzor_Object* underPointer, int32_t viewX, int32_t viewY) override {
        // A ship's figure answers the pointer through its pointer object: the hovered ship is named.
        if (const TDask_Boat* ship = ShipOf(underPointer)) return ship->DrawName(viewX, viewY);
        // Reached only when the pointer is on no ship, so a ship's name wins over a cart's label.
        DrawHoveredCartLabel(underPointer, viewX, viewY);
    }

    // The result tells the caller whether the id was taken: false, with nothing changed, when the
    // ship control window is absent or hidden.
    bool TakeShipTalkTarget(int32_t id) override {
        auto* boat = find<TDask_CtrlBoat>();
        if (!boat || !boat->visible) return false;
        boat->SetTalkTarget(id);
        return true;
    }
    std::string StationName(int32_t line, int32_t station) override {
        const auto* stations = find<TDask_CartStations>();
        return stations ? stations->Name(line, station) : std::string{};
    }
    bool ShipChatShown() override {
        const auto* boat = find<TDask_CtrlBoat>();
        return boat && boat->visible;
    }
    // Channel 0 also stands for a missing window or a window without its channel button.
    int32_t ShipChannel() override {
        const auto* boat = find<TDask_CtrlBoat>();
        return boat && boat->channelButton ? boat->channelButton->channel : 0;
    }
    void SetShipChannel(int32_t channel, bool quiet) override {
        auto* boat = find<TDask_CtrlBoat>();
        if (!boat) return;
        if (quiet) boat->SetChannel(channel);
        else boat->SelectChannel(channel);
    }
    // The boarded ship counts by its type, 7; with no ship boarded the answer is false.
    bool GhostShipBoarded() override {
        const auto* boats = find<TDask_BoatManager>();
        return boats && boats->boardedShip && boats->boardedShip->type == 7;
    }
    std::vector<int32_t> FellowRiders() override {
        std::vector<int32_t> ids;
        const auto* carts = find<TDask_CartManager>();
        if (!carts) return ids;
        const std::string list = carts->FellowRiderList();
        bytes::Cursor c(list);
        // The list is one count byte followed by that many 32-bit ids.
        const int32_t count = c.U8();
        // The count is not relied on alone. With a count of 3 and bytes for two ids, the third
        // read overruns, its value is dropped and the loop ends with two ids.
        for (int32_t i = 0; i < count && !c.Overrun(); ++i) {
            const int32_t id = c.I32();
            if (!c.Overrun()) ids.push_back(id);
        }
        return ids;
    }
};

}  // namespace

// The one instance is built on the first call and lives until the program ends, so the reference
// may be kept. Callers see only the SeaServices interface, as the class itself is local to its
// source.
SeaServices& TheSeaSlice() {
    static SeaSlice slice;
    return slice;
}
