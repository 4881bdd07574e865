#pragma once
// The practice server's carrying jobs and gathering work, read with its own readers: the job list
// request [64][kind] → 77, taking a job [67] → 71 (post office) or 76 (escort agency), delivering the
// job's item [60] / [65] → 72 with the new money, experience and fame, and a work action [90] → 100
// (one item of the work kind). Each character's money, experience, fame and held job item are kept
// here, so every answer carries the server's values. An unknown, short or refused request has no answer
// and a log line saying why.
#include <cstdint>
#include <string>
#include <vector>

struct PracticeWorkAnswer {
    std::vector<std::string> replies;  // whole messages, type byte first
    std::string log;                   // empty when the request is not one of these
};

PracticeWorkAnswer AnswerWorkRequest(int32_t ownId, const std::string& request);
// The character's money as the practice server keeps it (the practice role's until a job changes it).
int64_t PracticeWorkMoney(int32_t ownId);
// The work kinds' yields: 1 wood, 2 fish, 3 ore, 4 seeds.
uint16_t PracticeWorkYield(uint8_t kind);
// Forgets every character's jobs and money (between tests).
void ResetPracticeWork();
