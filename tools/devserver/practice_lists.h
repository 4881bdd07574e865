#pragma once
// The practice server's answers to the list window's storage requests: opening a storage box (49/122 →
// 169/177 with the box's kind and its entries) and taking items out of it (49/120 → 169/178 with the
// entry taken). Each answer is a whole message (type byte first); any other request has none.
#include <string>
#include <vector>

std::vector<std::string> AnswerListRequest(const std::string& request);
