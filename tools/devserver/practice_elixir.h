#pragma once
// The elixir requests of type 49 sub-code 175: the practice server keeps one elixir block and answers
// each request with the part of message 189/69 that changed.
#include <string>
#include <vector>

std::vector<std::string> AnswerElixirRequest(const std::string& request);
