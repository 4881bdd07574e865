/*
 * Keeps one process-wide shark record and reads or writes its fields directly in the raw block.
 * Numbers are put together byte by byte, low byte first, so the result depends on neither the
 * machine's byte order nor alignment.
 */
#include "pets/windows/bolk_sharkrecord.h"

#include <algorithm>

SharkRecord& TheSharkRecord() {
    static SharkRecord record;
    return record;
}

void SharkRecord::Assign(std::string_view block) {
    raw.fill(0);
    std::copy_n(block.begin(), std::min(block.size(), Bytes), raw.begin());
}

std::string SharkRecord::Name() const {
    // The length byte is capped at 16, so a larger one cannot pull the id bytes at 17 into the
    // name.
    const size_t n = std::min<size_t>(raw[0], NameBytes);
    return std::string(reinterpret_cast<const char*>(raw.data() + 1), n);
}

void SharkRecord::SetName(std::string_view name) {
    const size_t n = std::min(name.size(), NameBytes);
    std::fill(raw.begin() + 1, raw.begin() + 1 + NameBytes, 0);
    raw[0] = static_cast<uint8_t>(n);
    std::copy_n(name.begin(), n, raw.begin() + 1);
}

int32_t SharkRecord::Id() const {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v |= static_cast<uint32_t>(raw[IdAt + i]) << (8 * i);
    return static_cast<int32_t>(v);
}

// Bytes 0x34, 0x12 give 0x1234, which is 4660.
uint16_t SharkRecord::Training() const {
    return static_cast<uint16_t>(raw[TrainingAt] | (raw[TrainingAt + 1] << 8));
}

void SharkRecord::SetTraining(uint16_t v) {
    raw[TrainingAt] = static_cast<uint8_t>(v);
    raw[TrainingAt + 1] = static_cast<uint8_t>(v >> 8);
}

// Input running past byte 74 is cut off there.
void SharkRecord::SetRaw(size_t at, std::string_view bytes) {
    for (size_t i = 0; i < bytes.size() && at + i < Bytes; ++i) raw[at + i] = static_cast<uint8_t>(bytes[i]);
}
