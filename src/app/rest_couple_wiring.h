#pragma once
// Messages 181, 190 and 199 and the effect timers: the slots the client can answer now, and the pointer's
// two-step picks of the heart and flight actions.
class Tzor_Cursor;

void WireRestAndCouple(), UnwireRestAndCouple();
void WireCoupleCursorHooks(Tzor_Cursor& cursor);
