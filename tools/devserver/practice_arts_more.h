#pragma once
// The practice server's reading of the inner-force share ('S', share) and of the record's report of
// arts the character lacks ([152][181], art u16 ...), and the record message it sends (184/5).
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A log line for the share request: the share, or why it is not one (length, value not 10..100 in tens).
std::string ReadInnerShareRequest(std::string_view message);
// A log line for [152][181]: the arts reported, or why the report is malformed; empty for another 152.
std::string ReadLackingArtsReport(std::string_view message);
// 184/5 with the (art, level) entries.
std::string PracticeArtRecord(const std::vector<std::pair<uint16_t, uint16_t>>& entries);
