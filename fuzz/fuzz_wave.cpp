// Any byte string as a music entry: the chunk walk either refuses it as a wave or finds a data range
// inside the entry, and streaming it reads exactly that range, never the archive's next entry.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/errors.h"
#include "media/sernsound.h"
#include "media/zor_file.h"
#include "platform/audio.h"
#include "support/mrg_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string entry(reinterpret_cast<const char*>(data), size);
    auto archive = Tzor_MrgFile::FromBytes(fixtures::BuildMrg({{"m", entry}, {"n", "NEXT"}}));
    Tzor_WaveStream stream(*archive, archive->IndexOf("m"));
    try {
        stream.Open();
    } catch (const WaveStreamError&) {
        return 0;
    }
    const int64_t end = static_cast<int64_t>(stream.DataStart()) + stream.DataSize();
    if (stream.DataSize() < 0 || end > static_cast<int64_t>(size)) __builtin_trap();
    platform::ParsePcmFormat(stream.format);
    char buffer[4096];
    int64_t total = 0;
    for (int32_t n; (n = stream.Read(buffer, sizeof buffer)) > 0;) total += n;
    if (total != stream.DataSize()) __builtin_trap();
    stream.position = stream.DataSize() + 100;
    if (stream.ReadData(buffer, sizeof buffer) > static_cast<int32_t>(sizeof buffer)) __builtin_trap();
    return 0;
}
