#pragma once
// The flat things lying on the battlefield, drawn before anything that stands: the backdrop of some open
// fields, the ponds, stones and grass of the open field, the remains of the fallen and the items lying on
// cells. Each drawing first works out what it draws (a plan the tests read) and then draws the plan.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class TKesh_Fight;

// One cell of a battle picture sheet copied keyed into the frame picture.
struct BattleSheetDraw {
    int32_t slot = 0;  // the battle picture slot (battle_pictures.h)
    int32_t width = 0, height = 0, originX = 0, originY = 0;
    int32_t row = 0, column = 0;
    int32_t x = 0, y = 0;
    bool operator==(const BattleSheetDraw&) const = default;
};

// The picture slots the ground layer and the battlefield objects read.
namespace groundslots {
inline constexpr int32_t Bone = 3, Obj0 = 4, T010 = 7, ABone = 9, B10200 = 10, B11200 = 11, Bk916 = 20,
                         Break3 = 23, T00920 = 46, T00921 = 47, T00923 = 49;
}

// The large backdrop of mode 4's open field with map kind 2; none otherwise.
std::optional<BattleSheetDraw> BattleBackdropPlan(TKesh_Fight& fight);
// The field pictures of modes 4 and 9; nothing while staff see through the field (seeThrough).
std::vector<BattleSheetDraw> BattleFieldPicturesPlan(TKesh_Fight& fight, bool seeThrough);
// One remains picture of kind 0..8 with its seed at a cell's screen point (cx, cy); none for kind 2 and
// kinds above 8.
std::optional<BattleSheetDraw> BattleRemainsPicture(TKesh_Fight& fight, uint8_t kind, uint8_t seed, int32_t cx,
                                                    int32_t cy);
// The remains of the fallen in the merged table, then of the remains ring.
std::vector<BattleSheetDraw> BattleRemainsPlan(TKesh_Fight& fight);

// What the ground items need from the own role: its special-item lists and its headquarters map.
struct GroundRoleTables {
    const std::vector<uint8_t>* headquartersMap = nullptr;  // 2 bytes per cell, rows of 151 cells
};
inline constexpr int32_t HeadquartersMapSide = 151;

struct GroundItemDraw {
    uint16_t item = 0, value = 0;
    int32_t x = 0, y = 0;
    bool operator==(const GroundItemDraw&) const = default;
};
struct GroundTextDraw {
    int32_t x = 0, y = 0;
    std::string text;  // GBK
};
struct GroundItemsPlan {
    std::vector<GroundItemDraw> items;
    std::vector<GroundTextDraw> names;  // in yellow
};
// The items lying on cells by battle mode. Writes the screen position of each cell it looks at for an
// item (the pointer's hit tests read them). itemName gives an item's name (empty when unknown).
using GroundItemName = std::string (*)(uint16_t item);
GroundItemsPlan BattleGroundItemsPlan(TKesh_Fight& fight, const GroundRoleTables& role, GroundItemName itemName);

// True when one of the three look codes is non-zero and stands in one of the three 30-entry lists of show
// items (the items whose looks light the special-equipment aura).
bool BattleHasSpecialItem(const std::array<int32_t, 3>& looks);

// The frame's ground-layer steps, drawn into the frame picture (no-ops without a battle).
void BattleDrawBackdrop();
void BattleDrawFieldPictures();
void BattleDrawRemains();
void BattleDrawGroundItems();
// Draws planned sheet cells into the frame picture.
void BattleDrawSheetCells(const std::vector<BattleSheetDraw>& cells);
