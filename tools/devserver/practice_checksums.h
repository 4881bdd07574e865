#pragma once
// The data-file checksum report (116) that a client sends after its login: the kind (1 or 2), then 17
// sums of 4 bytes, one per data file of a fixed list. The practice server sums its own data folder the
// same way and tells whether the client's files are the ones it knows.
#include <cstdint>
#include <string>
#include <string_view>

enum class ChecksumVerdict { Match, Differ, Malformed };

struct ChecksumJudgement {
    ChecksumVerdict verdict = ChecksumVerdict::Malformed;
    std::string firstDiffering;  // the first file whose sum differs (or is missing here)
};

// The message from its type byte on.
ChecksumJudgement JudgeChecksumReport(std::string_view message);
// The sum of one data file (a Windows-style name under the data root) in mode 0, 1 or 2; -1 when the
// file is missing or unreadable.
int64_t PracticeFileChecksum(std::string_view dataFile, int mode);
