#pragma once
// The practice server's advanced life skills, read with its own readers:
//   [160/4]  work request (sequence, action, kind, object, tool, value, uses): start (1) and each step (2)
//            answer 189/6 with one resource of the tool's skill and its record 10 experience richer
//            (count 0 without such a record); stop (3) has no answer.
//   [160/6]  advanced book practice (tier, class): 189/19 with count 0 and the record 5 experience richer.
//   [160/28] free practice: logged.
//   [160/1, 3, 11] exploring, worker authorisation and the partner tool: logged with their fields
//            (practice_life_tools.h answers the exploring, practice_repair.h the partner tool).
//   [158/74] a 20-minute timer ran out (timer, 2): 188/91 switching that timer off.
//   [158/48, 49, 80, 88, 89] practice repeats, book practice and timed-slot ends: logged.
// The chat command "/advskill <class> <tier> <level>" grants (or sets) an advanced skill and sends the
// whole table (189/4).
// Every request gets a log line with its exact bytes in hexadecimal; a short one gets no answer.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct PracticeAdvancedSkillAnswer {
    std::vector<std::string> replies;  // whole messages, type byte first
    std::string log;                   // empty when the request is not one of these
};

PracticeAdvancedSkillAnswer AnswerAdvancedSkillRequest(int32_t ownId, const std::string& request);
// The chat commands; nullopt for other lines.
std::optional<PracticeAdvancedSkillAnswer> AdvancedSkillChat(int32_t ownId, const std::string& line);
// A craftsman's account (its name holds "craft") enters with sun mining and tailoring of the first tier
// at level 50: the table (189/4) that says so, nothing for another account.
std::vector<std::string> PracticeCraftsmanSkills(int32_t ownId, const std::string& account);
// The advanced-skill table as 189/4 sends it.
std::string PracticeAdvancedSkillTable(int32_t ownId);
void ResetPracticeAdvancedSkill();
