/*
 * Turns layout specs into the byte stream of a window: the window's record, a child count, then a
 * kind and a record for each child.
 */
#include "support/layout_writer.h"

#include "base/bytes.h"

namespace fixtures {

// Fields have no names or tags in the stream, so their order is the format. A record with an empty
// caption and no hint takes 47 bytes.
std::string LayoutRecordBytes(const LayoutSpec& c) {
    std::string out;
    for (int32_t v : {c.id, c.left, c.top, c.width, c.height, c.captionX, c.captionY, c.cursorId}) bytes::PutI32(out, v);
    for (uint8_t b : c.extra) bytes::PutU8(out, b);
    for (uint16_t v : {c.backColor, c.fontColor, c.captionColor}) bytes::PutU16(out, v);
    bytes::PutI32(out, static_cast<int32_t>(c.caption.size()));
    out += c.caption;
    bytes::PutU8(out, c.showHint ? 1 : 0);
    // Without the flag even the hint's length is left out, not written as 0.
    if (c.showHint) {
        bytes::PutI32(out, static_cast<int32_t>(c.hint.size()));
        out += c.hint;
    }
    return out;
}

std::string WindowLayoutBytes(const LayoutSpec& window, const std::vector<std::pair<int32_t, LayoutSpec>>& children) {
    std::string out = LayoutRecordBytes(window);
    bytes::PutI32(out, static_cast<int32_t>(children.size()));
    for (const auto& [kind, child] : children) {
        bytes::PutI32(out, kind);
        out += LayoutRecordBytes(child);
    }
    return out;
}

}  // namespace fixtures
