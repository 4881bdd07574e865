#pragma once
// The table games' widget kit: what it asks of the windows above it, and the hint pop-up's end.
void WireTableGamesKit();
void UnwireTableGamesKit();
