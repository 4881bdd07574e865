#pragma once
// The two lists fetched once per game stage when the player first asks for them: the practice-point
// exchange list and the item-mall catalogue. The role keeps whether each has arrived; the lists
// themselves outlive the stage and are replaced whole by the next answer.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct ExchangeListEntry {
    uint16_t item = 0;
    uint16_t points = 0;
};

struct MallGoodsEntry {
    uint16_t item = 0;
    uint16_t shown = 0;  // the number under the item's icon
};

struct TBolk_Series {
    std::string name;  // at most 30 bytes
    std::vector<MallGoodsEntry> goods;
};

struct TBolk_Bracket {
    std::string name;  // at most 30 bytes
    std::vector<TBolk_Series> series;
};

struct TBolk_Bulletin {
    std::string title;  // at most 60 bytes
    std::vector<std::string> lines;
};

std::vector<ExchangeListEntry>& ExchangeList();
std::vector<TBolk_Bracket>& MallCatalogue();
std::vector<TBolk_Bulletin>& MallBulletins();

class TRole_SyncInfo {
public:
    static constexpr size_t NameBytes = 30;

    void Reset() { exchangeReceived = 0, catalogueReceived = 0; }
    static std::string BuildExchangeListRequest() { return std::string("\xC1\x06\x01", 3); }
    static std::string BuildMallCatalogueRequest() { return std::string("\xC1\x06\x02", 3); }
    // Bodies after 93/9/1 and 93/9/2; an empty body changes nothing. Fields past a short body read 0;
    // the catalogue's counts are first cut to what the rest of the body could hold, so a short body
    // cannot make the client allocate for entries it never sent.
    void ReadExchangeList(std::string_view body);
    void ReadMallCatalogue(std::string_view body);

    uint8_t exchangeReceived = 0;
    uint8_t catalogueReceived = 0;
};
