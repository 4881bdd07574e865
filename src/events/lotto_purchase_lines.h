#pragma once
// The lines that list a player's own tickets of one purchase kind (1 own pick, 2 computer picks, 3 full
// wheel, 4 smart wheel, 5 two groups), as the picks list beside the draw and the prize window show them.
// Numbers are two digits each followed by ","; in a list the comma after its last number is dropped.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The fixed record length of a kind, 0 for a kind without records.
size_t LottoPurchaseRecordBytes(uint8_t kind);

// The header, then at most `count` records while `data` still holds a whole one. The prize-count block
// after the records is not read. `used` (optional) receives the bytes the records took.
std::vector<std::string> LottoPurchaseLines(uint8_t kind, uint16_t count, std::string_view data,
                                            size_t* used = nullptr);
