/*
 * Builds the interior piece files as byte strings, field by field in file order. KindFile joins
 * the blocks that KindBlockBytes makes behind a table of their lengths.
 */
#include "support/house_kind_files.h"

#include "base/bytes.h"

namespace fixtures {

std::string PieceAttrFile(const std::vector<PieceAttrRecipe>& records) {
    std::string out;
    for (const PieceAttrRecipe& r : records) {
        bytes::PutU16(out, r.picture);
        bytes::PutU8(out, r.anchor);
        bytes::PutU8(out, r.frames);
        bytes::PutU8(out, r.sortLift);
        bytes::PutI32(out, 0);
    }
    return out;
}

std::string KindBlockBytes(const KindRecipe& kind, const InteriorKindKeys& keys) {
    if (kind.absent) return {};
    std::string out;
    // XOR with the same key undoes itself, so a reader gets the class back by applying classKey
    // again.
    bytes::PutU8(out, static_cast<uint8_t>(kind.kindClass ^ keys.classKey));
    out.append(20, '\0');
    bytes::PutI32(out, keys.firstKey);  // the unused numbers are 0 before the XOR
    bytes::PutI32(out, keys.secondKey);
    bytes::PutU8(out, static_cast<uint8_t>(kind.width ^ keys.widthKey));
    bytes::PutU8(out, static_cast<uint8_t>(kind.depth ^ keys.depthKey));
    bytes::PutU8(out, 0);
    // The count is one byte, so a kind can hold at most 255 pieces. The block takes 33 bytes plus
    // 11 for each piece, 55 for two.
    bytes::PutU8(out, static_cast<uint8_t>(kind.pieces.size()));
    for (const KindPieceRecipe& p : kind.pieces) {
        bytes::PutU16(out, p.picture);
        bytes::PutI32(out, p.col);
        bytes::PutI32(out, p.row);
        bytes::PutU8(out, 0);
    }
    return out;
}

std::string KindFile(const std::vector<KindRecipe>& kinds, const InteriorKindKeys& keys) {
    std::string head, blocks;
    bytes::PutU16(head, static_cast<uint16_t>(kinds.size()));
    for (const KindRecipe& k : kinds) {
        const std::string block = KindBlockBytes(k, keys);
        // An absent kind still gets its length of 0 here, which keeps the later kinds at their own
        // numbers.
        bytes::PutI32(head, static_cast<int32_t>(block.size()));
        blocks += block;
    }
    return head + blocks;
}

}  // namespace fixtures
