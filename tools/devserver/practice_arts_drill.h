#pragma once
// The practice server's side of the two practice windows: the caps asked with [49][16], the point
// distributions [49][sub-code] + (art, points)... and the practice request 'c'. Its own readers check
// every byte the client sends and describe what they read for the log.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct DrillDistribution {
    uint8_t subCode = 0;
    std::vector<std::pair<uint16_t, uint32_t>> entries;  // art, points
};

// The distribution in a type-49 message, or nothing when the sub-code is not a distribution's or the
// body is not a whole number of entries of that sub-code's width.
std::optional<DrillDistribution> ReadDrillDistribution(const std::string& message);

struct DrillAnswer {
    std::vector<std::string> replies;
    std::string log;  // empty: the message was not this part's
};
// Type 49 ([49][16] and the distributions) and type 99 (the practice request).
DrillAnswer AnswerDrillRequest(const std::string& message);

// The caps the server answers: art, level cap, value cap.
struct DrillCap {
    uint16_t art;
    uint16_t levelCap;
    int32_t valueCap;
};
const std::vector<DrillCap>& PracticeDrillCaps();
