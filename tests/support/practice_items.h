#pragma once
// The items of the practice data folder: the data kit writes them into Dat\Item3.dat and Dat\Item4.dat,
// and tests load the same list to check what the client makes of it. The robes, hats and weapons carry
// the sprite codes of the equipment layers the practice artwork draws, so an equipped character shows
// them.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "support/sprite_writer.h"
#include "support/table_writer.h"

namespace fixtures {

// An equipment slot whose items the practice artwork draws, and the layer it draws them with.
struct PracticeLayer {
    uint8_t slot;       // 1 the outfit, 3 the hat, 6 the weapon: the slots a character shows
    const char* layer;  // the 4-character layer name of the artwork's packs and palettes
    ArtPart art;        // what the artwork draws in it
};
std::span<const PracticeLayer> PracticeLayers();
// "ma0102": the layer name in lower case and the palette variant in two digits, as the item table keeps it.
std::string PracticeSpriteCode(const char* layer, int32_t variant);

// Dat\Item3.dat: three items of every kind the bag pages and rules tell apart, then the items the rules
// name by number.
std::vector<ItemSpec> PracticeItems();
// Dat\Item4.dat: a renamed copy of an early item (a weapon now) and item 50042.
std::vector<ItemSpec> PracticeSupplementItems();

}  // namespace fixtures
