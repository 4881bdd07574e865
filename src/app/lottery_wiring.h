#pragma once
// The number lottery's ticket window: the NPC service that opens it and the dialogs it asks for.
void WireLottery(), UnwireLottery();  // lottery_wiring.cpp
