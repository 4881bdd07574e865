#pragma once
// The battlefield objects drawn among the fighters in depth order: trees and bushes of the open field,
// the battle scene's elements, the sea battle's elements and the placed pieces of a headquarters with
// their life bars. What an object draws is worked out first (a plan the tests read), then drawn.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "base/hook.h"
#include "battle/ground_layer.h"

class TKesh_Fight;
struct DepthList;

// A headquarters piece's zone record as the object drawer reads it.
struct BattleZonePiece {
    uint16_t kind = 0;   // the NPC number of the piece
    uint16_t value = 0;  // the piece's value in the layout
    uint16_t row = 0, column = 0;
    uint8_t height = 0, frame = 0;
    uint8_t pictureFlag = 0;  // 2: drawn from a battle picture
    int32_t life = 0;         // 0..35
    uint8_t barFlag = 0, look = 0, state = 0, targetable = 0, highlight = 0;
    bool inSafeZone = false;  // the piece's row lies in the safe zone
};

// What the object drawer reads outside the battle state.
struct FieldObjectSources {
    bool seeThrough = false;  // staff holding Ctrl see through every object
    uint8_t shipKind = 0;     // the own ship's kind byte
    int32_t mapNumber = 0;    // the scene controller's map number
    std::vector<int32_t> sceneElements;                     // the element number of scene element n
    std::function<int32_t(int32_t element)> elementKind;    // mode 8: the element's kind code
    std::vector<int32_t> pieceZones;                        // the zone record of placed piece n
    std::function<bool(int32_t zone, BattleZonePiece&)> zonePiece;
};

struct FieldObjectPlan {
    std::vector<BattleSheetDraw> cells;
    struct Element {
        int32_t xOffset = 0, yOffset = 0;
        uint8_t blend = 0, frame = 0;
        int32_t element = 0;
        bool operator==(const Element&) const = default;
    };
    std::optional<Element> element;
    struct Piece {
        int32_t xOffset = 0, yOffset = 0;
        uint8_t look = 0, blend = 0;
        int32_t piece = 0;
        bool operator==(const Piece&) const = default;
    };
    std::optional<Piece> piece;
    struct Bar {
        int32_t life = 0, y = 0, x = 0;
        bool operator==(const Bar&) const = default;
    };
    std::optional<Bar> bar;
};

// The drawing of depth-list entry `position` (an object entry: value 1000 + n).
FieldObjectPlan BattleFieldObjectPlan(TKesh_Fight& fight, const DepthList& list, int32_t position,
                                      const FieldObjectSources& sources);
// The frame's object step: plans and draws the entry (a no-op without a battle).
void BattleDrawObject(int32_t position);

// The bounds of the numbers the drawer indexes with.
inline constexpr int32_t MaxPlacedPieces = 2500, MaxZoneRecord = 1500, MaxSceneElements = 256;

// What the object drawer reaches in parts of the client not here yet; app/ wires them.
struct FieldObjectHooks {
    // The own ship's kind byte (0 when not at sea).
    Hook<uint8_t()> shipKind{"FieldObjectHooks.shipKind"};
};
FieldObjectHooks& TheFieldObjectHooks();
