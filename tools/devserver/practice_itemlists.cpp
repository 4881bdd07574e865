#include "devserver/practice_itemlists.h"

#include <cstdint>
#include <string_view>

#include "base/bytes.h"
#include "platform/codepage.h"

namespace {

void PilWord(std::string& out, uint16_t v) { bytes::PutU16(out, v); }

void PilName(std::string& out, std::string_view utf8) {
    const std::string gbk = platform::Utf8ToGbk(utf8);
    PilWord(out, static_cast<uint16_t>(gbk.size()));
    out += gbk;
}

// Practice items the data kit's item table holds, with their points.
std::string PilExchangeList() {
    static const uint16_t entries[][2] = {{11001, 120}, {20001, 80}, {40001, 30}};
    std::string out("\x5D\x09\x01", 3);
    PilWord(out, std::size(entries));
    for (const auto& e : entries) {
        PilWord(out, e[0]);
        PilWord(out, e[1]);
    }
    return out;
}

// One bracket with two series of goods.
std::string PilCatalogue() {
    std::string out("\x5D\x09\x02", 3);
    bytes::PutU8(out, 1);
    PilName(out, "练习商城");
    PilWord(out, 2);
    PilName(out, "兵器");
    PilWord(out, 2);
    for (uint16_t item : {11001, 11002}) {
        PilWord(out, item);
        PilWord(out, 1);
    }
    PilName(out, "杂货");
    PilWord(out, 1);
    PilWord(out, 40001);
    PilWord(out, 5);
    return out;
}

}  // namespace

std::vector<std::string> AnswerItemListRequest(const std::string& request) {
    if (request.size() < 3 || bytes::At(request, 0) != 193 || bytes::At(request, 1) != 6) return {};
    switch (bytes::At(request, 2)) {
        case 1: return {PilExchangeList()};
        case 2: return {PilCatalogue()};
        default: return {};
    }
}
