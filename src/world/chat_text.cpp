/*
 * Cuts, decodes and wraps GBK chat texts that carry item links as raw bytes. TakeLinkBlock strips
 * the link block in front of a text, while ShowLinks turns the links inside a text into visible
 * names and records where each one sits in both forms. ChatWrapPoint needs that record together
 * with the matching shown text, since it measures the shown form but answers in raw bytes. Both
 * wrap points rest on CutToBytes, and no state is kept between calls.
 */
#include "world/chat_text.h"

#include <algorithm>

#include "base/bytes.h"
#include "base/errors.h"

namespace chattext {

// Walks from the front, because a trail byte read alone can look like a lead byte. With two
// double-byte characters and n = 3 the second step would reach 4, so 2 bytes are returned.
std::string CutToBytes(std::string_view text, int64_t n) {
    if (n <= 0) return {};
    if (static_cast<uint64_t>(n) >= text.size()) return std::string(text);
    size_t at = 0;
    while (at < static_cast<size_t>(n)) {
        const size_t step = static_cast<uint8_t>(text[at]) >= 0x80 ? 2 : 1;
        if (at + step > static_cast<size_t>(n)) break;
        at += step;
    }
    return std::string(text.substr(0, at));
}

std::vector<Descriptor> TakeLinkBlock(std::string& text) {
    // The count comes from the sender: only the first MaxLinks entries are kept, the others skipped,
    // and no entry is read past the end of the text.
    bytes::Cursor c(text);
    const uint8_t count = c.U8();
    std::vector<Descriptor> out;
    for (size_t i = 0; i < count && c.Remaining() >= 5; ++i) {
        const std::string_view b = c.Bytes(5);
        if (out.size() == MaxLinks) continue;
        Descriptor& d = out.emplace_back();
        for (size_t k = 0; k < 5; ++k) d[k] = static_cast<uint8_t>(b[k]);
    }
    // The declared count sets how much is removed, not the entries kept: a count of 7 takes 36
    // bytes although 5 descriptors stay.
    text.erase(0, std::min(text.size(), 1 + size_t(count) * 5));
    return out;
}

std::string ShowLinks(std::string_view raw, const std::function<bool(const Descriptor&)>& accept,
                      const std::function<std::string(uint16_t)>& nameOf, std::vector<MessageLink>& links) {
    links.clear();
    std::string shown;
    shown.reserve(raw.size());
    size_t accepted = 0;
    size_t at = 0;
    while (at < raw.size()) {
        const size_t zero = raw.find('\0', at);
        if (zero == std::string_view::npos || raw.size() - zero < LinkBytes) break;
        shown.append(raw.substr(at, zero - at));
        Descriptor d;
        for (size_t k = 0; k < 5; ++k) d[k] = static_cast<uint8_t>(raw[zero + 1 + k]);
        MessageLink link;
        link.item = ItemOf(d);
        link.shownPos = shown.size();
        link.rawPos = zero;
        if (!accept || accept(d)) {
            if (++accepted > MaxLinks) throw RangeError("more item links than a chat line carries");
            link.shown = "\xA1\xBE" + (nameOf ? nameOf(link.item) : std::string()) + "\xA1\xBF";
            shown += link.shown;
        }
        links.push_back(std::move(link));
        at = zero + LinkBytes;
    }
    shown.append(raw.substr(at < raw.size() ? at : raw.size()));
    return shown;
}

size_t ChatWrapPoint(std::string_view shown, const std::vector<MessageLink>& links, size_t columns) {
    if (shown.size() <= columns) return 0;
    const size_t cut = CutToBytes(shown, static_cast<int64_t>(columns)).size();
    // From the shown text back to the raw one: a cut inside a link ends the row before it.
    const MessageLink* previous = nullptr;
    for (const MessageLink& l : links) {
        if (cut >= l.shownPos && cut < l.shownPos + l.shown.size()) return l.rawPos;
        if (cut < l.shownPos) break;
        previous = &l;
    }
    if (!previous) return cut;
    // Raw "ab", a link, "cd", with the link shown in 5 bytes: 8 columns cut after "c", giving 2 +
    // 6 + (8 - 2 - 5) = 9 raw bytes.
    return previous->rawPos + LinkBytes + (cut - previous->shownPos - previous->shown.size());
}

size_t SystemWrapPoint(std::string_view raw, size_t limit) {
    if (raw.size() <= limit) return 0;
    return CutToBytes(raw, static_cast<int64_t>(limit)).size();
}

}  // namespace chattext
