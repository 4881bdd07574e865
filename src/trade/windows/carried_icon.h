#pragma once
// The icon of a pressed storage cell's item riding on the pointer until the button is released, as the
// trade window and the home cabinet and bookcase show it: the pressed cell holds the drag, so the release
// reaches it and ends the carrying; no cell takes a drop.
#include <cstdint>
#include <vector>

class StorageGridCell;
class Tzor_GrBasic;
class Tzor_MenuHandler;

class CarriedIcon {
public:
    // A press on any of these cells that shows an item first carries its icon, then does what the cell
    // did before; `rightToo` carries on a right press as well.
    void CarryOnPress(const std::vector<StorageGridCell*>& cells, bool rightToo);
    void Carry(StorageGridCell& cell);
    // In the window's pass: while one of its cells holds the drag, the window manager draws the icon
    // after every window.
    void Show(Tzor_MenuHandler& manager, const Tzor_GrBasic& window) const;
    // A window that goes while one of its cells holds the drag leaves the pointer empty.
    void Drop(const Tzor_GrBasic& window);

    // The item whose icon rides on the pointer; 0 none.
    uint16_t icon = 0;
};
