#pragma once
// The children every client can see: the own child (id = own id + 30,000,000) and the children of
// other players near it, up to 2800, in slots. The manager also keeps the own child's extra data, steps
// every child each frame, makes the own child find its way after its parent and feeds the map's draw
// list. Other parts of the game name some of its operations differently; the aliases below keep those
// callers readable.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/hook.h"
#include "world/children/child_man.h"
#include "world/zor_findpath.h"

class MapDrawList;
class TChild_Route;
class Tzor_Man;
class Tzor_PlainPic;
class Tzor_Mem8bit;
class BuildingGrid;
namespace platform {
class Surface;
}

// What the children need of subsystems they may not call directly; app/ fills them. The core's own
// services (the travel records, the player directory, the scene's cells, the clock, the notices, the
// child command) are called directly (child_services.h).
struct ChildHooks {
    // The work places of the map: a seed planted, a plot taken or freed.
    Hook<void(int32_t childId, uint8_t area, uint16_t item)> plantSeed{"ChildHooks.plantSeed"};
    Hook<void(uint8_t area, uint8_t value)> setPlotUsed{"ChildHooks.setPlotUsed"};
    // A 16-pixel world cell under a world object's footprint.
    Hook<bool(int32_t column, int32_t row)> cellTaken{"ChildHooks.cellTaken"};
    // The boat controller's sea mode and its walk report; the cart manager's carriage mode.
    Hook<bool()> seaMode{"ChildHooks.seaMode"};
    Hook<void(int32_t x, int32_t y)> sendBoatWalkTarget{"ChildHooks.sendBoatWalkTarget"};
    Hook<bool()> carriageMode{"ChildHooks.carriageMode"};
};
ChildHooks& TheChildHooks();

// The own child's worn and carried items, as the server lists them.
struct ChildItemSlot {
    uint16_t item = 0;
    int16_t value = 0;
    uint8_t uses = 0;
    uint8_t mark = 0;
};

class TDask_ChildManager {
public:
    static constexpr int32_t Capacity = 2800;
    static constexpr size_t OwnBlockBytes = 1777;
    static constexpr int32_t GroupSlots = 310;

    TDask_ChildManager();
    ~TDask_ChildManager();
    TDask_ChildManager(const TDask_ChildManager&) = delete;
    TDask_ChildManager& operator=(const TDask_ChildManager&) = delete;

    // ---- the own child's path ----
    int32_t pathStep = -1;
    int32_t pathTargetX = 0, pathTargetY = 0;
    int32_t pathOriginColumn = 0, pathOriginRow = 0;

    TDask_ChildMan* ownChild = nullptr;
    int32_t slotCount = 0;
    uint8_t workKind = 0;
    // ---- the own child's extra data (the inventory, work and travel features use them) ----
    std::array<std::array<ChildItemSlot, GroupSlots>, 4> itemGroups{};
    std::array<int16_t, 3> journeyLines{};
    uint8_t journeyStage = 0;
    int32_t motherId = 0, fatherId = 0, guardianId = 0;
    std::string fatherName, motherName;
    int32_t birthday = 0;
    std::array<ChildWornItem, 9> equipment{};
    std::array<uint8_t, 24> ordinarySkills{};
    std::array<uint16_t, 10> keepList{}, pickList{};
    uint8_t keepAll = 0, pickAll = 0;
    int32_t qiThreshold = 0, innerForceThreshold = 0;
    // The effect pictures, loaded on the first fade: wind (120 x 120 frames), whirl (200 x 200 frames).
    std::shared_ptr<Tzor_Mem8bit> windPicture, whirlPicture;

    // ---- slots and lookups ----
    int32_t IndexOfChild(int32_t id) const;
    TDask_ChildMan* GetChild(int32_t n) const;
    TDask_ChildMan* FindChild(int32_t id) const { return GetChild(IndexOfChild(id)); }
    TDask_ChildMan* ChildOfParent(int32_t parentId) const { return FindChild(parentId + TDask_ChildMan::IdOffset); }
    // The lowest empty slot; Capacity when every slot is taken.
    int32_t FindFreeSlot() const;
    // -1 when the id is present already or every slot is taken (logged).
    int32_t AddChild(int32_t id);
    void RemoveChild(int32_t id);
    void RemoveOthers();
    void ClearItems();

    // ---- the route city (child_route.cpp) ----
    // The scene controller keeps the last world map entered as the children's route city; before the
    // first world map it is taken from the scene's map (a city stands for its own world map).
    static void SetRouteCity();
    // Where a journey's lines and a line's walk start: the stored route city (set first when none is),
    // 9804 read as 7000; 0 without a scene controller.
    static int32_t RouteCity();

    // ---- incoming data ----
    void ReadChildEntry(std::string_view entry);
    // The entries after the leading count; a cut tail is ignored.
    void ReadChildList(std::string_view payload);
    // False when the block is shorter than 1777 bytes (nothing changes then).
    bool ReadOwnChild(std::string_view payload);
    void RenameChild(int32_t id, std::string_view text);
    void SetChildState(int32_t id, uint8_t state);
    void ChildReturned(int32_t id);
    void ChildRemoved(int32_t id);
    void ChildStopped(int32_t id);
    void SetOwnState(uint8_t state);
    // The mount a character's child rides (looks 0: none).
    void SetChildMount(int32_t childId, uint16_t looks);
    int32_t PlaceNearParent(int32_t id, int32_t slot);
    void SetChildSpeed(int32_t parentId, int32_t speed);
    // Scene entry: the own character stands at (x, y) facing d on map m.
    void EnterScene(int32_t x, int32_t y, uint8_t d, uint16_t m);

    // ---- movement and following ----
    void Update();
    void FollowParent(int32_t childId, int32_t x, uint8_t direction, int32_t y);
    void FollowOwnParent(int32_t x, int32_t y, uint8_t direction);
    void FollowOwnParentAtSea(int32_t x, int32_t y, uint8_t direction);
    void JumpWithParent(int32_t parentId, int32_t x, int32_t y);
    void MoveOnBoat(int32_t mode, int32_t parentId, uint8_t direction, int32_t y, int32_t x);
    void PlaceOnBoat(int32_t parentId, int32_t x, int32_t y);
    void SetChildBoat(int32_t parentId, int32_t value);
    void BoardCart(const Tzor_Man& parent, int32_t cartValue);
    bool IsCellTaken(int32_t column, int32_t row) const;
    void PathOnWorldMap(int32_t x, int32_t y);
    void PathAtSea(int32_t x, int32_t y);
    // The interior's cells come from the building grid (null: the scene's building).
    void PathInInterior(int32_t x, int32_t y, const BuildingGrid* grid = nullptr);
    const std::vector<Tzor_FindDiamondPath::Waypoint>& Waypoints() const { return waypoints_; }

    // ---- drawing ----
    void AddVisibleToDrawList(int32_t viewX, int32_t viewY, MapDrawList& list, uint8_t kind) const;
    int32_t AddToSeaDrawList(int32_t parentId, MapDrawList& list) const;
    void StartFade(int32_t slot, int32_t mode);
    // An 8-bit picture from an archive entry; null when either is missing.
    static std::shared_ptr<Tzor_Mem8bit> LoadEffectPicture(const char* archive, const char* entry);
    void DrawEntry(int32_t slot, int32_t viewX, int32_t viewY, Tzor_PlainPic& target);
    // The overlay passes of a listed child: its state icon (the mark layer), and its name tags while the
    // option for children's names is on.
    void DrawMarkLayer(int32_t slot, int32_t viewX, int32_t viewY, platform::Surface& back);
    void DrawNameTags(int32_t slot, int32_t viewX, int32_t viewY, platform::Surface& back);
    // The child's name tag: the cart's style while the carriage ride shows it, else the plain one.
    void DrawNameTagOf(TDask_ChildMan& child, int32_t viewX, int32_t viewY, platform::Surface& back);

    // ---- other names for the same operations ----
    void ChildFollow(int32_t childId, int32_t x, uint8_t d, int32_t y) { FollowParent(childId, x, d, y); }
    void ChildJump(int32_t parentId, int32_t x, int32_t y) { JumpWithParent(parentId, x, y); }
    void OwnChildFollow(int32_t x, int32_t y, uint8_t d) { FollowOwnParent(x, y, d); }
    void StepAll() { Update(); }
    void ApplyChildList(std::string_view payload) { ReadChildList(payload); }
    bool ApplyOwnChild(std::string_view payload) { return ReadOwnChild(payload); }
    int32_t PlaceChildAtParent(int32_t id, int32_t slot) { return PlaceNearParent(id, slot); }
    void PlaceFollower(int32_t parentId, int32_t x, int32_t y) { PlaceOnBoat(parentId, x, y); }
    void MoveFollower(int32_t mode, int32_t parentId, uint8_t d, int32_t y, int32_t x) { MoveOnBoat(mode, parentId, d, y, x); }
    void SetChildShipFlag(int32_t parentId, int32_t value) { SetChildBoat(parentId, value); }

    // --- inventory, equipment, supplies and work (child_items.cpp, child_work.cpp) ---
    // The group (0..3) of an item by its item-table kind; -1 when the item has no group.
    static int32_t ItemGroupOf(uint16_t item);
    void AddItem(uint16_t item, int16_t value, uint8_t uses);
    // match 1: item, value and uses equal; 2: item equal and marked 16; 3: as 1 and marked 18. Work
    // items ignore the match and take the stack with the fewest uses.
    void TakeItem(int32_t match, uint16_t item, uint8_t uses, int16_t value);
    // Slot of the item with the lowest uses in the group (ties: lowest slot); -1 when absent.
    int32_t FindItemSlot(int32_t group, uint16_t item) const;
    void LoadItems(const ChildItemSlot* entries, int32_t count);
    void CompactItems();
    int32_t CountItems(uint16_t item, uint8_t uses) const;
    int32_t CountItemStacks(int32_t match, uint16_t item, int16_t value, uint8_t uses) const;
    void SetItemMark(uint16_t item, int16_t value, uint8_t mark, uint8_t uses);
    void SetItemUses(uint16_t item, int16_t value, uint8_t newUses, uint8_t oldUses);
    int32_t TotalItemWeight() const;
    int32_t CountUsedSlots() const;
    // Equipment slots are 1..9; other slot numbers are dropped (logged).
    void SetShownEquipment(int32_t childId, uint16_t item, int32_t slot, uint8_t uses, int16_t value);
    void EquipItem(int32_t childId, uint16_t item, int32_t slot, uint8_t uses, int16_t value);
    void UnequipItem(int32_t childId, uint16_t item, int32_t slot, uint8_t uses, int16_t value);
    void ReadSkills(std::string_view block);
    // Inner force restored from the supplies of group 3; true when stacks were used.
    bool UseSupplies(int32_t attribute, int32_t current, int32_t threshold);
    // The message 191 item sub-codes 69..75, 80, 90..93, 98; false for other sub-codes.
    bool ReadItemMessage(uint8_t sub, std::string_view payload);
    // Work: the tool (or seed) to use, -1 / -2 when missing; the reach of an item.
    int32_t FindWorkItem() const;
    bool IsWithinWorkRange(int32_t pointerX, int32_t pointerY, int32_t item, int32_t viewX, int32_t viewY) const;
    static int32_t WorkReachSquared(int32_t item);
    // The pick-target click: area is what the work component found at the point (-1: none).
    void StartWorkAt(int32_t pointerX, int32_t pointerY, int32_t viewX, int32_t viewY, int32_t area);

private:
    int32_t OwnId() const;
    // A working child stops; its plot is freed.
    void StopWorking(TDask_ChildMan& c);
    // Walks the own child along the first leg of a world or scene path (cell size 16 or 20).
    void PathOnGrid(int32_t x, int32_t y, int32_t cell, bool sea);
    bool LineClear(const BuildingGrid& g, int32_t ax, int32_t ay, int32_t bx, int32_t by) const;

    std::array<std::unique_ptr<TDask_ChildMan>, Capacity> children_;
    Tzor_FindPath finder_;
    Tzor_FindDiamondPath diamond_;
    std::vector<Tzor_FindDiamondPath::Waypoint> waypoints_;
    int32_t pathCell_ = 16;
    // The visible children of one draw pass, sorted before they enter the list: in order, each lands
    // at (or near) the list's end instead of moving everything after it.
    mutable std::vector<uint64_t> visible_;
};
