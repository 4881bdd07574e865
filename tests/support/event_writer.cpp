/*
 * Serialises event scripts, scene texts and scene objects into the byte layouts of archive
 * entries. The Effect builders and EventRecord make single records; EventTables joins lists of
 * them behind counts, and PackedEventEntry compresses the result. Object entries go through that
 * same last step, while TextBlockEntry scrambles its texts and deflates them itself. No state is
 * kept between calls.
 */
#include "support/event_writer.h"

#include <zlib.h>

#include <algorithm>

#include "base/bytes.h"
#include "base/errors.h"
#include "support/lzss_writer.h"

namespace fixtures {

// Map 7 gives "0007" and 12345 stays as it is. A negative number gets no zeros, since they would
// land before its minus sign.
std::string EventSceneKey(int32_t map) {
    std::string key = std::to_string(map);
    if (map >= 0 && key.size() < 4) key.insert(0, 4 - key.size(), '0');
    return key;
}

std::string EventRecord(uint8_t status, const std::vector<int32_t>& conditions, const std::vector<int32_t>& effects) {
    // The name field stays zeroed. Both number lists carry their own count, so an empty list still
    // writes a zero count.
    std::string out(20, '\0');
    bytes::PutU8(out, status);
    bytes::PutU32(out, uint32_t(conditions.size()));
    for (int32_t v : conditions) bytes::PutI32(out, v);
    bytes::PutU32(out, uint32_t(effects.size()));
    for (int32_t v : effects) bytes::PutI32(out, v);
    return out;
}

std::string EffectSceneChange(int32_t map, int32_t x, int32_t y, uint8_t facing) {
    std::string out(1, char(3));
    bytes::PutI32(out, map);
    bytes::PutI32(out, x);
    bytes::PutI32(out, y);
    bytes::PutU8(out, facing);
    return out;
}

std::string EffectTexts(uint8_t kind, const std::vector<int32_t>& texts) {
    std::string out(1, char(kind));
    bytes::PutU32(out, uint32_t(texts.size()));
    for (int32_t v : texts) bytes::PutI32(out, v);
    return out;
}

std::string EffectAnswers(int32_t number, const std::vector<std::pair<int32_t, int32_t>>& answers) {
    std::string out(1, char(9));
    bytes::PutI32(out, number);
    bytes::PutU32(out, uint32_t(answers.size()));
    for (auto [t, e] : answers) {
        bytes::PutI32(out, t);
        bytes::PutI32(out, e);
    }
    return out;
}

std::string EffectNumber(uint8_t kind, int32_t number) {
    std::string out(1, char(kind));
    bytes::PutI32(out, number);
    return out;
}

std::string EventTables(const std::vector<std::string>& events, const std::vector<std::string>& conditions,
                        const std::vector<std::string>& effects) {
    std::string out;
    // Records are joined with no length or separator, so a reader finds the next one by parsing
    // the current one to its end.
    for (const auto* list : {&events, &conditions, &effects}) {
        bytes::PutU32(out, uint32_t(list->size()));
        for (const auto& r : *list) out += r;
    }
    return out;
}

std::string PackedEventEntry(const std::string& tables) { return PackLzss(tables, true); }

std::string ScrambleEventText(const std::string& plain, uint8_t key) {
    // On 1-based positions of a text of length L: an odd L takes every odd position from its mirror
    // L + 1 - i; an even L exchanges each odd position up to L / 2 with its mirror; the moved bytes are
    // XORed with the key. Both undo themselves, so the client's unscrambling gives the plain text back.
    const size_t length = plain.size();
    // With key 0, "abcde" becomes "ebcda" and "abcdef" becomes "fbdcea". Bytes that no rule
    // touches stay plain, without the XOR. Reading from plain matters for odd lengths: the second
    // half would otherwise pick up bytes already overwritten in stored.
    std::string stored = plain;
    auto at = [](const std::string& s, size_t i) -> char { return s[i - 1]; };
    for (size_t i = 1; i <= length; i += 2) {
        const size_t mirror = length + 1 - i;
        if (length % 2 == 1) {
            stored[i - 1] = char(uint8_t(at(plain, mirror)) ^ key);
        } else if (i <= length / 2) {
            stored[i - 1] = char(uint8_t(at(plain, mirror)) ^ key);
            stored[mirror - 1] = char(uint8_t(at(plain, i)) ^ key);
        }
    }
    return stored;
}

std::string TextBlockEntry(const std::vector<std::pair<uint32_t, std::string>>& texts, uint8_t key, bool gzip) {
    std::string block, index;
    for (const auto& [number, text] : texts) {
        // The offset is the block's size before this text is added, so texts of 3 and 5 bytes get
        // offsets 0 and 3 in the unpacked block. The 16-bit length field limits a text to 65535
        // bytes.
        bytes::PutU32(index, number);
        bytes::PutU16(index, uint16_t(text.size()));
        bytes::PutU32(index, uint32_t(block.size()));
        block += ScrambleEventText(text, key);
    }
    z_stream z{};
    // Adding 16 to the window bits makes zlib write a gzip wrapper; plain 15 gives the zlib
    // header.
    if (deflateInit2(&z, 6, Z_DEFLATED, gzip ? 16 + 15 : 15, 8, Z_DEFAULT_STRATEGY) != Z_OK) throw GeneralError("deflate");
    // deflateBound gives the worst-case size for this stream, so a single deflate call with
    // Z_FINISH has room for the whole block.
    std::string packed(deflateBound(&z, uLong(block.size())) + 32, '\0');
    z.next_in = reinterpret_cast<Bytef*>(block.data());
    z.avail_in = uInt(block.size());
    z.next_out = reinterpret_cast<Bytef*>(packed.data());
    z.avail_out = uInt(packed.size());
    deflate(&z, Z_FINISH);
    packed.resize(z.total_out);
    deflateEnd(&z);
    std::string out;
    bytes::PutU32(out, uint32_t(block.size()));
    bytes::PutU32(out, uint32_t(packed.size()));
    bytes::PutU32(out, uint32_t(texts.size()));
    return out + index + packed;
}

std::string ObjectEntry(const std::string& header, const std::vector<ObjectSpec>& objects) {
    // A length byte and up to 29 characters: longer text is cut, shorter text leaves zeros behind
    // it. The replace swaps n characters for n, so the field keeps its 30 bytes. Object names
    // below work the same way in 20 bytes.
    std::string out(30, '\0');
    const size_t n = std::min<size_t>(header.size(), 29);
    out[0] = char(n);
    out.replace(1, n, header.substr(0, n));
    bytes::PutU32(out, uint32_t(objects.size()));
    for (const ObjectSpec& o : objects) {
        bytes::PutU16(out, o.slot);
        bytes::PutI32(out, o.x);
        bytes::PutI32(out, o.y);
        bytes::PutU8(out, o.display);
        bytes::PutU16(out, o.npcNumber);
        std::string name(20, '\0');
        const size_t k = std::min<size_t>(o.name.size(), 19);
        name[0] = char(k);
        name.replace(1, k, o.name.substr(0, k));
        out += name;
        bytes::PutU16(out, 0);
        bytes::PutU8(out, o.type);
        bytes::PutI32(out, o.width);
        bytes::PutI32(out, o.height);
        bytes::PutU8(out, o.npcByte);
        bytes::PutI32(out, o.npcValue1);
        bytes::PutI32(out, o.npcValue2);
        bytes::PutU8(out, o.encounterRate);
        bytes::PutI32(out, -1);
        out.append(4, char(255));
        bytes::PutU8(out, o.startShichen);
        out.append(4, char(255));
        bytes::PutU8(out, o.endShichen);
        bytes::PutU8(out, 1);
        bytes::PutU32(out, uint32_t(o.events.size()));
        for (int32_t e : o.events) bytes::PutI32(out, e);
        // Only type 3 has this 12-byte tail, so record length varies: 73 bytes plus 4 per event,
        // which makes 81 with two events, or 93 for type 3.
        if (o.type == 3)
            for (int i = 0; i < 2; ++i) {
                bytes::PutU8(out, o.reqCode[i]);
                bytes::PutU8(out, o.reqComparison[i]);
                bytes::PutI32(out, o.reqValue[i]);
            }
    }
    return out;
}

std::string PackedObjectEntry(const std::string& header, const std::vector<ObjectSpec>& objects) {
    return PackedEventEntry(ObjectEntry(header, objects));
}

}  // namespace fixtures
