#pragma once
// The event games (ids 61..64) report their outcome to the server while the control panel's event state
// is 3, echoing the three values of the event message (169 sub-code 180) that started them, which the
// control panel keeps.

// Queues the event result when the event state is 3; answers whether it went out.
bool QueueEventGameResult(bool won);
