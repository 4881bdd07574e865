#pragma once
// The client's named text colours (RGB565), in the order of their numbers. The coloured-text markup of
// the windows looks them up by name.
#include <cstdint>
#include <optional>
#include <string_view>

enum class TColorType : uint8_t {
    Black, NearBlack, White, Red, DarkRed, Green, DarkGreen, Blue, DarkBlue, Purple, DarkPurple, Pink, DarkPink,
    Yellow, DarkYellow, Gold, Orange, DarkOrange, Sky, DarkSky, LightGray, Gray, DarkGray,
};

inline constexpr int ColorTypeCount = 23;

inline constexpr uint16_t ColorTypeValues[ColorTypeCount] = {
    0x0000, 0x0841, 0xFFFF, 0xF800, 0xA800, 0x07E0, 0x0540, 0x001F, 0x0015, 0xF81F, 0xA815, 0xFD55,
    0xAD55, 0xFFE0, 0xAD60, 0xFE04, 0xFC00, 0xAAA0, 0x07FF, 0x0575, 0xC618, 0x8410, 0x528A,
};

inline constexpr std::string_view ColorTypeNames[ColorTypeCount] = {
    "Black",  "NearBlack",  "White",     "Red",        "DarkRed", "Green",   "DarkGreen", "Blue",
    "DarkBlue", "Purple",   "DarkPurple", "Pink",      "DarkPink", "Yellow", "DarkYellow", "Gold",
    "Orange", "DarkOrange", "Sky",       "DarkSky",    "LightGray", "Gray",  "DarkGray",
};

constexpr uint16_t ColourOf(TColorType c) { return ColorTypeValues[static_cast<int>(c)]; }

// The colour of a name, ignoring the case of ASCII letters; nothing for a name not in the list.
std::optional<TColorType> ColorTypeByName(std::string_view name);
