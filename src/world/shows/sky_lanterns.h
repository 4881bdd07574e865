#pragma once
// Sky lanterns released by players: each rises from the sender's place with the wish and the sender's
// name, hovers ten seconds, rises on and is gone after 50 s on a world map (60 s indoors). The lanterns
// age whether or not they are shown; they are drawn only on the map they were released on and only
// while the client's lantern option is on.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace platform {
class Surface;
}
class Tzor_PlainPic;

struct Tfyx_AirLight {
    int32_t FOffsetX = 0;
    int32_t FRise = 0;
    int32_t FGlowX = 0, FGlowY = 0;
    int32_t FScreenX = 0, FScreenY = 0;
    int32_t FShadowX = 0, FShadowY = 0;
    int32_t FShadowFigure = 66002;
    int32_t FMapX = 0, FMapY = 0;
    uint8_t FPhase = 1;
    uint8_t FGlowSize = 0;
    uint8_t FGlowKind = 1;
    int32_t FShadowDY = 90;
    int32_t FRiseLimit = 250;
    int32_t FFigure = 0;
    uint16_t FMap = 0;
    uint8_t FAlive = 1;
    uint8_t FAction = 1, FFrame = 0, FDir = 0;
    std::string FWish, FSender;
    uint32_t FWishColour = 0xF800, FSenderColour = 0xFFE0;
    uint32_t FStartTime = 0;
    uint32_t FHoverTime = 0, FHoverLength = 10000;
    uint32_t FLifeLength = 50000;
    uint32_t FFrameTime = 0, FFrameStep = 160;

    // The lantern figure of a lantern item: 42006, 42005, 42004 for 40497..40499, else 0.
    static int32_t FigureOfItem(uint16_t item);
    // Rising, hovering, ground figure and glow size, and the screen points for the view.
    void Advance(uint32_t now, int32_t vx, int32_t vy);
    // Ages the frame and the life; false once the life is over.
    bool Age(uint32_t now);
};

// Client option 72: lanterns, their glows and texts are drawn.
inline constexpr int SkyLanternsOption = 72;

// Where and how the lanterns are drawn this frame.
struct SkyLanternView {
    uint32_t now = 0;
    uint8_t sceneKind = 0;
    int32_t ownMap = -1;  // the own character's map; -1 without one
    bool shown = false;   // the lantern option
};
SkyLanternView CurrentSkyLanternView();

class Tfyx_AirLightManager {
public:
    static constexpr int32_t Slots = 2000, LastSlot = 1999;

    // The slot the lantern took.
    int32_t AddLight(const std::string& sender, uint16_t item, const std::string& wish, int32_t y, int32_t x,
                     uint32_t start, uint16_t map);
    int32_t AddLight(const std::string& sender, uint16_t item, const std::string& wish, int32_t y, int32_t x,
                     uint32_t start, uint16_t map, uint8_t sceneKind);
    void StepAndDraw(int32_t vx, int32_t vy);
    void StepAndDraw(int32_t vx, int32_t vy, const SkyLanternView& view, Tzor_PlainPic& target);
    void DrawShadows(int32_t vx, int32_t vy);
    void DrawShadows(int32_t vx, int32_t vy, const SkyLanternView& view, Tzor_PlainPic& target);
    void DrawTexts(platform::Surface& back);
    void DrawTexts(const SkyLanternView& view, platform::Surface& back);

    Tfyx_AirLight* At(int32_t slot) {
        return slot >= 0 && slot < Slots ? FLights[static_cast<size_t>(slot)].get() : nullptr;
    }

    int32_t FCount = 0;
    std::array<std::unique_ptr<Tfyx_AirLight>, Slots> FLights;
};
