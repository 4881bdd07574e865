#pragma once
// What the headquarters engine draws beyond furniture: walls joined with their neighbours, buildings in
// their siege damage states, the guardian beasts' name labels and the animated building effects. Rules
// first (pure, testable), then the drawing operations on the headquarters drawer.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "housing/house_draw.h"
#include "media/mmxutil.h"

class TVosk_KDraw;
class Tzor_MrgFile;

// One picture to draw for a piece: the picture and where, relative to the piece's own place (dx to the
// right, dy downwards; a wall's upper half is raised: dy -160).
struct HqPieceDraw {
    uint16_t picture = 0;
    int32_t dx = 0, dy = 0;
    bool operator==(const HqPieceDraw&) const = default;
};
// At most two pictures stand for one piece.
struct HqPieceDraws {
    std::array<HqPieceDraw, 2> at{};
    int32_t count = 0;
    void Add(uint16_t picture, int32_t dx = 0, int32_t dy = 0) { at[static_cast<size_t>(count++)] = {picture, dx, dy}; }
    bool operator==(const HqPieceDraws&) const = default;
};

namespace hq_walls {

// The wall grid's slot of (col, row, layer), or SIZE_MAX off the 300 x 300 x 3 grid.
size_t SlotIndex(int32_t col, int32_t row, int32_t layer);
bool IsStoneWall(uint16_t picture);   // pictures 1..3
bool IsWoodWall(uint16_t picture);    // pictures 4..6
// The join value of a wall picture at (col, row) from what its neighbours hold (wallAt(c, r) gives the
// neighbour's picture, 0 for none): stone walls bit 2 east (col + 1) and bit 1 south (row + 1), neighbours
// beyond cell 298 not looked at; wooden walls bit 4 east, 2 south, 1 west, 8 north. Other pictures 0.
template <class WallAt>
int32_t JoinValue(uint16_t picture, int32_t col, int32_t row, WallAt&& wallAt);
// The pictures a wall of that join value is drawn with; other pictures are drawn unchanged.
HqPieceDraws JoinedPictures(uint16_t picture, int32_t value);
// Fills the wall grid from the engine's draw lists (every piece of a wall picture, with its record), after
// emptying the slots it filled before. The editor writes its new walls the same way.
void RefillWallGrid(KInteriorEngine& engine);

}  // namespace hq_walls

namespace hq_siege {

// A siege runs on the headquarters layout of a battleground (battle kinds 11, 13, 15, or 12 on 9601..9603).
bool IsSiege(const KSceneRef& scene);
// The pictures a record in damage state 3 or 4 shows in place of `picture`; none (count 0) when the
// picture is not drawn in that state. Pictures of other buildings are never drawn in these states.
HqPieceDraws DamagedPictures(uint16_t unitCode, uint16_t picture, uint8_t state);
// The on-screen test of a piece whose cell box has its top-left corner at (x, y).
bool OnScreen(int32_t x, int32_t y, int32_t map, int32_t extraHeight);

// ---- guardian beasts ----
// The stage's eight beast slots (kinds 93, 94, 95, 97, 96, 160, 161, 162 in slot order).
struct BeastSlot {
    uint8_t status = 0;  // 0 none; 1, 2, 3 a beast in one of three colours
    uint8_t level = 0;   // 1..5
    int32_t look = 0;    // the figure drawn for the beast
};
std::array<BeastSlot, 8>& BeastSlots();
// The slot of a beast kind or of a beast figure picture (1001..1008); -1 for anything else.
int32_t SlotOfBeastKind(int32_t kind);
int32_t SlotOfBeastPicture(uint16_t picture);
const std::string& BeastName(int32_t kind);  // empty for other kinds
// The label's offset from where the figure was drawn last, by kind, level and status.
std::pair<int32_t, int32_t> BeastLabelOffset(int32_t kind, const BeastSlot& slot);
// The slot of a beast standing in a headquarters, from that headquarters' holy-beast record: its grown
// branch picks the colour (0 still unmarked, above 3 the last colour), its stage the level (outside 1..5:
// none), its figure the look.
BeastSlot BeastSlotFromHolyBeast(uint8_t grown, uint8_t stage, int32_t figure);
// The headquarters site (1..8) whose holy beast stands on a courtyard or hall map; 0 elsewhere.
int32_t HolyBeastSiteOfMap(int32_t map);
// The name drawn over a beast figure drawn at (figureX, figureY): text, place, 24-pixel font or 16, colour.
struct BeastLabel {
    const std::string* text = nullptr;
    int32_t x = 0, y = 0;
    bool large = false;
    uint16_t colour = 0;
};
// None (text null) for kinds that are no guardian beast.
BeastLabel BeastLabelAt(int32_t kind, const BeastSlot& slot, int32_t figureX, int32_t figureY);

// ---- building effects ----
// One strip frame to add onto the frame picture: strip name number ("24".."39"), its source band, and
// where its top-left lands.
struct EffectDraw {
    int32_t strip = 0;
    PicRect band{};
    int32_t x = 0, y = 0;
    bool operator==(const EffectDraw&) const = default;
};
class BuildingEffects {
public:
    static constexpr int32_t FirstStrip = 7, LastStrip = 39;
    // Reads the strips "7".."39" from pic\Tenth.mrg (a missing one stays empty and is never drawn).
    void Load(Tzor_MrgFile* archive);
    // Advances the counters for an effect call at `now` (ms); counters B and C only for the pictures that
    // carry them.
    void Step(uint16_t picture, uint32_t now);
    // The frames a piece of `picture` drawn with its top-left at (x, y) adds, for the current counters.
    std::vector<EffectDraw> Plan(uint16_t picture, int32_t x, int32_t y, uint8_t state) const;
    // Adds the planned frames onto the target, skipping strips not loaded.
    void Draw(Tzor_PlainPic& target, const std::vector<EffectDraw>& draws) const;
    bool StripLoaded(int32_t strip) const;

    uint8_t A = 0, B = 0, C = 0;
    uint32_t StampA = 0, StampB = 0, StampC = 0;

private:
    std::array<std::unique_ptr<Tzor_Mem8bit>, LastStrip - FirstStrip + 1> strips_{};
};
// The client option that runs the effects; on unless the player turns it off.
bool& EffectsSwitch();

}  // namespace hq_siege

// ---- the drawing operations of the headquarters drawer ----
struct HqDrawState {
    hq_siege::BuildingEffects effects;
    uint8_t flash = 0;  // the battle's hit flash of the piece drawn in its hit look
    // The beast label: the kind under the pointer and where its figure was drawn.
    int32_t beastX = 0, beastY = 0;
    // The label of the guardian beast under the pointer, placed where its figure was drawn last; the
    // scene's hover pass draws it over every overlay in the frame it was placed (tick).
    uint16_t hoveredBeastKind = 0;
    hq_siege::BeastLabel hoveredBeastLabel;
    uint32_t hoveredBeastTick = 0;
};
HqDrawState& TheHqDrawState();

// The context the drawer's pieces are drawn in (scene kind, pointer, hooks).
KPieceDrawContext HqDrawContext(KInteriorEngine& engine);
// Draws a piece with its wall joins (see hq_walls). seeThrough and tint as the picture cache takes them.
void DrawWallJoined(TVosk_KDraw& draw, const KPieceDrawContext& ctx, int32_t viewX, int32_t viewY, uint8_t state,
                    uint16_t record, bool seeThrough, int32_t tint, uint16_t picture, int32_t layer, int32_t row,
                    int32_t col);
// One layer-1 entry with its siege state; the map controller and the battle call it in depth order.
void HqDrawPlacedPiece(TVosk_KDraw& draw, int32_t viewX, int32_t viewY, int32_t tint, bool seeThrough, int32_t entry);
// One layer-2 entry, drawn only while its record stands intact and on screen.
void HqDrawUpperPiece(TVosk_KDraw& draw, int32_t viewX, int32_t viewY, int32_t tint, bool seeThrough, int32_t entry);
// The editing scene (scene kind 7): the ground, every layer with wall joins, the cursor and the overlay.
void HqDrawEditingScene(TVosk_KDraw& draw, int32_t viewX, int32_t viewY);
// The effects of a piece drawn in the normal scene kind, at its picture's top-left.
void DrawBuildingEffects(uint16_t picture, int32_t x, int32_t y, uint8_t state, Tzor_PlainPic& target, uint32_t now,
                         bool battleKindFive);

template <class WallAt>
int32_t hq_walls::JoinValue(uint16_t picture, int32_t col, int32_t row, WallAt&& wallAt) {
    auto holds = [&](int32_t c, int32_t r, bool stone) {
        if (c < 0 || r < 0) return false;
        const uint16_t p = wallAt(c, r);
        return stone ? IsStoneWall(p) : IsWoodWall(p);
    };
    if (IsStoneWall(picture)) {
        int32_t v = 0;
        if (col + 1 <= 298 && holds(col + 1, row, true)) v |= 2;
        if (row + 1 <= 298 && holds(col, row + 1, true)) v |= 1;
        return v;
    }
    if (IsWoodWall(picture)) {
        int32_t v = 0;
        if (holds(col + 1, row, false)) v |= 4;
        if (holds(col, row + 1, false)) v |= 2;
        if (holds(col - 1, row, false)) v |= 1;
        if (holds(col, row - 1, false)) v |= 8;
        return v;
    }
    return 0;
}
