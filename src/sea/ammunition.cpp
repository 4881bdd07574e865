// A projectile's launch, flight, landing report and drawing.
#include "sea/ammunition.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "base/errors.h"
#include "base/global.h"
#include "sea/ammunition_manager.h"
#include "sea/dask_boatmanager.h"
#include "sea/sea_geometry.h"
#include "media/zor_db_cachepic.h"
#include "net/msgsender.h"
#include "platform/surface.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

// Degrees to radians: the constructor multiplies the elevation by it before taking sine and
// cosine.
constexpr double AmmoDegree = M_PI / 180.0;

// The launch speed of a throw by its twelve-way sector (rows) and elevation 15..45 (columns).
const std::array<std::array<int16_t, 31>, 12>& ThrowSpeedTable() {
    // Built at the first call and shared by later ones. A straight row grows by its step for each
    // degree above 15: row 4 at elevation 20 gives 600 + 16 * 5 = 680.
    static const auto table = [] {
        std::array<std::array<int16_t, 31>, 12> t{};
        auto line = [&](size_t row, int32_t first, int32_t step) {
            for (size_t i = 0; i < 31; ++i) t[row][i] = static_cast<int16_t>(first + step * static_cast<int32_t>(i));
        };
        line(0, 840, 2);
        line(1, 620, 14);
        static constexpr int16_t Across[31] = {600, 625, 650, 675, 690, 720, 745, 775, 790, 805, 820,
                                               830, 837, 843, 849, 855, 861, 867, 873, 879, 885, 891,
                                               897, 903, 909, 915, 921, 927, 942, 957, 972};
        // Sectors 2 and 3 share one uneven row, which no first value and step could give.
        for (size_t i = 0; i < 31; ++i) t[2][i] = t[3][i] = Across[i];
        line(4, 600, 16);
        line(5, 580, 16);
        line(6, 540, 8);
        line(7, 590, 15);
        line(8, 620, 16);
        line(9, 660, 16);
        line(10, 680, 12);
        line(11, 740, 10);
        return t;
    }();
    return table;
}

// Launch speeds by heading group (1 and 7; 3 and 5; 4; the rest) and launch type 1..4.
int32_t AmmoLaunchSpeed(uint8_t heading, uint8_t launchType) {
    // The launch type less one is the column, so the caller must keep it within 1..4; the
    // constructor tests this before it calls.
    static constexpr int32_t Speeds[4][4] = {{500, 570, 640, 740}, {480, 540, 610, 710}, {500, 530, 600, 700}, {480, 550, 620, 720}};
    const int32_t group = (heading == 1 || heading == 7) ? 0 : (heading == 3 || heading == 5) ? 1 : heading == 4 ? 2 : 3;
    return Speeds[group][launchType - 1];
}

int32_t AmmoNearest(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

// A double brought into the 32-bit range before truncation (a far-flung point stays a point).
int32_t AmmoTrunc(double v) {
    // The negated comparison also catches a NaN, which fails every ordered test and so ends as
    // INT32_MIN. Casting a NaN or an out-of-range double straight to an integer is undefined.
    if (!(v > -2147483648.0)) return INT32_MIN;
    if (!(v < 2147483647.0)) return INT32_MAX;
    return static_cast<int32_t>(v);
}

}  // namespace

// The reference leads to the one stored rule, so assigning through it changes every later check
// value.
std::function<uint8_t()>& ShotCheckValueRule() {
    // By default the low byte of the own character's id: the server takes c from the report itself.
    static std::function<uint8_t()> rule = [] {
        const auto* men = find<Tzor_ManManager>();
        return static_cast<uint8_t>(men ? men->ownId & 0xFF : 0);
    };
    return rule;
}

// An emptied rule gives 0, where calling an empty std::function would throw.
uint8_t ShotCheckValue() { return ShotCheckValueRule() ? ShotCheckValueRule()() : 0; }

std::string LandingReportHead(int32_t id, int32_t x, int32_t y, uint8_t check) {
    // The id and the shifted coordinates are cut to their low 16 bits: x = 65530 with check 10
    // gives 65540 and goes out as 4. The plain check byte at the end lets the reader subtract it
    // again.
    return sea::PackWordLE(static_cast<uint16_t>(id)) + sea::PackWordLE(static_cast<uint16_t>(x + check)) +
           sea::PackWordLE(static_cast<uint16_t>(y + check)) + static_cast<char>(check);
}

// The order of steps matters: the heading picks the speed, speed and gravity give the range, the
// range may move the target, and the ground target is taken from the result.
TDask_Ammunition::TDask_Ammunition(uint8_t kind, int32_t elevation, int32_t startX, int32_t startY, int32_t targetX,
                                   int32_t targetY, uint8_t launchType, uint32_t now) {
    Kind = kind;
    SetSpriteRows();
    if (const auto* pictures = find<Tzor_CachePicDB>()) {
        if (kind == SnowballKind) {
            Sprite = pictures->FindPic("snowball");
            ShadowSprite = pictures->FindPic("seaf64");
        } else if ((kind >= 1 && kind <= 10) || kind == ShellKind) {
            Sprite = ShadowSprite = pictures->FindPic("seaf64");
        }
    }
    StartX = startX;
    StartY = startY;
    TargetX = targetX;
    TargetY = targetY;
    // Cannon balls and shells keep this eight-way heading. For a throw it serves to find the hand,
    // and is then replaced by a twelve-way sector 0..11, so a Heading value means different
    // directions for the two.
    Heading = sea::Direction8(startX, startY, targetX, targetY);
    if (launchType == ThrownLaunch) {
        // Moves StartX and StartY themselves, so the sector, guide line, range and ground start
        // below count from the hand.
        TDask_AmmuManager::MoveToHand(Heading, StartX, StartY);
        Heading = static_cast<uint8_t>(TDask_AmmuManager::BearingSector(
            TDask_AmmuManager::Bearing(Heading, StartX, TargetY, TargetX, StartY)));
    }
    if (launchType >= 1 && launchType <= 4) Speed = AmmoLaunchSpeed(Heading, launchType);
    // The guide line keeps the original aim: it is set before the range may replace TargetY
    // further down.
    SetGuideLine(StartX, StartY, TargetX, TargetY);
    // Remembers on which side of the line a point ten above the target lies; StepBallistic ends a
    // slanting flight when the ball is found on the other side.
    AboveSide = static_cast<int8_t>(SideOfGuideLine(TargetX, TargetY - 10));
    // Must follow the heading and come before the speed components and the range, as it sets
    // Gravity and may replace Speed.
    SetCannonSpeed(elevation, launchType);
    const double e = elevation * AmmoDegree;
    SpeedX = Speed * std::cos(e);
    // The absolute value makes a negative elevation launch upwards too. Speed 500 at 30 degrees
    // gives about 433 along and 250 up.
    SpeedY = Speed * std::abs(std::sin(e));
    SpeedTotal = Speed;
    const sea::Vec3 groundStart = sea::UnprojectIsometric(static_cast<float>(StartX), static_cast<float>(StartY));
    GroundStartX = AmmoTrunc(groundStart.x);
    GroundStartY = AmmoTrunc(groundStart.y);
    // Shots straight up or down land by the flat-ground range instead of the aim.
    const double range = Gravity > 0 ? 2 * SpeedX * SpeedY / Gravity : 0;
    // A kind 1 ball with heading 4, launch type 1 and elevation 30 has speed 440 and gravity 800.
    // Its range is 2 * 381.05 * 220 / 800, about 209.6, and 0.6 of that puts TargetY 125 below
    // StartY.
    if (kind >= 1 && kind <= 10 && Heading == 4) TargetY = StartY + AmmoTrunc(0.6 * range);
    else if (kind == SnowballKind && Heading == 6) TargetY = StartY + AmmoTrunc(1.1 * range);
    else if (kind >= 1 && kind <= 11 && Heading == 0) TargetY = StartY - AmmoTrunc(0.7 * range);
    const sea::Vec3 groundTarget = sea::UnprojectIsometric(static_cast<float>(TargetX), static_cast<float>(TargetY));
    GroundTargetX = AmmoTrunc(groundTarget.x);
    GroundTargetY = AmmoTrunc(groundTarget.y);
    PosX = StartX;
    PosY = StartY;
    ShadowX = StartX;
    ShadowY = StartY;
    LandLineY = 0;
    Frame = 0;
    FrameCount = 4;
    FrameInterval = 100;
    LandLineSet = 0;
    StartTime = now;
    FrameTime = now;
    ReportShips = 0;
    OwnThrow = 0;
    // A shell flies by Speed, FlightLength and ArcHeight, not by the components above. With the
    // target 300 across and 400 down, the length is 500, the arc height 333 and the flight takes
    // two seconds at 250 a second. The cap keeps the height within its 16 bits.
    if (launchType == ShellLaunch) {
        Speed = 250;
        const double dx = static_cast<double>(TargetX) - StartX, dy = static_cast<double>(TargetY) - StartY;
        FlightLength = static_cast<float>(std::sqrt(dx * dx + dy * dy));
        ArcHeight = static_cast<uint16_t>(std::min<double>(AmmoNearest(FlightLength * 2.0 / 3.0), 65535));
    }
}

// Reads Heading, so that must be set first. A heading 2 shot of launch type 2 at elevation 32
// takes row 1, band 1: speed 450 and gravity 900.
void TDask_Ammunition::SetCannonSpeed(int32_t elevation, uint8_t launchType) {
    if (launchType == ThrownLaunch) return SetThrowSpeed(elevation);
    if (Heading > 7) return;
    const int32_t band = elevation >= 15 && elevation <= 29   ? 0
                         : elevation >= 30 && elevation <= 34 ? 1
                         : elevation >= 35 && elevation <= 39 ? 2
                         : elevation >= 40 && elevation <= 44 ? 3
                                                              : 4;
    struct Cell {
        int32_t speed[3];
        float gravity;
    };
    // Rows: headings 0 and 4, 2 and 6, the diagonals; columns: the bands A, B, C, E (D keeps the speed).
    static constexpr Cell Table[3][4] = {
        {{{420, 410, 450}, 900}, {{440, 440, 500}, 800}, {{460, 470, 550}, 730}, {{480, 500, 600}, 720}},
        {{{370, 430, 500}, 1000}, {{390, 450, 550}, 900}, {{420, 490, 580}, 800}, {{450, 520, 600}, 750}},
        {{{390, 430, 430}, 900}, {{410, 450, 480}, 800}, {{430, 480, 530}, 730}, {{450, 510, 580}, 720}},
    };
    static constexpr float OtherBandGravity[3] = {680.8f, 720.0f, 660.8f};
    const int32_t row = (Heading == 0 || Heading == 4) ? 0 : (Heading == 2 || Heading == 6) ? 1 : 2;
    // Elevations below 15 or above 44 get a gravity here but keep the speed AmmoLaunchSpeed chose.
    if (band == 4) {
        Gravity = OtherBandGravity[row];
        return;
    }
    const Cell& cell = Table[row][band];
    // Launch type 5 has no column and takes the gravity alone; its speed is set at the end of the
    // constructor.
    if (launchType >= 1 && launchType <= 3) Speed = cell.speed[launchType - 1];
    Gravity = cell.gravity;
}

void TDask_Ammunition::SetThrowSpeed(int32_t elevation) {
    // Guards both indexes of the speed table, which has 12 rows and 31 columns. The exception
    // leaves the constructor, so no projectile comes into being.
    if (elevation < 15 || elevation > 45 || Heading > 11) throw RangeError("throw elevation or sector out of range");
    Speed = ThrowSpeedTable()[Heading][static_cast<size_t>(elevation - 15)];
    Gravity = 1800;
}

void TDask_Ammunition::SetGuideLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    GuideX1 = x1;
    GuideY1 = y1;
    GuideX2 = x2;
    GuideY2 = y2;
}

int32_t TDask_Ammunition::SideOfGuideLine(int32_t x, int32_t y) const {
    return sea::SideOfGuideLine(GuideX1, GuideY1, GuideX2, GuideY2, x, y);
}

// Picks the 17-pixel strip of the sheet that holds the ball's frames. Other kinds, 7 to 10 among
// them, get an empty strip, and Draw leaves them out.
void TDask_Ammunition::SetSpriteRows() {
    switch (Kind) {
        case 1: case ShellKind: RowTop = 85, RowBottom = 102; break;
        case 2: RowTop = 34, RowBottom = 51; break;
        case 3: RowTop = 102, RowBottom = 119; break;
        case 4: RowTop = 68, RowBottom = 85; break;
        case 5: case SnowballKind: RowTop = 0, RowBottom = 17; break;
        case 6: RowTop = 17, RowBottom = 34; break;
        default: RowTop = RowBottom = 0; break;
    }
}

bool TDask_Ammunition::Update(uint32_t now) {
    // A finished projectile answers false, so an owner has to look at Mode as well to find one
    // that ended earlier.
    if (Mode != Ballistic && Mode != Lob) return false;
    // Unsigned subtraction stays right when the tick wraps: a start at 4294967290 and a tick of 10
    // give 16 ms. A clock 5 ms behind the start gives a huge value, which the next test turns
    // away.
    const uint32_t t = now - StartTime;
    // A tick behind the launch (a clock that went back) is no flight time either.
    if (t == 0 || t > 0x7FFFFFFFu) return false;
    // A ball of a kind outside the known ones flying straight down never crosses its own guide line:
    // after a minute in the air it ends unreported, so that its slot comes back.
    if (t > MaxFlightMs) {
        Mode = Finished;
        return true;
    }
    const bool ended = Mode == Ballistic ? StepBallistic(t) : StepLob(t);
    // The picture moves on by at most one frame a call, however long the gap, and wraps from the
    // last frame to 0.
    if (now - FrameTime > FrameInterval) {
        FrameTime = now;
        if (++Frame >= FrameCount) Frame = 0;
    }
    return ended;
}

bool TDask_Ammunition::StepBallistic(uint32_t t) {
    // The previous point is kept because a slanting shot lands there, not at the point where it
    // was found across the line.
    const int32_t lastX = PosX, lastY = PosY;
    const double dxg = static_cast<double>(GroundTargetX) - GroundStartX;
    const double dyg = static_cast<double>(GroundTargetY) - GroundStartY;
    if (dxg == 0 && dyg == 0) {
        // Nowhere to fly: the shot ends here and has nothing to report.
        Mode = Finished;
        return true;
    }
    const double d = std::sqrt(dxg * dxg + dyg * dyg);
    // The ground offset over its length d is the direction, and the ball covers half its speed per
    // second. For an offset of (300, 400), speeds 400 and 300 and one second, both coordinates
    // grow by 120.
    int32_t gx = AmmoTrunc(GroundStartX + dxg * SpeedX * t / (d * 2000));
    const int32_t gy = AmmoTrunc(GroundStartY + dyg * SpeedY * t / (d * 2000));
    const double lift = t * SpeedTotal / 2000;
    // Keeps gx + gy even by raising gx: 7 and 4 become 8 and 4. The comparison with zero also
    // catches a negative odd sum, whose remainder is -1, and the top value is left alone so that
    // it can't overflow.
    if ((static_cast<int64_t>(gx) + gy) % 2 != 0) gx += gx < INT32_MAX ? 1 : 0;
    const double s = t / 1000.0;
    // The height is back at zero after 2 * SpeedY / Gravity seconds: 0.55 s for 220 and 800. This
    // is the same flight time the constructor's range rests on.
    const double h = SpeedY * s - Gravity * s * s / 2;
    Height = static_cast<float>(h);
    const int32_t yy = AmmoTrunc(gy - h);
    if (h < 0 && LandLineY == 0) {
        LandLineY = static_cast<int32_t>(std::llabs(static_cast<int64_t>(yy) - GroundStartY) & 0x7FFFFFFF);
        if (GroundStartY > GroundTargetY) LandLineY = GroundStartY - LandLineY / 2;
        else if (GroundStartY < GroundTargetY) LandLineY = GroundStartY + LandLineY / 2;
        LandLineSet = 1;
    }
    const sea::Vec3 p = sea::ProjectIsometric({static_cast<float>(gx), static_cast<float>(yy), static_cast<float>(-lift)});
    PosX = AmmoTrunc(p.x);
    PosY = AmmoTrunc(p.y);
    ShadowX = PosX;
    // The shadow runs along the straight line from start to target by the share of x covered: from
    // (100, 200) to (300, 260), a ball at x 150 has r = 0.25 and its shadow at y 215. Equal x
    // values would divide by zero, hence the other branch.
    const double r = TargetX == StartX ? static_cast<double>(PosX) - StartX
                                       : (static_cast<double>(PosX) - StartX) / (static_cast<double>(TargetX) - StartX);
    ShadowY = AmmoTrunc(StartY + (static_cast<double>(TargetY) - StartY) * r);

    bool ended = false;
    // Shots straight up or down land by their row on the map, the others by crossing the guide
    // line.
    const bool steep = (Kind >= 1 && Kind <= 10 && (Heading == 0 || Heading == 4)) ||
                       (Kind == SnowballKind && (Heading == 0 || Heading == 6));
    if (steep) {
        // Straight down is 6 among the twelve sectors of a throw but 4 among the eight headings.
        const uint8_t down = Kind == SnowballKind ? 6 : 4;
        // An upward shot must wait for LandLineSet: from StartY 400 to TargetY 300, a ball at 390
        // is already past the target row while still rising. A downward shot may also end by
        // reaching TargetY before any landing line exists.
        if (TargetY >= StartY) ended = (Heading == down && LandLineSet && PosY >= LandLineY) || PosY >= TargetY;
        else ended = LandLineSet && ((Heading == 0 && PosY >= LandLineY) || PosY >= TargetY);
    } else {
        const int32_t side = SideOfGuideLine(PosX, PosY);
        // A reference of 7, a point on the line itself, counts as the positive side.
        ended = (AboveSide > 0 && side == -1) || (AboveSide == -1 && side > 0);
        if (ended) {
            PosX = ShadowX = lastX;
            PosY = ShadowY = lastY;
        }
    }
    if (!ended) return false;
    // The report reads PosX and PosY, so it must come after the step back to the last point.
    // Reported marks that the landing was reached, even if ReportLanding had nothing to send.
    Mode = Finished;
    ReportLanding();
    Reported = 1;
    return true;
}

bool TDask_Ammunition::StepLob(uint32_t t) {
    const int64_t p = static_cast<int64_t>(t) * Speed / 1000;
    // This test also covers a zero FlightLength, so the division below can't meet one. A lob built
    // without ShellLaunch has that length and ends at its first step. A lob lands exactly on its
    // target and sends no report.
    if (static_cast<double>(p) >= FlightLength) {
        PosX = TargetX;
        PosY = TargetY;
        ArcLift = 0;
        Mode = Finished;
        return true;
    }
    const double f = static_cast<double>(p) / FlightLength;
    PosX = StartX + AmmoNearest((static_cast<double>(TargetX) - StartX) * f);
    PosY = StartY + AmmoNearest((static_cast<double>(TargetY) - StartY) * f);
    // The flight maps onto half a turn: 250 covered of 500 gives f = 0.5 and table entry 90.
    // ArcLift stays apart from PosY so that Draw can leave the shadow on the ground.
    const int32_t degree = std::clamp(AmmoNearest(180 * f), 0, 360);
    ArcLift = AmmoNearest(sea::NegSineTable()[static_cast<size_t>(degree)] * ArcHeight);
    return false;
}

void TDask_Ammunition::ReportLanding() const {
    auto* sender = find<Tzor_MsgSender>();
    if (!sender) return;
    // ReportShips goes before OwnThrow, so a shot with both flags sends the ship report alone.
    if (ReportShips) {
        std::string body = LandingReportHead(Id, PosX, PosY, ShotCheckValue());
        const auto* scene = find<Tzor_SceneCtrl>();
        // In harbour the report is the head with no ship ids after it.
        if (!sea::IsInHarbour(scene ? scene->sceneNumber : 0, PosX, PosY))
            if (const auto* boats = find<TDask_BoatManager>())
                body += NpcShot ? boats->PlayerShipIdsNear(PosX, PosY) : boats->ShipIdsNear(PosX, PosY);
        sender->SendShipCommand(NpcShot ? 64 : 32, body);
    } else if (OwnThrow >= 1 && OwnThrow <= 3) {
        // The own throw's report ends in four bytes from FindTargetNear: the character hit, or
        // zeros.
        sender->SendGameCommand(161, LandingReportHead(Id, PosX, PosY, ShotCheckValue()) +
                                         TDask_AmmuManager::FindTargetNear(PosX, PosY));
    }
}

void TDask_Ammunition::Draw(platform::Surface& target, int32_t viewX, int32_t viewY) const {
    auto* pictures = find<Tzor_CachePicDB>();
    if (!pictures || Sprite < 0) return;
    const PicRect shadow{0, 119, FrameWidth, 136};
    // Frames lie side by side: frame 2 covers columns 42 to 63 of the kind's strip.
    const PicRect ball{Frame * FrameWidth, RowTop, (Frame + 1) * FrameWidth, RowBottom};
    const int32_t shadowPic = ShadowSprite >= 0 ? ShadowSprite : Sprite;
    const bool drawn = (Kind >= 1 && Kind <= 6) || Kind == SnowballKind;
    // A ballistic shot has a shadow point of its own, while a lob's shadow lies at its position
    // and the ball is raised by ArcLift. Shadows come first, so the ball covers them. A finished
    // shot draws nothing.
    if (Mode == Ballistic && drawn) {
        pictures->DrawPicRect(shadowPic, target, ShadowX - viewX, ShadowY - viewY, shadow, true);
        pictures->DrawPicRect(Sprite, target, PosX - viewX, PosY - viewY, ball, true);
    } else if (Mode == Lob && (drawn || Kind == ShellKind)) {
        pictures->DrawPicRect(shadowPic, target, PosX - viewX, PosY - viewY, shadow, true);
        pictures->DrawPicRect(Sprite, target, PosX - viewX, PosY + ArcLift - viewY, ball, true);
    }
}
