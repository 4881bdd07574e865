#pragma once
// What walks behind a character: escort carts, passengers, companions and training masters (Tzor_Car),
// the mount (Tzor_Horse) and the pet (Tfyx_Pet). The character owns them (zor_man_followers.cpp); each
// one is a map object, so the drawn figure answers the clicks on it.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include "base/hook.h"

#include "world/scene_light.h"
#include "world/zor_mapobject.h"

class Tzor_Man;
class Tzor_PlainPic;
struct FigureDrawing;
struct PetRecord;
namespace platform {
class Surface;
}

// What the followers ask of the layers above them; app/ fills them. Empty hooks do nothing.
struct FollowerHooks {
    Hook<void(const std::string&)> notice{"FollowerHooks.notice"};
    // A line of the message log with its line kind (10, 11, 14 for the pet's messages).
    Hook<void(const std::string& text, int32_t lineKind)> chatLine{"FollowerHooks.chatLine"};
    // [159][2][value]: 1 mount, 2 dismount.
    Hook<void(uint8_t value)> sendHorseCommand{"FollowerHooks.sendHorseCommand"};
    Hook<void()> sendPetRequest34{"FollowerHooks.sendPetRequest34"};  // the pet's errand is over
    Hook<void()> sendPetRequest26{"FollowerHooks.sendPetRequest26"};  // the mercenary window asks for its list
    // The own mercenary's window (outside a battle) or its action-mode list (during one).
    Hook<bool()> battleExists{"FollowerHooks.battleExists"};
    Hook<bool()> smallFigures{"FollowerHooks.smallFigures"};  // the scene controller's small-figure rooms
    Hook<int32_t()> shichen{"FollowerHooks.shichen"};    // the game clock's double-hour 0..11
};
FollowerHooks& TheFollowerHooks();


// ---- where a follower stands behind its owner ----
// The offset of slot `slot` of `count` followers for the owner's direction; kinds other than 0 (world)
// and 1, 6, 8 (indoors) have none. Four or five followers stand as three do, their extra slots on the
// last place of three.
std::pair<int32_t, int32_t> FollowerOffset(uint8_t sceneKind, int32_t count, uint8_t direction, int32_t slot);
// The place behind (x, y), moved onto the map and then onto a free spot for the scene kind.
std::pair<int32_t, int32_t> FollowerPlace(const Tzor_Man& owner, uint8_t sceneKind, int32_t count, int32_t slot,
                                          int32_t x, int32_t y);

// The moving part every follower shares: a move from a start point and tick towards a destination.
class TFollowerBody : public Tzor_MapObject {
public:
    TFollowerBody(Kind k, Tzor_Man& owner) : Tzor_MapObject(k), owner(&owner) {}
    enum class WalkStep : uint8_t { Moving, Arrived, Ended };
    Tzor_Man* owner;
    int32_t x = 0, y = 0, destX = 0, destY = 0, startX = 0, startY = 0;
    uint32_t moveStart = 0, frameTick = 0;
    uint8_t direction = 0, frame = 0, frameCount = 8;
    uint16_t idleFramePeriod = 120;

    void PlaceAt(int32_t px, int32_t py);
    void StartMove(int32_t px, int32_t py);
    void HaltHere();
    // One frame of the walk at speed f (pixels per 2000 ms). Ended: the move had no length or was over
    // long (a jump), and the frame's animation is skipped; Arrived: it reached the destination now.
    WalkStep Advance(int32_t f, bool jumpFar = true);
    void Animate(uint32_t period);
    // The figure at its screen point in pose 1 (walking) or 2 (standing), its direction and frame.
    FigureDrawing FigureAt(int32_t viewX, int32_t viewY, bool walking, int32_t figure) const;
};

// ---- follower cars ----
class Tzor_Car : public TFollowerBody {
public:
    explicit Tzor_Car(Tzor_Man& owner) : TFollowerBody(Kind::Follower, owner) {}
    void SetKind(int32_t kind);
    void SetName(std::string_view text) { name = std::string(text); }
    const std::string& GetName() const { return name; }
    bool IsValuableCargo() const;
    void FollowTo(int32_t px, int32_t py);
    void Stop() {
        HaltHere();
        moving = 0;
    }
    void Step();
    void Say(std::string_view text);
    void Draw(int32_t viewX, int32_t viewY, Tzor_PlainPic& target);
    void DrawSpeech(int32_t viewX, int32_t viewY, platform::Surface& back);
    void DrawLabel(int32_t viewX, int32_t viewY, platform::Surface& back);
    void Talk();
    void OpenMercenaryWindow();
    void Click() override { Talk(); }
    void DoubleClick() override { OpenMercenaryWindow(); }

    int32_t kind = 0;
    int32_t placementClass = 0;
    int32_t figure = 0;
    std::string name;
    uint16_t labelColour = 0xFFFF;
    uint8_t moving = 0;
    std::string speech;
    uint32_t speechStart = 0;
    int32_t speechDx = -53, speechDy = -110;
};
bool IsValuableCargoKind(int32_t kind);

// ---- mounts ----
struct HorseKindRow {
    const char* name;  // UTF-8 here, GBK when read through HorseKindName
    uint32_t growthMax;
    uint16_t stamina;
    uint16_t figure;
    uint32_t stableValue;
};
inline constexpr int32_t HorseKinds = 6;
// Rows 0..5; null for other kinds.
const HorseKindRow* HorseKind(int32_t kind);
std::string HorseKindName(int32_t kind);

class Tzor_Horse : public TFollowerBody {
public:
    enum State : uint8_t { Standing = 0, Following = 1, Coming = 2, Ridden = 3 };
    explicit Tzor_Horse(Tzor_Man& owner) : TFollowerBody(Kind::Mount, owner) {}
    void SetKind(int32_t kind);
    void SetName(std::string_view text) { name = std::string(text).substr(0, 10); }
    const std::string& GetName() const { return name; }
    void TryMount();
    void StartMount();
    void RequestDismount();
    void SetRidden() {
        state = Ridden;
        rideRequestSent = 0;
    }
    void OpenNameForm();
    void FollowTo(int32_t px, int32_t py);
    void Stop() {
        HaltHere();
        state = Standing;
    }
    void Step();
    void Draw(int32_t viewX, int32_t viewY, Tzor_PlainPic& target);
    void DrawLabel(int32_t viewX, int32_t viewY, platform::Surface& back);
    void Click() override { TryMount(); }
    void RightClick() override { OpenNameForm(); }

    uint8_t rideRequestSent = 0;
    int32_t kind = 0, figure = 0;
    std::string name;
    int32_t stamina = 0, staminaMax = 0, growth = 0;
    int32_t attack = 0;  // the own role's horse attack value, shown in the own label
    uint8_t state = Standing;
};

// ---- the pet ----
class Tfyx_Pet : public TFollowerBody {
public:
    explicit Tfyx_Pet(Tzor_Man& owner);
    void Reset();
    void SetKind(int32_t kind);
    void FollowTo(int32_t a, int32_t b);
    void WalkTo(int32_t px, int32_t py);
    void Stop() {
        HaltHere();
        walking = 0;
    }
    void Step();
    void Draw(int32_t viewX, int32_t viewY, Tzor_PlainPic& target);
    void DrawSpeech(int32_t viewX, int32_t viewY, platform::Surface& back);
    void DrawName(int32_t viewX, int32_t viewY, platform::Surface& back);
    void Chatter();
    void Say(std::string_view text);
    // The line a click makes the pet say, empty for none.
    std::string ChooseSpeech() const;
    void CheckNeeds();
    bool IsErrandDone(uint32_t start);
    int32_t GetLightLevel() const;
    // The night light of a glowing pet: only on the own character's map, level 1..4.
    void DrawLight(int32_t level, int32_t lx, int32_t ly);
    void PostMessage(const std::string& text, int32_t type);
    // The errand walk's next point: straight on where the line is clear, round an obstacle where a
    // path exists, lost where the pet leaves the searched window or its target is walled in.
    void RoamInterior(int32_t tx, int32_t ty) { Roam(1, tx, ty); }
    void RoamWorld(int32_t tx, int32_t ty) { Roam(0, tx, ty); }
    void Click() override { Chatter(); }
    // Both mode flags set: the pet is out playing and does not follow.
    bool OutPlaying() const { return playAllowed && playing; }

    int32_t kind = 0;
    std::string name;
    int32_t figure = 0;
    uint8_t walking = 0;
    int32_t frameDuration = 120;
    int32_t followDx = 30, followDy = 30, followBack = 0;
    uint8_t speaking = 0;
    uint32_t speechStart = 0;
    std::string speechText;
    int32_t speechDx = -53, speechDy = 0;
    uint16_t nameColour = 0;
    uint32_t needsTick = 0, needsInterval = 120000;
    uint32_t stopwatchMark = 0;
    uint8_t stopwatchToMark = 1;
    std::array<uint8_t, 7> errandFlags{};  // 1..6
    uint8_t playAllowed = 0, playing = 0;
    uint8_t returnMood = 0, returnMark = 0;
    uint32_t returnTick = 0;
    uint8_t onErrand = 0, returning = 0, lost = 0, resting = 0;
    uint32_t errandOffset = 0;
    // The errand the server names: 1..6 set that errand flag, 99 lets the pet out to play, 100 and above
    // send it to practise; other values change nothing.
    void SetErrand(uint8_t errand);
    // The scene controller's errand start tick (0: none).
    static uint32_t errandStartTick;

    // --- pet pack ---
    // Set while the pet carries the backpack (58205): the pet pack's answers and its OK keep it.
    uint8_t backpack = 0;

private:
    void Roam(uint8_t sceneKind, int32_t tx, int32_t ty);
    bool IsOwn() const;
    PetRecord* OwnRecord() const;
};
