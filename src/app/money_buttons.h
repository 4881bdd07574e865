#pragma once
// The two money buttons of the game screen (the item mall and the card top-up), made with the game
// windows on the first link and placed where the player last dragged them.

// Makes and registers the buttons unless they exist, binds their click and drop to the stage
// controller's helpers and applies the saved positions.
void BuildMoneyButtons();
// Unregisters and frees them.
void FreeMoneyButtons();
