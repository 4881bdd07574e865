#pragma once
// The pictures placed on an interior scene: furniture, doors, lamps that flicker, fountains that run.
// The interior scene handler owns 800 of these (200 for each of its layers 2..5), refills them on every
// load and asks each to draw itself into the scene picture.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "media/zor_graph.h"

class Tzor_MrgFile;

// The frame's millisecond tick as a signed value; element animations are paced on it. Past 2^31 ms it
// wraps negative, and the differences the timers take stay right because they are taken modulo 2^32.
int32_t CurrentTickCount();

// An interval timer armed at creation: the first mark after arming starts an interval, and the interval
// re-arms once it has elapsed.
class TQuenTime {
public:
    void Mark();
    bool HasElapsed(int32_t ms);

    int32_t start = 0;
    uint8_t armed = 1;
};

// The element picture archives, searched in this order: pic\Scene12.mrg down to pic\Scene2.mrg, then
// pic\ScenePic.mrg. The eleven scene archives come and go with the interior scene handler; ScenePic
// lives as long as the program.
struct SceneElementArchives {
    static constexpr int32_t SceneCount = 11;  // Scene12 .. Scene2
    static constexpr int32_t PicSlot = 11;     // ScenePic
    std::array<std::unique_ptr<Tzor_MrgFile>, 12> slots;
};
SceneElementArchives& ElementArchives();
// Opens (or closes) pic\Scene2.mrg .. pic\Scene12.mrg under the data root; missing files are empty.
void OpenSceneElementArchives();
void CloseSceneElementArchives();
// Opens pic\ScenePic.mrg, once at program start.
void OpenScenePicArchive();

// The tint colour of a tint selector 1..9 (added per channel with saturation); 0 for selector 0 and for
// the selectors that draw nothing (10 and above).
uint16_t ElementTintColour(uint8_t tint);

// Where a static element is drawn from on the housing maps (own map div 1000 in 21..24): some pictures
// are shifted from their stored place by their number.
struct ElementNudge {
    int32_t dx = 0, dy = 0;
};
ElementNudge HousingElementNudge(int32_t pictureNumber);

class TElmHandle {
public:
    static constexpr size_t MaxNameBytes = 50;

    // Looks the picture up in the element archives in their search order and loads it from the first
    // that holds it. A bad picture in a scene archive leaves the element without frames; one in ScenePic
    // raises. A name no archive holds leaves the picture as it was.
    void LoadFrames(std::string_view name);
    // Drops the picture; the element draws nothing until it loads again.
    void ClearFrames();
    // Draws at the screen point (scene position minus view) into the target with the handler's strip and
    // tint selectors; ownMap is the map the own character stands on (the housing maps shift some
    // pictures). Animated elements step their frame here.
    void Draw(int32_t x, int32_t y, uint8_t strip, uint8_t tint, int32_t ownMap, Tzor_PlainPic& target);
    void Draw(int32_t x, int32_t y, uint8_t strip, uint8_t tint, int32_t ownMap) {
        Draw(x, y, strip, tint, ownMap, SceneFramePic);
    }

    TQuenTime frameTimer;
    int32_t currentFrame = 0;
    Tzor_Mem8bit picture;
    uint16_t frameInterval = 0;
    std::string pictureName;
    uint16_t frameWidth = 0, frameHeight = 0;
    uint16_t stripHeight = 0;
    uint8_t state = 0;  // 0 reset, 1 shown, 5 hidden
    uint16_t x = 0, y = 0;
    int16_t baseRow = 0;
    uint8_t animationMode = 0;  // 0 static, 1 animated strip, 2 additive animated strip
    uint8_t frameCount = 0;
    uint8_t maskWidth = 1, maskHeight = 1;

private:
    void DrawStrip(int32_t x, int32_t y, bool additive, Tzor_PlainPic& target);
};
