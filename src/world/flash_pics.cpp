/*
 * Decodes the flash definition file and holds the small calculations the flash drawers rely on.
 * ReadFlashDefinitions splits the file into fixed-size records and has ReadFlashDefinition pick
 * each field out at its byte offset. The remaining functions work out how a strip is cut into
 * frames, which slot an id uses and how the time left is worded. They keep no state, so they can
 * be called in whatever order suits.
 */
#include "world/flash_pics.h"

#include <cstdio>

#include "base/gbk.h"

namespace {

// Little-endian. The bytes pass through uint8_t first, since a signed char of 0x80 or more would
// otherwise smear its sign over the higher bytes. The caller makes sure four bytes are there.
int32_t I32(std::string_view b, size_t at) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint8_t>(b[at])) |
                                static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8 |
                                static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 16 |
                                static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24);
}
uint16_t U16(std::string_view b, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}
uint8_t U8(std::string_view b, size_t at) {
    return static_cast<uint8_t>(b[at]);
}
// A length-prefixed text in a field of room + 1 bytes; a length beyond the room is held to it.
std::string Text(std::string_view b, size_t at, size_t room) {
    const size_t n = std::min<size_t>(U8(b, at), room);
    return std::string(b.substr(at + 1, n));
}

} // namespace

// The offsets follow a packed record. A text field takes its room plus one length byte: the
// archive at 5 fills 51 bytes, so the entry begins at 56, and the display name at 154 fills 129
// and ends exactly at 283. The size check up front is what makes the reads below stay within the
// record.
std::optional<FlashDefinition> ReadFlashDefinition(std::string_view r) {
    if (r.size() < FlashDefinition::RecordBytes) return std::nullopt;
    FlashDefinition d;
    d.id = I32(r, 0);
    d.enabled = U8(r, 4) != 0;
    d.archive = Text(r, 5, 50);
    d.entry = Text(r, 56, 50);
    d.kind = U8(r, 107);
    d.loopStart = U16(r, 114);
    d.interval = U16(r, 116);
    d.sizeSource = U8(r, 118);
    d.frameWidth = I32(r, 119);
    d.frameHeight = I32(r, 123);
    d.anchor = U8(r, 127);
    d.dx = I32(r, 128);
    d.dy = I32(r, 132);
    d.battleAnchor = U8(r, 136);
    d.battleDx = I32(r, 137);
    d.battleDy = I32(r, 141);
    d.worldAnchor = U8(r, 145);
    d.worldDx = I32(r, 146);
    d.worldDy = I32(r, 150);
    d.displayName = Text(r, 154, 128);
    return d;
}

std::vector<FlashDefinition> ReadFlashDefinitions(std::string_view file) {
    std::vector<FlashDefinition> out;
    if (file.size() < 4) return out;
    const int32_t count = I32(file, 0);
    if (count <= 0) return out;
    const size_t whole = (file.size() - 4) / FlashDefinition::RecordBytes;
    // A file with three whole records and a count of 10 yields three. Because n covers whole
    // records, the dereference in the loop always has a value.
    const size_t n = std::min(static_cast<size_t>(count), whole);
    out.reserve(n);
    for (size_t i = 0; i < n; ++i)
        out.push_back(*ReadFlashDefinition(
            file.substr(4 + i * FlashDefinition::RecordBytes, FlashDefinition::RecordBytes)));
    return out;
}

// With 64 x 64 frames a 256 x 64 picture gives four frames side by side. A 64 x 256 picture fits
// one across, so its four frames are stacked.
std::optional<FlashLayout> FlashFrameLayout(int32_t pictureWidth, int32_t pictureHeight, int32_t frameWidth,
                                            int32_t frameHeight) {
    if (frameWidth <= 0 || frameHeight <= 0) return std::nullopt;
    const int32_t across = pictureWidth / frameWidth;
    if (across > 1) return FlashLayout{across, 1};
    const int32_t down = pictureHeight / frameHeight;
    if (down < 1 || across < 1) return std::nullopt;
    return FlashLayout{down, 2};
}

int32_t FlashSlotOf(int32_t id, size_t definitionCount) {
    if (id < 1 || static_cast<size_t>(id) > definitionCount) return -1;
    return id - 1;
}

// 125 seconds reads as 2 minutes 5 seconds. 90061 seconds reads as 1 day 1 hour, as the odd minute
// and second are left out once there are hours or days.
std::string FlashRemainingText(bool emptyDrawer, int32_t seconds) {
    if (emptyDrawer) return "("_gbk + "失效"_gbk + ")";
    if (seconds <= 0) return "("_gbk + "永久"_gbk + ")";
    const int32_t days = seconds / 86400;
    const int32_t hours = (seconds - days * 86400) / 3600;
    const int32_t rest = seconds - days * 86400 - hours * 3600;
    std::string text;
    if (days > 0) text += std::to_string(days) + "天"_gbk;
    if (hours > 0) text += std::to_string(hours) + "时"_gbk;
    if (days == 0 && hours == 0) {
        if (rest / 60 > 0) text += std::to_string(rest / 60) + "分"_gbk;
        if (rest % 60 > 0) text += std::to_string(rest % 60) + "秒"_gbk;
    }
    return text.empty() ? text : "(" + text + ")";
}
