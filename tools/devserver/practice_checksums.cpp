/*
 * Sums the practice server's data files with a byte-weighting chosen by mode and compares the
 * results with the sums in a client's report. The report is checked for size and kind first, then
 * file by file in list order until one differs.
 */
#include "devserver/practice_checksums.h"

#include <array>
#include <fstream>

#include "media/zor_file.h"

namespace {

constexpr size_t CkFileCount = 17;
// The block length is part of the sum: 8000 leaves remainder 2 when divided by 3, so restarting
// the position shifts the mode 2 pattern, and another length would change the result for longer
// files.
constexpr size_t CkBlockBytes = 8000;

// The files in report order (the data folder's names as an installation writes them).
constexpr std::array<const char*, CkFileCount> CkFiles = {
    "pic\\EvtMrg2.Mrg",  "pic\\NpcMrg2.Mrg", "Dat\\NPc3.Dat",    "Dat\\Item3.Dat",   "Dat\\Cmpnent.Dat",
    "FightDat\\RandomTab.Dat", "rol\\beh.mrg", "rol\\Lim.mrg", "rol\\Rol.mrg",     "rol\\Sce.mrg",
    "rol\\Tlk.mrg",      "Dat\\NPc4.Dat",    "Dat\\Item4.Dat",   "pic\\EvtMrg3.Mrg", "pic\\NpcMrg3.Mrg",
    "Dat\\Effect.dat",   "Dat\\PlugIn_MoveMap.dat",
};

// Lowest byte first: 01 02 00 00 reads as 513. The caller must make sure that four bytes exist at
// the offset.
uint32_t CkLittleEndian32(std::string_view bytes, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v |= uint32_t(uint8_t(bytes[at + i])) << (8 * i);
    return v;
}

}  // namespace

int64_t PracticeFileChecksum(std::string_view dataFile, int mode) {
    const auto path = ResolveDataPath(dataFile);
    if (!path) return -1;
    std::ifstream in(*path, std::ios::binary);
    if (!in) return -1;
    // A signed 32-bit running sum that may wrap; the position counts from 1 again in every block.
    uint32_t sum = 0;
    std::array<char, CkBlockBytes> block;
    while (in) {
        in.read(block.data(), block.size());
        // The last read is usually short and ends the loop, but its bytes still count, hence the
        // count from the stream.
        const size_t got = static_cast<size_t>(in.gcount());
        for (size_t i = 0; i < got; ++i) {
            const uint32_t v = uint8_t(block[i]);
            const size_t p = i + 1;
            if (mode == 0) sum += v & 0x0F;
            else if (mode == 1) sum += (p % 2 == 0) ? v : 0u - 2u * (v & 0x7F);
            else if (p % 3 == 0) sum += v & 0x0F;
            else if (p % 3 == 1) sum -= v & 0x0F;
            else sum += 2u * (v & 0x07);
        }
    }
    // Gives the magnitude: in mode 1 the bytes 5 and 3 sum to -10 + 3 = -7 and return 7. A result
    // is therefore never negative, which keeps -1 free for failure.
    return int32_t(sum) < 0 ? int64_t(0u - sum) : int64_t(sum);
}

ChecksumJudgement JudgeChecksumReport(std::string_view message) {
    ChecksumJudgement j;
    // [116][kind] + 17 × 4 bytes.
    if (message.size() != 2 + 4 * CkFileCount) return j;
    const int mode = uint8_t(message[1]);
    // Mode 0 can be summed but is no valid report kind, so the verdict stays Malformed.
    if (mode != 1 && mode != 2) return j;
    j.verdict = ChecksumVerdict::Match;
    for (size_t i = 0; i < CkFileCount; ++i) {
        const int64_t own = PracticeFileChecksum(CkFiles[i], mode);
        if (own < 0 || uint32_t(own) != CkLittleEndian32(message, 2 + 4 * i)) {
            j.verdict = ChecksumVerdict::Differ;
            j.firstDiffering = CkFiles[i];
            break;
        }
    }
    return j;
}
