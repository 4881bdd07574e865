#pragma once
// The world-object table of the current map: players' camp fires, the wish tree, the sand castles that
// organisations build and the work areas of the advanced life skills, one table of 2500 slots, with the
// pictures they are drawn with. Stalls stand in the stall list beside it (AddStreetStall and its twins).
// The table answers what the map asks of it: is a point taken (IsPlaceTaken), is a walk cell blocked by a
// work area (IsOnWorkAreaBlock), which object has an id (FindObject).
//
// It is made by the first message that needs it and freed on every map entry; the scene update ticks it,
// the map's draw pass registers its objects and draws them (world_objects_draw.cpp).
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/hook.h"
#include "world/zor_mapobject.h"

class Tzor_Mem8bit;
class Tzor_MrgFile;

// A rectangle of an object's animated pictures: left, top inclusive; right, bottom exclusive.
struct WorldObjectRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// One world object. Kinds: 1 camp fire, 3 wish tree, 6 sand castle, 21 work area, 22 stall. It is the
// map object under the pointer when the pointer lies on one of its drawn pixels; a click goes to the
// features through WorldObjectServices.
class TDask_ItemNpc : public Tzor_MapObject {
public:
    static constexpr uint8_t Campfire = 1, WishTree = 3, Sandcastle = 6, WorkArea = 21, Stall = 22;

    int32_t Id = 0;                   // owner (camp fire, castle, stall), map (tree) or area number
    int32_t X = 0, Y = 0;             // map point of the picture's top-left
    int32_t AnchorX = 0, AnchorY = 0;  // depth-sort and visibility point
    int32_t SignX = 0, SignY = 0;
    uint32_t LastFrameTick = 0, LastSecondTick = 0;
    uint8_t RiseOffset = 0;
    uint16_t Frame = 0, SubFrame = 0;
    uint8_t FrameCount = 0, SubFrameCount = 0;
    uint16_t FrameInterval = 0;
    uint8_t Kind = 0, Variant = 0, State = 0, Stage = 0;
    WorldObjectRect SourceRect, SourceRect2;
    bool Weak = false, Busy = false;
    std::string Name;         // GBK: a castle's organisation, a work area's item
    int32_t ShownNumber = 0;  // a castle's last change; the tree's lighting seconds (16-bit on the wire)
    uint16_t ItemNumber = 0;
    std::array<std::pair<int16_t, int16_t>, 3> Blocks{};  // walk-cell blocks (5 x 2 cells from each)
    uint8_t BlockCount = 0;                               // how many of Blocks the kind set
    uint8_t Decoration = 0;
    std::array<std::string, 5> AdLines{};
    uint8_t ShowAds = 0, AdIndex = 0;
    uint32_t AdTick = 0;
    uint16_t AdColour = 0xF800;
    std::string OwnerName;
    int32_t OwnerId = 0;
    std::array<int32_t, 4> Workers{};

    // An object of the kind with its animation defaults.
    explicit TDask_ItemNpc(uint8_t kind);
    ~TDask_ItemNpc() override;
    void Click() override;
};

// One good shown on a stall: its place (1..) and item number.
struct StallShownGood {
    uint8_t position = 0;
    uint16_t item = 0;
};

class TDask_ItemNpcManager {
public:
    static constexpr int32_t Capacity = 2500;
    // The picture groups (also the kinds they draw).
    static constexpr uint8_t CampfireGroup = 1, WishTreeGroup = 3, SandCastleGroup = 6, WorkAreaGroup = 21,
                             StallGroup = 22;
    static constexpr int32_t LightCount = 39;
    static constexpr size_t MostShownGoods = 10;
    static constexpr size_t Lines = 5, LineBytes = 50;

    TDask_ItemNpcManager();
    ~TDask_ItemNpcManager();
    TDask_ItemNpcManager(const TDask_ItemNpcManager&) = delete;
    TDask_ItemNpcManager& operator=(const TDask_ItemNpcManager&) = delete;

    // ---- table ----
    // Loads a group's pictures once; true when this call loaded them.
    bool LoadPictures(uint8_t group);
    bool PicturesLoaded(uint8_t group) const;
    // The named entry of the archive as a keyed picture (key colour 0); a missing or damaged entry leaves
    // the target empty (nothing is drawn for it).
    static void LoadPicture(Tzor_MrgFile& archive, std::unique_ptr<Tzor_Mem8bit>& target, std::string_view name);
    void ReleaseAll();

    // Null for a free slot or one outside 0..2499.
    TDask_ItemNpc* GetObject(int32_t slot);
    const TDask_ItemNpc* GetObject(int32_t slot) const;
    int32_t FirstFreeSlot() const;
    // The lowest slot whose object has this id and kind, -1 when none.
    int32_t FindObject(int32_t id, uint8_t kind) const;
    // The new object's slot, -1 (nothing made) when the table is full.
    int32_t AddObject(int32_t id, uint8_t kind, int32_t x, int32_t y, uint8_t variant, uint8_t state);
    // A sand castle playing its finishing animation stays.
    void RemoveObject(int32_t id, uint8_t kind);
    int32_t ScanLimit() const { return scanLimit_; }

    // ---- what the map asks ----
    // A map point inside a castle's box, a mining area's box, or a stall's rectangle overlapping the
    // 250 x 150 a new stall at the point would take. The kind of what is being placed plays no part.
    bool IsPlaceTaken(int32_t x, int32_t y, uint8_t kind = 0) const;
    // A 16-pixel walk cell inside one of the 5 x 2 blocks a work area set.
    bool IsOnWorkAreaBlock(int32_t cellX, int32_t cellY) const;
    // The same test for the walkers of the map (characters, children): a cell on a work-area block.
    bool IsCellInFootprint(int32_t cellX, int32_t cellY) const { return IsOnWorkAreaBlock(cellX, cellY); }
    // The map's walkers ask the block test only while work areas or stalls are shown.
    bool BlockingOn() const { return PicturesLoaded(WorkAreaGroup) || PicturesLoaded(StallGroup); }
    // The slot of the first object whose footprint holds the map point, -1 when none.
    int32_t ObjectAtPoint(int32_t x, int32_t y) const;
    // Whether the character owns an object of that kind here (camp fire 1, pumpkin 2, tree 5, castle 6).
    bool OwnsObjectOfKind(int32_t owner, uint8_t kind) const { return FindObject(owner, kind) >= 0; }

    // ---- messages (184, 189) ----
    void SetCampfireVariant(int32_t id, uint8_t variant);
    void SetCampfireState(int32_t id, uint8_t state);
    // 10-byte records: i32 id, u16 x, u16 y, u8 variant, u8 state.
    void AddObjectList(uint8_t kind, std::string_view payload);
    void HandleSandcastleMessage(uint8_t subCode, std::string_view payload);
    void UpdateProgress(uint8_t kind, int32_t id, int32_t threshold, uint8_t value);
    // u16 id, u16 x, u16 y, u16 seconds.
    void AddWishTree(std::string_view payload);
    // i32 player id, the wish text.
    void ShowWish(std::string_view payload);
    // 13-byte records: u16 item, i32 owner, u16 area, u16 x, u16 y, u8 operation.
    void ApplyWorkAreaList(std::string_view payload);
    static void SetSandcastleStage(TDask_ItemNpc& castle);
    // The names the type-184 handlers first knew these by.
    void SetTag(int32_t id, uint8_t variant) { SetCampfireVariant(id, variant); }
    void SetFireState(int32_t id, uint8_t state) { SetCampfireState(id, state); }
    void HandleSandCastleMessage(uint8_t subCode, std::string_view payload) { HandleSandcastleMessage(subCode, payload); }
    void HangWish(std::string_view payload) { ShowWish(payload); }
    static bool IsRoastable(uint16_t item);
    // Refuses an item that cannot be roasted, else asks the server to roast it on the camp fire.
    static void SendRoast(int32_t campfireId, uint16_t item, uint16_t value, uint8_t uses);

    // ---- frame ----
    void Tick(uint32_t now);
    void RegisterDrawItems(int32_t viewX, int32_t viewY);

    // ---- wish-tree lights ----
    void NewLightPattern();
    void StepLightChase();
    std::vector<int32_t> LitLights;
    bool LitLightsMade = false;
    std::array<uint16_t, LightCount> LightOffsetX{}, LightOffsetY{};
    bool ChaseRunning = false;
    uint8_t ChaseDirection = 0;  // 1 up, 2 down
    std::array<std::array<int16_t, 4>, 6> DecorationOffsets{};

    // ---- pictures by group ----
    struct Pictures {
        std::array<std::unique_ptr<Tzor_Mem8bit>, 3> fires;         // bfire, mfire, sfire
        std::array<std::unique_ptr<Tzor_Mem8bit>, 5> grills;        // gempty .. gpig (variants 1..5)
        std::unique_ptr<Tzor_Mem8bit> tree;                         // XMasTree
        std::array<std::unique_ptr<Tzor_Mem8bit>, 5> snowmen;       // snowpm1..5
        std::array<std::unique_ptr<Tzor_Mem8bit>, LightCount> lights;  // TL01..TL39
        std::unique_ptr<Tzor_Mem8bit> sandBase;                     // ksand00
        std::array<std::array<std::unique_ptr<Tzor_Mem8bit>, 6>, 3> castles;  // ksand11..36
        std::array<std::unique_ptr<Tzor_Mem8bit>, 3> castleEffects;  // 012, 374, 014
        std::array<std::unique_ptr<Tzor_Mem8bit>, 3> ores;           // sun, moon, star
        std::array<std::unique_ptr<Tzor_Mem8bit>, 6> trees;          // rTree1 .. bTree2
        std::array<std::unique_ptr<Tzor_Mem8bit>, 3> fish;           // yfish, rfish, bfish
        std::array<std::unique_ptr<Tzor_Mem8bit>, 3> seeds;          // rSeed, ySeed, bSeed
        std::array<std::unique_ptr<Tzor_Mem8bit>, 20> stalls;        // Vendor01..10, goods11..20
        std::unique_ptr<Tzor_Mem8bit> stallSign;                     // Vendor22
    };
    Pictures pictures;

    // ---- stalls (the stall list; their signs turn over their owners) ----
    struct Stall {
        int32_t owner = 0;
        int32_t x = 0, y = 0;
        uint8_t kind = 0, flag = 0;
        bool portable = false;
        std::vector<StallShownGood> goods;
    };
    struct StallSign {
        bool marked = false;  // the owner's stall stands on the map
        uint16_t labelColour = 0xF800;
        int32_t x = 0, y = 0;
        uint8_t lineCount = 0;
        std::array<std::string, 5> lines{};  // at most 20 bytes each
        uint8_t lineIndex = 0;
        uint32_t lineTick = 0;
    };
    void AddStreetStall(int32_t owner, int32_t x, int32_t y, uint8_t kind, uint8_t flag,
                        const std::vector<StallShownGood>& goods);
    void AddPortableStall(int32_t owner, int32_t x, int32_t y, uint8_t kind, uint8_t flag,
                          const std::vector<StallShownGood>& goods);
    void RemoveStall(int32_t owner);
    const Stall* FindStall(int32_t owner) const;
    // The layer shows stalls: the ground item list then keeps their goods.
    bool ShowsStalls() const { return !stalls.empty(); }
    std::vector<Stall> stalls;
    std::map<int32_t, StallSign> signs;
    uint16_t stallLabelColour = 0;
    uint8_t lineCount = 0;
    std::array<std::string, Lines> lines{};
    std::string title;

private:
    void PlaceStall(Stall stall);
    void LoadGroup(uint8_t group);
    bool StallTakes(int32_t x, int32_t y) const;

    std::array<std::unique_ptr<TDask_ItemNpc>, Capacity> items_;
    int32_t scanLimit_ = 0;
    std::array<bool, 32> loaded_{};
};

namespace platform {
class Surface;
}

// Per-object animation and drawing (world_objects_draw.cpp). The main pass draws into the scene picture
// (hit-testing the pointer) and merges lights into the light picture; the label and hover passes draw
// onto the back surface.
void AnimateWorldObject(TDask_ItemNpc& object, uint32_t now);
void DrawWorldObject(TDask_ItemNpc& object, int32_t viewX, int32_t viewY);
void DrawWorldObjectOverlay(TDask_ItemNpc& object, int32_t viewX, int32_t viewY, platform::Surface& back);
void DrawWorldObjectHoverText(TDask_ItemNpc& object, int32_t viewX, int32_t viewY, platform::Surface& back);
// A light halo of size 1..4 centred on the screen point, merged into the light picture.
void AddObjectLight(const TDask_ItemNpc& object, int32_t size, int32_t cx, int32_t cy);
// The double hour (0..11) of the game clock in which camp fires light up: night.
bool IsCampfireLightHour(int32_t doubleHour);

// What the table asks of the layers above it.
struct WorldObjectHooks {
    // The resource radar closes when it shows this area.
    Hook<void(uint16_t area)> closeRadarOf{"WorldObjectHooks.closeRadarOf"};
    // The roasting window: whether it is open, the camp fire it roasts on, and closing it.
    Hook<bool()> roastingOpen{"WorldObjectHooks.roastingOpen"};
    Hook<int32_t()> roastingSlot{"WorldObjectHooks.roastingSlot"};
    Hook<void()> closeRoasting{"WorldObjectHooks.closeRoasting"};
    // The placing step of a snowman (4) or sand castle (6) at the pointer, when the player owns none.
    Hook<void(int32_t kind)> placeAtPointer{"WorldObjectHooks.placeAtPointer"};
};
WorldObjectHooks& TheWorldObjectHooks();
