#pragma once
// The slots of the feature events, the camp fires and the jail (feature_event_wiring.cpp).
class Tzor_MsgSender;

// The game master's jail log line takes the local date and time as the system writes them.
void WireJailLogClock(Tzor_MsgSender& sender);
