#pragma once
// Family and headquarters scripts: accounts whose name begins with "testerkin" are sent, on entering
// the practice scene, a wedding script (174: the purse set to 5,000, the spouse's name, a booking
// taken, the spouse asking for a divorce), a headquarters script (180: a bid answered, the spouse
// laying out the headquarters) and a type-185 script (an anti-poison state, the master named). The
// client's answers are read by the server's own reader.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class PracticeCatalogue;

// The practice spouse: a directory entry the scripts name.
constexpr int32_t PracticeSpouseId = 10041;
constexpr uint32_t PracticeKinMoney = 5000;
constexpr int64_t PracticeKinBid = 150000;

std::vector<std::string> PracticeKinScriptFor(const std::string& account);
// The server's reading of the divorce answer (138/12): "divorce answer <id>: agreed|refused", or why
// it is not taken; empty for another message.
std::string ReadPracticeKinAnswer(std::string_view message);
