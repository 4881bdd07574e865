#pragma once
// The server's results for the own character's practice and vitals: inner force (111), using the inner
// force (143), the vital maxima (99), begging and alms (178) and intimidation (127). Learning (104),
// the learnt skill (128) and the paid rest (139) are HandleStudyAnswer, HandleLearntSkill, HandlePaidRest.
#include <string>

void HandleInnerForceReport(const std::string& body);   // 111
void HandleSkillUseResult(const std::string& body);     // 143
void HandleVitalMaxima(const std::string& body);        // 99
void HandleBeggingResult(const std::string& body);      // 178
void HandleIntimidateResult(const std::string& body);   // 127
// The practice pointer: the file into slot 15, action mode on, the scene's action time stamped.
void SetPracticePointer(const char* file);
