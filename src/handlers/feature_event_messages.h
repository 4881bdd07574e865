#pragma once
// Type 184, the feature events: one dispatcher reads the sub-code and hands the message to the routine
// of its feature (the table in feature_event_messages.cpp, in sub-code order); the item, skill, quiz,
// pointer and window sub-codes are handled here.
#include <cstdint>
#include <string>

void HandleFeatureEvent(const std::string& body);
// The name of the routine a sub-code goes to; nullptr for a sub-code that is ignored.
const char* FeatureEventRouteName(uint8_t sub);
