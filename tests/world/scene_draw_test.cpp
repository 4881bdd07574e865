#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "base/gbk.h"
#include "base/global.h"
#include "client_option.h"
#include "platform/surface.h"
#include "player/zor_role.h"
#include "world/interior.h"
#include "world/man_draw.h"
#include "world/map_drawlist.h"
#include "world/sea_services.h"
#include "world/zor_mapctrl.h"
#include "world/zor_manmanager.h"

namespace {

std::vector<int32_t> Values(const MapDrawList& list) {
    std::vector<int32_t> v;
    for (const MapDrawItem& e : list.Items())
        v.push_back(e.value);
    return v;
}

TEST(MapDrawList, SortsByDepthThenXWithTheMapsOrderForEqualKeys) {
    MapDrawList list;
    list.AddPiece(1, 300, 200);
    list.AddPiece(2, 100, 200); // same y, smaller x: drawn first
    list.AddPiece(3, 0, 50);
    list.AddPiece(4, 0, 900);
    EXPECT_EQ(Values(list), (std::vector<int32_t>{3, 2, 1, 4}));

    // Equal keys: a new entry goes before the others with the same keys, except right after entry 0.
    MapDrawList same;
    for (int32_t v = 1; v <= 4; ++v)
        same.AddPiece(v, 10, 10);
    EXPECT_EQ(Values(same), (std::vector<int32_t>{1, 4, 3, 2}));
    MapDrawList middle;
    middle.AddPiece(1, 0, 0);
    middle.AddPiece(2, 5, 5);
    middle.AddPiece(3, 9, 9);
    middle.AddPiece(4, 5, 5);
    EXPECT_EQ(Values(middle), (std::vector<int32_t>{1, 4, 2, 3}));
}

// The map's order as one insertion per entry by bisection into the sorted list gives it: the list sorts
// once when read, and must come out the same for any run of entries, ties and reads in the middle.
TEST(MapDrawList, SortsOnceIntoTheOrderOfInsertingEachEntry) {
    struct Key {
        int32_t primary, secondary, value;
    };
    auto insert = [](std::vector<Key>& v, Key e) {
        auto before = [](const Key& a, const Key& b) {
            return a.primary < b.primary || (a.primary == b.primary && a.secondary < b.secondary);
        };
        size_t at = 0;
        if (v.empty() || before(e, v[0])) at = 0;
        else if (before(v.back(), e)) at = v.size();
        else {
            size_t lo = 0, hi = v.size() - 1;
            while (lo + 1 < hi) {
                const size_t mid = (lo + hi) / 2;
                (before(v[mid], e) ? lo : hi) = mid;
            }
            at = lo + 1;
        }
        v.insert(v.begin() + static_cast<std::ptrdiff_t>(at), e);
    };
    std::mt19937 rng(11);
    for (int32_t round = 0; round < 300; ++round) {
        // Few distinct keys, so that groups of equal entries form, lead the list and lose the lead.
        const auto spread = static_cast<uint32_t>(1 + round % 4);
        const size_t count = 1 + rng() % 60;
        MapDrawList list;
        std::vector<Key> model;
        for (size_t i = 0; i < count; ++i) {
            const Key k{static_cast<int32_t>(rng() % (spread + 1)), static_cast<int32_t>(rng() % spread),
                        static_cast<int32_t>(i)};
            list.AddPiece(k.value, k.secondary, k.primary);
            insert(model, k);
            if (rng() % 8 == 0) {
                std::vector<int32_t> want;
                for (const Key& m : model) want.push_back(m.value);
                ASSERT_EQ(Values(list), want) << "round " << round << " after " << i + 1 << " entries";
            }
        }
        std::vector<int32_t> want;
        for (const Key& m : model) want.push_back(m.value);
        ASSERT_EQ(Values(list), want) << "round " << round;
    }
}

TEST(MapDrawList, ComponentRowsAndElementsSortAgainstFigures) {
    // A component on row 10 sorts at 528: a figure at 527 comes first, one at 528 by x.
    MapDrawList list;
    list.AddPiece(10, 5 * 48, 11 * 48);
    list.Add(MapDrawKind::Man, nullptr, 1, 400, 527);
    list.Add(MapDrawKind::Man, nullptr, 2, 100, 528);
    list.Add(MapDrawKind::Man, nullptr, 3, 400, 528);
    EXPECT_EQ(Values(list), (std::vector<int32_t>{1, 2, 10, 3}));
    // An element at secondary key 65535 follows every figure on its depth.
    MapDrawList room;
    room.AddPiece(7, 65535, 300);
    room.Add(MapDrawKind::Man, nullptr, 1, 65534, 300);
    room.Add(MapDrawKind::Man, nullptr, 2, 0, 300);
    EXPECT_EQ(Values(room), (std::vector<int32_t>{2, 1, 7}));
}

TEST(MapDrawList, DropsEntriesBeyondItsCapacity) {
    MapDrawList list;
    for (int32_t i = 0; i < MapDrawList::Capacity; ++i)
        ASSERT_TRUE(list.AddPiece(i, i, MapDrawList::Capacity - i));
    EXPECT_FALSE(list.AddPiece(-1, 0, 0));
    EXPECT_EQ(list.Count(), MapDrawList::Capacity);
    EXPECT_EQ(list.Dropped(), 1);
    EXPECT_EQ(list.Items().front().value, MapDrawList::Capacity - 1);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST(MapDrawList, TakesTheCharactersInTheDrawAreaOfTheOwnMap) {
    Made<Tzor_ManManager> men;
    men->ownId = 1;
    auto place = [&](int32_t id, int32_t x, int32_t y, uint16_t map = 5) {
        Tzor_Man* m = men->GetMan(men->AddMan(id));
        m->mapNumber = map;
        m->x = x;
        m->y = y;
    };
    place(1, 500, 400);
    place(2, 500, 300 - 20);       // above the view: not drawn
    place(3, 500, 300 + 600 + 25); // below a world view: its head is on screen
    place(4, 500, 400, 6);         // another map
    place(5, 1000 + 844, 500);     // last column inside
    place(6, 1000 + 845, 500);
    MapDrawList near;
    AddVisibleMen(*men, near, 0, 100, 300);
    std::vector<int32_t> ids;
    for (const MapDrawItem& e : near.Items())
        ids.push_back(e.man->id);
    EXPECT_EQ(ids, (std::vector<int32_t>{1, 3}));
    MapDrawList far;
    AddVisibleMen(*men, far, 0, 1000, 0);
    ids.clear();
    for (const MapDrawItem& e : far.Items())
        ids.push_back(e.man->id);
    EXPECT_EQ(ids, (std::vector<int32_t>{5}));
}

TEST(MapDrawList, SkipsHiddenCharactersAndOtherShipsCrewAndSortsFliersByTheirHeight) {
    Made<Tzor_ManManager> men;
    men->ownId = 1;
    auto place = [&](int32_t id, int32_t x, int32_t y) -> Tzor_Man& {
        Tzor_Man* m = men->GetMan(men->AddMan(id));
        m->mapNumber = 5;
        m->x = x;
        m->y = y;
        return *m;
    };
    place(1, 500, 400);
    place(2, 510, 400).shown = 0;
    Tzor_Man& crewman = place(3, 520, 400);
    crewman.crew = 1;
    crewman.ship = 7;  // drawn by ship 7
    Tzor_Man& captain = place(4, 530, 400);
    captain.crew = 1;
    captain.ship = 4;  // its own ship: drawn here
    Tzor_Man& high = place(5, 540, 400);
    high.markBits |= Tzor_Man::FlightBit;
    high.lift = 60;  // hangs 60 above its feet: sorts 60 lower
    Tzor_Man& rising = place(6, 550, 450);
    rising.markBits |= Tzor_Man::FlightBit;
    rising.flightPictureFlag = 1;
    rising.lift = 5;
    MapDrawList list;
    AddVisibleMen(*men, list, 0, 100, 300);
    std::vector<std::pair<int32_t, int32_t>> got;
    for (const MapDrawItem& e : list.Items())
        got.emplace_back(e.man->id, e.primaryKey);
    EXPECT_EQ(got, (std::vector<std::pair<int32_t, int32_t>>{{1, 400}, {4, 400}, {6, 420}, {5, 460}}));
}

// Holding Ctrl on the world map puts the players' ships aside: they are drawn after every other figure,
// in list order; NPC ships keep their depth.
TEST(MapDrawPass, HoldingCtrlDrawsThePlayersShipsAfterEveryOtherFigure) {
    struct Ships final : SeaServices {
        std::vector<int32_t> drawn;
        void AddToDrawList(MapDrawList& list, uint8_t, int32_t, int32_t) override {
            list.AddSlot(MapDrawKind::Ship, 1, 100, 100);
            list.AddSlot(MapDrawKind::NpcShip, 2, 100, 300);
            list.AddSlot(MapDrawKind::Ship, 3, 100, 200);
        }
        void DrawEntry(MapDrawKind, int32_t slot, int32_t, int32_t) override { drawn.push_back(slot); }
    } ships;
    SeaServicesSlot().Install(&ships);
    Made<Tzor_MapCtrl> map;
    bool ctrl = false;
    MapCtrlHooks& h = Tzor_MapCtrl::Hooks();
    const std::function<bool()> savedCtrl = h.ctrlKeyHeld.Function();
    h.ctrlKeyHeld = [&] { return ctrl; };
    map->DrawMap(0);
    EXPECT_EQ(ships.drawn, (std::vector<int32_t>{1, 3, 2}));
    ctrl = true;
    ships.drawn.clear();
    map->DrawMap(0);
    EXPECT_EQ(ships.drawn, (std::vector<int32_t>{2, 1, 3}));
    h.ctrlKeyHeld = savedCtrl;
    SeaServicesSlot().Install(nullptr);
}

// The ships' name plates belong to the every-label pass: without the option no listed ship is named (the
// hover pass names the one under the pointer), with it every player and NPC ship in list order.
TEST(MapDrawPass, ShipsAreNamedOnlyWithTheEveryLabelOption) {
    struct Ships final : SeaServices {
        std::vector<int32_t> named;
        void AddToDrawList(MapDrawList& list, uint8_t, int32_t, int32_t) override {
            list.AddSlot(MapDrawKind::NpcShip, 2, 100, 300);
            list.AddSlot(MapDrawKind::Ship, 1, 100, 100);
        }
        void DrawShipLabel(MapDrawKind, int32_t slot, int32_t, int32_t) override { named.push_back(slot); }
    } ships;
    SeaServicesSlot().Install(&ships);
    Made<Tzor_MapCtrl> map;
    platform::Surface back(800, 600);
    for (const uint8_t option : {0, 1}) {
        const ScopedClientOption allLabels(ShowAllLabelsOption, option);
        ships.named.clear();
        map->DrawMap(0);
        map->DrawOverlays(back);
        EXPECT_EQ(ships.named, (option ? std::vector<int32_t>{1, 2} : std::vector<int32_t>{})) << int(option);
    }
    SeaServicesSlot().Install(nullptr);
}

// Riding a scheduled vehicle the map shows its inside: a ferry (lines 5 and 6, vehicle code div 100)
// scrolls with the view, a carriage's inside stands at the screen's corner, riders included.
TEST(MapDrawPass, TheInsideOfAFerryFollowsTheViewAndACarriagesStandsAtTheCorner) {
    struct Inside final : SeaServices {
        std::vector<std::pair<int32_t, int32_t>> origins;
        bool VehicleInsideShown() override { return true; }
        void AddVehicleInsideFigures(MapDrawList&, int32_t x, int32_t y) override { origins.emplace_back(x, y); }
    } inside;
    SeaServicesSlot().Install(&inside);
    Made<Tzor_MapCtrl> map;
    Made<TQuen_SceneHandle> scene;
    Made<Tzor_Role> role;
    map->viewX = 640;
    map->viewY = 320;
    for (const auto& [vehicle, origin] : {std::pair{512, std::pair{640, 320}}, {603, {640, 320}}, {300, {0, 0}}, {701, {0, 0}}}) {
        role->BoardCarriage(vehicle);
        inside.origins.clear();
        map->DrawMap(0);
        EXPECT_EQ(inside.origins, (std::vector<std::pair<int32_t, int32_t>>{origin})) << vehicle;
    }
    SeaServicesSlot().Install(nullptr);
}

TEST(CharacterLabels, ColoursTitlesAndBadgeRows) {
    struct Case {
        int32_t red, standing;
        uint16_t label, speech;
    };
    for (const Case& c :
         {Case{0, 351, 0xFFFF, 0xFFFF}, Case{0, -351, 0x07FF, 0x07FF}, Case{0, 350, 0xFFE0, 0xFFFF},
          Case{0, 0, 0xFFE0, 0xFFE0}, Case{0, 1, 0xFFE0, 0xFFFF}, Case{0, -1, 0xFFE0, 0x07FF},
          Case{3, 900, 0xF800, 0xF800}}) {
        EXPECT_EQ(LabelNameColour(c.red, c.standing), c.label) << c.standing;
        EXPECT_EQ(SpeechNameColour(c.red, c.standing), c.speech) << c.standing;
    }
    EXPECT_EQ(TradeTitle(1), "伐木"_gbk + "新手"_gbk);
    EXPECT_EQ(TradeTitle(110), "厨师"_gbk + "宗师"_gbk);
    EXPECT_EQ(TradeTitle(0), "");
    EXPECT_EQ(TradeTitle(111), "");
    EXPECT_EQ(FixedSectName(10), "少林派"_gbk);
    EXPECT_EQ(FixedSectName(41), "江湖武学"_gbk);
    EXPECT_EQ(FixedSectName(9), "");
    EXPECT_EQ(FixedSectName(42), "");
    // Three badges: rows 3, 2, 1 around an origin 92 above the feet.
    EXPECT_EQ(BadgeOriginRise(3), 92);
    EXPECT_EQ(BadgeOffset(3), (std::pair{14, -60}));
    EXPECT_EQ(BadgeOffset(1), (std::pair{-28, -78}));
    EXPECT_EQ(BadgeOffset(9), (std::pair{0, 0}));
    EXPECT_EQ(BadgeOriginRise(8), 146);
    // The short label has five rows only.
    EXPECT_EQ(ShortBadgeOffset(5), (std::pair{20, -42}));
    EXPECT_EQ(ShortBadgeOffset(6), (std::pair{0, 0}));
}

TEST(CharacterLabels, FlightPointsStayOnTheMap) {
    Made<Tzor_ManManager> men;
    const int32_t slot = men->AddMan(7);
    auto points = [&](int32_t x, int32_t y) {
        men->SetFlightPoints(slot, x, y);
        return men->GetMan(slot)->flightPoints;
    };
    // The circle's east point lies at the character when it is centred 30 pixels west of it.
    EXPECT_EQ(points(170, 300)[6], (std::pair<uint16_t, uint16_t>{200, 300}));
    const auto corner = points(-30, 5);
    EXPECT_EQ(corner[2].first, 0);  // west, past the left edge
    EXPECT_EQ(corner[0].second, 0); // north, past the top edge
    EXPECT_EQ(points(65530, 65530)[6].first, 65535);
}

} // namespace
