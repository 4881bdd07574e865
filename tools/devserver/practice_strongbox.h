#pragma once
// The practice server's strong box, read by its own readers of what the client sends:
//  - "#safeboxapply" -> 185/34 (the client asks for a password); "#safebox" -> 185/36, the box's list
//    (a zero-count entry first, as a server may send one);
//  - 153/36 len password: rents the box for 3,000,000 (money permitting) and answers 188/44 and the
//    money (185/35 with no entries);
//  - 153/39 item value uses -> 185/37, the fee per unit;
//  - 153/37 entries (item, value, uses, count u8; a hired porter's entries carry a u16 count): the
//    units leave the bag, fee x units leaves the money -> 185/35 (money, 7-byte entries);
//  - 153/38 len password item value uses count u8 -> 185/38, the entry taken (the password judged);
//  - 153/44 len password ends the rent; 153/40 [1] pays the monthly rent; 158/37 hires a porter.
// A request the box cannot honour (no box, wrong password, too few units, too little money, malformed)
// is refused: nothing changes and nothing is sent. `dropNext` drops the next answer whole, as a lost
// link would. The log holds each request's exact bytes with the password replaced by its length.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

struct PracticeStrongBoxEntry {
    uint16_t item = 0, value = 0;
    uint8_t uses = 0;
    uint16_t count = 0;
};

struct PracticeStrongBoxAccount {
    uint32_t money = 5'000'000;
    std::map<std::tuple<uint16_t, uint16_t, uint8_t>, int32_t> bag;  // (item, value, uses) -> units
    std::vector<PracticeStrongBoxEntry> box;
    bool rented = false;
    std::string password;
    bool porterHired = false;
};

struct PracticeStrongBox {
    static constexpr uint32_t Rent = 3'000'000;
    static constexpr uint32_t FeePerUnit = 2;
    std::map<int32_t, PracticeStrongBoxAccount> accounts;
    bool dropNext = false;
    PracticeStrongBoxAccount& Of(int32_t player) { return accounts[player]; }
};
PracticeStrongBox& ThePracticeStrongBox();

struct PracticeStrongBoxAnswer {
    std::vector<std::string> replies;
    std::string log;
};
// One request of the player (a chat command, type 153 or 158/37); other requests: nothing.
PracticeStrongBoxAnswer AnswerPracticeStrongBox(PracticeStrongBox& box, int32_t player, std::string_view request);
