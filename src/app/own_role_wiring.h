#pragma once
// The own role's shared questions wired to the windows that ask them: the scene check of the travel
// items, the famous-place and 乾坤诀 answers, the bag sort, the special equipment of the restricted
// scenes, the shortcut entry's use requirements, the practice potions' page turning and the speech of
// the follower cars. Wired with the game windows (whose unwiring clears the row and shortcut slots).
#include <cstdint>
#include <string>

struct ItemSceneFacts;

// The facts of the running client for the item-use scene check.
ItemSceneFacts CurrentItemSceneFacts();
// The famous-place prompt of a travel item (58117 or 48022).
void AskTravelPlace(uint16_t item);
// The answer of the famous-place prompt of a travel item (58117 or 48022).
void AnswerTravelPlace(uint16_t item, bool accepted, const std::string& place);

void WireOwnRole();
void UnwireOwnRole();
