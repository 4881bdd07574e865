#pragma once
// The carriages and ferries in the running client: the vehicle messages, the map entry's clean-up, the
// riding buttons of the game stage, the alight question and what other subsystems ask of the ride.

struct ChatSendServices;

void WireCarts();
void UnwireCarts();
// The control panel's talk to the fellow riders while the inside view is open (the chat wiring calls it,
// since it rebuilds the chat services whenever the game windows are made).
void WireCartChat(ChatSendServices& chat);
