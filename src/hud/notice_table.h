#pragma once
// The server's notices by number: many messages carry a number instead of a text, and the client
// turns it into its own fixed text. The table is read-only once built; no text in it is ever used as
// a format pattern. The five parameter records are filled by the notice messages before a text shows.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/errors.h"

constexpr size_t NoticeTextCount = 313;
constexpr size_t NoticeParameterCount = 5;

struct TNetSimpleMessage {
    int32_t value = 0;
    std::string text;  // GBK
};

// The 313 texts by number, every unlisted slot empty.
std::array<std::string, NoticeTextCount> BuildNoticeTable();
// The text of 0..312 taken as an unsigned 16-bit number; empty for anything larger.
const std::string& NoticeText(int32_t number);
void ClearNoticeParameters();
// Record 1..5; RangeError outside.
TNetSimpleMessage& NoticeParameter(int32_t number);
