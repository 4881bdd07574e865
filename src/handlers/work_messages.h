#pragma once
// The gathering work's messages: one work cycle's yield (100), the work areas' resources (101, 109),
// sowing (102) and the farm plots (103, 108). Tool wear (105) is HandleToolWear.
#include <string>

void HandleWorkResult(const std::string& body);   // 100
void HandleWorkAreas(const std::string& body);    // 101
void HandleSowResult(const std::string& body);    // 102
void HandlePlotUse(const std::string& body);      // 103
void HandlePlotStates(const std::string& body);   // 108
void HandleAreaStates(const std::string& body);   // 109
// The pointer work stops: pointer mode 0, the role's work state 0.
void StopPointerWork();
// A text cut to at most n bytes, never inside a double-byte character.
std::string CutGbk(std::string text, size_t n);
