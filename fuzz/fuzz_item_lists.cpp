// The exchange list, the mall catalogue, a chat line's link block and the tips file on any bytes: the
// first byte picks the reader, the rest is its body. No reader reads past its body, the catalogue never
// holds more entries than the body had bytes for, a link block keeps at most five links, and the tips
// never outnumber the whole records the file holds.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "world/chat_text.h"
#include "itemwin/item_lists.h"
#include "trade/windows/mall_store.h"
#include "player/sync_lists.h"

namespace {

void FilCheck(bool ok, int line = __builtin_LINE()) {
    if (ok) return;
    std::fprintf(stderr, "fuzz_item_lists: check at line %d failed\n", line);
    __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::string body(reinterpret_cast<const char*>(data) + 1, size - 1);
    TRole_SyncInfo sync;
    switch (data[0] % 4) {
    case 0:
        sync.ReadExchangeList(body);
        FilCheck(body.empty() || ExchangeList().size() <= 0xFFFF);
        break;
    case 1: {
        sync.ReadMallCatalogue(body);
        if (body.empty()) break;
        size_t entries = 0;
        for (const TBolk_Bracket& b : MallCatalogue()) {
            FilCheck(b.name.size() <= TRole_SyncInfo::NameBytes);
            ++entries;
            for (const TBolk_Series& s : b.series) {
                FilCheck(s.name.size() <= TRole_SyncInfo::NameBytes);
                entries += 1 + s.goods.size();
            }
        }
        // Each count is cut to what is left of the body, so the whole catalogue stays linear in it.
        FilCheck(entries <= body.size());
        // The mall's pages count in bytes: what they cannot count is cut, so every page names what it holds.
        std::vector<TBolk_Bracket> catalogue = MallCatalogue();
        const std::vector<FBolk_Page> pages = MallPagesFor(catalogue, body.size() % 40);
        FilCheck(pages.size() == (catalogue.empty() ? 0 : catalogue.size() + 1));
        for (size_t b = 1; b < pages.size(); ++b) {
            const auto& list = catalogue[b - 1].series;
            FilCheck(pages[b].seriesCount == list.size() && pages[b].series.size() == list.size());
            for (size_t k = 0; k < list.size(); ++k) {
                FilCheck(pages[b].series[k].goodsCount == list[k].goods.size());
                FilCheck(size_t{pages[b].series[k].lastGoodsPage} * TBolk_store::GoodsPerPage < list[k].goods.size() + TBolk_store::GoodsPerPage);
            }
        }
        break;
    }
    case 3: {
        std::vector<TipRecord> tips;
        ReadTips(tips, body);
        FilCheck(tips.size() <= body.size() / TipRecord::Bytes);
        for (const TipRecord& t : tips) FilCheck(t.number.size() <= 5 && t.title.size() <= 40 && t.text.size() <= 511);
        break;
    }
    default: {
        const size_t before = body.size();
        auto links = chattext::TakeLinkBlock(body);
        FilCheck(links.size() <= chattext::MaxLinks);
        FilCheck(body.size() <= before);
        break;
    }
    }
    return 0;
}
