#pragma once
// The world-object table's slots: what the map, the pointer, the bag and the life-skill messages ask of
// it, and what it asks of the windows (the wish firework, the radar, the roasting window).
#include <string>

class Tzor_Cursor;

void WireWorldObjects();
void UnwireWorldObjects();
void WireWorldObjectCursorHooks(Tzor_Cursor& cursor);
// The answer to the wish question: the wish waits for the click on the wish tree.
void AnswerWishText(bool ok, const std::string& text);
