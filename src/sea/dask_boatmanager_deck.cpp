// The boarded ship's deck and the walk request of the WSG scenes.
#include <array>

#include "base/global.h"
#include "sea/dask_boatmanager.h"
#include "sea/sea_deck.h"
#include "sea/sea_geometry.h"
#include "net/msgsender.h"
#include "world/zor_manmanager.h"

namespace {

struct DeckSpot {
    int32_t left, top, right, bottom;
};
constexpr std::array<DeckSpot, 5> SmallDeckSpots{
    {{423, 818, 572, 890}, {776, 935, 990, 1028}, {1046, 379, 1131, 451}, {1296, 392, 1456, 473}, {1458, 566, 1490, 626}}};
constexpr std::array<DeckSpot, 4> LargeDeckSpots{
    {{1057, 351, 1100, 400}, {1372, 225, 1518, 301}, {1506, 400, 1593, 475}, {1630, 485, 1770, 560}}};

template <size_t N> bool OnDeckSpot(const std::array<DeckSpot, N>& spots, int32_t x, int32_t y) {
    for (const DeckSpot& s : spots)
        if (x >= s.left && x < s.right && y >= s.top && y < s.bottom) return true;
    return false;
}

}  // namespace

void TDask_BoatManager::GoOnDeck() {
    if (!boardedShip) return;
    const uint8_t t = boardedShip->type;
    // Types 7 and 8 have no deck to go to.
    const int32_t deck = t >= 1 && t <= 6 ? TDask_Boat::DeckSceneOf(t) : 0;
    if (deck == 0) return;
    onDeck = true;
    EnterSeaDeck(deck);
    // A damaged ship's deck burns also when the player comes on deck without a click on the ship (work at
    // sea taken up again as it sets out).
    if (damaged && !damageFiresShown) ShowDamageFires();
}

bool TDask_BoatManager::IsPointOnDeckSpot(int32_t mapX, int32_t mapY) const {
    if (!boardedShip) return false;
    switch (boardedShip->type) {
        case 1: case 2: case 7: return OnDeckSpot(SmallDeckSpots, mapX, mapY);
        case 3: case 4: case 5: case 6: return OnDeckSpot(LargeDeckSpots, mapX, mapY);
        default: return false;
    }
}

void TDask_BoatManager::SendWalkTarget(int32_t x, int32_t y) {
    auto* sender = find<Tzor_MsgSender>();
    if (!sender) return;
    // The fields are 16-bit: a point outside them is no place on any scene.
    if (x < 0 || x > 0xFFFF || y < 0 || y > 0xFFFF) return;
    sender->SendShipCommand(46, sea::PackWordLE(static_cast<uint16_t>(x)) + sea::PackWordLE(static_cast<uint16_t>(y)));
}

std::pair<int32_t, int32_t> TDask_BoatManager::ViewFocus(const Tzor_Man& own) const {
    const std::pair<int32_t, int32_t> place = onDeck ? std::pair{own.displayX, own.displayY} : std::pair{own.x, own.y};
    if (!atSea) return place;
    if (own.id == boardedShipId && !onDeck) return place;
    if (onDeck) return own.action == Tzor_Man::Walking ? std::pair{own.destX, own.destY} : place;
    if (boardedShip) return {boardedShip->x, boardedShip->y};
    return place;
}
