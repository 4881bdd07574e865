#pragma once
// The practice server's gathering work and farm plots, read with its own readers:
//   [0x5A] start (1): 109 with the availability of the area's kind; work step (2): 100 with one item of
//          the kind and the kind's level and experience, and after the area's last resource 101 with the
//          area exhausted; stop (3): no answer.
//   [0x5B] sow: 102 with result 1 (sown) and 102 with result 3 (growing), or result 2 when the plot is
//          taken or the item is no seed.
//   [0x5C] till start (1): 108 with the twenty plots; till finished (2): 103 clearing the plot, then 108.
// Every request gets a log line with the fields it carried; a short or refused one gets no answer.
#include <cstdint>
#include <string>
#include <vector>

struct PracticeGatheringAnswer {
    std::vector<std::string> replies;  // whole messages, type byte first
    std::string log;                   // empty when the request is not one of these
};

PracticeGatheringAnswer AnswerGatheringRequest(int32_t ownId, const std::string& request);
// The work steps an area yields before it is exhausted.
inline constexpr int32_t PracticeAreaSteps = 5;
// A farmer, an account whose name holds "farm", enters the farm map 9501 (the data kit's) just west of its
// first plot, where plots are drawn as they are sown and tilled.
inline constexpr uint16_t PracticeFarmMap = 9501, PracticeFarmStartX = 850, PracticeFarmStartY = 600;
inline bool IsPracticeFarmer(const std::string& account) { return account.find("farm") != std::string::npos; }
// Forgets the areas, plots and skills (between tests).
void ResetPracticeGathering();
