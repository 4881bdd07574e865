#pragma once
// The catch-fish game (mini-games 11 and 53): fish leap below a waterfall, fall into the pond and swim
// about; holding the left button charges a gauge, and a release over the water with 19 or more cells lit
// strikes there, catching a near fish under the point. Sixty seconds, then the game ends itself 3 s
// later; the host reads the two catch counts (the ordinary fish and the rarer second kind).
#include <cstdint>
#include <vector>

#include "games/minigames/minigame_game.h"
#include "media/zor_graph.h"

// Acts once every n ms on the frame tick: Mark every frame, HasElapsed(n) to ask; re-arms on a yes.
struct FishTimer {
    uint32_t mark = 0;
    bool armed = true;
    void Mark(uint32_t now) {
        if (!armed) return;
        mark = now;
        armed = false;
    }
    bool HasElapsed(uint32_t now, uint32_t n) {
        if (now - mark < n) return false;
        armed = true;
        return true;
    }
};

struct FishSprite {
    int32_t X = 0, Y = 0;
    int32_t Frame = 0;
    int32_t Lane = 0;
    const Tzor_Mem8bit* Sprite = nullptr;  // the sheet; null once a fish's sheet is let go
    FishTimer Timer;
    uint32_t Interval = 0;
    int32_t Step = 0;
    bool Visible = false;
    int32_t Direction = 0;  // 0 right, 1 down, 2 left, 3 up
    // Marks and asks the frame timer: true when the record's interval has passed.
    bool Due(uint32_t now) {
        Timer.Mark(now);
        return Timer.HasElapsed(now, Interval);
    }
};

struct FishRect {
    int32_t Left, Top, Right, Bottom;
    bool Holds(int32_t x, int32_t y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
};

class TQuen_CatchFishHandle {
public:
    static constexpr const char* BackgroundArchive = "pic\\CatchBG.mrg";
    static constexpr const char* SpriteArchive = "pic\\CatchPic.mrg";
    static constexpr int32_t FullGauge = 19, MaxGauge = 22;

    explicit TQuen_CatchFishHandle(const MiniGameArgs& args = {});

    void Update(const MiniGamePointer& pointer = {});
    void Draw();
    void MouseDown(const MiniGameMouse& mouse = {});
    void MouseUp(const MiniGameMouse& mouse);
    MiniGameFacts Facts() const;

    void Step();
    void TrySpawn();
    void SpawnFarFish(int32_t lane);
    void SpawnNearFish(const FishSprite& far);
    void SpawnNearFish2(const FishSprite& far);
    static void TurnFish(FishSprite& fish);
    void StartStrike(int32_t x, int32_t y);
    // Tests one near kind at the point: true when a fish was caught.
    bool StrikeKind(std::vector<FishSprite>& fish, int32_t sideRight, int32_t& alive, int32_t& caught, int32_t x, int32_t y);

    Tzor_PlainPic Background;
    Tzor_Mem8bit WaterfallPic, PointerPic, PointerFullPic, HandPic, StrikePic, CatchSplashPic, EmptySplashPic, SnowPic;
    Tzor_Mem8bit GaugeFrame, GaugeBack, CountIcon, CountIcon2, RedCell, YellowCell, GreenCell;
    Tzor_Mem8bit FarPic, NearPic, Near2Pic;
    FishSprite Waterfall, Pointer, Hand, Strike, CatchSplash, EmptySplash, Snow;
    int32_t Gauge = 0;
    bool Charging = false;
    std::vector<FishSprite> FarFish, NearFish, NearFish2;
    int32_t FarAlive = 0, NearAlive = 0, Near2Alive = 0;
    int32_t Caught = 0, Caught2 = 0;
    bool StrikeHit = false;
    int32_t StrikeX = 0, StrikeY = 0;
    FishRect WaterTop{234, 277, 576, 320}, WaterMain{40, 320, 782, 500};
    FishTimer SpawnTimer, GaugeTimer, EndTimer;
    uint32_t StartTick = 0;
    int32_t TimeLimit = 60;
    bool Ended = false;
    int32_t PointerX = 0, PointerY = 0;

private:
    void MoveNear(std::vector<FishSprite>& fish, int32_t across, int32_t along, uint32_t now);
    bool endAsked_ = false;
};

extern const MiniGameClass CatchFishClass;
