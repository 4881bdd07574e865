// The children: the lists and blocks the server sends, the slots of the manager, walks, jumps and the
// own child's paths on a test mask, the whirl, the icon and the tag.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/frametick.h"
#include "base/global.h"
#include "support/captured_notices.h"
#include "handlers/child_messages.h"
#include "world/children/child_links.h"
#include "world/children/child_manager.h"
#include "world/children/kid_manager.h"
#include "world/interior.h"
#include "world/housing_services.h"
#include "world/map_drawlist.h"
#include "world/zor_directory.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"
#include "world/zor_scene.h"

namespace children_test {

constexpr int32_t OwnId = 5;
constexpr int32_t OwnChildId = OwnId + TDask_ChildMan::IdOffset;

struct EntrySpec {
    int32_t id = 0;
    uint8_t figure = 1, face = 2, state = 0;
    std::string name = "kid";
    uint8_t nameLength = 255;  // 255: the name's own length
    uint16_t x = 400, y = 300, mount = 0;
};

std::string Entry(const EntrySpec& e) {
    std::string s;
    bytes::PutLE(s, static_cast<uint32_t>(e.id), 4);
    s += static_cast<char>(e.figure);
    s += static_cast<char>(e.face);
    bytes::PutLE(s, 11, 2);
    bytes::PutLE(s, 27068, 2);
    bytes::PutLE(s, 13, 2);
    s += static_cast<char>(e.nameLength == 255 ? e.name.size() : e.nameLength);
    std::string name = e.name;
    name.resize(16, '\0');
    s += name;
    s += static_cast<char>(e.state);
    bytes::PutLE(s, 45010, 2);
    s += static_cast<char>(3);
    bytes::PutLE(s, e.x, 2);
    bytes::PutLE(s, e.y, 2);
    bytes::PutLE(s, e.mount, 2);
    return s;
}

std::string List(const std::vector<std::string>& entries) {
    std::string s;
    bytes::PutLE(s, entries.size(), 2);
    for (const std::string& e : entries) s += e;
    return s;
}

// The own child's 1777-byte block.
std::string OwnBlock(const std::string& name, uint16_t x, uint16_t y, uint16_t map) {
    std::string b(TDask_ChildManager::OwnBlockBytes, '\0');
    bytes::SetLE(b, 11, OwnChildId, 4);
    bytes::SetLE(b, 15, 1001, 4);
    bytes::SetLE(b, 19, OwnId, 4);
    b[28] = 3;
    b[29] = static_cast<char>(0x81);
    bytes::SetLE(b, 38, x, 2);
    bytes::SetLE(b, 40, y, 2);
    bytes::SetLE(b, 42, map, 2);
    b[44] = static_cast<char>(name.size());
    b.replace(45, name.size(), name);
    // Equipment slots 1, 3 and 6 show on the figure; slot 2 does not.
    for (int slot : {1, 2, 3, 6}) bytes::SetLE(b, 99 + 5 * (slot - 1), 20000 + slot, 2);
    // Two carried stacks.
    bytes::SetLE(b, 144, 45010, 2);
    b[148] = 9;
    bytes::SetLE(b, 149, 44201, 2);
    return b;
}

// A building of 48 x 16-pixel rectangular cells; the test blocks cells.
class BoxBuilding : public BuildingGrid {
public:
    BuildingCell MapPosToCell(int32_t x, int32_t y) const override { return {x / 48, y / 16}; }
    std::pair<int32_t, int32_t> CellToMapPos(int32_t u, int32_t v) const override { return {u * 48 + 24, v * 16 + 8}; }
    bool IsCellBlocked(int32_t u, int32_t v) const override {
        return u < 0 || v < 0 || u >= 300 || v >= 300 || blocked.count({u, v}) != 0;
    }
    std::set<std::pair<int32_t, int32_t>> blocked;
};

// The housing door as the map controller asks it: the test's building in house scenes (kind 8).
struct HouseBuildingDoor final : HousingServices {
    explicit HouseBuildingDoor(const BuildingGrid& b) : building(b) { HousingServicesSlot().Install(this); }
    ~HouseBuildingDoor() override { HousingServicesSlot().Install(nullptr); }
    const BuildingGrid* InteriorBuilding(uint8_t kind) override { return kind == 8 ? &building : nullptr; }
    const BuildingGrid& building;
};

class Children : public ::testing::Test {
protected:
    void SetUp() override {
        FrameTick = 100'000;
        scene->sceneKind = 0;
        men->ownId = OwnId;
        men->AddMan(OwnId);
        Own().mapNumber = 1000;
        Own().x = 400;
        Own().y = 300;
        players->AddPlayer(OwnId);
        TheChildHooks().cellTaken = [this](int32_t c, int32_t r) { return mask.count({c, r}) != 0; };
    }
    void TearDown() override {
        TheChildHooks() = {};
        Tzor_MapCtrl::Hooks() = {};
    }
    Tzor_Man& Own() { return *men->OwnCharacter(); }
    void Send(uint8_t sub, const std::string& payload) { HandleChildMessage(sub, payload); }
    // Frames of 20 ms until the own child stands with no path left.
    void WalkOut(const std::function<void(const TDask_ChildMan&)>& check = {}) {
        for (int f = 0; f < 2000; ++f) {
            FrameTick += 20;
            kids->Update();
            if (check) check(*kids->ownChild);
            if (kids->ownChild->action == TDask_ChildMan::Standing && kids->pathStep < 1) return;
        }
        FAIL() << "the walk never ended";
    }
    TDask_ChildMan& MakeOwnChild(int32_t x, int32_t y) {
        kids->AddChild(OwnChildId);
        TDask_ChildMan& c = *kids->ownChild;
        c.PlaceAt(x, y, 4);
        c.map = 1000;
        return c;
    }

    Made<Tzor_SceneCtrl> scene;
    Made<Tzor_PlayerManager> players;
    Made<Tzor_ManManager> men;
    Made<Tzor_MapCtrl> map;
    Made<TDask_ChildManager> kids;
    Made<TDask_KidManager> travels;
    CapturedNotices notices;
    std::set<std::pair<int32_t, int32_t>> mask;
    // The player directory's has-child mark of a parent.
    bool Marked(int32_t parent) {
        const Tzor_Player* p = players->GetPlayer(players->IndexOfId(parent));
        return p && p->hasChild != 0;
    }
};

// ---- the list and the block ----

TEST_F(Children, ChildListSkipsTravellersKeepsKnownChildrenInPlaceAndIgnoresACutTail) {
    men->AddMan(7);
    players->AddPlayer(7);
    EntrySpec a{.id = 7 + TDask_ChildMan::IdOffset, .name = std::string(20, 'n'), .nameLength = 20};
    EntrySpec traveller{.id = 8 + TDask_ChildMan::IdOffset, .state = 5};
    EntrySpec gone{.id = 9 + TDask_ChildMan::IdOffset, .state = 6};
    EntrySpec cut{.id = 10 + TDask_ChildMan::IdOffset};
    Send(82, List({Entry(a), Entry(traveller), Entry(gone)}) + Entry(cut).substr(0, 30));
    ASSERT_EQ(kids->slotCount, 1);
    TDask_ChildMan* c = kids->FindChild(a.id);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetName(), std::string(16, 'n'));  // a length byte above 16 is cut to the field
    EXPECT_EQ(c->map, 1000);
    EXPECT_EQ(c->direction, 4);
    EXPECT_EQ(c->shownEquipment[1].item, 27068);
    EXPECT_EQ(men->FindMan(7)->hasChild, 1);
    EXPECT_TRUE(Marked(7));
    // The list keeps the child's travel record, and the travellers' entries are not stored.
    EXPECT_GE(travels->IndexOfRecord(a.id), 0);
    EXPECT_EQ(travels->IndexOfRecord(traveller.id), -1);
    const int32_t x = c->x, y = c->y;

    // The same child again, moved and in another state: only state, figure and face change.
    a.x = 900, a.y = 700, a.state = 2, a.figure = 9, a.face = 4;
    Send(82, List({Entry(a)}));
    EXPECT_EQ(kids->slotCount, 1);
    EXPECT_EQ(std::pair(c->x, c->y), std::pair(x, y));
    EXPECT_EQ(c->state, 2);
    EXPECT_EQ(c->figure, 9);
    EXPECT_EQ(c->face, 4);
}

TEST_F(Children, AWorkingChildOfTheListStartsWorkOnAPlotOnlyWhenTheAreaNamesOne) {
    std::vector<std::pair<uint8_t, uint8_t>> plots;
    TheChildHooks().setPlotUsed = [&](uint8_t area, uint8_t v) { plots.emplace_back(area, v); };
    EntrySpec w{.id = 7 + TDask_ChildMan::IdOffset, .state = 4};
    Send(82, List({Entry(w)}));
    const TDask_ChildMan* c = kids->FindChild(w.id);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->working, 1);
    EXPECT_EQ(c->workItem, 45010);
    EXPECT_EQ(plots, (std::vector<std::pair<uint8_t, uint8_t>>{{3, 1}}));
    // Back from work: the plot is freed.
    Send(77, std::string("\x87\xC3\xC9\x01", 4));
    EXPECT_EQ(c->working, 0);
    EXPECT_EQ(c->state, 0);
    EXPECT_EQ(plots.back(), (std::pair<uint8_t, uint8_t>{3, 0}));
}

TEST_F(Children, AFullManagerRefusesTheNextChildAndRemovalsLowerTheSlotCountOnlyFromTheTop) {
    for (int32_t i = 0; i < TDask_ChildManager::Capacity; ++i) ASSERT_EQ(kids->AddChild(100 + i), i);
    EXPECT_EQ(kids->AddChild(100 + TDask_ChildManager::Capacity), -1);
    EXPECT_EQ(kids->AddChild(100), -1);  // present already
    EXPECT_EQ(kids->slotCount, TDask_ChildManager::Capacity);
    kids->RemoveChild(100 + 1000);
    EXPECT_EQ(kids->slotCount, TDask_ChildManager::Capacity);
    for (int32_t i = 1001; i < TDask_ChildManager::Capacity - 1; ++i) kids->RemoveChild(100 + i);
    EXPECT_EQ(kids->slotCount, TDask_ChildManager::Capacity);
    kids->RemoveChild(100 + TDask_ChildManager::Capacity - 1);
    EXPECT_EQ(kids->slotCount, 1000);  // past every empty slot below
    EXPECT_EQ(kids->FindFreeSlot(), 1000);
    EXPECT_EQ(kids->GetChild(1000), nullptr);
    EXPECT_EQ(kids->GetChild(-1), nullptr);
}

TEST_F(Children, OwnChildBlockIsReadWholeAndARepeatRefreshesLooksButNotThePlace) {
    EXPECT_FALSE(kids->ReadOwnChild(OwnBlock("bao", 500, 400, 1000).substr(0, 1776)));
    EXPECT_EQ(kids->ownChild, nullptr);

    Send(68, OwnBlock("bao", 500, 400, 1000));
    ASSERT_NE(kids->ownChild, nullptr);
    TDask_ChildMan& c = *kids->ownChild;
    EXPECT_EQ(c.GetName(), "bao");
    EXPECT_EQ(c.GetFigure(), 3);
    EXPECT_EQ(kids->motherId, 1001);
    EXPECT_EQ(kids->fatherId, OwnId);
    EXPECT_EQ(c.shownEquipment[0].item, 20001);
    EXPECT_EQ(c.shownEquipment[1].item, 20003);
    EXPECT_EQ(c.shownEquipment[2].item, 20006);
    EXPECT_EQ(kids->equipment[1].item, 20002);
    EXPECT_EQ(kids->itemGroups[0][0].item, 45010);
    EXPECT_EQ(kids->itemGroups[0][0].uses, 9);
    EXPECT_EQ(Own().hasChild, 1);
    // Placed on the ring of 60 around the block's point, not on it.
    const double d = std::hypot(c.x - 500, 2.0 * (c.y - 400));
    EXPECT_NEAR(d, 60, 3) << c.x << "," << c.y;

    c.PlaceAt(620, 444, 2);
    Send(68, OwnBlock("mei", 100, 100, 1000));
    EXPECT_EQ(kids->slotCount, 1);
    EXPECT_EQ(c.GetName(), "mei");
    EXPECT_EQ(std::pair(c.x, c.y), std::pair(620, 444));

    kids->RemoveChild(OwnChildId);
    EXPECT_EQ(kids->ownChild, nullptr);
    EXPECT_EQ(kids->itemGroups[0][0].item, 0);
}

TEST_F(Children, StateMessagesReachTheChildAndItsTravelRecord) {
    MakeOwnChild(400, 300);
    std::string record(TDask_ChildMan::EntryBytes, '\0');
    bytes::SetLE(record, 0, OwnChildId, 4);
    travels->StoreEntry(record);
    players->GetPlayer(players->IndexOfId(OwnId))->hasChild = 1;
    auto travelState = [&] { return travels->Record(travels->IndexOfRecord(OwnChildId))->state; };
    const std::string id("\x85\xC3\xC9\x01", 4);  // 30,000,005
    Send(65, id + "xiao");
    EXPECT_EQ(kids->ownChild->GetName(), "xiao");
    Send(76, id + '\x05');
    EXPECT_EQ(kids->ownChild->state, 5);
    EXPECT_TRUE(kids->ownChild->effectFlags & TDask_ChildMan::FadeBit);  // the depart whirl
    Send(94, std::string(1, '\x02'));
    EXPECT_EQ(kids->ownChild->state, 2);
    EXPECT_EQ(travelState(), 7);  // whatever the byte
    Send(79, id);
    EXPECT_EQ(kids->ownChild->state, 7);
    EXPECT_EQ(notices.texts, std::vector<std::string>{"工具或种子用完，小孩停止做技能"_gbk});
    Send(78, id);
    EXPECT_EQ(kids->ownChild, nullptr);
    EXPECT_FALSE(Marked(OwnId));
    // Messages about unknown children or cut short change nothing.
    EXPECT_THROW(Send(76, std::string("\x01\x02", 2)), RangeError);  // the message guard drops it
    Send(77, id);
    EXPECT_EQ(kids->slotCount, 0);
}

// A child that follows a character in a walking group keeps to the group's pace: the parent's step
// tells it the slowest member's speed, and tells it again only when that pace changes.
TEST_F(Children, AFollowingChildKeepsToTheWalkingGroupsPace) {
    Tzor_ManManager::Hooks().followers = ChildFollowsMan;
    Made<Tzor_GroupManager> groups;
    Send(68, OwnBlock("kid", 400, 300, 1000));
    ASSERT_NE(kids->ownChild, nullptr);
    ASSERT_EQ(Own().hasChild, 1);
    Own().SetSpeedLevel(30);  // 400
    EXPECT_EQ(kids->ownChild->speed, 400);
    men->AddMan(9);
    men->FindMan(9)->SetSpeedLevel(10);  // 120
    groups->GetGroup(groups->AddGroup(OwnId, "g"))->AddMan(9);
    Own().Step();
    EXPECT_EQ(kids->ownChild->speed, 120);
    men->FindMan(9)->SetSpeedLevel(12);  // 148: the group's pace changes
    Own().Step();
    EXPECT_EQ(kids->ownChild->speed, 148);
    Tzor_ManManager::Hooks().followers = nullptr;
}

TEST_F(Children, SceneEntryKeepsOnlyTheOwnChildAndPlacesItWhenItIsWithItsParent) {
    TDask_ChildMan& own = MakeOwnChild(10, 10);
    kids->AddChild(7 + TDask_ChildMan::IdOffset);
    kids->AddChild(8 + TDask_ChildMan::IdOffset);
    kids->EnterScene(400, 300, 2, 1200);
    EXPECT_EQ(kids->slotCount, 1);
    EXPECT_EQ(own.map, 1200);
    EXPECT_NEAR(std::hypot(own.x - 400, 2.0 * (own.y - 300)), 90, 3);
    EXPECT_EQ(own.direction, 2);

    own.state = 4;
    own.PlaceAt(10, 10, 0);
    kids->EnterScene(400, 300, 2, 1300);
    EXPECT_EQ(std::pair(own.x, own.y), std::pair(10, 10));
}

// ---- walks and jumps ----

TEST_F(Children, WalksFollowTheClockKeepEvenSumsAndStopExactlyAtTheEnd) {
    TDask_ChildMan& c = MakeOwnChild(100, 100);
    c.WalkTo(230, 100);  // 130 px/s at speed 260
    struct Case {
        uint32_t ms;
        int32_t x, y;
    } cases[] = {{0, 100, 100}, {100, 114, 100}, {500, 166, 100}, {999, 230, 100}, {1000, 230, 100}};
    for (const Case& k : cases) {
        FrameTick = c.moveStart + k.ms;
        kids->Update();
        EXPECT_EQ(std::pair(c.x, c.y), std::pair(k.x, k.y)) << k.ms;
    }
    EXPECT_EQ(c.action, TDask_ChildMan::Standing);

    // Diagonal: every point on the way has an even sum, except where the end point clamps it.
    c.PlaceAt(0, 0, 0);
    c.WalkTo(101, 50);
    for (int f = 0; f < 100 && c.action == TDask_ChildMan::Walking; ++f) {
        FrameTick += 20;
        kids->Update();
        if (c.action == TDask_ChildMan::Walking) {
            EXPECT_EQ((c.x + c.y) % 2, 0) << c.x << "," << c.y;
        }
    }
    EXPECT_EQ(std::pair(c.x, c.y), std::pair(101, 50));

    // A walk that starts at its end stands at once.
    c.WalkTo(101, 50);
    kids->Update();
    EXPECT_EQ(c.action, TDask_ChildMan::Standing);
}

TEST_F(Children, JumpsLandExactlyOnTheTargetAndAJumpInPlaceDoesNothing) {
    TDask_ChildMan& c = MakeOwnChild(200, 200);
    kids->JumpWithParent(OwnId, 200, 200);
    EXPECT_EQ(c.action, TDask_ChildMan::Standing);

    kids->JumpWithParent(OwnId, 321, 260);
    ASSERT_EQ(c.action, TDask_ChildMan::Jumping);
    EXPECT_GT(c.jumpPoseTime, 0);
    bool rose = false;
    for (int f = 0; f < 500 && c.action == TDask_ChildMan::Jumping; ++f) {
        FrameTick += 20;
        kids->Update();
        if (c.action != TDask_ChildMan::Jumping) break;
        EXPECT_EQ((c.x + c.y) % 2, 0);
        // In the air the figure stands above the straight ground line.
        const double groundY = 200 + (260 - 200) * double(c.x - 200) / (321 - 200);
        if (c.y < groundY - 5) rose = true;
    }
    EXPECT_TRUE(rose);
    EXPECT_EQ(c.action, TDask_ChildMan::Standing);
    EXPECT_EQ(std::pair(c.x, c.y), std::pair(321, 260));
}

TEST_F(Children, AnotherPlayersChildWalksStraightBesideItsParentEvenThroughWalls) {
    men->AddMan(7);
    kids->AddChild(7 + TDask_ChildMan::IdOffset);
    TDask_ChildMan& c = *kids->FindChild(7 + TDask_ChildMan::IdOffset);
    c.PlaceAt(100, 100, 0);
    for (int r = 0; r < 60; ++r) mask.insert({12, r});
    kids->FollowParent(c.id, 400, 6, 120);
    EXPECT_EQ(c.action, TDask_ChildMan::Walking);
    EXPECT_NEAR(std::hypot(c.destX - 400, 2.0 * (c.destY - 120)), 60, 3);
    // A travelling child stays on its route.
    c.state = 5;
    c.PlaceAt(100, 100, 0);
    kids->FollowParent(c.id, 400, 6, 120);
    EXPECT_EQ(c.action, TDask_ChildMan::Standing);
}

// ---- the own child's paths ----

TEST_F(Children, WorldPathsGoStraightRoundAWallOrToTheLastFreeCellBeforeABlockedTarget) {
    TDask_ChildMan& c = MakeOwnChild(104, 200);
    // Open ground: straight to the target.
    kids->PathOnWorldMap(504, 200);
    EXPECT_EQ(std::pair(c.destX, c.destY), std::pair(504, 200));
    EXPECT_EQ(kids->pathStep, -1);

    // A wall across the way (column 16, rows 5..20): round it, never on a blocked cell.
    c.PlaceAt(104, 200, 0);
    for (int r = 5; r <= 20; ++r) mask.insert({16, r});
    kids->PathOnWorldMap(504, 200);
    EXPECT_EQ(kids->pathStep, 1);
    EXPECT_NE(std::pair(c.destX, c.destY), std::pair(504, 200));
    // Legs run between cell centres and may graze a corner of the wall, never cross into it.
    WalkOut([&](const TDask_ChildMan& k) {
        const bool inside = mask.count({k.x / 16, k.y / 16}) != 0 && k.x % 16 != 0 && k.y % 16 != 0;
        EXPECT_FALSE(inside) << k.x << "," << k.y;
    });
    EXPECT_EQ(std::pair(c.x, c.y), std::pair(504, 200));

    // A blocked target: the straight line ends at the centre of its last free cell.
    c.PlaceAt(104, 200, 0);
    mask.clear();
    for (int col = 20; col <= 22; ++col)
        for (int r = 11; r <= 13; ++r) mask.insert({col, r});
    kids->PathOnWorldMap(21 * 16 + 8, 12 * 16 + 8);
    EXPECT_EQ(std::pair(c.destX, c.destY), std::pair(19 * 16 + 8, 12 * 16 + 8));
    EXPECT_EQ(kids->pathStep, -1);
}

TEST_F(Children, FollowingOnTheWorldMapNeedsTheOwnChildWithItsParent) {
    TDask_ChildMan& c = MakeOwnChild(104, 200);
    kids->FollowOwnParent(504, 200, 4);
    EXPECT_EQ(c.action, TDask_ChildMan::Walking);
    EXPECT_NEAR(std::hypot(c.destX - 504, 2.0 * (c.destY - 200)), 60, 3);
    c.PlaceAt(104, 200, 0);
    c.state = 4;
    kids->FollowOwnParent(504, 200, 4);
    EXPECT_EQ(c.action, TDask_ChildMan::Standing);
}

TEST_F(Children, OnTheDeckTheOwnChildSailsItsBoatPlaceAfterItsParent) {
    // The ground place lies elsewhere: at sea the child moves only its place aboard.
    TDask_ChildMan& c = MakeOwnChild(40, 40);
    c.boatX = 104;
    c.boatY = 200;
    std::vector<std::pair<int32_t, int32_t>> boatWalks;
    ChildHooks& h = TheChildHooks();
    h.seaMode = [] { return true; };
    h.sendBoatWalkTarget = [&](int32_t x, int32_t y) { boatWalks.emplace_back(x, y); };
    // The deck scene, free but for the column the test walls off below.
    Made<TQuen_SceneHandle> scene20;
    scene20->columns = 60;
    scene20->rows = 40;
    auto block = [&](int32_t column, int32_t row) {
        scene20->blockedGrid[static_cast<size_t>(row) * TQuen_SceneHandle::GridSide + static_cast<size_t>(column)] = 1;
    };
    Tzor_ManManager::Hooks().followers = ChildFollowsMan;
    Own().displayX = 100;
    Own().displayY = 200;

    // The parent walks its deck place: the child's boat place follows to 60 beside it, its ground
    // place stays.
    Own().WalkDisplayTo(504, 200);
    EXPECT_EQ(c.action, TDask_ChildMan::Walking);
    FrameTick += 20;
    kids->Update();
    EXPECT_LE(std::abs(c.boatX - 104) + std::abs(c.boatY - 200), 8);
    WalkOut([](const TDask_ChildMan& k) { EXPECT_EQ(std::pair(k.x, k.y), std::pair(40, 40)); });
    EXPECT_NEAR(std::hypot(c.boatX - 504, 2.0 * (c.boatY - 200)), 60, 3);

    // A wall of deck cells across the way: the first leg goes round it and the tick sails the next
    // leg, telling the ship where the child walks.
    const int32_t fromX = c.boatX, fromY = c.boatY;
    for (int r = 0; r <= 20; ++r) block(15, r);
    Own().displayX = 504;
    Own().WalkDisplayTo(104, 200);
    EXPECT_EQ(kids->pathStep, 1);
    WalkOut();
    EXPECT_FALSE(boatWalks.empty());
    EXPECT_NE(std::pair(c.boatX, c.boatY), std::pair(fromX, fromY));
    Tzor_ManManager::Hooks().followers = nullptr;
}

class ChildInterior : public Children {
protected:
    void SetUp() override {
        Children::SetUp();
        scene->sceneKind = 8;
        // The search window starts at the cell under the view's corner, nine cells of v before it.
        map->viewX = 3 * 48;
        map->viewY = 15 * 16;
    }
    // Every leg between the child and its waypoints meets no blocked point at 6-pixel steps of its
    // longer axis.
    void ExpectClearLegs(int32_t fromX, int32_t fromY) {
        int32_t ax = fromX, ay = fromY;
        for (const auto& w : kids->Waypoints()) {
            const int32_t n = std::max(std::abs(w.X - ax), std::abs(w.Y - ay));
            for (int32_t i = 0; i <= n; i += 6) {
                const int32_t px = ax + (w.X - ax) * i / std::max(n, 1), py = ay + (w.Y - ay) * i / std::max(n, 1);
                EXPECT_FALSE(house.IsBlockedAtMapPos(px, py)) << px << "," << py;
            }
            ax = w.X, ay = w.Y;
        }
    }
    BoxBuilding house;
    HouseBuildingDoor door{house};
};

TEST_F(ChildInterior, AClearLineIsOneWaypointAndAWallIsPulledRoundAtItsCorner) {
    TDask_ChildMan& c = MakeOwnChild(5 * 48 + 24, 20 * 16 + 8);
    kids->PathInInterior(12 * 48 + 24, 20 * 16 + 8);
    ASSERT_EQ(kids->Waypoints().size(), 1u);
    EXPECT_EQ(kids->pathStep, -1);
    EXPECT_EQ(std::pair(c.destX, c.destY), std::pair(12 * 48 + 24, 20 * 16 + 8));

    // A wall at u = 8 from v = 12 to 28: the string is pulled round one end.
    for (int v = 12; v <= 28; ++v) house.blocked.insert({8, v});
    c.PlaceAt(5 * 48 + 24, 20 * 16 + 8, 0);
    kids->PathInInterior(12 * 48 + 24, 20 * 16 + 8);
    ASSERT_GE(kids->Waypoints().size(), 2u);
    EXPECT_LE(kids->Waypoints().size(), 4u);  // pulled tight, not one point per cell
    EXPECT_EQ(kids->pathStep, 1);
    EXPECT_EQ(kids->Waypoints().back().X, 12 * 48 + 24);
    ExpectClearLegs(c.x, c.y);
    WalkOut();
    EXPECT_EQ(std::pair(c.x, c.y), std::pair(12 * 48 + 24, 20 * 16 + 8));
}

TEST_F(ChildInterior, AnEnclosedTargetFallsBackToTheStraightWalkUpToTheWall) {
    TDask_ChildMan& c = MakeOwnChild(5 * 48 + 24, 20 * 16 + 8);
    for (int u = 10; u <= 14; ++u)
        for (int v = 18; v <= 22; ++v)
            if (u == 10 || u == 14 || v == 18 || v == 22) house.blocked.insert({u, v});
    kids->PathInInterior(12 * 48 + 24, 20 * 16 + 8);
    ASSERT_EQ(kids->Waypoints().size(), 1u);
    const auto w = kids->Waypoints()[0];
    EXPECT_EQ(w.Y, 20 * 16 + 8);
    EXPECT_LT(w.X, 10 * 48);
    EXPECT_GT(w.X, 10 * 48 - 7);  // the last 6-pixel step before the wall
    EXPECT_EQ(std::pair(c.destX, c.destY), std::pair(w.X, w.Y));
}

// ---- drawing ----

TEST(ChildLooks, Item27068TintsOnlyInTheFirstThreeDoubleHours) {
    TDask_ChildMan c;
    for (int32_t h = 0; h < 12; ++h) EXPECT_EQ(c.LooksTint(h), 0);
    c.shownEquipment[1].item = 27068;
    for (int32_t h = 0; h < 12; ++h) EXPECT_EQ(c.LooksTint(h), h < 3 ? 10 : 0) << h;
    c.shownEquipment = {};
    c.shownEquipment[0].item = 27068;  // another slot does not count
    EXPECT_EQ(c.LooksTint(0), 0);
}

TEST_F(Children, OnlyChildrenOnTheScenesMapInsideTheViewAndShownEnterTheDrawList) {
    struct Case {
        int32_t x, y;
        uint16_t map;
        uint8_t onMap;
        bool listed;
    } cases[] = {{400, 300, 1000, 1, true},  {-44, 0, 1000, 1, true},   {-46, 0, 1000, 1, false},
                 {844, 629, 1000, 1, true},  {845, 300, 1000, 1, false}, {400, 630, 1000, 1, false},
                 {400, 300, 1001, 1, false}, {400, 300, 1000, 0, false}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        kids->AddChild(static_cast<int32_t>(100 + i));
        TDask_ChildMan& c = *kids->FindChild(static_cast<int32_t>(100 + i));
        c.x = cases[i].x, c.y = cases[i].y, c.map = cases[i].map, c.onMap = cases[i].onMap;
    }
    MapDrawList list;
    kids->AddVisibleToDrawList(0, 0, list, 0);
    std::set<int32_t> listed;
    for (const MapDrawItem& e : list.Items()) {
        EXPECT_EQ(e.kind, MapDrawKind::Child);
        listed.insert(e.value);
    }
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(listed.count(static_cast<int32_t>(i)) == 1, cases[i].listed) << i;
}

// The children are offered sorted; the list must come out as if each visible child had been offered on
// its own in slot order: same depth order, ties (same place) in the list's own order, x at the area's
// edges, and entries already in the list kept in place.
TEST_F(Children, TheDrawListOrderIsTheOneOfOfferingEachChildInSlotOrder) {
    const int32_t vx = 1000, vy = 2000;
    uint32_t seed = 7;
    auto next = [&seed](int32_t range) { return seed = seed * 1103515245u + 12345u, static_cast<int32_t>((seed >> 8) % range); };
    for (int32_t i = 0; i < 600; ++i) {
        TDask_ChildMan& c = *kids->GetChild(kids->AddChild(100 + i));
        c.map = 1000;
        // Few distinct places, so many children share one; some fall outside either area.
        c.x = vx - 70 + 10 * next(95), c.y = vy - 10 + 10 * next(70);
    }
    for (const uint8_t kind : {0, 1}) {
        MapDrawList ours, reference;
        for (MapDrawList* l : {&ours, &reference}) l->AddPiece(-1, vx + 400, vy + 300);
        kids->AddVisibleToDrawList(vx, vy, ours, kind);
        const int32_t left = vx - (kind == 0 ? 45 : 60), right = vx + (kind == 0 ? 845 : 860),
                      bottom = vy + (kind == 0 ? 630 : 660);
        for (int32_t i = 0; i < kids->slotCount; ++i) {
            const TDask_ChildMan& c = *kids->GetChild(i);
            if (c.x >= left && c.x < right && c.y >= vy && c.y < bottom) reference.AddSlot(MapDrawKind::Child, i, c.x, c.y);
        }
        ASSERT_GT(reference.Count(), 300) << +kind;
        ASSERT_EQ(ours.Count(), reference.Count()) << +kind;
        for (int32_t k = 0; k < ours.Count(); ++k) {
            const MapDrawItem &a = ours.Items()[static_cast<size_t>(k)], &b = reference.Items()[static_cast<size_t>(k)];
            ASSERT_EQ(std::tuple(a.kind, a.value, a.secondaryKey, a.primaryKey), std::tuple(b.kind, b.value, b.secondaryKey, b.primaryKey))
                << "kind " << +kind << " entry " << k;
        }
    }
}

TEST_F(Children, TheWhirlDepartsToFullBrightnessAndArrivesBackToNone) {
    TDask_ChildMan& c = MakeOwnChild(400, 300);
    c.cityRoute = 3;
    kids->StartFade(0, 1);
    std::vector<int> levels;
    for (int step = 0; step < 24; ++step) {
        FrameTick += 101;
        c.StepFade();
        levels.push_back(c.effectLevel);
    }
    EXPECT_EQ(c.effectLevel, 255);
    EXPECT_FALSE(c.effectFlags & TDask_ChildMan::FadeBit);
    // The depart whirl ends by starting the child's line.
    EXPECT_EQ(c.cityRoute, 255);
    EXPECT_EQ(c.waypoint, 0);
    EXPECT_EQ(levels[4], 0);
    EXPECT_EQ(levels[5], 10);  // every sixth step

    kids->StartFade(0, 2);
    for (int step = 0; step < 24; ++step) {
        FrameTick += 101;
        c.StepFade();
    }
    EXPECT_EQ(c.effectLevel, 0);
    EXPECT_FALSE(c.effectFlags & TDask_ChildMan::FadeBit);

    // Departing for good, standing (the whirl turns only while the child stands, so the line's first
    // leg is walked out first): the child goes at the 24th step.
    for (int f = 0; f < 5000 && c.action != TDask_ChildMan::Standing; ++f) {
        FrameTick += 20;
        kids->Update();
    }
    ASSERT_EQ(c.action, TDask_ChildMan::Standing);
    kids->StartFade(0, 3);
    for (int step = 0; step < 24; ++step) {
        FrameTick += 101;
        kids->Update();
    }
    EXPECT_EQ(kids->ownChild, nullptr);
}

TEST(ChildLooks, TheStateIconFrameStaysInsideItsThreeFrameStrip) {
    TDask_ChildMan c;
    c.state = 3;
    std::set<int32_t> frames;
    for (int i = 0; i < 20; ++i) {
        FrameTick += 241;
        frames.insert(c.AdvanceStateIcon());
    }
    EXPECT_EQ(frames, (std::set<int32_t>{0, 1, 2}));
    c.state = 5;
    EXPECT_EQ(c.AdvanceStateIcon(), -1);
}

TEST(ChildLooks, NameTagsStandNinetyAboveTheFeetAndAHundredInACart) {
    TDask_ChildMan c;
    c.x = 500, c.y = 400;
    int32_t tx = 0, ty = 0;
    ASSERT_TRUE(c.NameTagPoint(100, 100, false, tx, ty));
    EXPECT_EQ(std::pair(tx, ty), std::pair(500 - 100 - 40, 400 - 100 - 90));
    c.cart = 600;
    EXPECT_FALSE(c.NameTagPoint(100, 100, false, tx, ty));
    c.NameTagPointInCart(100, 100, tx, ty);
    EXPECT_EQ(ty, 400 - 100 - 100);
    c.cart = 500;  // a small cart value names a screen point already
    c.NameTagPointInCart(100, 100, tx, ty);
    EXPECT_EQ(std::pair(tx, ty), std::pair(460, 300));
}

}  // namespace children_test

namespace children_test {

TEST_F(Children, DisguisesSetTheMountLooksOfKnownChildrenAndZeroEndsThem) {
    kids->AddChild(7 + TDask_ChildMan::IdOffset);
    TDask_ChildMan& c = *kids->FindChild(7 + TDask_ChildMan::IdOffset);
    std::string body(1, '\xB5');
    bytes::PutLE(body, 7, 4);  // the parent's id names the child
    bytes::PutLE(body, 5, 2);
    bytes::PutLE(body, 99, 4);  // an unknown child: nothing
    bytes::PutLE(body, 3000, 2);
    HandleChildDisguise(body + "\x01");
    EXPECT_EQ(c.riding, 1);
    EXPECT_EQ(c.mountLooks, 6);  // code 5 shows figure 6
    body.resize(5);
    bytes::PutLE(body, 0, 2);
    HandleChildDisguise(body);
    EXPECT_EQ(c.riding, 0);
    EXPECT_EQ(c.mountLooks, 0);
}

}  // namespace children_test
