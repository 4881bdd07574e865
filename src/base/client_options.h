#pragma once
// The client's 95 numbered option bytes, kept here so that every layer reads them directly. The options
// object of the shell (Tzor_GameSet) is the one writer: it loads them from the character's files, the
// option windows toggle them through it, and shutdown saves them; its constructor and destructor empty
// them, so a client without that object reads every option as 0.
#include <array>
#include <cstdint>

struct ClientOptions {
    static constexpr int Count = 95;
    std::array<uint8_t, Count> values{};
};
ClientOptions& TheClientOptions();

// Option n; 0 for a number outside 0..94.
uint8_t ClientOption(int n);

// The pet-trade switch: off, the pet-trade command refuses and the server's trade openings are ignored.
inline constexpr int PetTradeSwitchOption = 74;

// The switches the map, the effects and the feature windows read as they draw or act (0 off).
inline constexpr int PictureDigitsOption = 31;  // damage and gain numbers drawn as digit pictures
inline constexpr int ShowAllLabelsOption = 64;  // every name label on the map, not only the hovered one
inline constexpr int CorpsesOnTopOption = 65;   // corpses drawn over the figures
inline constexpr int TradeTitlesOption = 68;    // the characters' trade titles in their labels
inline constexpr int ChildNamesOption = 69;     // the names of characters' children on the map
inline constexpr int LightEffectsOption = 71;   // the martial arts' light effects ("武功光影")
inline constexpr int MasterSwitchOption = 79;   // the master-and-apprentice relation open
