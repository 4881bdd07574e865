// The default places of the battle command buttons (FightDat\BtDefine.dat): 35 records of x and y. The
// buttons the practice battles use stand in two rows along the bottom of the screen; the stat buttons
// 22..26 and the companion and peace buttons 30..34 are left at 0 so that the client's own defaults
// place them.
#include <cstdint>
#include <string>

#include "datakit.h"

namespace {

void PutInt(std::string& out, int32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF));
}

std::string ButtonDefaults() {
    std::string out;
    for (int32_t r = 0; r < 35; ++r) {
        int32_t x = 0, y = 0;
        if (r >= 1 && r <= 21) {
            x = 20 + 52 * ((r - 1) % 11);
            y = r <= 11 ? 480 : 532;
        } else if (r >= 27 && r <= 29) {
            x = 600 + 52 * (r - 27);
            y = 480;
        }
        PutInt(out, x);
        PutInt(out, y);
    }
    return out;
}

void WriteButtonDefaults(const datakit::Folders& f) {
    datakit::WriteDataFile(f.data / "FightDat" / "BtDefine.dat", ButtonDefaults());
}

const bool buttonsRegistered = datakit::AddStep("battle buttons", WriteButtonDefaults);

}  // namespace
