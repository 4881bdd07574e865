// Any byte string as an archive file in the data folder: opening it from the file does what opening the
// same bytes in memory does (the same error kind, or the same entries), and every read of an entry gives
// the same bytes, the same cursor and the same error either way, including reads that run past the file.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "base/errors.h"
#include "media/zor_file.h"
#include "support/font_writer.h"

namespace {

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

// 0 for no error, then one number per error kind.
template <class F>
int Kind(F&& f) {
    try {
        f();
        return 0;
    } catch (const InOutError&) {
        return 1;
    } catch (const GeneralError&) {
        return 2;
    } catch (const ClientError&) {
        return 3;
    }
}

// The same read on both; both answer alike and fill the buffer alike.
template <class Read>
void Same(Tzor_MrgFile& file, Tzor_MrgFile& memory, Read read) {
    char a[24] = {}, b[24] = {};
    int32_t ra = -7, rb = -7;
    Check(Kind([&] { ra = read(file, a); }) == Kind([&] { rb = read(memory, b); }));
    Check(ra == rb && std::string(a, sizeof a) == std::string(b, sizeof b));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fixtures::TempDataRoot root;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    root.Write("Pic\\Fuzz.mrg", bytes);

    std::unique_ptr<Tzor_MrgFile> file, memory;
    const int fileKind = Kind([&] { file = std::make_unique<Tzor_MrgFile>("pic\\FUZZ.MRG"); });
    const int memoryKind = Kind([&] { memory = Tzor_MrgFile::FromBytes(bytes); });
    Check(fileKind == memoryKind);
    if (fileKind != 0) return 0;

    Check(file->EntryCount() == memory->EntryCount() && file->DataStart() == memory->DataStart() &&
          file->Names() == memory->Names());
    for (int32_t e = -1; e <= file->EntryCount(); ++e) {
        Check(file->EntrySize(e) == memory->EntrySize(e));
        Check(file->ReadEntry(e) == memory->ReadEntry(e));
        // Reads inside, across the end of the entry and past the end of the file, in a fixed order.
        const int32_t size = file->EntrySize(e);
        for (int32_t offset : {0, size - 3, size, size + 5, -1}) {
            Same(*file, *memory, [&](Tzor_MrgFile& a, char* buf) { return a.ReadAt(e, buf, 8, offset); });
            Check(file->Tell(e) == memory->Tell(e));
            Same(*file, *memory, [&](Tzor_MrgFile& a, char* buf) { return a.Read(e, buf, 16); });
            Check(file->Tell(e) == memory->Tell(e));
        }
        file->SeekEntry(e, 1);
        memory->SeekEntry(e, 1);
        Same(*file, *memory, [&](Tzor_MrgFile& a, char* buf) { return a.Read(e, buf, 24); });
    }
    for (const auto& name : file->Names()) Check(file->IndexOf(name) == memory->IndexOf(name));
    return 0;
}
