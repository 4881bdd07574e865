#pragma once
// The practice server's answers to gifts and feature-list choices: a flower (128) or a sky lantern
// (152/1) it reads itself is answered with a notice naming what arrived (the gift's chat line is relayed
// by the chat relay, receiver field and all); a feature-list choice (49, 153 and 155 with the sub-codes
// of the feature lists) with a notice naming the choice. Anything it cannot read is not answered.
#include <string>
#include <string_view>
#include <vector>

std::vector<std::string> AnswerGiftOrChoice(std::string_view request);
