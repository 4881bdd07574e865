#pragma once
// The scene shows: fireworks, the wedding show and the flying items, joined to the handlers, the item
// use and the windows that start them.
#include <string>

void WireShows();
void UnwireShows();
// The answer to the text firework's question: the panel spells it in sparks.
void AnswerFireworkText(bool ok, const std::string& text);
