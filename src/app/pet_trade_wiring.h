#pragma once
// The pet trade, pet shop, boarded pet list and little-devil windows: their openers and what they ask
// of the layers above them.
void WirePetTrade();
void UnwirePetTrade();
