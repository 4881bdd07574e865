#pragma once
// The advanced tool-set exchange: the shared list window shows the 27 sets; the pointer on a set shows
// its items beside the list, a click asks to confirm the exchange, and OK sends it.
#include <array>
#include <cstdint>
#include <string>

// The items of set 1 … 27 (0 = none, the first 0 ends the set); all zero outside.
std::array<uint16_t, 4> ToolSetItems(int32_t set);
// The set's item names joined by "," (GBK).
std::string ToolSetItemNames(int32_t set);

// Fills and shows the list (NPC service 33 with parameter 3).
void OpenToolSetList();
// The list's hover handler: row 0 … 26.
void DrawToolSetItems(int32_t row);
// The list's click handler: line 1 … 27; asks "确定要兑换…?" with id line + 2.
void ChooseToolSet(int32_t line);
// OK sends [163][18] 58239 0 200 id.
void AnswerToolSetExchange(bool ok, int32_t id);
