#pragma once
// Type 151, sub-codes 11..30: the colour-ball card. Only the exchange request (15) is handled here: another
// player asks to exchange colour-ball cards and the own player is asked whether to agree. The card's other
// messages are dropped until the card's windows exist.
#include <string>

// The whole body, its sub-code first.
void HandleColourBallCard(const std::string& body);
