#pragma once
// The riddle lanterns of the lantern festival: twenty lanterns at fixed places of map 2808. A click asks
// the server for the lantern's riddle (it opens the timed quiz with it); a solved lantern shows, under the
// pointer, the riddle, the answer, the winner and the prize. The handler lives from the event's start
// message to its end message, a scene change or the lantern-event renewal.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/hook.h"
#include "world/zor_mapobject.h"

class MapDrawList;
class Tzor_PlainPic;
namespace platform {
class Surface;
}

inline constexpr int32_t RiddleLanternMap = 2808;

// A riddle of "dat\lightQAs.dat": the question and four answers, the first the right one.
struct RiddleRecord {
    std::string question;
    std::array<std::string, 4> answers;
};

// What the lanterns ask of the layers above: whether the timed quiz is showing a riddle now.
struct GuessLightHooks {
    Hook<bool()> riddleShowing{"GuessLightHooks.riddleShowing"};
};
GuessLightHooks& TheGuessLightHooks();

class TDask_GuessLight : public Tzor_MapObject {
public:
    static constexpr int32_t Width = 95, FrameHeight = 204, FrameCount = 5;
    static constexpr uint32_t FrameMs = 250;
    TDask_GuessLight() : Tzor_MapObject(Kind::RiddleLantern) {}

    // Advances the glow every 250 ms and draws the frame into the scene picture.
    void Animate(int32_t vx, int32_t vy, Tzor_PlainPic& target);
    // The frame, the glow of an active lantern, and the hit test against the pointer.
    void DrawAndHitTest(int32_t vx, int32_t vy, Tzor_PlainPic& target);
    void DrawGlow(int32_t set, int32_t cx, int32_t cy);
    // The riddle (and, once solved, the answer, winner and prize) under the lantern.
    void DrawTexts(platform::Surface& back);
    // Asks for the riddle: only an active lantern, and only while no riddle is open.
    void Click() override;

    uint8_t frame = 0;
    int32_t x = 0, y = 0;
    int32_t number = 0;
    std::string pictureName;
    uint32_t frameTick = 0;
    uint8_t active = 1;
    std::string riddle, answer, winner, prize;
    int32_t record = 0;
    uint8_t glowPhase = 0;
};

class TDask_GuessLightHandler {
public:
    static constexpr int32_t LanternCount = 20;
    static constexpr size_t QuestionBytes = 100, AnswerBytes = 30, RecordBytes = 225;
    // The riddle file is scrambled like the quiz files of kind 2, with their key.
    static uint8_t FileKey();

    // The 20 lanterns at their places, active; the riddles of "dat\lightQAs.dat" when it exists.
    TDask_GuessLightHandler();
    ~TDask_GuessLightHandler();
    // The riddles of a file's bytes: the count, then 225-byte records; a count the bytes cannot hold
    // takes only the whole records present.
    static std::vector<RiddleRecord> ReadRiddles(std::string_view bytes);
    static bool PlaceOf(int32_t number, int32_t& x, int32_t& y);

    // Lantern 1..20, null for any other number.
    TDask_GuessLight* At(int32_t number);
    // The riddle record 1..count, null for any other number.
    const RiddleRecord* Record(int32_t number) const;
    // 16-bit record numbers from lantern 1 on, at most 20; 0 marks a lantern answered already, a number
    // beyond the riddles is skipped.
    void SetRecords(std::string_view text);
    void SetRecord(int32_t lantern, int32_t record);
    void Deactivate(int32_t lantern);
    void SetSolved(int32_t lantern, int32_t winnerId, uint16_t prizeItem);
    // On map 2808: the lanterns around the view into the map's draw list.
    void AddToDrawList(int32_t vx, int32_t vy, MapDrawList& list);

    std::array<std::unique_ptr<TDask_GuessLight>, LanternCount> lanterns;
    std::vector<RiddleRecord> riddles;
    uint8_t currentLantern = 0;
    uint8_t riddleOpen = 0;
};
