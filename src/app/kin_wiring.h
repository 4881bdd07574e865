#pragma once
// The family and headquarters messages (children, weddings, type 185, master and apprentice,
// headquarters) and what they need of the rest of the client.
void WireKin(), UnwireKin();  // kin_wiring.cpp
