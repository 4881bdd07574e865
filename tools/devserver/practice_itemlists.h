#pragma once
// The practice server's answers to the once-per-stage list requests: 193/6/1 (the practice-point
// exchange list) is answered with 93/9/1, 193/6/2 (the item-mall catalogue) with 93/9/2. Each answer is a
// whole message (type byte first); other requests have none.
#include <string>
#include <vector>

std::vector<std::string> AnswerItemListRequest(const std::string& request);
