/*
 * Checks two kinds of report by type bytes, exact length and outcome byte, and turns each into a
 * log line without keeping any state.
 */
#include "devserver/practice_training_reports.h"

#include <cstdint>

std::string ReadTrainingReport(const std::string& message) {
    if (message.size() < 2) return {};
    const auto at = [&](size_t i) { return static_cast<uint8_t>(message[i]); };
    if (at(0) == 155 && at(1) == 55) {
        if (message.size() != 3 || (at(2) != 1 && at(2) != 2)) return "paper game report refused";
        return at(2) == 1 ? "paper game report read: won" : "paper game report read: lost";
    }
    if (at(0) == 49 && at(1) == 124) {
        if (message.size() != 9 || at(8) > 1) return "event game result refused";
        std::string line = "event game result read:";
        // The words start at 2, 4 and 6, low byte first: 44 and 1 read as 300.
        for (size_t i = 2; i < 8; i += 2) line += " " + std::to_string(at(i) | (at(i + 1) << 8));
        return line + (at(8) == 0 ? " won" : " lost");
    }
    return {};
}
