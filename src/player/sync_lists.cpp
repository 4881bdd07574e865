#include "player/sync_lists.h"

#include <algorithm>

#include "base/bytes.h"

namespace {

// The smallest wire size of a bracket (name length, series count), a series (name length, goods count)
// and a goods entry (item, shown number).
constexpr size_t SyncMinBracket = 4, SyncMinSeries = 4, SyncMinGoods = 4;

size_t SyncBounded(size_t count, const bytes::Cursor& c, size_t minimum) {
    return std::min(count, c.Remaining() / minimum);
}

std::string SyncName(bytes::Cursor& c) {
    std::string_view name = c.Text16();
    return std::string(name.substr(0, TRole_SyncInfo::NameBytes));
}

}  // namespace

std::vector<ExchangeListEntry>& ExchangeList() {
    static std::vector<ExchangeListEntry> list;
    return list;
}

std::vector<TBolk_Bracket>& MallCatalogue() {
    static std::vector<TBolk_Bracket> list;
    return list;
}

std::vector<TBolk_Bulletin>& MallBulletins() {
    static std::vector<TBolk_Bulletin> list;
    return list;
}

void TRole_SyncInfo::ReadExchangeList(std::string_view body) {
    if (body.empty()) return;
    bytes::Cursor c(body);
    // At most 65,535 four-byte entries: small enough to size from the count as the list asks.
    std::vector<ExchangeListEntry> list(c.U16());
    for (ExchangeListEntry& e : list) {
        e.item = c.U16();
        e.points = c.U16();
    }
    ExchangeList() = std::move(list);
    exchangeReceived = 1;
}

void TRole_SyncInfo::ReadMallCatalogue(std::string_view body) {
    if (body.empty()) return;
    bytes::Cursor c(body);
    std::vector<TBolk_Bracket> catalogue(SyncBounded(c.U8(), c, SyncMinBracket));
    for (TBolk_Bracket& bracket : catalogue) {
        bracket.name = SyncName(c);
        bracket.series.resize(SyncBounded(c.U16(), c, SyncMinSeries));
        for (TBolk_Series& series : bracket.series) {
            series.name = SyncName(c);
            series.goods.resize(SyncBounded(c.U16(), c, SyncMinGoods));
            for (MallGoodsEntry& g : series.goods) {
                g.item = c.U16();
                g.shown = c.U16();
            }
        }
    }
    MallCatalogue() = std::move(catalogue);
    catalogueReceived = 1;
}
