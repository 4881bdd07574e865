// The game-master tools: type 115 in its five layouts, the battle screen's watch requests, the
// headquarters timer test and the jail log. The client only builds these; the server decides whether the
// sender may use them.
#include <fstream>
#include <utility>

#include "base/errors.h"
#include "base/filelog.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/server_list.h"
#include "base/settings.h"
#include "base/stopwatch.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "text/display.h"

namespace {

constexpr uint8_t GmType = 115;

// Both bounds are inclusive: with a high of 0xFF, 255 passes while 256 and -1 fail. The callers
// rely on this to make their later narrowing casts lossless.
bool GmFits(int32_t value, int32_t high) { return value >= 0 && value <= high; }

}  // namespace

// Builds the head that all five layouts share: type, 4-byte target, command byte, then the
// caller's fields. Target and command are copied into the record here, so callers fill in just the
// text, value or count. The record hook runs after queueing, and a refused command never reaches
// it.
void Tzor_MsgSender::QueueGm(uint32_t target, uint8_t command, std::string fields, GmCommandRecord record) {
    std::string m(1, char(GmType));
    m += PackDWord(target);
    m.push_back(static_cast<char>(command));
    m += fields;
    Queue(std::move(m));
    record.target = target;
    record.command = command;
    if (recordGmCommand) recordGmCommand(record);
}

// Takes the text from the window hook at the moment of sending; without the hook the command goes
// out with an empty text.
void Tzor_MsgSender::SendGmCommand(int32_t targetId, uint8_t command) {
    SendGmCommandText(targetId, command, gmWindowText ? gmWindowText() : std::string());
}

// The text follows the command byte with no length in front, so it runs to the end of the message
// and nothing can be added after it.
void Tzor_MsgSender::SendGmCommandText(int32_t targetId, uint8_t command, std::string_view text) {
    if (targetId < 0) return Refuse("115: negative id");
    // The bounds in the refusal are written out by hand, so a change to GmCommandCount needs a
    // change to this text and to the one in SendGmCommandValue.
    if (command >= GmCommandCount) return Refuse("115: command outside 0..21");
    GmCommandRecord r;
    r.text = std::string(text);
    QueueGm(static_cast<uint32_t>(targetId), command, std::string(text), std::move(r));
}

// The value goes out as a word followed by a constant byte 1. These three bytes have the same
// shape as the fields of SendGmItem with a count of 1.
void Tzor_MsgSender::SendGmCommandValue(int32_t targetId, uint8_t command, int32_t value) {
    if (targetId < 0) return Refuse("115: negative id");
    if (command >= GmCommandCount) return Refuse("115: command outside 0..21");
    if (!GmFits(value, 0xFFFF)) return Refuse("115: value does not fit");
    GmCommandRecord r;
    r.value = static_cast<uint32_t>(value);
    QueueGm(static_cast<uint32_t>(targetId), command, PackWord(static_cast<uint16_t>(value)) + char(1), std::move(r));
}

// The item number may use 16 bits but the count just one byte, so 255 is the largest count and 256
// is refused. A count of 0 passes.
void Tzor_MsgSender::SendGmItem(int32_t targetId, int32_t itemNumber, int32_t count) {
    if (targetId < 0) return Refuse("115: negative id");
    if (!GmFits(itemNumber, 0xFFFF) || !GmFits(count, 0xFF)) return Refuse("115: value does not fit");
    GmCommandRecord r;
    r.value = static_cast<uint32_t>(itemNumber);
    r.count = static_cast<uint8_t>(count);
    QueueGm(static_cast<uint32_t>(targetId), GmItemCommand,
            PackWord(static_cast<uint16_t>(itemNumber)) + static_cast<char>(count), std::move(r));
}

// The days travel in one byte, 0 to 255. The command is queued before the log is considered, so
// the log can neither delay nor cancel it.
void Tzor_MsgSender::SendGmJail(int32_t targetId, int32_t days) {
    if (targetId < 0) return Refuse("115: negative id");
    if (!GmFits(days, 0xFF)) return Refuse("115: value does not fit");
    GmCommandRecord r;
    r.value = static_cast<uint32_t>(days);
    QueueGm(static_cast<uint32_t>(targetId), GmJailCommand, std::string(1, static_cast<char>(days)), std::move(r));
    // Log lines are written just for the sender ids held in jailLog; without the ownId hook the id
    // looked up is 0.
    if (!TheGameMasterIds().jailLog.Holds(ownId ? ownId() : 0)) return;
    // The command has gone; a log that cannot be written costs only its line.
    try {
        WriteJailLog(targetId, days);
    } catch (const ClientError& e) {
        if (ErrorLogFile) ErrorLogFile->WriteError(std::string("jail log not written: ") + e.what());
    }
}

// Appends one line per jail command. A failure leaves by exception, which SendGmJail catches as
// ClientError.
void Tzor_MsgSender::WriteJailLog(int32_t targetId, int32_t days) {
    const std::filesystem::path folder = programFolder ? programFolder() : std::filesystem::path(".");
    const auto path = platform::ResolveForWrite(folder, "RALD_GM_Prison.txt");
    if (!path) throw InOutError("jail log outside the program folder");
    // Append mode keeps the earlier lines. Binary mode keeps the "\r\n" written below as it
    // stands, where text mode on Windows would turn it into "\r\r\n".
    std::ofstream out(*path, std::ios::binary | std::ios::app);
    if (!out) throw InOutError("jail log cannot be opened");
    // The local date and time as the system writes them (days since 1899-12-30).
    const std::string when = DateTimeToDisplayText(static_cast<double>(platform::LocalEpochMs() + DateTimeEpochOffsetMs) / 86'400'000.0);
    // Reads the list anew for each entry and replaces the shared serverList. It runs before the
    // first output, so an exception from it leaves no half-written line.
    LoadServerList();
    const std::string server = ServerNameFor(serverList, the<Tzor_Commute>().FirstSocket().Address());
    out << server << "   ID:" << targetId << "    被关时间:"_gbk << when << "    天数: "_gbk << days << "天"_gbk
        << "\r\n";
    // Output is buffered, so a full disk may show up just at the flush. Left to the destructor,
    // that failure would pass unnoticed.
    if (!out.flush()) throw InOutError("jail log cannot be written");
}

// Refills serverList and serverListCount from the file in the program folder. Both are emptied
// first, so a read that throws leaves an empty list and not the previous one.
void Tzor_MsgSender::LoadServerList() {
    serverList.clear();
    serverListCount = 0;
    const std::filesystem::path folder = programFolder ? programFolder() : std::filesystem::path(".");
    // Asks for one line more than allowed, so that a list that is too long can be told from one
    // that is exactly full.
    serverList = SplitServerListLines(ReadServerListFile(folder), ServerListMax + 1);
    const bool tooMany = serverList.size() > ServerListMax;
    if (tooMany) serverList.resize(ServerListMax);
    serverListCount = serverList.size();
    // Thrown last, after the list has been cut and counted, so a caller that catches it still
    // finds the first ServerListMax lines in place.
    if (tooMany) throw RangeError();
}

// Returns the part of the first matching line that stands before the address. For the line
// "East=HOST" and the address "HOST", the match is at 5 and the name is the first four characters,
// "East". A match at 0 gives an empty name, since 0 - 1 would wrap around and return the whole
// line.
std::string Tzor_MsgSender::ServerNameFor(const std::vector<std::string>& lines, std::string_view address) {
    if (address.empty()) return {};
    for (const std::string& line : lines) {
        const size_t at = line.find(address);
        if (at == std::string::npos) continue;
        // The name ends one separating character before the address.
        return at >= 1 ? line.substr(0, at - 1) : std::string();
    }
    return {};
}

// There are two limits. Indices 0 to 10 have their entry cleared through the hook, but just 0 to 3
// go on to the server; 4 to 10 are cleared and then refused. A negative value is likewise refused
// after the clearing.
void Tzor_MsgSender::SendWatchCommand(uint8_t index, int32_t value) {
    if (index > 10) return Refuse("150: watch index outside 0..10");
    if (clearWatchEntry) clearWatchEntry(index);
    if (index > 3) return Refuse("150: watch index outside 0..3");
    if (value < 0) return Refuse("150: negative id");
    std::string m{char(150), static_cast<char>(index)};
    // Indices 0 and 1 send no value, 2 sends all 32 bits and 3 just a word, so with index 3 a
    // value of 70000 goes out as 4464.
    if (index == 2) m += PackDWord(static_cast<uint32_t>(value));
    // The game-master window's command 20 names its target by the low 16 bits only.
    if (index == 3) m += PackWord(static_cast<uint16_t>(value & 0xFFFF));
    Queue(std::move(m));
}

// Out-of-range input is mostly replaced rather than refused: an unknown scene becomes 9602 and a
// time of zero or less becomes 300 seconds. Just a time above 65535 is refused. The scene travels
// as its last digit, so 9605 is sent as 5.
void Tzor_MsgSender::SendHeadquartersTimer(int32_t scene, int32_t seconds) {
    if (scene < 9601 || scene > 9613) scene = 9602;
    if (seconds <= 0) seconds = 300;
    if (seconds > 0xFFFF) return Refuse("149: seconds do not fit");
    std::string m{char(149), static_cast<char>(scene % 10)};
    m += PackWord(static_cast<uint16_t>(seconds));
    Queue(std::move(m));
    // Runs after queueing, so a refused time does not trigger it.
    if (headquartersTimerSent) headquartersTimerSent();
}
