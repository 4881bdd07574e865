#pragma once
// The practice server's side of the equipment and growth services: the skill forgetting (106, answered
// with 122), the advanced life-skill deletion (160/5), the inlay and strengthening requests ([159] "4",
// "5", "7", "8"; a strengthening answered with [169][210]), the repair box ([155][29]), the costume item
// requests ([152][150], [152][176]), the self-castration ([152][13]), the appearance change (145) and the
// stall look (160/45). Its own readers check every byte; what they describe for the log never holds a
// password, only the length of each and whether it came upper-cased.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct PracticePasswordShape {
    size_t length = 0;
    bool upperCased = false;  // no lower-case letter in it
};

struct PracticeForgetRequest {
    uint8_t kind = 0;  // 2 martial arts, 3 life skills
    PracticePasswordShape password, secondPassword;
    std::vector<uint16_t> arts;                                 // kind 2
    std::vector<std::pair<uint16_t, uint8_t>> lifeSkills;      // kind 3: row 0..10, levels 10..100
};

// A 106 request, or nothing when it is malformed (passwords past the end, a partial entry, a life-skill
// row outside 0..10 or a level count that is not 10..100 in steps of 10, or an unknown kind).
std::optional<PracticeForgetRequest> ReadForgetRequest(const std::string& message);

// The practice character's life-skill level before any forgetting: every life skill stands here.
inline constexpr uint8_t PracticeLifeSkillLevel = 50;

struct EquipServiceAnswer {
    std::vector<std::string> replies;
    std::string log;  // empty: the message was not one of these services'
};
EquipServiceAnswer AnswerEquipService(const std::string& message);

// The last forgetting request read, for a test to see what arrived (no password is kept).
const std::optional<PracticeForgetRequest>& LastPracticeForgetRequest();
void ClearLastPracticeForgetRequest();
