#pragma once
// Type 146: the result of a prepaid-card top-up, shown to the player or, while the batch top-up window
// runs, recorded by it for the card.
#include <string>

void HandleCardTopUp(const std::string& body);
