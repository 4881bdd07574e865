/*
 * Builds the exchange list and the mall catalogue from fixed tables. AnswerItemListRequest picks
 * the list by the request's third byte and returns nothing for other requests. The catalogue is
 * written by walking PracticeMallSeriesList, the table PracticeMallGoodsOf also searches, so a
 * change of goods or price there reaches both.
 */
#include "devserver/practice_itemlists.h"

#include <cstdint>
#include <string_view>

#include "base/bytes.h"
#include "platform/codepage.h"

namespace {

void PilWord(std::string& out, uint16_t v) { bytes::PutU16(out, v); }

void PilName(std::string& out, std::string_view utf8) {
    const std::string gbk = platform::Utf8ToGbk(utf8);
    // The length counts GBK bytes, so it is taken after the conversion: the four characters of the
    // mall's name are 12 bytes in UTF-8 but 8 here.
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
    PilWord(out, static_cast<uint16_t>(PracticeMallSeriesList().size()));
    for (const PracticeMallSeries& series : PracticeMallSeriesList()) {
        PilName(out, series.name);
        PilWord(out, static_cast<uint16_t>(series.goods.size()));
        for (const PracticeMallGoods& g : series.goods) {
            PilWord(out, g.item);
            PilWord(out, g.price);
        }
    }
    return out;
}

}  // namespace

const std::vector<PracticeMallSeries>& PracticeMallSeriesList() {
    // Static, so the pointers PracticeMallGoodsOf hands out stay valid after the call.
    static const std::vector<PracticeMallSeries> series = {{"兵器", {{11001, 30}, {11002, 45}}}, {"杂货", {{40001, 5}}}};
    return series;
}

const PracticeMallGoods* PracticeMallGoodsOf(uint16_t item) {
    // The first match wins, so an item listed in two series would get the price of the earlier
    // one.
    for (const PracticeMallSeries& series : PracticeMallSeriesList())
        for (const PracticeMallGoods& g : series.goods)
            if (g.item == item) return &g;
    return nullptr;
}

std::vector<std::string> AnswerItemListRequest(const std::string& request) {
    if (request.size() < 3 || bytes::At(request, 0) != 193 || bytes::At(request, 1) != 6) return {};
    switch (bytes::At(request, 2)) {
        case 1: return {PilExchangeList()};
        case 2: return {PilCatalogue()};
        default: return {};
    }
}
