#pragma once
// The practice server's scripted announcements, sent to a player on request: a daily bulletin, a
// system message, a line for the second message window, numbered notices of type 93, a new-mail notice
// from a customer-service game master and, last, a battle start (209) of kind 4 on the practice
// battleground.
#include <cstdint>
#include <string>
#include <vector>

std::vector<std::string> PracticeNoticeScript(int32_t ownId);
// The bulletins alone, which every player in the world receives.
std::vector<std::string> PracticeBulletins();
