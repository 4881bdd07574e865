#pragma once
// The figure units' share of the battlefield drawing beyond the sprite composer: the additive aura
// strips, the texts over a unit, the small figure, and what the stage and the control panel hold for it.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "base/hook.h"
#include "battle/unit_renderer.h"

// One frame of a strip picture added onto the battle picture.
struct FigureStripCall {
    enum Strip : uint8_t { AuraState2, AuraState3, AuraState4, KingAura, Twelve9 } strip = AuraState2;
    int32_t sourceX = 0, sourceY = 0, width = 0, height = 0;
    int32_t x = 0, y = 0;
    bool operator==(const FigureStripCall&) const = default;
};
// A text over a unit: the 24-pixel font, or the battle text of kind 1.
struct FigureTextCall {
    bool large = false;
    int32_t x = 0, y = 0;
    uint16_t colour = 0;
    std::string text;
    bool operator==(const FigureTextCall&) const = default;
};
// What the figure units draw through: the sprite composer's calls and looks, and what the composer does
// not draw (the strips, the texts, the small figure).
class FigureUnitCanvas {
  public:
    virtual ~FigureUnitCanvas() = default;
    virtual void DrawRole(const BattleRoleCall& call) = 0;
    virtual void DrawFigure(const BattleFigureCall& call) = 0;
    virtual void DrawLabel(const BattleLabelCall& call) = 0;
    // The three look codes of the scene character with that id, none when there is no such character.
    virtual std::optional<std::array<int32_t, 3>> SceneLooks(int32_t id) = 0;
    virtual int32_t OwnCharacterId() = 0;
    virtual std::string OwnLightnessName() = 0;
    virtual void DrawStrip(const FigureStripCall& call) = 0;
    virtual void DrawText(const FigureTextCall& call) = 0;
    // The small-size figure (the full draw at three-quarter size).
    virtual void DrawSmallFigure(const BattleFigureCall& call) = 0;
};
// Null: the sprite calls go to the current sprite composer, the rest into the battle picture with the
// scene character list's pictures and the fonts.
void SetFigureUnitCanvas(FigureUnitCanvas* canvas);


// What the stage controller and the control panel hold for the figure units.
struct FigureUnitSources {
    // The king aura's side (1 or 2 while it shows) and the millisecond tick it was set at; cleared when
    // stale.
    struct KingAura {
        uint8_t side = 0;
        uint32_t tick = 0;
    };
    Hook<KingAura()> kingAura{"FigureUnitSources.kingAura"};
    Hook<void()> clearKingAura{"FigureUnitSources.clearKingAura"};
};
FigureUnitSources& TheFigureUnitSources();

// The figure of the NPC data table's record at position 0..10000; 0 for none or a position outside.
int32_t BattleUnitFigure(int32_t npcRecord);
// The building slot 1..8 of a scene map (its number modulo 9600, less 5 above 5); 0 outside 1..8.
int32_t BattleBuildingSlotOfMap(int32_t map);
