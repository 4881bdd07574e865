#pragma once
// The small pop-up over the ship panels: who works at each mast, gun, repair room and standby place of
// the ship, or the captain, ship, sea zone, position and game time; during a ferry journey the journey
// text, the ferry's position and the time. Clicking a person's line makes him the private-talk target.
// The owner panel makes one, registers it, sets its mode and opens it after the pointer has rested on
// one of its tabs; the pop-up frees with the panel.
#include <array>
#include <cstdint>
#include <string>

#include "ui/zor_popform.h"

class ShipControlModel;

// What the pop-up shows beside the crew, read when it draws.
struct WorkerPopFacts {
    std::string captainName;
    int32_t captainId = 0;
    std::string shipName;
    int32_t shipX = 0, shipY = 0;  // the own ship's map point
    std::string zoneName;          // the current sea zone
    int32_t vehicleX = 0, vehicleY = 0;  // the ridden ferry's or carriage's map point
    int32_t viewX = 0, viewY = 0;        // the scene's offset of shown coordinates
    std::array<int32_t, 4> clock{};      // month 0..11, day 0..29, double hour 0..11, ke 0..7
    int32_t ownId = 0;
};

class TDask_WorkerPop : public Tzor_PopForm {
public:
    // Modes by the owner's tab: masts, guns, repair room, standby, position; 7 the journey panel.
    enum : uint8_t { Masts = 1, Guns = 2, Repairs = 3, Standby = 4, Position = 5, Journey = 7 };

    TDask_WorkerPop();

    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    // The time line: " 8月  9日 子时 2刻" from the clock's indexes.
    static std::string TimeText(const std::array<int32_t, 4>& clock);
    // One line of modes 1..4 for place `place` (1-based) of the mode's group; empty for an empty place.
    std::string PlaceLine(const ShipControlModel& ship, int32_t place) const;
    // The screen rectangle where the line of place `place` answers a click (mode 1..4), or the captain's
    // line (mode 5, place 1).
    UiRect HotArea(int32_t place) const;
    // The person whose line holds the point, 0 for none (an empty place names nobody either).
    int32_t PersonAt(int32_t x, int32_t y) const;

    uint8_t mode = Masts;
    std::string journeyText;  // mode 7, set by the journey panel
    int32_t backPicture = -1;  // "seaf55"
    int32_t mastPicture = -1;  // "seaf74"
    int32_t sailIcons = -1;    // "seaf56"

private:
    int32_t PlaceCount() const;
    int32_t PlaceId(const ShipControlModel& ship, int32_t place) const;
    void DrawLine(int32_t x, int32_t y, const std::string& text, const UiRect& hot, int32_t px, int32_t py);
};

// The crew model of the ship the player is aboard (the ship control window's), null without one.
const ShipControlModel* ShipCrewModel();
