#pragma once
// The practice server's answer to the martial-arts panel's choice [97][list][art u16]: the art goes into
// the character's category slot ([110][slot][art u16]). Lists 0..14 are the slots themselves; an
// ultimate art chosen on list 16 takes the slot of its weapon. A malformed request, the special-skills
// list or an ultimate without a weapon slot gets no answer.
#include <string>
#include <string_view>
#include <vector>

std::vector<std::string> AnswerArtChoice(std::string_view request);
