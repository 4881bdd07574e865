#pragma once
// The practice server's home storage, each request read by its own readers:
//  - the cabinet and bookcase: "/cabinet N" -> 187/5 (piece N, allowed), "/cabinetbusy N" -> 187/5 (in
//    use by character 500), "/cabinetdeny N" -> 187/5 (no right); 157/6 piece -> 187/6 the piece's
//    contents; 157/7 piece item value uses -> 11 (one unit leaves the bag) and 187/7; 157/8 (the same)
//    -> 119 (the unit back in the bag) and 187/8; 157/14 piece releases it. A store into a full piece
//    (forty), a withdrawal of what the piece does not hold or a request for a piece not opened is refused:
//    nothing changes and nothing is sent. "/cabinetdrop" drops the next answer whole (nothing changes).
//  - the jewel box: "/jewelbox" -> 188/79 the box; 158/65 item count -> 188/80 when 1..(5 - stored) and
//    a kind is free; 158/66 item count -> 188/81 when the box holds that many.
//  - the storage bag: "/storagebag" gives the bag item 58276 (119, once) and 184/177 with the stored
//    items, as the storage list's request 49/122 does; 152/173 entries -> 184/178 when a hundred places
//    hold them; 152/174 entries -> 184/179 when each is stored.
// The log holds each request's exact bytes in hexadecimal and what was done with it.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct PracticeCabinetEntry {
    uint16_t item = 0, value = 0;
    uint8_t uses = 0;
    friend bool operator==(const PracticeCabinetEntry&, const PracticeCabinetEntry&) = default;
};

struct PracticeCabinetAccount {
    std::map<uint8_t, std::vector<PracticeCabinetEntry>> pieces;  // piece -> stored, at most forty
    uint8_t openPiece = 0;
    std::map<uint16_t, uint8_t> jewels;       // item -> count, at most thirty kinds of five
    std::vector<PracticeCabinetEntry> bag;    // the storage bag, at most a hundred
    bool bagItemGiven = false;
};

struct PracticeCabinet {
    static constexpr size_t PieceCapacity = 40, JewelKinds = 30, BagPlaces = 100;
    static constexpr uint8_t JewelsPerKind = 5;
    std::map<int32_t, PracticeCabinetAccount> accounts;
    bool dropNext = false;
};
PracticeCabinet& ThePracticeCabinet();

struct PracticeCabinetAnswer {
    std::vector<std::string> replies;  // whole messages, type byte first
    std::string log;                   // empty: not a home storage request
};
// One request of the player (a chat line, 157, 158/65..66, 152/173..174, 49/122); others: nothing.
PracticeCabinetAnswer AnswerPracticeCabinet(PracticeCabinet& cabinet, int32_t player, std::string_view request);
