#pragma once
// The shark race view (mini-game 59): up to five pet sharks race through three sections. The server runs
// the race and sends the entrants, the terrain, and several times a second every shark's speed, section
// and distance; the view shows it from the own shark's point of view (the own shark swims to the middle
// and stays there while the water and the others move past it), ranks the sharks by what it was sent,
// and shows bites, give-ups and the results with the prize. It takes no input and reports nothing.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "games/minigames/bolk_gameunit.h"
#include "games/minigames/minigame_game.h"

class TBolk_Ani;
class TBolk_Num;

struct TShark_Data {
    uint8_t section = 0;
    std::string name;
    uint8_t lane = 0;
    int32_t playerId = 0;
    int32_t colour = 0;
    double speed = 0;
    int32_t distance = 0;
    uint8_t gaveUp = 0;
    uint8_t rank = 0;
};

class TBolk_SharkRace {
public:
    static constexpr int32_t MaxEntrants = 5;
    static constexpr int32_t Origin = 85, Right = 715;  // L and L + W of the water
    static constexpr uint32_t CloseAfterMs = 7000;
    enum State : uint8_t { Countdown = 1, Starting = 2, Racing = 3, Finished = 4 };

    explicit TBolk_SharkRace(const MiniGameArgs& args = {});
    ~TBolk_SharkRace();

    // `body` is the message body after the sub-code byte. A body too short for its fixed part throws
    // RangeError before anything changes; whole records are read, a trailing part of one is left.
    void HandleMessage(uint8_t sub, std::string_view body);
    void Update(const MiniGamePointer& pointer = {});
    void Draw();

    int32_t LaneY(int32_t lane, int32_t n) const;
    void StartRace();
    void FreezeSharks();
    void SpawnBranches();
    // The entrant index of a player id, -1 for none.
    int32_t IndexOf(int32_t id) const;
    // The distance to the finish as shown for a section and distance.
    static int32_t RemainingShown(int32_t section, int32_t distance);
    // A remaining distance d as shown: the next step of 500 above it.
    static int32_t ShownStep(int32_t d);

    SharkField Field;
    SharkSheets Sheets;
    std::array<TShark_Data, MaxEntrants> Entrants{};
    int32_t EntrantCount = 0;
    std::array<int32_t, 3> SectionTerrain{};
    std::array<std::unique_ptr<TBolk_GameUnit>, 5> Strips;
    uint8_t Terrain = 0;
    std::shared_ptr<const Tzor_Mem8bit> FramePicture, BitePicture;
    std::unique_ptr<TBolk_Num> CountdownNum;
    uint8_t RaceState = Countdown;
    std::unique_ptr<TBolk_GameUnit> Gate;
    std::array<std::unique_ptr<TBolk_GameUnit>, 4> Balls;
    std::vector<std::unique_ptr<TBolk_GameUnit>> Sharks;
    std::vector<std::unique_ptr<TBolk_Ani>> SharkAnis;
    std::vector<std::string> ResultLines;
    std::unique_ptr<TBolk_Ani> Bite;
    std::array<std::unique_ptr<TBolk_GameUnit>, 5> Branches;
    uint8_t OwnIndex = 0;
    int32_t Remaining = 0;
    uint8_t OwnRank = 0;
    uint32_t EndTime = 0;
    uint8_t Reached = 0;
    int32_t AttackMark = -1;

private:
    void SetUp(std::string_view body);
    void Positions(std::string_view body);
    void Results(std::string_view body);
    const std::string& NameOf(int32_t index) const;
    TBolk_GameUnit* StripShown() const;
    void DriftTowardMiddle(int32_t above);
};

extern const MiniGameClass SharkRaceClass;

// The race the host runs now, null without one.
TBolk_SharkRace* RunningSharkRace();
