#pragma once
// The practice server's side of the rebirth attribute setting and of the stunt points, with its own
// readers of what the client sends:
// - a use request [11] of the practice rebirth pill opens the attribute window (176, sub-code 1) with the
//   character's seven base attributes;
// - the attribute setting [141] + seven values (+ a kind byte) is judged (a redistribution keeps the sum
//   and each value within 1..100): accepted, the new values go out as an attribute list (123) and the
//   result 176/2/3; refused, 176/2/2;
// - a stunt point [49][30][stunt 1..5] costs 16,300 learning points and is answered with the learning
//   points left (123).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

inline constexpr uint16_t PracticeRebirthPill = 31450;

struct PracticeRebirthState {
    std::array<uint8_t, 7> attributes{20, 20, 20, 20, 20, 20, 20};  // codes 30..36
    std::array<uint8_t, 5> stunts{};
    uint16_t learningPoints = 40000;
};
PracticeRebirthState& ThePracticeRebirth();

struct AttributeSettingRequest {
    std::array<uint8_t, 7> values{};
    std::optional<uint8_t> kindMarker;  // absent for the first kind
};
// [141] and exactly seven or eight bytes after it; nothing otherwise.
std::optional<AttributeSettingRequest> ReadAttributeSetting(const std::string& message);
// [49][30] and one stunt number 1..5; nothing otherwise.
std::optional<uint8_t> ReadStuntPointRequest(const std::string& message);

struct PracticeRebirthAnswer {
    std::string log;  // empty: not a request of these features
    std::vector<std::string> replies;
};
PracticeRebirthAnswer AnswerRebirthRequest(const std::string& message);
