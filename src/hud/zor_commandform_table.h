#pragma once
// The command vocabulary of the command panel: per tab its base, its positions with their hint texts
// and picture names, and the position tables of tabs 2 and 6. Everything here is data; the panel looks
// the pictures up once and the shortcut bar borrows names and pictures by position number.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace commandpanel {

constexpr int32_t TabCount = 6;
constexpr int32_t Columns = 8;
constexpr int32_t Rows = 4;
constexpr int32_t MaxPositions = 31;  // tab 2, the longest
constexpr int32_t GameMasterPosition = 12;  // tab 1's last position, shown in game-master mode only

// The base of tab 1..6 (1000, 2000, 3000, 4000, 5000, 8000); 0 outside.
int32_t TabBase(int32_t tab);
// The tab of a base (1, 2, 3, 4, 5 or 8 as first digit); 0 for any other.
int32_t TabOfCategory(int32_t category);
// Positions of tab 1..6; tab 1 gains its game-master position only with the server's game-master flag.
int32_t PositionCount(int32_t tab, bool gameMaster);
// The hint text (GBK) and the picture name of a position; empty outside the tab.
std::string_view HintUtf8(int32_t tab, int32_t position);
std::string Hint(int32_t tab, int32_t position);
std::string_view PictureName(int32_t tab, int32_t position);
// The picture name of a tab button; simplified display uses the "s" variants.
std::string TabPictureName(int32_t tab, bool simplified);

// A position number (base + position) turned into the command number: tabs 2 and 6 through their
// position tables, the others unchanged. None for a number outside every tab or beyond a table.
std::optional<int32_t> CommandOfPosition(int32_t positionNumber);

}  // namespace commandpanel
