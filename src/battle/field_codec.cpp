/*
 * Packs and reads the little-endian fields of battle messages, tests status mask bits and appends
 * lines to the battle trace. The integer readers turn a short field into 0, while the flag reader
 * raises on an empty one. The trace reopens and closes its file on every call and raises when
 * writing fails.
 */
#include "battle/field_codec.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/filelog.h"
#include "base/settings.h"
#include "platform/clock.h"

bool BattleReadBool(std::string_view field) { return bytes::At(field, 0) == 1; }

std::string BattlePackWord(uint16_t value) {
    std::string out;
    bytes::PutU16(out, value);
    return out;
}

uint16_t BattleReadWord(std::string_view field) { return field.size() < 2 ? 0 : bytes::GetU16(field, 0); }

std::string BattlePackInt32(int32_t value) {
    std::string out;
    bytes::PutI32(out, value);
    return out;
}

int32_t BattleReadInt32(std::string_view field) { return field.size() < 4 ? 0 : bytes::GetI32(field, 0); }

namespace {

// The mask bit of each status type 0..27; 0 where the type has none.
constexpr std::array<uint16_t, 28> StatusBits = {
    0,     16,   128,  512,  8,    1,    256,   4,    // 0-7
    32,    2,    1024, 2048, 4096, 8192, 32768, 0,    // 8-15
    16384, 0,    0,    0,    0,    1,    2,     4,    // 16-23
    8,     16,   32,   64,                            // 24-27
};

}  // namespace

bool BattleIsStatusSet(uint32_t statusType, uint16_t mask) {
    // The bound check must come before the table lookup, since the type may be any 32-bit number.
    // Mask 1025 (1024 + 1) sets types 10, 5 and 21.
    if (statusType >= StatusBits.size()) return false;
    return (mask & StatusBits[statusType]) != 0;
}

void BattleDebugLog(std::string_view text) {
    if (!BattleTraceOn) return;
    std::error_code ignored;
    // A failure here is ignored because the fopen below then fails too and raises with the file's
    // name.
    std::filesystem::create_directories(TFileLog::Folder(), ignored);
    const std::string name = (TFileLog::Folder() / BattleTraceFileName).string();
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    // "ab" creates a missing file and appends to an existing one.
    std::unique_ptr<std::FILE, Closer> file(std::fopen(name.c_str(), "ab"));
    if (!file) throw InOutError("cannot open " + name);
    const auto t = platform::LocalNow();
    char time[16];
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", t.hour, t.minute, t.second);
    std::string line(text);
    line += ' ';
    line += time;
    line += "\r\n";
    if (std::fwrite(line.data(), 1, line.size(), file.get()) != line.size()) throw InOutError("cannot write " + name);
    // Buffered bytes may reach the disk only at the close, so ownership leaves the guard and the
    // close result is checked; the guard itself would discard it.
    std::FILE* f = file.release();
    if (std::fclose(f) != 0) throw InOutError("cannot write " + name);
}
