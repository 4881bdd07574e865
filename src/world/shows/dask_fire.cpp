// The bouncing spark of a ground firework.
#include "world/shows/dask_fire.h"

#include <array>
#include <cmath>

#include "base/global.h"
#include "media/zor_db_cachepic.h"
#include "world/shows/show_random.h"

namespace {

// Moves one spark of a burst step by step and draws its current cell. The constructor takes the
// start point, angle and speed from random draws and one row of the motion table. Tick then picks
// a frame, moves the spark and sets the source rectangle, and DrawWith only reads that result.
// Move measures travel from the last landing, so each landing makes the drawn point the new base
// of a weaker arc.
struct FirePicture {
    const char* name;
    int32_t width, height;
};
constexpr std::array<FirePicture, 5> Pictures = {{
    {"fre012", 36, 35}, {"fre013", 20, 22}, {"fre015", 20, 20}, {"fre014", 20, 30}, {"fre011", 42, 41}}};

struct FireMotion {
    uint8_t speedRange, mode, gravity;
    int32_t firstDrop;
    uint8_t groundDivisor;
    int16_t speedBonus, lift;
};
constexpr std::array<FireMotion, 5> FireMotionTable = {{{5, 0, 0, 400, 2, 1, 1},
                                                       {20, 1, 1, 300, 2, 1, 1},
                                                       {20, 0, 1, 200, 2, 1, 1},
                                                       {1, 0, 1, 200, 2, 15, 1},
                                                       {1, 0, 0, 400, 2, 5, 5}}};

size_t FireIndex(uint8_t k) { return k >= 1 && k <= 5 ? k - 1u : 0u; }

}  // namespace

int32_t TDask_Fire::CellWidth(uint8_t type) { return Pictures[FireIndex(type)].width; }
int32_t TDask_Fire::CellHeight(uint8_t type) { return Pictures[FireIndex(type)].height; }

TDask_Fire::TDask_Fire(uint8_t aPictureType, uint8_t aMotionRow, int32_t mapX, int32_t mapY, ShowRandom& random)
    : random_(&random) {
    pictureType = static_cast<uint8_t>(FireIndex(aPictureType) + 1);
    motionRow = static_cast<uint8_t>(FireIndex(aMotionRow) + 1);
    // Each draw advances the given random source, so another order gives other sparks from the
    // same sequence.
    baseX = mapX + static_cast<int32_t>(random.Next(2));
    baseY = mapY + static_cast<int32_t>(random.Next(10));
    groundBase = static_cast<int32_t>(random.Next(10));
    angle = static_cast<uint16_t>(random.Next(360));
    const FireMotion& m = FireMotionTable[motionRow - 1u];
    speedRange = m.speedRange;
    motionMode = m.mode;
    gravity = m.gravity;
    firstDrop = m.firstDrop;
    groundDivisor = m.groundDivisor;
    speedBonus = m.speedBonus;
    lift = m.lift;
    speed = static_cast<int32_t>(random.Next(speedRange));
}

void TDask_Fire::Tick(int32_t age, uint32_t now) {
    // More than 30 ms must have passed. The unsigned difference also holds when the tick counter
    // wraps, and a long gap counts as one step.
    if (now - lastStep <= 30) return;
    PickFrame(age);
    Move();
    SetFrameRect();
    lastStep = now;
}

// With draws of 0 to 16, the last frame can first appear at age 75 (75 + 16 = 91) and is certain
// from age 91.
void TDask_Fire::PickFrame(int32_t age) {
    frame = static_cast<uint8_t>(random_->Next(15));
    // the burnt-out last frame shows more and more often as the burst ages
    if (age + static_cast<int32_t>(random_->Next(17)) > 90) frame = 15;
}

void TDask_Fire::SetFrameRect() {
    const int32_t w = CellWidth(pictureType), h = CellHeight(pictureType);
    source = {frame * w, 0, (frame + 1) * w, h};
}

void TDask_Fire::Move() {
    const int32_t s = speed;
    // Speed is a divisor below, so a spark whose halving has reached 0 (9, 4, 2, 1, 0) stays where
    // it landed.
    if (s == 0) return;
    travel += s;
    // The angle goes to cosine and sine as radians as it stands: the sparks' spread depends on it.
    drawnX = baseX + static_cast<int32_t>(std::cos(static_cast<double>(angle)) * travel);
    groundOffset = groundBase + static_cast<int32_t>(std::sin(static_cast<double>(angle)) * travel);
    const double c = static_cast<double>(groundOffset - groundBase) / groundDivisor;
    // Travel is a multiple of s, so this is gravity times half the square of the steps since the
    // last landing: at speed 10 and lift 1, 22 steps rise 242 and fall 242.
    double g = static_cast<double>(gravity) * travel * travel / (2.0 * s * s);
    if (motionMode == 1) g = std::trunc(g);
    drawnY = static_cast<int32_t>(baseY - travel * (static_cast<double>(lift) / s + 1.0) + g + c);
    if (motionMode == 0) angle = static_cast<uint16_t>(angle + 5);
    int32_t line = 0;
    bool landed = false;
    // In mode 1 the first fall ends firstDrop pixels below the start, later arcs at their own base
    // line.
    if (motionMode == 1 && firstFall) {
        line = static_cast<int32_t>(baseY + c + firstDrop);
        landed = drawnY >= line;
    } else {
        line = static_cast<int32_t>(baseY + c);
        landed = drawnY > line;
    }
    if (!landed) return;
    drawnY = line;
    baseY = drawnY;
    baseX = drawnX;
    // Travel must restart together with the halved speed, because the fall term counts steps as
    // travel over speed.
    travel = 0;
    angle = static_cast<uint16_t>(random_->Next(360));
    speed /= 2;
    lift = static_cast<int16_t>(lift / 2);
    if (motionMode == 1) firstFall = 0;
}

void TDask_Fire::DrawWith(Tzor_CachePicDB& pictures, int32_t pic, int32_t viewLeft, int32_t viewTop,
                          platform::Surface& back) const {
    if (pic < 0) return;
    pictures.DrawPicRect(pic, back, drawnX - viewLeft, drawnY - viewTop, source, true);
}

const char* TDask_Fire::PictureName(uint8_t type) { return Pictures[FireIndex(type)].name; }
