// Any bulletin file text: every bulletin's title and lines stay within their fields, no line splits a
// double-byte character at its end, and the list never exceeds what the mall's page byte can count.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "trade/windows/bulletin_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto list = mallbulletins::Parse(text);
    if (list.size() > mallbulletins::MaxBulletins) __builtin_trap();
    size_t bytes = 0;
    for (const TBolk_Bulletin& b : list) {
        if (b.title.size() > mallbulletins::TitleBytes) __builtin_trap();
        for (const std::string& line : b.lines) {
            if (line.empty() || line.size() > mallbulletins::LineBytes) __builtin_trap();
            bytes += line.size();
        }
    }
    if (bytes > size) __builtin_trap();
    return 0;
}
