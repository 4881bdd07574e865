// Any per-character friend file as the text input's friend picker reads it: the first byte chooses the
// form (even: the .frd records, odd: the older text lines), the rest is the file. Every name is 1 to 16
// bytes; a text name holds no line end and no blank at either end; the records give no more names than
// their count or their whole 45-byte records allow.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "account/friend_picker_file.h"

namespace {

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const std::string_view file(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] % 2 == 0) {
        const auto names = FriendNamesFromFrd(file);
        const size_t count = file.size() < 2 ? 0 : static_cast<uint8_t>(file[0]) | static_cast<uint8_t>(file[1]) << 8;
        Check(names.size() <= count);
        Check(file.size() < 2 || names.size() <= (file.size() - 2) / FriendRecordBytes);
        for (const std::string& n : names) Check(!n.empty() && n.size() <= FriendNameBytes);
    } else {
        for (const std::string& n : FriendNamesFromText(file)) {
            Check(!n.empty() && n.size() <= FriendNameBytes);
            Check(n.find_first_of("\r\n") == std::string::npos);
            Check(n.front() != ' ' && n.back() != ' ');
        }
    }
    return 0;
}
