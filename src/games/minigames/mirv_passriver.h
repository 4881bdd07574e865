#pragma once
// The river-crossing puzzle (mini-game 31): eight people, a raft with two seats that only the hero, the
// master and the master's wife can move, and three rules that must hold on both banks at every moment.
// Everybody across within 120 s wins (result 1); a broken rule fails (result 0); running out of time
// leaves the host's 0. The game runs its raft, rules and clock inside Draw (the host does not tick it).
#include <array>
#include <cstdint>

#include "games/minigames/minigame_game.h"
#include "media/zor_graph.h"

class Tmirv_PassRiver {
public:
    static constexpr const char* BackgroundArchive = "pic\\DaskGB3.mrg";
    static constexpr const char* SpriteArchive = "pic\\DaskGame4.mrg";
    static constexpr int32_t PeopleCount = 8;
    enum PersonIndex : int32_t { Hero, Robber, Master, FemaleA, FemaleB, Wife, MaleA, MaleB };
    static constexpr uint32_t TimeLimitMs = 120'000, FailDelayMs = 3000, WinDelayMs = 6000, RaftStepMs = 30;
    static constexpr int32_t RaftStep = 8, RaftLeftStop = 135, RaftRightStop = 385;
    static constexpr PicRect GoButton{436, 435, 478, 477};

    struct Person {
        int32_t X = 0, Y = 0;
        PicRect Box{};
        uint8_t OnLeft = 1, OnRight = 0, OnRaft = 0, Seat = 0, FacesRight = 0;
        Tzor_Mem8bit LeftPic, RightPic;
        void MoveTo(int32_t x, int32_t y) {
            X = x, Y = y;
            Box = {x, y, x + 50, y + 100};
        }
    };

    explicit Tmirv_PassRiver(const MiniGameArgs& args = {});

    void Draw();
    void MouseDown(const MiniGameMouse& m);

    bool RaftFull() const { return Seat1Taken && Seat2Taken; }
    bool CanCross() const;
    // Finds the first broken rule on the bank flags, records it and sets the result to 0.
    bool CheckRules();
    bool CheckWin();

    std::array<Person, PeopleCount> People;
    Tzor_PlainPic RiverPic, IntroPic;
    Tzor_Mem8bit RaftPic, FightPic, GoPic;
    // On the simplified-character display the go button is the UI picture "RPBtns" (its number in the
    // UI picture cache, -1 otherwise or when the cache lacks it); GoPic is then not loaded.
    int32_t GoCachePic = -1;
    std::array<Tzor_Mem8bit, 3> HitPics;
    int32_t RaftX = RaftLeftStop, RaftY = 85;
    int32_t Seat1X = 160, Seat1Y = 140, Seat2X = 245, Seat2Y = 140;
    uint8_t Seat1Taken = 0, Seat2Taken = 0;
    uint8_t Crossing = 0, RaftRight = 0;
    uint8_t RuleChecked = 0, Failed = 0;
    uint32_t FailTime = 0;
    uint8_t RobberStrikes = 0, MasterStrikes = 0, WifeStrikes = 0;
    uint32_t StartTime = 0;
    uint8_t NoRower = 0, Started = 0;

    // The stopwatch pattern of the raft and of the win delay on the frame tick: Mark latches the time
    // once, HasElapsed answers (and re-arms) once the interval has passed since it.
    struct MarkClock {
        uint32_t mark = 0;
        bool armed = true;
        void Mark(uint32_t now) {
            if (armed) mark = now, armed = false;
        }
        bool HasElapsed(uint32_t now, uint32_t n) {
            if (armed || now - mark < n) return false;
            armed = true;
            return true;
        }
    };
    MarkClock MoveClock, WinClock;

private:
    void HandlePerson(int32_t index);
    void StepRaft(uint32_t now);
    void DrawRuleScene(uint32_t now);
    void EndReport();
    void DrawSprite(const Tzor_MemSur& s, int32_t x, int32_t y);
};

extern const MiniGameClass PassRiverClass;
