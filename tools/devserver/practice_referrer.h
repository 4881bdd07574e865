#pragma once
// The retail-disc referrer question: accounts whose name begins with "testerref" are asked, on entering
// the practice scene, who gave them the game disc (message 148); the answer is message 121.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class PracticeCatalogue;

// The value the question carries; a well-formed answer carries it plus 5.
constexpr int32_t PracticeReferrerValue = 7;

// The question for that account, or nothing.
std::vector<std::string> ReferrerQuestionFor(const std::string& account);
// The server's reading of message 121: "referrer <id> named", or why the answer is not taken.
std::string ReadReferrerAnswer(std::string_view message);
void AddReferrerCatalogue(PracticeCatalogue& catalogue);
