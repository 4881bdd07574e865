#pragma once
// Joins the wedding messages to the proposal, booking and prize windows.
void WireWedding(), UnwireWedding();  // wedding_wiring.cpp
