#pragma once
// What may leave the bag. Every window that hands an item over, sells it or puts it into a store asks
// these before a request goes out, and sends nothing when they refuse.
#include <cstdint>

namespace itemguard {
// How strict a mover is: trades, auctions, consignments and the home cabinet refuse class 9 too; the
// bank and the strong box may store it. Any other mode lets everything through.
inline constexpr int Strict = 0;
inline constexpr int Storage = 1;
}  // namespace itemguard

// By the class byte of the item's table record; an item the table does not know has class 0 and moves.
// Shows nothing: each caller names its own refusal.
bool IsItemMovable(uint16_t item, int mode);

// Items that may not go into storage, a donation or the child's bag: the listed special items, the belt
// bag while a belt slot holds an item (which says so in the message window), and with the class test the
// classes 4, 5 and 8..12.
bool IsRestrictedItem(bool classTest, uint16_t item);

// The activation state of one of the switchable items (0..1023, or the whole value for the second
// group); -1 for any other item. 1000 is the idle state.
int32_t ActivationState(uint16_t item, uint16_t value, uint8_t uses);

// True (refused, with its notice in the message window) for a switchable item that is switched on.
bool RefuseActivatedItem(uint16_t item, uint16_t value, uint8_t uses);
