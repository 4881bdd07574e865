#pragma once
// The answers 93/9/1 (practice-point exchange list) and 93/9/2 (item-mall catalogue).
#include <string>

// The body after the type: sub-code 9, then 1 or 2, then the list. Other bodies change nothing.
void HandleItemLists(const std::string& body);
