#pragma once
// The deck of the boarded ship: the WSG scenes 9902 and 9903, shown over the sea map the ship sails on.
// The sea map stays the scene the server knows; on deck the characters aboard walk in their display
// position, so their sea position is kept for when the player goes back to the sea view.
#include <cstdint>

#include "base/hook.h"

class MapDrawList;

// What the deck needs of the windows above: the riding button that switches back to the sea view.
struct SeaDeckHooks {
    Hook<void()> showCartButton{"SeaDeckHooks.showCartButton"};
};
SeaDeckHooks& TheSeaDeckHooks();

bool IsSeaDeckScene(int32_t map);
// Loads the deck scene by its number, puts the own character's deck position on a free cell of it, sizes
// the map to the scene and centres the view there. False (and logged) when the scene is not in the data.
bool LoadSeaSceneAsWorld(int32_t map);
// The map shows the deck: the player stands on the boarded ship's deck and a deck scene is loaded.
bool SeaDeckShown();
// The figures standing on the deck (the own character and the boarded ship's crew) at their deck places.
void AddDeckFigures(MapDrawList& list, int32_t viewX, int32_t viewY);
// Back to the sea view: the map is the sea map's size again and the view is centred on the boarded ship.
void ShowSeaUnderDeck();
// Onto the boarded ship's deck scene: the own character goes aboard, the deck is loaded and the pointer
// walks the deck; without the deck scene the player stays in the sea view.
void EnterSeaDeck(int32_t deck);
