#pragma once
// The card collection's data and rules: the card sets of dat\Xancard1.dat, the set-count bonuses of
// dat\Xancard2.dat, the counting that the window shows and the checks made before a hand-in or a claim.
// The server keeps what was handed in and claimed as two flag sets of the stage events; every rule here
// addresses a set's flags by its set number, (number - 1) * 16 + slot, the way the server writes them.
#include <array>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class StageEvents;

inline constexpr int32_t CardSlots = 14;
inline constexpr uint16_t FirstCardItem = 16101, LastCardItem = 16500;
inline constexpr size_t CardSetRecordBytes = 407;
inline constexpr size_t CardBonusRecordBytes = 10;
inline constexpr int32_t CardFlagLimit = 6400;
inline constexpr int32_t CardRewardFlagLimit = 400;

inline bool IsCardItem(uint16_t item) { return item >= FirstCardItem && item <= LastCardItem; }

struct CardSetRecord {
    uint16_t number = 0;
    std::string name;  // at most 20 bytes
    std::array<uint16_t, CardSlots> cards{};  // slot j at index j - 1; 0 is no card
    uint16_t reward1Item = 0;
    uint8_t reward1Count = 0;
    uint16_t reward2Item = 0;
    uint8_t reward2Count = 0;
    int32_t rewardAmount = 0;
    std::string description;  // at most 160 bytes
};

struct CardBonusRecord {
    uint16_t threshold = 0;  // completed sets needed
    uint8_t attribute1 = 0;  // 1..23
    uint16_t value1 = 0;
    uint8_t attribute2 = 0;  // 0 none, else 1..23
    uint16_t value2 = 0;
};

struct CardTables {
    std::vector<CardSetRecord> sets;
    std::vector<CardBonusRecord> bonuses;
};

// The file images; a value that does not fit its field, a negative number, an attribute outside its
// range or a file shorter than its count is a CardDataError naming the file and the record.
struct CardDataError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
std::vector<CardSetRecord> ReadCardSets(std::string_view file);
std::vector<CardBonusRecord> ReadCardBonuses(std::string_view file);
// Both files under the data root. A missing dat\Xancard1.dat leaves both tables empty (the bonuses are
// then not read); a missing dat\Xancard2.dat leaves the bonuses empty. False, with the reason logged
// and in `error`, when a file is bad or cannot be read: the window does not open then.
bool LoadCardFiles(CardTables& out, std::string* error = nullptr);

// The name of attribute 1..23; empty for another number.
std::string CardAttributeName(uint8_t attribute);

// Flag numbers: card slot j (1..14) of set s is flag (s - 1) * 16 + j; a number below 1 or above the
// set's size tests false, so set number 0 never reads another set's flags.
int32_t CardFlagNumber(uint16_t setNumber, int32_t slot);
bool IsCardCollected(const StageEvents* events, int32_t flag);
bool IsCardSetRewarded(const StageEvents* events, uint16_t setNumber);

int32_t CountCards(const CardSetRecord& set);
int32_t CountCollected(const CardSetRecord& set, const StageEvents* events);
// A set without cards counts as complete.
int32_t CountCompletedSets(const std::vector<CardSetRecord>& sets, const StageEvents* events);
// The list line: the bare name once every card is in, else "%-24s%d/%d" of name, collected and total.
std::string CardSetLine(const CardSetRecord& set, int32_t collected, int32_t total);
std::string CardSetLine(const CardSetRecord& set, const StageEvents* events);
// "完成", a blank below 10 and another below 100, the threshold, "套　", the first attribute and value,
// then "_" and the second when there is one.
std::string CardBonusLine(const CardBonusRecord& bonus);

// The claim button: the refusal to show, empty when the claim may be sent.
std::string CardClaimRefusal(const CardSetRecord& set, const StageEvents* events);

// A double click on a bag card: the slot it would fill (the last slot naming the card), or the refusal.
struct CardHandIn {
    int32_t slot = 0;  // 1..14 when the question may be asked
    std::string refusal;
};
using CardItemName = std::function<std::string(uint16_t item)>;
CardHandIn CheckCardHandIn(const CardSetRecord& set, uint16_t card, const StageEvents* events,
                           const CardItemName& nameOf);
// "你确定要把[%s]加入[%s]" with the card's and the set's names.
std::string CardHandInQuestion(std::string_view cardName, std::string_view setName);

// The positions of the sets that name a card whose item name contains the text, ASCII letters compared
// without case; in file order.
std::vector<int32_t> SearchCardSets(const std::vector<CardSetRecord>& sets, std::string_view text,
                                    const CardItemName& nameOf);

// Requests of type 12: hand in card slot j of a set (0x0C 0x05, set u16, j) and claim a set (0x0C 0x04).
std::string CardHandInRequest(uint16_t setNumber, uint8_t slot);
std::string CardClaimRequest(uint16_t setNumber);
