// Fires, splashes and explosions of a sea battle and deck fires: where they appear and when they go.
#include <array>
#include <utility>

#include "base/errors.h"
#include "base/frametick.h"
#include "base/global.h"
#include "sea/dask_boatmanager.h"
#include "media/sernsound.h"
#include "media/zor_graph.h"
#include "world/zor_mapctrl.h"

namespace {

// Not yet a drawing position: ShowDamageFires shifts each point by its fire kind, so {223, 390}
// becomes a kind 1 fire at (98, 195).
struct DeckFirePoint {
    int16_t x, y;
};

// Where the deck fires of a damaged ship burn, in the deck scene's points.
constexpr std::array<DeckFirePoint, 18> LargeDeckFires{{{223, 390}, {380, 330}, {169, 386}, {267, 450}, {313, 630}, {745, 655},
                                                        {815, 686}, {825, 630}, {900, 650}, {907, 528}, {946, 466}, {688, 463},
                                                        {752, 515}, {1414, 654}, {1235, 574}, {778, 825}, {1634, 750}, {787, 283}}};
// With the 18 fires above, these 10 fill the 28 deck fire slots exactly; a further point would be
// dropped without notice.
constexpr std::array<DeckFirePoint, 10> LargeDeckBlazes{
    {{840, 530}, {988, 542}, {757, 444}, {385, 614}, {1173, 579}, {1308, 603}, {551, 704}, {985, 855}, {1550, 627}, {1107, 480}}};
constexpr std::array<DeckFirePoint, 14> SmallDeckFires{{{784, 644}, {822, 667}, {880, 638}, {963, 697}, {1015, 677}, {1055, 720}, {944, 554},
                                                        {1005, 558}, {1174, 652}, {1235, 660}, {1350, 709}, {630, 615}, {586, 575}, {885, 372}}};
// Every deck fire carries this picture value.
constexpr int32_t DeckFirePicture = 918;
constexpr int32_t FirstNpcShipId = 100'000'000;

}  // namespace

// Hit kind 1 replaces only the first blast; types 3 to 6 get their second one either way. A type 3
// ship hit at (500, 400) by another kind gets kind 3 at (395, 215) and kind 7 at (365, 230). Types
// outside 1..6 get the sound alone.
void TDask_BoatManager::ShowHitEffects(int32_t shotId, uint8_t shipType, int32_t x, int32_t y, int32_t hitShipId, uint8_t hitKind) {
    auto add = [&](int32_t kind, int32_t dx, int32_t dy) { AddFireEffect(shotId, kind, x + dx, y + dy, hitShipId); };
    if (shipType >= 1 && shipType <= 6) {
        if (hitKind == 1) add(10, -45, -65);
        else if (shipType <= 2) add(2, -105, -185);
        else if (shipType <= 4) add(3, -105, -185);
        else add(9, -55, -140);
        if (shipType == 3 || shipType == 4) add(7, -135, -170);
        if (shipType == 5 || shipType == 6) add(8, -155, -170);
    }
    if (IsNearView(x, y)) PlaySoundEffect(hitKind == 1 ? "Ammu08" : "Ammu01", true);
}

int32_t TDask_BoatManager::AddFireEffect(int32_t effectId, int32_t kind, int32_t x, int32_t y, int32_t shipId) {
    int32_t slot = -1;
    for (int32_t i = 0; i < FireCapacity && slot < 0; ++i)
        if (!fires[static_cast<size_t>(i)]) slot = i;
    // A full table returns before the kind is checked, so a bad kind raises only while a slot is
    // free.
    if (slot < 0) return -1;
    // Checked before the cast to 8 bits, where 256 would turn into kind 0.
    if (kind < 0 || kind > 255) throw RangeError();
    // Made before the slot is taken: a fire that cannot be made leaves the slots as they were.
    auto fire = std::make_unique<TDask_AmmuFire>(static_cast<uint8_t>(kind), effectArchives[0].get(), effectArchives[1].get());
    fire->Id = static_cast<uint32_t>(effectId);
    fire->PosX = x;
    fire->PosY = y;
    if (shipId != 0) {
        // The id 100,000,000 itself still counts as a player ship; only larger ids are looked up
        // among the NPC ships.
        const bool npc = shipId > FirstNpcShipId;
        const int32_t index = npc ? IndexOfNpcBoat(shipId) : IndexOfBoat(shipId);
        const TDask_Boat* ship = npc ? static_cast<const TDask_Boat*>(NpcBoatAt(index)) : BoatAt(index);
        if (ship) {
            fire->AttachIndex = index;
            fire->FollowsNpcShip = npc ? 1 : 0;
            // Stored as ship minus fire: a ship at (500, 400) with its fire at (395, 215) gives
            // (105, 185), so the fire's place is the ship's position less the offset. When the
            // ship is not afloat, the fire stays unattached at (x, y).
            fire->OffsetX = ship->x - x;
            fire->OffsetY = ship->y - y;
        }
    }
    fires[static_cast<size_t>(slot)] = std::move(fire);
    // fireTop stays one past the highest used slot, and the step and draw loops stop there.
    // Filling a hole below it changes nothing.
    if (slot >= fireTop) fireTop = slot + 1;
    fireEffects = true;
    return slot;
}

bool TDask_BoatManager::IsNearView(int32_t x, int32_t y) const {
    const auto* map = find<Tzor_MapCtrl>();
    if (!map) return false;
    // The box reaches further right than left: with the view at (1000, 1000) it covers x 200 to
    // 2199 and y 400 to 1599.
    return x >= map->viewX - 800 && x < map->viewX + 1200 && y >= map->viewY - 600 && y < map->viewY + 600;
}

void TDask_BoatManager::AddDamageFire(int32_t picture, uint8_t kind, int32_t x, int32_t y) {
    for (auto& slot : damageFires) {
        if (slot) continue;
        auto fire = std::make_unique<TDask_BoatFire>(kind, effectArchives[0].get());
        fire->Id = static_cast<uint32_t>(picture);
        fire->PosX = x;
        fire->PosY = y;
        slot = std::move(fire);
        return;
    }
}

// Fires already burning are not looked for, so a second call adds a second set while slots last;
// GoOnDeck tests damageFiresShown first for this reason.
void TDask_BoatManager::ShowDamageFires() {
    const uint8_t type = boardedShip ? boardedShip->type : 0;
    if (type >= 3 && type <= 6) {
        for (const DeckFirePoint& p : LargeDeckFires) AddDamageFire(DeckFirePicture, 1, p.x - 125, p.y - 195);
        for (const DeckFirePoint& p : LargeDeckBlazes) AddDamageFire(DeckFirePicture, 2, p.x - 115, p.y - 205);
    } else if (type == 1 || type == 2) {
        for (const DeckFirePoint& p : SmallDeckFires) AddDamageFire(DeckFirePicture, 1, p.x - 125, p.y - 195);
    }
    // Set even for a type without deck fires, so GoOnDeck does not try again until
    // ClearDamageFires resets it.
    damageFiresShown = true;
}

void TDask_BoatManager::ClearDamageFires() {
    for (auto& f : damageFires) f.reset();
    damageFiresShown = false;
}

void TDask_BoatManager::DrawDamageFires(int32_t viewX, int32_t viewY) {
    // Fires of a ship no longer damaged keep their slots undrawn until ClearDamageFires frees
    // them.
    if (!damaged) return;
    for (auto& f : damageFires)
        if (f) f->Draw(viewX, viewY, lights[0].get(), lights[1].get());
}

void TDask_BoatManager::ShowZoneHitNumber(int32_t value, int32_t x, int32_t y) {
    // One object serves every hit, so a new value goes to the same number even while the last one
    // is still jumping.
    if (!zoneHitNumber) zoneHitNumber = std::make_unique<TWemo_HitNumJump>();
    zoneHitNumber->Show(value, x, y);
}

void TDask_BoatManager::UpdateEffects(uint32_t /*tick*/) {
    if (fireEffects) {
        // Fires step here as well as when drawn, so that those out of view or on a frame without a map
        // pass still run out and give their slots back.
        for (int32_t i = 0; i < fireTop; ++i) {
            auto& f = fires[static_cast<size_t>(i)];
            if (!f) continue;
            f->Step();
            if (f->Finished) f.reset();
        }
        // Trimmed after the loop, which runs to the old top. With fires in slots 0 and 3 the top
        // is 4; once slot 3 finishes it falls to 1.
        TrimFireSlots();
        // With no fire left, later frames skip the whole pass until AddFireEffect sets the flag
        // again.
        if (fireTop == 0) fireEffects = false;
    }
}

// Only free slots at the end are cut off; holes below a burning fire remain, and AddFireEffect
// fills the lowest first.
void TDask_BoatManager::TrimFireSlots() {
    while (fireTop > 0 && !fires[static_cast<size_t>(fireTop - 1)]) --fireTop;
}

void TDask_BoatManager::DrawEffects(int32_t viewX, int32_t viewY) {
    if (fireEffects) {
        bool any = false;
        for (int32_t i = 0; i < fireTop; ++i)
            if (TDask_AmmuFire* f = fires[static_cast<size_t>(i)].get()) {
                f->DrawToScene(viewX, viewY);
                any = true;
            }
        // Also drops the flag when drawing finds no fire, without waiting for the next update.
        if (!any) fireEffects = false;
    }
    // The sea-base equipment's own fires come with the siege facilities.
    if (zoneHitNumber && !zoneHitNumber->Done) zoneHitNumber->Draw(viewX, viewY);
}
