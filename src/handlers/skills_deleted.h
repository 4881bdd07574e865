#pragma once
// Message 122: the server's answer to a skill-forgetting request.
#include <string>

// Body: mode (3 life skills, 2 martial arts), then entries of an id (u16) and, in mode 3, the new level
// (u8). The whole message is checked before anything changes: a partial entry or a life skill outside
// 0..10 drops it (RangeError).
void HandleSkillsDeleted(const std::string& body);
