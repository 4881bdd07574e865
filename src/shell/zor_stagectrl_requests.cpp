// The stage controller's requests on behalf of windows and managers, its name helpers and the data-file
// checksum report.
#include <array>
#include <fstream>
#include <istream>

#include "base/errors.h"
#include "base/global.h"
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

// The control panel's item-link block as the builder takes it: a count byte, then 5 bytes per link.
ItemLinks LinksOf(const std::string& block) {
    ItemLinks links;
    if (block.empty()) return links;
    const size_t count = static_cast<uint8_t>(block[0]);
    if (block.size() != 1 + count * 5) throw RangeError("malformed item-link block");
    links.resize(count);
    for (size_t i = 0; i < count; ++i)
        for (size_t k = 0; k < 5; ++k) links[i][k] = static_cast<uint8_t>(block[1 + i * 5 + k]);
    return links;
}

// The first `count` ids of the list, after checking that the count fits one byte and the list.
const std::vector<int32_t>& CheckedIds(int32_t count, const std::vector<int32_t>& ids) {
    if (count < 0 || count > 255 || static_cast<size_t>(count) > ids.size()) throw RangeError("bad id count");
    return ids;
}

bool IsReservedPair(uint8_t b1, uint8_t b2) {
    return (b1 == 0xC7 && b2 > 0x88) || (b1 == 0xC8 && b2 >= 0x2B && b2 <= 0xD3) ||
           ((b1 == 0xA1 || b1 == 0xFA) && b2 > 29);
}

bool IsBig5Pair(uint8_t b1, uint8_t b2) {
    const char pair[2] = {static_cast<char>(b1), static_cast<char>(b2)};
    return IsBig5Char(std::string_view(pair, 2));
}

constexpr size_t ChecksumBlock = 8000;
}  // namespace

// ---- chat and talk ----

namespace {
void ChatOn(const Tzor_StageCtrl& ctrl, uint8_t channel, const std::string& text) {
    Sender().SendChatLine(channel, LinksOf(ctrl.chatItemLinks ? ctrl.chatItemLinks() : std::string()), text);
}
}  // namespace

void Tzor_StageCtrl::SendChatToAll(const std::string& text) { ChatOn(*this, 1, text); }
void Tzor_StageCtrl::SendChatOnChannel2(const std::string& text) { ChatOn(*this, 2, text); }
void Tzor_StageCtrl::SendChatOnChannel4(const std::string& text) { ChatOn(*this, 4, text); }
void Tzor_StageCtrl::SendChatOnChannel5(const std::string& text) { ChatOn(*this, 5, text); }
void Tzor_StageCtrl::SendChatOnChannel6(const std::string& text) { ChatOn(*this, 6, text); }
void Tzor_StageCtrl::SendChatOnChannel11(const std::string& text) { ChatOn(*this, 11, text); }
void Tzor_StageCtrl::SendChatOnChannel13(const std::string& text) { ChatOn(*this, 13, text); }

void Tzor_StageCtrl::SendWhisper(int32_t targetId, const std::string& text) {
    Sender().SendWhisper(targetId, LinksOf(chatItemLinks ? chatItemLinks() : std::string()), text);
}

void Tzor_StageCtrl::SendStageRequest199(const std::string& text) { Sender().SendStageRequest199(text); }

void Tzor_StageCtrl::SendTalkToPlayers(int32_t count, const std::vector<int32_t>& ids, const std::string& text) {
    CheckedIds(count, ids);
    const std::string block = chatItemLinks ? chatItemLinks() : std::string(1, '\0');
    LinksOf(block);  // the same shape the builders accept
    TNetCommon_Write w;
    w.AddByteValue(4);
    w.AddByte(static_cast<uint8_t>(count));
    for (int32_t i = 0; i < count; ++i) w.AddDWord(ids[i]);
    std::string message = w.GetText();
    message += block.empty() ? std::string(1, '\0') : block;
    message += text;
    the<Tzor_Commute>().QueueMessage(std::move(message));
}

void Tzor_StageCtrl::SendIdList(int32_t count, const std::vector<int32_t>& ids) {
    CheckedIds(count, ids);
    Sender().SendIdList(std::vector<int32_t>(ids.begin(), ids.begin() + count));
}

void Tzor_StageCtrl::SendQuit() { Sender().SendQuit(); }
void Tzor_StageCtrl::RequestNickname(const std::string& text) { Sender().SendNickname(text); }

void Tzor_StageCtrl::ConfirmPointsToMonthFee(bool okPressed) {
    if (okPressed) Sender().SendYesNoCommand(2);
}

// ---- walking and scenes ----

void Tzor_StageCtrl::RequestWalkTo(uint16_t x, uint16_t y, uint8_t direction) {
    Sender().SendWalkTo(x, y, direction);
}

void Tzor_StageCtrl::RequestSceneChange(uint16_t mapNumber, uint16_t x, uint16_t y, uint8_t direction) {
    Sender().SendSceneChange(mapNumber, x, y, direction);
}

void Tzor_StageCtrl::WireBuilder(Tzor_MsgSender& sender) {
    sender.addNotice = [](const std::string& text) { StageHostSlot().Get().AddSystemLine(text); };
    StageHostSlot().Get().WireBuilder(sender);
}

// ---- vehicles ----

namespace {
bool Holds(const std::function<bool()>& test) { return test && test(); }
void Run(const std::function<void()>& step) {
    if (step) step();
}
}  // namespace

void Tzor_StageCtrl::LeaveVehicle() {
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
    Sender().SendClientProof();
    Sender().SendSelectRole(slot, text);
}

void Tzor_StageCtrl::CreateRoleName(const std::string& name) {
    const int32_t c = slotCount;
    if (c < 0 || c >= 255) throw RangeError("slot count out of range");
    if (c == 0) firstSlotText = name;
    else if (c == 1) secondSlotText = name;
    selectedSlot = static_cast<uint8_t>(c + 1);
    Sender().SendRoleName(selectedSlot, name);
}

// ---- names ----

std::string Tzor_StageCtrl::MaskNameChars(const std::string& name) const {
    std::string out;
    size_t i = 0;
    while (i < name.size()) {
        const uint8_t b = static_cast<uint8_t>(name[i]);
        if (b >= 0x80) {
            if (i + 1 >= name.size()) return {};  // a lead byte with no trail: nothing of the name is shown
            const uint8_t t = static_cast<uint8_t>(name[i + 1]);
            if (IsForbiddenNameChar(2, b, t) || !IsBig5Pair(b, t)) out += EncodeCharCode(b, t);
            else out.append(name, i, 2);
            i += 2;
        } else {
            out.push_back(IsForbiddenNameChar(1, b, 0) ? EncodeCharCode(0, b)[1] : static_cast<char>(b));
            ++i;
        }
    }
    return out;
}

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
    while (in) {
        in.read(block.data(), block.size());
        const size_t got = static_cast<size_t>(in.gcount());
        for (size_t i = 0; i < got; ++i) {
            const uint32_t v = static_cast<uint8_t>(block[i]);
            const size_t p = i + 1;  // restarts with every block
            switch (mode) {
                case 0: sum += v & 0x0F; break;
                case 1: sum += p % 2 == 0 ? v : 0u - 2 * (v & 0x7F); break;
                case 2:
                    if (p % 3 == 0) sum += v & 0x0F;
                    else if (p % 3 == 1) sum -= v & 0x0F;
                    else sum += 2 * (v & 0x07);
                    break;
                default: break;
            }
        }
    }
    return static_cast<int32_t>(sum) < 0 ? 0u - sum : sum;
}

uint32_t Tzor_StageCtrl::FileChecksum(std::string_view dataFile, int mode) {
    const auto path = ResolveDataPath(dataFile);
    if (!path) throw InOutError("checksum file missing");
    std::ifstream in(*path, std::ios::binary);
    if (!in) throw InOutError("checksum file unreadable");
    return StreamChecksum(in, mode);
}

std::string Tzor_StageCtrl::BuildChecksumReport(int mode) {
    std::string report;
    report.reserve(ChecksumFileCount * 4);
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
