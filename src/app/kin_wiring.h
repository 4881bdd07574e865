#pragma once
// The family messages (children, weddings, type 185, master and apprentice): their state at shutdown.
void UnwireKin();  // kin_wiring.cpp
