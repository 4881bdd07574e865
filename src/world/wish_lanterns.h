#pragma once
// The 36 wish lanterns that stand at fixed places of map 2808. A player clicks a lantern to hang a
// wish on it (one a day) or to read the wish another player hung there; a lantern with a wish glows and
// names its wisher while the pointer is over it. The handler lives from the lanterns' start message to
// the message that renews them; scene changes leave it alone, and outside map 2808 it draws nothing.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "base/hook.h"
#include "world/zor_mapobject.h"

class MapDrawList;
class Tzor_PlainPic;
namespace platform {
class Surface;
}

inline constexpr int32_t WishLanternMap = 2808;

class Tmirv_WishLight : public Tzor_MapObject {
public:
    static constexpr int32_t Width = 95, FrameHeight = 204, FrameCount = 5;
    static constexpr uint32_t FrameMs = 250;
    Tmirv_WishLight() : Tzor_MapObject(Kind::WishLantern) {}

    // On map 2808: the current frame, the glow while it holds a wish, and the hit test against the
    // pointer (always on the top frame's rows).
    void Draw(int32_t vx, int32_t vy, Tzor_PlainPic& target);
    // Advances the animation every 250 ms and draws the frame keyed into target.
    void DrawPicture(int32_t vx, int32_t vy, Tzor_PlainPic& target);
    // Glow pair `kind` (1..4) centred on the screen point, only while the scene is the own character's map.
    void DrawGlow(int32_t kind, int32_t cx, int32_t cy);
    // "许愿者：" and the wisher's name under the lantern, while it holds a wish.
    void DrawWisherLabel(platform::Surface& back);
    // Reads the wish, refuses a second wish of the day, or asks the server for a new one.
    void Click() override;

    int32_t blink = 0;
    int32_t frame = 0;
    int32_t x = 0, y = 0;
    int32_t number = 0;
    std::string pictureName;  // "glt001" or "glt002"
    uint32_t frameTick = 0;
    uint8_t hasWish = 0;
    std::string wisherName;
    std::string wishText;
};

class Tmirv_WhishLightHandler {
public:
    static constexpr int32_t LanternCount = 36;
    // The 36 lanterns at their places, none holding a wish.
    Tmirv_WhishLightHandler();
    ~Tmirv_WhishLightHandler();
    // Lantern 1..36; null for any other number.
    Tmirv_WishLight* At(int32_t number);
    // On map 2808: the lanterns whose corner lies in the window around the view, in lantern order.
    void AddVisible(int32_t vx, int32_t vy, MapDrawList& list);
    // The map place of lantern 1..36 (nothing for other numbers).
    static bool PlaceOf(int32_t number, int32_t& x, int32_t& y);

    std::array<std::unique_ptr<Tmirv_WishLight>, LanternCount> lanterns;
    uint8_t offeredLantern = 0;
    uint8_t wishedToday = 0;
};

// The map number the scene shows, 0 without a scene controller.
int32_t WishSceneMap();
