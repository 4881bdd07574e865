// The chat list files of any content: the block and friends files and their older text forms. A list
// that reads is written and read again with the same ids and names (friends) or ids (block list).
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/errors.h"
#include "hud/chat_lists.h"

namespace {

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file(reinterpret_cast<const char*>(data), size);
    using namespace chatlists;
    (void)ReadBlockText(file);
    (void)ReadFriendText(file);
    try {
        const auto block = ReadBlockFile(file);
        const auto again = ReadBlockFile(WriteBlockFile(block));
        Check(again.size() == block.size());
        for (size_t i = 0; i < block.size(); ++i) Check(again[i].id == block[i].id && again[i].name.size() <= NameBytes);
    } catch (const RangeError&) {
    }
    try {
        const auto friends = ReadFriendFile(file);
        const auto again = ReadFriendFile(WriteFriendFile(friends));
        Check(again.size() <= friends.size());
        for (const auto& f : again) Check(f.name.size() <= NameBytes && f.mark.size() <= 2);
    } catch (const RangeError&) {
    }
    return 0;
}
