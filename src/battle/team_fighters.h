#pragma once
// The fighters of the team battle mode (battle mode 19): their figure with the looks their carried items
// give (overlays, a stand-in figure, hiding), and the mode's full-screen pictures.
#include <cstdint>
#include <string>

#include "battle/unit_renderer.h"

// The team pictures the fighters draw, each a horizontal strip of frames.
struct TeamPictureCall {
    enum Picture : uint8_t {
        Overlay51,  // "twelve51", 290 x 290 frames
        Overlay52,  // "twelve52"
        Overlay53,  // "twelve53"
        Blink,      // "twelve62", 500 x 400 frames
        Under8,     // "twelve_8", 640 x 480 frames
        Under9,     // "twelve_9", 250 x 390 frames
        Aura,       // "dotaqex1", drawn whole
    } picture = Overlay51;
    bool additive = true;  // false: a keyed copy
    bool whole = false;    // the whole picture; the source rectangle is then unused
    int32_t sourceX = 0, sourceY = 0, width = 0, height = 0;
    int32_t x = 0, y = 0;
    bool operator==(const TeamPictureCall&) const = default;
};

// What the team fighters draw through.
class TeamFighterCanvas {
  public:
    virtual ~TeamFighterCanvas() = default;
    virtual void DrawFigure(const BattleFigureCall& call) = 0;
    virtual void DrawPicture(const TeamPictureCall& call) = 0;
    // Battle text kind 1 (GBK).
    virtual void DrawText(int32_t x, int32_t y, uint16_t colour, const std::string& text) = 0;
    virtual int32_t OwnCharacterId() = 0;
    // The map number the own character stands on.
    virtual int32_t SceneMap() = 0;
};
// Null: the figures go to the current sprite composer, the pictures into the battle picture from the
// battle screen's team sets.
void SetTeamFighterCanvas(TeamFighterCanvas* canvas);

// A standing player-type fighter (merged index) of battle mode 19 at its foot point (x, y).
void BattleDrawTeamFighter(int32_t x, int32_t y, int32_t frame, int32_t facing, int32_t requested, int32_t merged);
// The own character's team record still has room for a picked-up item.
bool TeamBattleHasFreeSlot(int32_t characterId);
