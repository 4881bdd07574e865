// Any auction lookup history (prlfile\LookUpItem.txt): it reads into names of at most 30 bytes without
// line ends, and adding a name gives a file that reads back with that name first and at most 100 names.
// Input: a length byte, that many bytes of a name, then the file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/texthelpers.h"
#include "features/world/pick_actions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const size_t nameBytes = data[0] % 48 < size - 1 ? data[0] % 48 : size - 1;
    const std::string name(reinterpret_cast<const char*>(data + 1), nameBytes);
    const std::string_view file(reinterpret_cast<const char*>(data + 1 + nameBytes), size - 1 - nameBytes);
    const auto lines = pick::ParseLookUpItems(file);
    for (const std::string& l : lines)
        if (l.empty() || l.size() > pick::LookUpLineBytes || l.find_first_of("\r\n") != std::string::npos) __builtin_trap();
    const auto updated = pick::LookUpItemsWith(lines, name);
    if (!updated) return 0;
    const auto again = pick::ParseLookUpItems(*updated);
    if (again.empty() || again.size() > pick::LookUpKept) __builtin_trap();
    if (again.front() != CutGbkWhole(name, pick::LookUpLineBytes)) __builtin_trap();
    return 0;
}
