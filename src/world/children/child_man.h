#pragma once
// One child on the map: where it stands and walks, how it is animated and drawn, and the few per-child
// values the travel and work features keep on it. The manager (child_manager.h) owns every child.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "world/zor_mapobject.h"

class Tzor_PlainPic;
namespace platform {
class Surface;
}

// An item worn on the sprite (equipment slots 1, 3 and 6).
struct ChildWornItem {
    uint16_t item = 0;
    int16_t value = 0;
    uint8_t uses = 0;
    bool operator==(const ChildWornItem&) const = default;
};

class TDask_ChildMan {
public:
    static constexpr int32_t IdOffset = 30'000'000;
    static constexpr size_t NameBytes = 16;
    static constexpr size_t EntryBytes = 39;
    enum Action : uint8_t { Standing = 0, Walking = 1, Jumping = 4 };

    TDask_ChildMan();

    // What the pointer finds when it lies on the child's figure: the drawing names it as the owner of
    // the pixels, and the window manager only takes map objects there.
    Tzor_MapObject pointerHandle{Tzor_MapObject::Kind::Child};

    int32_t walkFramePeriod = 100;
    uint8_t onMap = 1;
    uint32_t iconTick = 0;
    int32_t iconFrame = 0;
    int32_t x = 0, y = 0;
    int32_t id = 0;
    uint16_t map = 0;
    int32_t destX = 0, destY = 0;
    int32_t speed = 260;
    uint32_t moveStart = 0;
    uint32_t frameTick = 0;
    int32_t startX = 0, startY = 0;
    uint8_t action = Standing;
    uint8_t direction = 0;
    uint8_t frame = 0;
    uint8_t frameCount = 8;
    uint16_t framePeriod = 100;
    std::string name;
    uint8_t face = 0;
    uint8_t figure = 0;
    int32_t boatX = 0, boatY = 0;
    float jumpStartX = 0, jumpStartY = 0, jumpStartZ = 0;
    float jumpVelocityX = 0, jumpVelocityY = 0, jumpVelocityZ = 0;
    int32_t jumpPoseTime = 0;
    std::array<ChildWornItem, 3> shownEquipment{};
    uint8_t state = 0;
    // The travel feature's values, kept here as plain data.
    std::array<uint8_t, 87> routeLine{};
    uint8_t waypoint = 255;
    uint8_t cityRoute = 255;
    uint32_t travelReportTick = 0;
    int32_t cart = 0;
    int32_t boat = 0;
    uint32_t workTick = 0;
    uint8_t workStep = 0, working = 0, workArea = 0;
    uint16_t workItem = 0;
    uint8_t effectFlags = 0, effectStep = 0, effectLevel = 0, effectInterval = 100, effectMode = 0;
    uint32_t spinTick = 0, effectStepTick = 0;
    uint8_t riding = 0;
    uint16_t mountLooks = 0;

    static constexpr uint8_t FadeBit = 2;

    int32_t GetX() const { return x; }
    int32_t GetY() const { return y; }
    void SetX(int32_t v) { x = v; }
    void SetY(int32_t v) { y = v; }
    void SetId(int32_t v) { id = v; }
    void SetMap(uint16_t m) { map = m; }
    // Names longer than 16 bytes are cut.
    void SetName(std::string_view text) { name = std::string(text.substr(0, NameBytes)); }
    const std::string& GetName() const { return name; }
    void SetFace(uint8_t b) { face = b; }
    uint8_t GetFace() const { return face; }
    uint8_t GetFigure() const { return figure; }
    int32_t ParentId() const { return id - IdOffset; }
    bool Travelling() const { return state == 5 || state == 6; }

    // Nothing when the action is current already.
    void SetAction(uint8_t newAction, uint8_t newFrame, uint16_t period, uint8_t frames);
    void PlaceAt(int32_t px, int32_t py, uint8_t dir);
    // Fills a new child from a 39-byte entry (the caller has checked its length).
    void ReadEntry(std::string_view entry);

    // ---- movement ----
    void WalkTo(int32_t px, int32_t py);
    void SailTo(int32_t px, int32_t py);
    void StartJump(int32_t a, int32_t b, int32_t tx, int32_t ty);
    // One frame on land; own: whether this is the own child (the travel report).
    void Step(bool own);
    void StepInBoat();
    void StartWork();
    void StopWork();
    // --- work animation (child_work.cpp) ---
    // One step of the work place's animation while working, every 3.2 s; drawn while the child stands.
    void TickWork();

    // ---- drawing ----
    // The figure's pose this frame: standing 7, walking 1, jumping 1 until the pose time, then 7.
    int32_t Pose() const;
    // Tint of the looks: item 27068 in the second shown slot during double hours 0..2.
    int32_t LooksTint(int32_t shichen) const;
    void Draw(int32_t viewX, int32_t viewY, Tzor_PlainPic& target);
    void StepFade();
    // The icon's source frame after this frame's advance; -1 when no icon is shown.
    int32_t AdvanceStateIcon();
    void DrawStateIcon(int32_t viewX, int32_t viewY, platform::Surface& back);
    void DrawNameTag(int32_t viewX, int32_t viewY, platform::Surface& back);
    void DrawNameTagInCart(int32_t viewX, int32_t viewY, platform::Surface& back);
    // Where the name tag's text goes; false when no tag is drawn.
    bool NameTagPoint(int32_t viewX, int32_t viewY, bool seaMode, int32_t& tx, int32_t& ty) const;
    bool NameTagPointInCart(int32_t viewX, int32_t viewY, int32_t& tx, int32_t& ty) const;

private:
    // The length of the current move, kept while its extent stays the same (the walk is stepped every
    // frame, the extent changes once per move).
    int64_t lengthDx_ = 0, lengthDy_ = 0;
    float length_ = 0;
    // The walk of (px, py) from the start point; true on arrival.
    bool WalkStep(int32_t& px, int32_t& py);
    void Animate(uint32_t period);
    void ArriveAtEnd();
    void DrawBody(int32_t viewX, int32_t viewY, Tzor_PlainPic& target);
    void DrawInBoat(int32_t viewX, int32_t viewY, Tzor_PlainPic& target);
    void DrawPlain(int32_t sx, int32_t sy, bool small, int32_t tint, Tzor_PlainPic& target);
    void DrawMounted(int32_t sx, int32_t sy, bool small, int32_t tint, Tzor_PlainPic& target);
    void DrawWhirl(int32_t sx, int32_t sy, Tzor_PlainPic& target);
};
