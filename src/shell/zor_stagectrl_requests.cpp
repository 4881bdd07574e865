// The stage controller's requests on behalf of windows and managers, its name helpers and the data-file
// checksum report.
#include <array>
#include <fstream>
#include <istream>

#include "base/errors.h"
#include "base/global.h"
#include "handlers/account.h"
#include "media/zor_file.h"
#include "net/msgsender.h"
#include "net/netcommon.h"
#include "net/zor_comm.h"
#include "shell/zor_stagectrl.h"
#include "text/gbbig5.h"
#include "text/name_symbols.h"
#include "world/name_chars.h"

namespace {
Tzor_MsgSender& Sender() { return the<Tzor_MsgSender>(); }

// Pairs that IsCleanName refuses although they may be well-formed Big5; MaskNameChars does not ask
// here. C7 89 is reserved, C7 88 is not. Big5 trail bytes start at 0x40, so the last test takes
// the whole of rows A1 and FA.
bool IsReservedPair(uint8_t b1, uint8_t b2) {
    return (b1 == 0xC7 && b2 > 0x88) || (b1 == 0xC8 && b2 >= 0x2B && b2 <= 0xD3) ||
           ((b1 == 0xA1 || b1 == 0xFA) && b2 > 29);
}

bool IsBig5Pair(uint8_t b1, uint8_t b2) {
    const char pair[2] = {static_cast<char>(b1), static_cast<char>(b2)};
    return IsBig5Char(std::string_view(pair, 2));
}

// Part of the checksum's definition, not just a buffer size: positions restart with each block. In
// mode 2 byte 8001 counts as position 1, whereas counted through it would be a multiple of 3, so
// another block size gives other sums for larger files.
constexpr size_t ChecksumBlock = 8000;
}  // namespace

void Tzor_StageCtrl::SendQuit() { Sender().SendQuit(); }

// ---- walking and scenes ----

void Tzor_StageCtrl::RequestSceneChange(uint16_t mapNumber, uint16_t x, uint16_t y, uint8_t direction) {
    Sender().SendSceneChange(mapNumber, x, y, direction);
}

void Tzor_StageCtrl::WireBuilder(Tzor_MsgSender& sender) {
    StageHostSlot().Get().WireBuilder(sender);
}

// ---- vehicles ----

namespace {
// An unset hook answers no here and does nothing in Run, so the callers need no checks of their
// own.
template <class H> bool Holds(const H& test) { return test && test(); }
template <class H> void Run(const H& step) {
    if (step) step();
}
}  // namespace

void Tzor_StageCtrl::LeaveVehicle() {
    // The cart is asked first, and the ship only when no cart ride is on. The two steps after this
    // run in every case, even when there was nothing to leave.
    if (Holds(vehicles.cartRideOn)) Run(vehicles.endCartRide);
    else if (Holds(vehicles.steeringShip)) Run(vehicles.leaveShip);
    Run(vehicles.hideCartButtons);
    Run(vehicles.refreshWeather);
}

void Tzor_StageCtrl::GetOffCart() {
    if (Holds(vehicles.ownCartRiding)) Run(vehicles.getOffCart);
}

// ---- character slots ----

void Tzor_StageCtrl::RequestRoleSlot(uint8_t slot, const std::string& text) {
    selectedSlot = slot;
    // The proof goes out ahead of the slot choice; keep this order.
    Sender().SendClientProof();
    Sender().SendSelectRole(slot, text);
}

void Tzor_StageCtrl::CreateRoleName(const std::string& name) {
    LoginRecord& slots = TheLoginRecord();
    const int32_t c = slots.slotCount;
    // Checked before anything is changed. The new slot is the count plus one and must fit a byte:
    // 254 gives slot 255, while 255 would wrap to 0.
    if (c < 0 || c >= 255) throw RangeError("slot count out of range");
    // Only the first two slots keep their text here; with a count of 2 the name is just sent for
    // slot 3. The count itself is not raised, so another check before it changes replaces the same
    // text.
    if (c == 0) slots.firstSlotText = name;
    else if (c == 1) slots.secondSlotText = name;
    selectedSlot = static_cast<uint8_t>(c + 1);
    Sender().SendRoleName(selectedSlot, name);
}

// ---- names ----

std::string Tzor_StageCtrl::MaskNameChars(const std::string& name) const {
    std::string out;
    size_t i = 0;
    // Steps by whole characters, so a trail byte in the ASCII range, such as the 5C of A5 5C, is
    // never tested as a character of its own.
    while (i < name.size()) {
        const uint8_t b = static_cast<uint8_t>(name[i]);
        if (b >= 0x80) {
            if (i + 1 >= name.size()) return {};  // a lead byte with no trail: nothing of the name is shown
            const uint8_t t = static_cast<uint8_t>(name[i + 1]);
            if (IsForbiddenNameChar(2, b, t) || !IsBig5Pair(b, t)) out += EncodeCharCode(b, t);
            else out.append(name, i, 2);
            i += 2;
        } else {
            // Takes the second character of the code built with a zero lead byte, so one byte is
            // replaced by exactly one byte.
            out.push_back(IsForbiddenNameChar(1, b, 0) ? EncodeCharCode(0, b)[1] : static_cast<char>(b));
            ++i;
        }
    }
    return out;
}

// Stricter than the masking: reserved pairs and the code symbols themselves are refused too. An
// empty text counts as clean.
bool Tzor_StageCtrl::IsCleanName(const std::string& text) const {
    size_t i = 0;
    while (i < text.size()) {
        const uint8_t b = static_cast<uint8_t>(text[i]);
        if (b >= 0x80) {
            if (i + 1 >= text.size()) return false;
            const uint8_t t = static_cast<uint8_t>(text[i + 1]);
            if (IsForbiddenNameChar(2, b, t) || !IsBig5Pair(b, t) || IsReservedPair(b, t)) return false;
            i += 2;
        } else {
            if (IsForbiddenNameChar(1, b, 0) || IsCodeSymbol(b)) return false;
            ++i;
        }
    }
    return true;
}

// ---- data-file checksum report ----

const char* const Tzor_StageCtrl::ChecksumFiles[ChecksumFileCount] = {
    "pic\\EvtMrg2.Mrg", "pic\\NpcMrg2.Mrg", "Dat\\NPc3.Dat",         "Dat\\Item3.Dat",
    "Dat\\Cmpnent.Dat", "FightDat\\RandomTab.Dat", "rol\\beh.mrg",   "rol\\Lim.mrg",
    "rol\\Rol.mrg",     "rol\\Sce.mrg",     "rol\\Tlk.mrg",          "Dat\\NPc4.Dat",
    "Dat\\Item4.Dat",   "pic\\EvtMrg3.Mrg", "pic\\NpcMrg3.Mrg",      "Dat\\Effect.dat",
    "Dat\\PlugIn_MoveMap.dat",
};

uint32_t Tzor_StageCtrl::StreamChecksum(std::istream& in, int mode) {
    // The sum is a signed 32-bit value that may wrap on large files: kept unsigned so the wrap is defined,
    // and its magnitude taken at the end.
    uint32_t sum = 0;
    std::array<char, ChecksumBlock> block;
    // The last, short read fails the stream, but gcount still gives its bytes; they are summed
    // before the loop ends.
    while (in) {
        in.read(block.data(), block.size());
        const size_t got = static_cast<size_t>(in.gcount());
        for (size_t i = 0; i < got; ++i) {
            const uint32_t v = static_cast<uint8_t>(block[i]);
            const size_t p = i + 1;  // restarts with every block
            switch (mode) {
                case 0: sum += v & 0x0F; break;
                // Bytes 81 10 (hex): the odd position subtracts 2 * 1, the even one adds 16, sum
                // 14.
                case 1: sum += p % 2 == 0 ? v : 0u - 2 * (v & 0x7F); break;
                case 2:
                    // Bytes 5, 6, 7 give -5 + 12 + 7 = 14.
                    if (p % 3 == 0) sum += v & 0x0F;
                    else if (p % 3 == 1) sum -= v & 0x0F;
                    else sum += 2 * (v & 0x07);
                    break;
                default: break;
            }
        }
    }
    // A sum of FFFFFFFE reads as -2 and is returned as 2.
    return static_cast<int32_t>(sum) < 0 ? 0u - sum : sum;
}

uint32_t Tzor_StageCtrl::FileChecksum(std::string_view dataFile, int mode) {
    const auto path = ResolveDataPath(dataFile);
    if (!path) throw InOutError("checksum file missing");
    // Binary mode, since text mode on Windows would translate line ends and change the sum.
    std::ifstream in(*path, std::ios::binary);
    if (!in) throw InOutError("checksum file unreadable");
    return StreamChecksum(in, mode);
}

std::string Tzor_StageCtrl::BuildChecksumReport(int mode) {
    std::string report;
    report.reserve(ChecksumFileCount * 4);
    // The report carries no file names: a sum is known only by its place, so the list's order
    // matters and an absent file must still fill its place. Errors other than InOutError end the
    // report and reach the caller.
    for (const char* file : ChecksumFiles) {
        uint32_t sum = 0;
        try {
            sum = FileChecksum(file, mode);
        } catch (const InOutError&) {
            // Reported as 0: the server judges the report, and the login goes on to the slot request.
        }
        report += PackDWord(sum);
    }
    return report;
}
