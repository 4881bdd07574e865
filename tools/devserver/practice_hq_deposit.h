#pragma once
// The practice server's headquarters services, read with its own readers. Chat lines pull the lists:
// "/hqbids" the bids for headquarters 1 (180/1), "/hqstock" the store totals (180/4), "/warnews" a war
// news block (173/10) and "/hqgive" three building materials (one items-given message, 119, per copy,
// into the bag the practice server keeps, practice_shop.h). The command panel's own requests pull the
// same: the organisation news request [140] the war news, the donation request [147][1] the store
// totals, which open the donation window. A donation [147][2] of 5-byte cells (item
// u16, value u16, uses u8; at most 24) whose items the bag holds takes them out of that bag, tells the
// client with one item-taken message (11) per kind of copy and sends the new totals (180/4); a donation
// of anything the bag lacks, or of a body that is not whole cells, changes nothing and answers nothing.
// Every request's bytes go to the log.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct PracticeLedger;

struct PracticeHqAnswer {
    std::string log;  // empty: not ours
    std::vector<std::string> replies;
};

class PracticeHqDeposit {
public:
    static constexpr size_t CellBytes = 5, MostCells = 24;
    static constexpr std::array<uint16_t, 3> GivenMaterials{44151, 44151, 44001};

    PracticeHqAnswer Chat(PracticeLedger& bag, std::string_view request);
    PracticeHqAnswer Answer(PracticeLedger& bag, const std::string& request);

    static std::string BidsMessage();
    std::string StockMessage() const;
    static std::string WarNewsMessage();

    // Wood, stone, steel, charcoal copies received.
    std::array<uint32_t, 4> totals{120, 80, 40, 10};
};
