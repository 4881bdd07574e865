#pragma once
// Items thrown out of a point (a chest, a treasure creature) that fly on an arc to where they land and
// then lie as ordinary ground items. One global manager exists while items fly: the first throw makes
// it, it frees itself when every item has landed, and a scene entry drops it with everything in the air.
#include <cstdint>
#include <string_view>
#include <vector>

class MapDrawList;
class ShowRandom;

class TBolk_GushItem {
public:
    // Sets the arc from the current point to the target; a target nearer than 5 pixels lands on the
    // next step.
    void Launch(uint32_t now, ShowRandom& random);
    // Moves along the arc at most once per 50 ms.
    void Step(uint32_t now);
    // Shadow on the ground and the picture above it, into the scene picture; in a battle the view is
    // added instead of taken off.
    void Draw(int32_t viewX, int32_t viewY, bool inBattle) const;

    int32_t x = 0, y = 0;
    int32_t height = 0;  // above the ground point, negative upwards
    int32_t targetX = 0, targetY = 0;
    int32_t previousX = 0, previousY = 0, previousHeight = 0;
    int32_t startX = 0, startY = 0;
    bool landed = false;
    int32_t distance = 0;
    int32_t speed = 0;  // ground pixels per second
    int32_t half = 0;
    int32_t peak = 0;  // -149..-50
    double arcFactor = 0;
    long double xSignAngle = 0, ySignAngle = 0, slope = 0, angle = 0;
    uint32_t lastStep = 0, startTime = 0;
    uint16_t item = 0, amount = 0;
    uint8_t kind = 0;
    bool active = false;
};

class TBolk_GushItemMrg {
public:
    static constexpr int32_t MaxItems = 1999;
    static constexpr size_t EntryBytes = 9;
    static constexpr uint16_t ThrowingNpcKind = 38708;

    ~TBolk_GushItemMrg();

    // The body after the sub-code: mode, origin, then 9-byte entries. A cut last entry is left out, and
    // entries beyond 1,999 items in the air are dropped.
    void Feed(std::string_view body, uint32_t now, ShowRandom& random);
    // Active items inside the view of the scene kind, in slot order.
    void ListVisible(MapDrawList& list, uint8_t sceneKind, int32_t viewX, int32_t viewY) const;
    // Steps and lands the items; frees the manager (this object) when none was left in the air.
    void Tick(uint32_t now);
    int32_t FindFlying(uint16_t item, uint16_t amount, int32_t targetX, int32_t targetY, uint8_t kind) const;
    void RemoveFlying(uint16_t item, uint16_t amount, int32_t targetX, int32_t targetY, uint8_t kind);
    void Clear();
    // Frees the global manager, dropping what is in the air without making ground items.
    static void FreeInstance();

    int32_t Count() const { return static_cast<int32_t>(items.size()); }
    // The item in a slot, null outside 0..count-1.
    TBolk_GushItem* At(int32_t slot);

    uint8_t mode = 0;
    std::vector<TBolk_GushItem> items;
};

// The flying item of a draw-list entry, drawn at the view.
void DrawGushItemEntry(int32_t slot, int32_t viewX, int32_t viewY);
