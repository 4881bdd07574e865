#pragma once
// The secure trade's gate: which open windows keep a trade from starting or changing.
void WireTrade();
