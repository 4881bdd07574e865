// Battle placement files and battle limits: headquarters buildings for the five headquarters maps (the
// fifth file short, as old installations have it) and the limit records of the practice battles.
#include <string>

#include "datakit.h"
#include "support/mrg_writer.h"

namespace {

std::string SvkPlacement(int n, bool shortFile) {
    std::string bytes(12000, '\0');
    // A ring of buildings whose kind follows the file number, so each map looks different.
    for (int i = 0; i < 12; ++i) {
        bytes[static_cast<size_t>(i * 4)] = static_cast<char>(n);
        bytes[static_cast<size_t>(i * 4 + 1)] = static_cast<char>(20 + i * 3);
        bytes[static_cast<size_t>(i * 4 + 2)] = static_cast<char>(30 + (i % 4) * 5);
    }
    if (shortFile) bytes.resize(30);
    return bytes;
}

void SvkWriteServices(const datakit::Folders& f) {
    for (int n = 1; n <= 5; ++n) {
        datakit::WriteDataFile(f.data / "dat" / ("Bomb" + std::to_string(n) + ".dat"), SvkPlacement(n, n == 5));
        datakit::WriteDataFile(f.data / "dat" / ("NpcRace" + std::to_string(n) + ".dat"), SvkPlacement(n + 10, n == 5));
    }
    // Battle 77 asks for the limited options (byte 16 of the first record); battle 78 does not.
    std::string limited(52, '\0'), plain(52, '\0');
    limited[16] = 1;
    fixtures::WriteMrg(f.data / "rol" / "Lim.mrg", {{"77", limited}, {"78", plain}});
}

const bool svkRegistered = datakit::AddStep("services", SvkWriteServices);

}  // namespace
