#pragma once
// One spark of a ground firework: it flies out from a map point in an arc, bounces with half its speed
// and lift each time it lands, and flickers through its picture strip until the burst that owns it ends.
#include <cstdint>

#include "media/mmxutil.h"

namespace platform {
class Surface;
}
class ShowRandom;
class Tzor_CachePicDB;

class TDask_Fire {
public:
    // Picture type 1..5 (the strip), motion row 1..5; anything else is taken as 1.
    TDask_Fire(uint8_t pictureType, uint8_t motionRow, int32_t mapX, int32_t mapY, ShowRandom& random);

    // Steps at most once per 30 ms; `age` is the burst's frame count 1..99.
    void Tick(int32_t age, uint32_t now);
    // Draws the spark from its strip's picture, looked up once by the burst that draws many sparks of it.
    void DrawWith(Tzor_CachePicDB& pictures, int32_t pic, int32_t viewLeft, int32_t viewTop, platform::Surface& back) const;
    // The strip's name in the UI pictures.
    static const char* PictureName(uint8_t pictureType);

    void PickFrame(int32_t age);
    void Move();
    void SetFrameRect();
    // The strip's cell size for a picture type.
    static int32_t CellWidth(uint8_t pictureType);
    static int32_t CellHeight(uint8_t pictureType);

    int32_t baseX = 0, baseY = 0, groundBase = 0, travel = 0;
    int32_t drawnX = 0, drawnY = 0, groundOffset = 0;
    uint8_t frame = 0, pictureType = 1, motionRow = 1, groundDivisor = 2, speedRange = 1;
    uint16_t angle = 0;
    int32_t firstDrop = 0;
    uint8_t gravity = 0;
    PicRect source{};
    uint32_t lastStep = 0;
    uint8_t firstFall = 1;
    int16_t speedBonus = 0, lift = 0;
    uint8_t motionMode = 0;
    int32_t speed = 0;

private:
    ShowRandom* random_;
};
