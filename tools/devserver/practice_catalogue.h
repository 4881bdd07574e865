#pragma once
// The practice server's reading of the client's request catalogue: for each request type a few rows of
// data say where its sub-codes stand and how long a well-formed request is. The server takes such a
// request, logs its type, sub-code and length (never a byte of the body: some carry passwords) and
// drops what does not fit a row without stopping. Rows marked for game masters are refused unless the
// server's own configuration grants the sender.
//
// Each catalogue keeps its rows in its own file and adds them with one call from
// MakePracticeCatalogue (practice_catalogues.cpp).
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct PracticeCatalogueRow {
    static constexpr uint16_t Unbounded = 0xFFFF;
    enum class Gate : uint8_t { Anyone, GameMasterTools };

    uint8_t type = 0;
    // Offset of the sub-code byte (0: the type has none) and the sub-codes this row covers.
    uint8_t subAt = 0, subLow = 0, subHigh = 0;
    // A second sub-code under the first (28/1/n, 193/7/n); 0: none.
    uint8_t sub2At = 0, sub2Low = 0, sub2High = 0;
    // Whole message, type byte included.
    uint16_t minLength = 1, maxLength = Unbounded;
    Gate gate = Gate::Anyone;
    // A closer look at the inner layout (length bytes, entry sizes); null: the lengths say enough.
    bool (*wellFormed)(std::string_view message) = nullptr;
};

// Row makers: a type alone, with its sub-code at byte 1, or with a second sub-code at byte 2.
constexpr PracticeCatalogueRow PracticeRow(uint8_t type, uint16_t minLength, uint16_t maxLength,
                                           bool (*check)(std::string_view) = nullptr) {
    PracticeCatalogueRow r;
    r.type = type;
    r.minLength = minLength;
    r.maxLength = maxLength;
    r.wellFormed = check;
    return r;
}
constexpr PracticeCatalogueRow PracticeSubRow(uint8_t type, uint8_t low, uint8_t high, uint16_t minLength,
                                              uint16_t maxLength, bool (*check)(std::string_view) = nullptr) {
    PracticeCatalogueRow r = PracticeRow(type, minLength, maxLength, check);
    r.subAt = 1;
    r.subLow = low;
    r.subHigh = high;
    return r;
}
constexpr PracticeCatalogueRow PracticeSub2Row(uint8_t type, uint8_t first, uint8_t low, uint8_t high,
                                               uint16_t minLength, uint16_t maxLength,
                                               bool (*check)(std::string_view) = nullptr) {
    PracticeCatalogueRow r = PracticeSubRow(type, first, first, minLength, maxLength, check);
    r.sub2At = 2;
    r.sub2Low = low;
    r.sub2High = high;
    return r;
}

struct CatalogueVerdict {
    enum class Kind : uint8_t { Unknown, Taken, Dropped, Refused };
    Kind kind = Kind::Unknown;
    uint8_t type = 0;
    int sub = -1, sub2 = -1;  // -1: none or not readable
    size_t length = 0;
    std::string why;  // for Dropped and Refused

    // "type 28/1/3, 12 bytes" and, when not taken, ": dropped, <why>" or ": refused, <why>".
    std::string Describe() const;
};

class PracticeCatalogue {
public:
    // For the rows of one type (and sub-code), the first row whose sub-codes match decides.
    void Add(std::span<const PracticeCatalogueRow> rows);
    bool Knows(uint8_t type) const;
    // `granted`: the sender may use what the rows keep for game masters.
    CatalogueVerdict Decode(std::string_view message, bool granted) const;
    size_t RowCount() const { return rows_.size(); }

private:
    std::vector<PracticeCatalogueRow> rows_;
};

// Every catalogue's rows (practice_catalogues.cpp).
PracticeCatalogue MakePracticeCatalogue();

// The catalogue of battles, organisations, trade, work, personal commands, game-master tools, games,
// scene, mail and panel requests, composition and miscellaneous requests, cards and rewards.
void AddCatalogueA(PracticeCatalogue& catalogue);
// The catalogue of games, ships, stalls, sects, contests, event reports, pets, transport, housing,
// services, lotteries and the single-purpose requests.
void AddCatalogueB(PracticeCatalogue& catalogue);
// The requests only the bag's right click sends (the exchange choice of a prize item).
void AddItemUseCatalogue(PracticeCatalogue& catalogue);
