#pragma once
// Type 151, sub-codes 11..30: the colour-ball card. The card data fills the gift window or, while a card
// trade is agreed, the trade window; top-up and gift results, the trade requests and answers, the partner's
// offers, confirmations and money, and the trade's end. Sub-codes 13, 21 and 23..30 are ignored.
#include <string>

// The whole body, its sub-code first.
void HandleColourBallCard(const std::string& body);
