#pragma once
// The byte rules of chat texts shared by the message windows, the ticker and the chat input.
//
// A chat text is GBK: a byte of 0x80 or more starts a two-byte character, never split. An item link
// inside a text is a zero byte followed by a 5-byte item descriptor (u16 item number, u16 item value,
// byte uses); a received chat message also carries an item-link block (a count byte, then that many
// descriptors) in front of its text.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace chattext {

using Descriptor = std::array<uint8_t, 5>;

inline constexpr size_t LinkBytes = 6;     // the zero byte and the descriptor
inline constexpr size_t MaxLinks = 5;      // per message, sent or received

// The longest prefix of at most n bytes that does not split a double-byte character (n <= 0: empty).
std::string CutToBytes(std::string_view text, int64_t n);

// The item number of a descriptor.
inline uint16_t ItemOf(const Descriptor& d) { return static_cast<uint16_t>(d[0] | (d[1] << 8)); }
inline uint16_t ValueOf(const Descriptor& d) { return static_cast<uint16_t>(d[2] | (d[3] << 8)); }

// Reads an item-link block from the front of a text and removes it: at most MaxLinks entries are kept,
// further ones skipped; a block that runs past the text keeps its whole entries and takes the rest.
std::vector<Descriptor> TakeLinkBlock(std::string& text);

// One link of a message as the wrap rule sees it.
struct MessageLink {
    std::string shown;       // "【name】", empty for a refused link
    uint16_t item = 0;
    size_t shownPos = 0;     // of the shown form in the shown text
    size_t rawPos = 0;       // of the zero byte in the raw text
};

// The shown text of a message: every link replaced by "【name】" (or removed when `accept` refuses its
// descriptor). A zero byte with fewer than 5 bytes after it is left as it stands. RangeError at the
// sixth accepted link. `links` receives every link found, refused ones included.
std::string ShowLinks(std::string_view raw, const std::function<bool(const Descriptor&)>& accept,
                      const std::function<std::string(uint16_t)>& nameOf, std::vector<MessageLink>& links);

// The wrap point of a chat line in raw bytes, 0 when the shown text fits `columns`: the cut never splits
// a character and never a link (a row ends just before a link that would not fit).
size_t ChatWrapPoint(std::string_view shown, const std::vector<MessageLink>& links, size_t columns);
// The wrap point of a system line: `limit` bytes, one less when a character would be split; 0 when it fits.
size_t SystemWrapPoint(std::string_view raw, size_t limit);

}  // namespace chattext
