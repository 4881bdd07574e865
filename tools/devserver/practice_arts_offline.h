#pragma once
// The practice server's side of offline practice and of each practice step: its own reader of the offline
// choice [49][168] + art (u16), and the practice progress (112) it answers a practice request ('c') with.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

// The art of an offline choice; nothing when the message is not [49][168] followed by exactly one u16.
std::optional<uint16_t> ReadOfflineStudyChoice(const std::string& message);

// The log line for a type-49 message that is an offline choice (well formed or not); empty otherwise.
std::string DescribeOfflineStudyChoice(const std::string& message);

// What the server keeps of the practising character: learning points, essence and each art's progress
// (an art not seen before starts at level 100, proficiency 0). Each step costs a point and 5 essence and
// gives 10 proficiency.
struct PracticeProgressState {
    uint16_t learningPoints = 100;
    uint16_t essence = 500;
    std::map<uint16_t, std::pair<uint16_t, int32_t>> arts;
};
PracticeProgressState& ThePracticeProgress();

// The 112 for a well-formed practice request ('c': art u16, basic index u8, five bytes, item u16);
// empty for anything else.
std::string AnswerPracticeStep(const std::string& message);
