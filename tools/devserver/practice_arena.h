#pragma once
// The practice war arena: a door from the practice start scene into war map 17011, on to 17012 and
// back. Entering one of these maps makes a client abort whatever it had under way; its two abort
// requests ([152][6] when its pointer waited on a game command, [160][25] always) are logged here.
// The arena's quiz master asks the multi-purpose window's question (189/66).
#include <cstdint>
#include <string>

bool HasArenaDoor(uint16_t from, uint16_t to);
// The log line of an abort request; empty for any other request.
std::string AbortRequestLogLine(const std::string& request);
// The question message: number, doubled-reward flag and the question's text.
std::string PracticeQuestionMessage(uint16_t number, bool doubled, const std::string& text);
