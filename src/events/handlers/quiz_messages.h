#pragma once
// The quiz contest of type 50: the question (12), the answer result (13), the summary (14), the score
// (15), the exchanged items (16), the sign-up (17), the prize claim (72), the exchange list (94) and the
// exchange result (125). Each takes the whole body, sub-code first.
#include <string>

void HandleQuizQuestion(const std::string& body);
void HandleQuizAnswerResult(const std::string& body);
void HandleQuizSummary(const std::string& body);
void HandleQuizScore(const std::string& body);
void HandleQuizExchanged(const std::string& body);
void HandleQuizSignUp(const std::string& body);
void HandleQuizPrizeClaim(const std::string& body);
void HandleQuizExchangeList(const std::string& body);
void HandleQuizExchangeResult(const std::string& body);
