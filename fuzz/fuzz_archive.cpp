// Any byte string opened as an archive: opening either fails with a client error or gives an archive
// whose every entry can be looked up and read without touching memory outside the buffers.
#include <cstddef>
#include <cstdint>
#include <string>

#include "media/zor_file.h"
#include "base/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        auto archive = Tzor_MrgFile::FromBytes(std::string(reinterpret_cast<const char*>(data), size));
        const auto& names = archive->Names();
        for (size_t i = 0; i < names.size(); ++i) {
            int32_t e = archive->IndexOf(names[i]);
            // A name past the last index record has no entry.
            if (e < 0 && static_cast<int32_t>(i) < archive->EntryCount()) __builtin_trap();
            if (e < 0) continue;
            std::string bytes = archive->ReadEntry(e);
            if (archive->EntrySize(e) >= 0 && static_cast<int32_t>(bytes.size()) != archive->EntrySize(e))
                __builtin_trap();
            char small[16];
            try {
                archive->ReadAt(e, small, 16, 0);
                archive->Read(e, small, 8);
            } catch (const ClientError&) {
            }
            archive->Tell(e);
        }
        for (int32_t e : {-1, archive->EntryCount(), archive->EntryCount() + 1}) {
            char b[4];
            archive->ReadAt(e, b, 4, 0);
            archive->SeekEntry(e, 2);
        }
    } catch (const ClientError&) {
    }
    return 0;
}
