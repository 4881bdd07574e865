#pragma once
// The practice server's side of the house layout editor, on the books of the village's houses
// (practice_housing.h): the furniture of each house's ground floor and the furniture still in stock.
//  - 157/1 from a player standing on a ground floor asks to lay it out: the resident (owner of a house not
//    let, or its tenant) gets 187/1 mode 1 with the stock by category and the pieces that hold items;
//    while another player lays the house out, mode 2 with that player's id; anyone else, or an upper
//    floor (whose layout this server does not keep), mode 3.
//  - 157/2 with kind, column and row bytes for each piece: taken only from the player who opened the
//    editor, and only when every kind is furniture (1..77), no category holds more pieces than the house
//    owns, the pieces holding items still stand where they stood, and at most one purchase stall and one
//    sales stall stand; then 187/2 result 1 and 187/3 the new floor, otherwise 187/2 result 2 and nothing
//    changes. 157/3 ends the editing without a change.
//  - "/housestock" -> 187/4 the speaker's house's furniture (first kind of each category it owns and the
//    total) while standing in it.
//  The requests and the answers are logged with their bytes.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "devserver/practice_housing.h"

class PracticeHouseEditor {
public:
    static constexpr size_t Categories = 22;
    struct Outcome {
        std::string log;  // empty: not an editor request
        std::vector<PracticeRelay> relays;
    };

    // One request of a player standing on `map`.
    Outcome Request(PracticeHousing& housing, int32_t ownId, uint16_t map, const std::string& request);

    // The category (1..22) of a furniture kind, 0 for none.
    static int32_t CategoryOf(int32_t kind);

    // By plot: the furniture not placed, by category; a house that has none yet gets a small stock.
    std::map<uint8_t, std::array<uint16_t, Categories>> stock;
    // By plot: the player laying the house out.
    std::map<uint8_t, int32_t> editing;
    // By plot: the pieces (numbers 1..n of the ground floor's furniture) that hold items.
    std::map<uint8_t, std::vector<uint8_t>> holdingItems;
    int accepted = 0, refused = 0;

private:
    std::array<uint16_t, Categories>& StockOf(PracticeHousing& housing, uint8_t plot);
    // Empty when the layout may stand, else why not.
    std::string CheckLayout(const PracticeHousing& housing, uint8_t plot, const std::string& triples);
};
