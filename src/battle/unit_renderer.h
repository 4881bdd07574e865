#pragma once
// The battlefield's participants drawn into the battle picture: the player-type fighters and the NPC
// units (kind 0), the figure units (kind 1) and the giant units (kind 2), with their shadows, worn
// looks, recolours and the effects that go with them.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "base/hook.h"

// Draws one participant (merged index) at (x, y) with its animation frame and facing.
void BattleDrawField(int32_t kind, int32_t merged, int32_t x, int32_t y, int32_t frame, int32_t facing);
// The action code the sprite composer draws the participant with, for the requested one.
int32_t BattleFigureAction(int32_t requested, int32_t merged);
// The recolour code of the participant (mode 0, 1 or 2).
int32_t BattleUnitRecolour(int32_t mode, int32_t merged);

// ---- figure units (figure_units.cpp) ----
// The double of a participant (merged index), drawn beside its owner.
void BattleDrawDouble(int32_t ownerMerged, int32_t merged, int32_t facing, int32_t frame, int32_t y, int32_t x);
// Adds the level-dependent offset of a building figure to the draw point.
void BattleBuildingOffset(int32_t figure, int32_t& x, int32_t& y);
// The level-dependent offset as BattleBuildingOffset applies it, for a building slot of `level`.
void BattleBuildingOffsetAt(int32_t figure, int32_t level, int32_t& x, int32_t& y);
// Draw kind 1 of BattleDrawField: the figure unit (merged index).
void BattleDrawFigureUnit(int32_t merged, int32_t x, int32_t y, int32_t frame, int32_t facing);

// ---- giant units (giant_units.cpp) ----
// The three giant effects, started and stepped by the giant drawing and the per-frame pass.
void BattleDrawFireEffect(int32_t giantFrame, int32_t x, int32_t y);
void BattleDrawSmokeEffect(bool alpha, int32_t giantFrame, int32_t y, int32_t x);
void BattleDrawWoodEffect(int32_t giantFrame, int32_t x, int32_t y);
// Once per frame from the battle frame: the giant effects still running.
void BattleDrawGiantEffects();
// The row a giant's picture draws: figure 50001, 50003 or 50002 (part = its units-table index 0..8) by
// action state and action counter; `passed` for any other figure or part.
int32_t BattleGiantFrame(int32_t kind, int32_t part, uint8_t actionState, int32_t counter, int32_t passed);
// Draw kind 2 of BattleDrawField: the giant (merged index) at its foot point.
void BattleDrawGiant(int32_t merged, int32_t x, int32_t y, int32_t frame);

// ---- the renderer's sprite composer seam (unit_renderer.cpp) ----
// One player-type character drawing: the layers asked for, the point, the looks.
struct BattleRoleCall {
    int32_t x = 0, y = 0;
    int32_t shadowKind = -1;  // -1 no under layer, 0 the ground shadow, 4 the jump shadow
    bool layers = true, body = true;
    int32_t recolour = 0, frame = 0, facing = 0, action = 0, model = 0;
    std::array<int32_t, 3> looks{};
    bool operator==(const BattleRoleCall&) const = default;
};
// One figure drawing; ground -1 none, 0 the figure's own under-layer, 1..3 the small, middle, large shadow.
struct BattleFigureCall {
    int32_t x = 0, y = 0;
    int32_t ground = 0;
    bool body = true;
    int32_t recolour = 0, frame = 0, facing = 0, action = 0, figure = 0;
    bool operator==(const BattleFigureCall&) const = default;
};
// A jump label over the battlefield (battle text kind 1, GBK text).
struct BattleLabelCall {
    int32_t x = 0, y = 0;
    std::string text;
    uint16_t colour = 0;
    bool operator==(const BattleLabelCall&) const = default;
};
// The aura strips: vertical strips of square frames, drawn added onto the picture.
enum class BattleAuraStrip : uint8_t {
    SpecialBack,   // 150-pixel frames, the special-equipment aura's back layer
    SpecialFront,  // 200-pixel frames; also aura B's first layer
    AuraA,         // 350-pixel frames
    AuraBSecond,   // 200-pixel frames
};
// The frame size of a strip.
int32_t BattleAuraFrameSize(BattleAuraStrip strip);
// One aura strip frame with its top-left corner at (x, y).
struct BattleAuraCall {
    BattleAuraStrip strip = BattleAuraStrip::SpecialBack;
    int32_t frame = 0, x = 0, y = 0;
    bool operator==(const BattleAuraCall&) const = default;
};
// The looks of a scene character as the battle draws it, with what decides whether its first look shows.
struct BattleSceneLooks {
    std::array<int32_t, 3> looks{};  // first look code, second look code, weapon item number
    int32_t recordKind = 0;          // the kind byte of its player record
    int32_t lookState = 0;
};
// The player directory's marked player: its id, the override id (equal to it while the player's figure is
// overridden) and the saved figure byte (0 none).
struct BattleMarkedPlayer {
    int32_t id = 1, overrideId = 0;
    uint8_t savedFigure = 0;
};
// What the renderer asks of the world: the sprite composer's calls and the scene characters' looks.
class BattleSpriteComposer {
  public:
    virtual ~BattleSpriteComposer() = default;
    virtual void DrawRole(const BattleRoleCall& call) = 0;
    virtual void DrawFigure(const BattleFigureCall& call) = 0;
    virtual void DrawLabel(const BattleLabelCall& call) = 0;
    virtual void DrawAura(const BattleAuraCall& call) = 0;
    // The scene character with that id, none when there is no such character.
    virtual std::optional<BattleSceneLooks> SceneLooks(int32_t id) = 0;
    virtual int32_t OwnCharacterId() = 0;
    // The map number the own scene character stands on.
    virtual int32_t SceneMap() = 0;
    // The name of the own selected lightness skill (GBK).
    virtual std::string OwnLightnessName() = 0;
    // The figure number of an NPC number; 0 when there is none.
    virtual int32_t NpcFigure(int32_t npc) = 0;
    virtual BattleMarkedPlayer MarkedPlayer() = 0;
    // The figure byte of the directory's record of that player id; 0 when it holds none.
    virtual int32_t DirectoryFigure(int32_t id) = 0;
    // Starts the joint-skill light (made once) with its draw point at (x, y).
    virtual void StartCooperationLight(int32_t x, int32_t y) = 0;
    // The scene character with that id steps and draws its effects at (x, y).
    virtual void SceneEffects(int32_t id, int32_t x, int32_t y) = 0;
};
// The composer the renderer draws through; none set draws nothing (src/app/ sets the real one).
void SetBattleSpriteComposer(BattleSpriteComposer* composer);
// The one composer the renderer, the figure units and the doubles draw through; null when none is set.
BattleSpriteComposer* CurrentBattleSpriteComposer();

