#pragma once
// Practice progress (type 112): the server's answer to each practice step.
#include <string>

// Body: learning points u16, essence u16, art u16, level u16, proficiency i32. A short body changes nothing.
void HandlePracticeProgress(const std::string& body);
