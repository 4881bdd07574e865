#pragma once
// The resource radar: a small sweeping radar in the lower right of the screen that shows the direction of
// the resource being searched for and, by the colour, blink and sound of its blip, how near it is. At the
// spot it offers to claim the resource area; after five minutes a search can be called off. Beside it the
// window of the players authorised to work in one's resource area.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/zor_menu.h"

class Tzor_Button;

// One row of the distance levels: the blip strip, its blink step and the sound with its period.
struct RadarLevel {
    const char* strip;
    uint32_t blinkMs;
    const char* sound;
    bool soundArgument;
    uint32_t soundMs;
};
// Levels above 5 read as 5.
const RadarLevel& RadarLevelOf(uint8_t level);

class Tmirv_Radar : public Tzor_Form {
public:
    static constexpr uint32_t SweepStepMs = 400;
    static constexpr uint8_t SweepSteps = 12;
    static constexpr uint32_t CancelAfterMs = 300'000;
    static constexpr int32_t SweepFrame = 41, BlipWidth = 93, BlipHeight = 94, BlipFrames = 6;

    Tmirv_Radar();
    ~Tmirv_Radar() override;

    // A radar answer: the times restart at `now`, then SetDirection.
    void Restart(uint8_t level, uint8_t direction, uint16_t zone, uint32_t now);
    // Direction 1..8 picks the sweep frame and its place; the radar takes the focus (not modal) and both
    // buttons hide until the next frame decides. Another direction shows no direction frame.
    void SetDirection(uint8_t direction);
    void Close();
    void Apply();
    void CancelSearch();

    // What one frame at `now` shows; the sound to play, if any, is left in pendingSound.
    struct Frame {
        bool applyShown = false, cancelShown = false;
        bool sweep = false;          // sweep frame 0 at (29, 31)
        bool directionFrame = false; // the direction's frame at its place
        bool blip = false;           // the level's strip at (4, 4), frame blipFrame
    };
    Frame Step(uint32_t now);

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    uint8_t level = 5;
    uint8_t direction = 0;
    uint16_t zone = 0;
    uint8_t sweepCount = 0;
    uint8_t blipFrame = 0;
    uint32_t stepTick = 0, soundTick = 0, searchStart = 0;
    const char* pendingSound = nullptr;
    bool pendingSoundArgument = false;
    Tzor_Button* applyButton = nullptr;
    Tzor_Button* cancelButton = nullptr;
};

class Tmirv_PermitWorkerForm : public Tzor_Form {
public:
    Tmirv_PermitWorkerForm();
    ~Tmirv_PermitWorkerForm() override;

    // The names of the zone's authorised workers, shown modal with the focus.
    void Show(uint16_t zone, const std::vector<std::string>& names);
    // In a team: a notice. Otherwise the pointer picks the next worker. The window closes either way.
    void Authorise();
    void Close();

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    uint16_t zone = 0;
    std::vector<std::string> names;
    // Runs once when the window closes (the handler's list starts afresh).
    std::function<void()> onClosed;
};
