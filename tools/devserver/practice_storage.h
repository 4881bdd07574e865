#pragma once
// The practice server's storage services, each read by its own readers (the strong box is
// practice_strongbox.h's):
//  - the logistics centre: "#logistics" -> 188/48 the bank's items; 158/41 (item, value, quantity) ->
//    188/47; "#grantors" -> 188/50; 158/45 name -> 188/51 the grantor's items; 158/46 (grantor, item,
//    value, quantity) -> 188/52; 158/43 kind name -> 188/49; "#authorised" -> 188/53.
//  - the genuine-client check: "#genuine" -> 188/97; the answer (type 37, 4 bytes) is compared with
//    [Codes] GenuineReply of the shared settings; the log says only whether it matched.
// The log holds each request's bytes in hexadecimal, a password replaced by its length.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

struct PracticeStorageItem {
    uint16_t item = 0, value = 0;
    uint8_t state = 0;
    uint16_t count = 0;
};

struct PracticeStorageAccount {
    uint32_t money = 5'000'000;
    std::map<std::tuple<uint16_t, uint16_t, uint8_t>, int32_t> bag;  // (item, value, state) -> units
    std::vector<PracticeStorageItem> bank, grantorItems;  // the logistics lists
    std::vector<std::string> authorised;
    int32_t genuineAnswers = 0, genuineRefused = 0;
};

struct PracticeStorage {
    static constexpr uint32_t LogisticsFee = 10000;
    std::map<int32_t, PracticeStorageAccount> accounts;
    bool dropNext = false;
    PracticeStorageAccount& Of(int32_t player);
};
PracticeStorage& ThePracticeStorage();

struct PracticeStorageAnswer {
    std::vector<std::string> replies;
    std::string log;
};
// The "#..." command of a chat line request (types 2..4), empty for anything else.
std::string_view PracticeChatCommand(std::string_view request);
// One request of the player (a chat command, type 158 or 37); other requests: nothing.
PracticeStorageAnswer AnswerPracticeStorage(PracticeStorage& storage, int32_t player, std::string_view request);
