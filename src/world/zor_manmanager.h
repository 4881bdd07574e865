#pragma once
// The characters of the scene, as the input routing moves the own one: walking, leaping (Alt+J arms
// it for the next walk click) and walking on a ship, in an interior or in a building.
#include <cstdint>

class Tzor_ManManager {
public:
    virtual ~Tzor_ManManager() = default;
    virtual void WalkTo(int32_t /*mapX*/, int32_t /*mapY*/) {}
    virtual void LeapTo(int32_t /*mapX*/, int32_t /*mapY*/) { leapFlag = false; }
    virtual void ShipWalkTo(int32_t /*mapX*/, int32_t /*mapY*/) {}
    virtual void WalkInterior(int32_t /*mapX*/, int32_t /*mapY*/) {}
    virtual void WalkBuilding(int32_t /*mapX*/, int32_t /*mapY*/) {}
    bool leapFlag = false;
    int32_t ownMapNumber = 0;
    bool ownHasMount = false;
    bool ownInCarriageNotDriving = false;
};
