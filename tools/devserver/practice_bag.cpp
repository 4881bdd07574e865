#include "devserver/practice_bag.h"

#include "base/bytes.h"

namespace {

std::string PbHead(uint8_t type) { return std::string(1, static_cast<char>(type)); }

}  // namespace

std::vector<std::string> AnswerBagRequest(int32_t ownId, const std::string& request) {
    bytes::Cursor in(request);
    const uint8_t type = in.U8();
    std::vector<std::string> out;
    switch (type) {
        case 21: {  // slot, item, value, uses: worn, as asked
            const std::string_view body = in.Bytes(6);
            if (in.Overrun()) return {};
            std::string m = PbHead(23);
            bytes::PutI32(m, ownId);
            m += body;
            out.push_back(m);
            break;
        }
        case 22: {  // slot: taken off
            const uint8_t slot = in.U8();
            if (in.Overrun()) return {};
            std::string m = PbHead(24);
            bytes::PutI32(m, ownId);
            bytes::PutU8(m, slot);
            out.push_back(m);
            break;
        }
        case 13: {  // entries of item, value, uses, x, y: each lies on the ground, dropped by the character
            if (request.size() < 10 || (request.size() - 1) % 9 != 0) return {};
            while (in.Remaining() >= 9) {
                std::string m = PbHead(13);
                bytes::PutI32(m, ownId);
                m += in.Bytes(9);
                out.push_back(m);
            }
            break;
        }
        case 11: {  // item, value, uses, count, target: one use worn off
            const uint16_t item = in.U16(), value = in.U16();
            const uint8_t uses = in.U8();
            if (in.Overrun() || uses == 0) return {};
            std::string m = PbHead(105);
            bytes::PutU16(m, item);
            bytes::PutU16(m, value);
            bytes::PutU8(m, uses);
            bytes::PutU8(m, static_cast<uint8_t>(uses - 1));
            out.push_back(m);
            break;
        }
        case 96: {  // a manual read: the skill rises to level 1, 10 learning points left, essence 50
            const uint16_t item = in.U16();
            if (in.Overrun()) return {};
            std::string m = PbHead(104);
            bytes::PutU16(m, static_cast<uint16_t>(item % 10000));
            bytes::PutU16(m, 1);
            bytes::PutI32(m, 0);
            bytes::PutU16(m, 10);
            bytes::PutU16(m, 50);
            out.push_back(m);
            break;
        }
        case 152: {  // 14 store, 15 take out: confirmed with the same entry
            const uint8_t sub = in.U8();
            const std::string_view entry = in.Bytes(5);
            if (in.Overrun() || (sub != 14 && sub != 15)) return {};
            std::string m = PbHead(184);
            bytes::PutU8(m, sub == 14 ? 18 : 19);
            m += entry;
            out.push_back(m);
            break;
        }
        default: break;
    }
    return out;
}
