/*
 * Parses the card collection's two data files into CardTables and answers what the player may do
 * with the cards. LoadCardFiles runs each file image through its parser, and a CardDataError
 * thrown anywhere in the parsing becomes a logged reason and two empty tables. Everything about
 * progress goes through CardFlagNumber and IsCardCollected, so the counters, list lines, claim
 * check and hand-in check agree on what counts as collected. The stage events are only read here;
 * the request builders at the end return bytes and change no state.
 */
#include "events/card_files.h"

#include <algorithm>
#include <array>

#include "base/bytes.h"
#include "base/filelog.h"
#include "base/gbk.h"
#include "base/texthelpers.h"
#include "features/events/stage_events.h"
#include "media/zor_file.h"
#include "platform/files.h"

namespace {

constexpr std::string_view CardSetsFile = "dat\\Xancard1.dat";
constexpr std::string_view CardBonusFile = "dat\\Xancard2.dat";

// `record` is the zero-based loop index; the message counts from 1, so index 0 is reported as
// "record 1".
[[noreturn]] void CardFail(std::string_view file, size_t record, std::string_view what) {
    throw CardDataError(std::string(file) + ": record " + std::to_string(record + 1) + ": " + std::string(what));
}

// A short text of a fixed-width field: the length byte, then that many bytes (never beyond the field).
std::string_view CardShortText(std::string_view field) {
    // The length byte comes from the file and is capped to the field: a 6-byte field whose first
    // byte says 9 still yields 5 bytes, so the view cannot run into the next field.
    if (field.empty()) return {};
    const size_t n = std::min<size_t>(static_cast<uint8_t>(field[0]), field.size() - 1);
    return field.substr(1, n);
}

// The decimal number of a short text; a text that is no number is 0, a negative one or one above the
// limit is a data error.
int64_t CardNumberField(std::string_view field, int64_t limit, std::string_view file, size_t record,
                        std::string_view name) {
    // Padding blanks are dropped on both sides before the sign is looked at, so " 12 " reads as
    // 12, while a blank between sign and digits makes the text no number.
    std::string_view t = CardShortText(field);
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    bool negative = false;
    std::string_view digits = t;
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    // A lone sign, an empty field and "12a" all end here as 0 rather than as an error; an unused
    // card or reward column may therefore be left blank.
    if (digits.empty() || !IsAllDigits(digits)) return 0;
    int64_t v = 0;
    for (char c : digits) {
        v = v * 10 + (c - '0');
        // Testing after each digit, not after the loop, keeps v from overflowing on a long digit
        // string. With limit 65535, "65536" passes at 6553 and fails on its last digit.
        if (v > limit) CardFail(file, record, std::string(name) + " does not fit");
    }
    // "-0" is accepted as 0. A negative number whose digits exceed the limit has already failed
    // above with "does not fit".
    if (negative && v != 0) CardFail(file, record, std::string(name) + " is negative");
    return v;
}

// The size limit leaves out the length byte: a 21-byte field gives at most 20 bytes of text. The
// field must not be empty, or the subtraction would wrap.
std::string CardTextField(std::string_view field) { return CutGbkWhole(CardShortText(field), field.size() - 1); }

std::string_view CardAt(std::string_view record, size_t offset, size_t width) { return record.substr(offset, width); }

// The count of a file's header, and a check that the records it announces are all there.
size_t CardRecordCount(std::string_view file, size_t recordBytes, std::string_view name) {
    // The header is 4 bytes: two that are skipped, then the 16-bit record count. Bytes after the
    // last announced record are tolerated; only too few are an error.
    bytes::Cursor in(file);
    in.Skip(2);
    const uint16_t n = in.U16();
    if (in.Overrun()) throw CardDataError(std::string(name) + ": shorter than its header");
    if (in.Remaining() < size_t{n} * recordBytes) throw CardDataError(std::string(name) + ": shorter than its count");
    return n;
}

// False means only that an existing file could not be read. A missing file returns true with
// `exists` false, so the caller decides what its absence means.
bool CardReadOne(std::string_view name, std::string& bytes, bool& exists) {
    const auto path = ResolveDataPath(name);
    exists = path.has_value();
    if (!exists) return true;
    return platform::ReadWholeFile(*path, bytes);
}

// ASCII letters folded to lower case; the two bytes of a GBK character stay as they are.
std::string CardFold(std::string_view text) {
    std::string out(text);
    for (size_t i = 0; i < out.size(); ++i) {
        const auto c = static_cast<unsigned char>(out[i]);
        // The second byte of a GBK character can have the value of an ASCII capital. Both bytes
        // are stepped over together, since folding that byte would turn the character into another
        // one.
        if (c >= 0x81 && c <= 0xFE && i + 1 < out.size()) {
            ++i;
            continue;
        }
        if (c >= 'A' && c <= 'Z') out[i] = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// Whether the folded needle stands in the folded text at a character boundary.
bool CardContains(std::string_view hay, std::string_view needle) {
    // Advancing by whole characters keeps a match from starting on the second byte of a GBK
    // character. An empty needle matches at once, which is why SearchCardSets turns empty text
    // away first.
    for (size_t i = 0; i + needle.size() <= hay.size();) {
        if (hay.compare(i, needle.size(), needle) == 0) return true;
        const auto c = static_cast<unsigned char>(hay[i]);
        i += (c >= 0x81 && c <= 0xFE && i + 1 < hay.size()) ? 2 : 1;
    }
    return false;
}

void CardAppendNumber(std::string& out, int32_t v) {
    char buf[12];
    int n = 0;
    // Widening to 64 bits before negating makes the lowest int32 value work, as its positive
    // counterpart does not fit in 32 bits. The digits come out last first and are then pushed in
    // reverse; ten is the most there can be.
    uint32_t u = v < 0 ? static_cast<uint32_t>(-static_cast<int64_t>(v)) : static_cast<uint32_t>(v);
    do {
        buf[n++] = static_cast<char>('0' + u % 10);
        u /= 10;
    } while (u != 0);
    if (v < 0) out.push_back('-');
    while (n > 0) out.push_back(buf[--n]);
}

}  // namespace

std::vector<CardSetRecord> ReadCardSets(std::string_view file) {
    const size_t n = CardRecordCount(file, CardSetRecordBytes, CardSetsFile);
    std::vector<CardSetRecord> sets;
    sets.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        // The substr calls rely on CardRecordCount having proved that n full records follow the
        // 4-byte header.
        const std::string_view r = file.substr(4 + i * CardSetRecordBytes, CardSetRecordBytes);
        const auto num = [&](size_t offset, size_t width, int64_t limit, std::string_view what) {
            return CardNumberField(CardAt(r, offset, width), limit, CardSetsFile, i, what);
        };
        CardSetRecord s;
        // Every narrowing cast in this loop is covered by the limit passed to num, so a value too
        // large for its member raises an error instead of being cut. A change to a member's type
        // needs the matching limit.
        s.number = static_cast<uint16_t>(num(0, 6, 0xFFFF, "set number"));
        s.name = CardTextField(CardAt(r, 6, 21));
        // Slot columns are 11 bytes wide: index 0 starts at 27 and index 13 at 170, ending just
        // where reward 1 begins at 181.
        for (size_t j = 0; j < CardSlots; ++j) s.cards[j] = static_cast<uint16_t>(num(27 + 11 * j, 11, 0xFFFF, "card"));
        s.reward1Item = static_cast<uint16_t>(num(181, 11, 0xFFFF, "reward 1"));
        s.reward1Count = static_cast<uint8_t>(num(192, 11, 0xFF, "reward 1 count"));
        s.reward2Item = static_cast<uint16_t>(num(203, 11, 0xFFFF, "reward 2"));
        s.reward2Count = static_cast<uint8_t>(num(214, 11, 0xFF, "reward 2 count"));
        s.rewardAmount = static_cast<int32_t>(num(225, 11, 0x7FFFFFFF, "reward amount"));
        // The reward amount ends at byte 236, so the ten bytes up to 246 are left unread. The
        // description then fills the record exactly: 246 + 161 = 407.
        s.description = CardTextField(CardAt(r, 246, 161));
        sets.push_back(std::move(s));
    }
    return sets;
}

std::vector<CardBonusRecord> ReadCardBonuses(std::string_view file) {
    const size_t n = CardRecordCount(file, CardBonusRecordBytes, CardBonusFile);
    std::vector<CardBonusRecord> bonuses;
    bonuses.reserve(n);
    bytes::Cursor in(file, 4);
    for (size_t i = 0; i < n; ++i) {
        CardBonusRecord b;
        // These records are binary, not text: 2 skipped bytes, then 2 + 1 + 2 + 1 + 2, which makes
        // the 10 of CardBonusRecordBytes. The reads must keep this order because the cursor runs
        // on from record to record.
        in.Skip(2);
        b.threshold = in.U16();
        b.attribute1 = in.U8();
        b.value1 = in.U16();
        b.attribute2 = in.U8();
        b.value2 = in.U16();
        in.Require();
        // The first attribute is mandatory, so 0 is refused; for the second one 0 means there is
        // none.
        if (b.attribute1 < 1 || b.attribute1 > 23) CardFail(CardBonusFile, i, "attribute 1 outside 1..23");
        if (b.attribute2 > 23) CardFail(CardBonusFile, i, "attribute 2 outside 0..23");
        bonuses.push_back(b);
    }
    return bonuses;
}

bool LoadCardFiles(CardTables& out, std::string* error) {
    out.sets.clear();
    out.bonuses.clear();
    // Clears both tables again because the sets may already be filled when the second file turns
    // out bad: callers get both tables or neither. It returns false so that each error path can be
    // a single return.
    const auto fail = [&](const std::string& why) {
        out.sets.clear();
        out.bonuses.clear();
        LogError("card collection: " + why);
        if (error) *error = why;
        return false;
    };
    try {
        std::string bytes;
        bool exists = false;
        if (!CardReadOne(CardSetsFile, bytes, exists)) return fail(std::string(CardSetsFile) + ": cannot be read");
        if (!exists) return true;
        out.sets = ReadCardSets(bytes);
        bytes.clear();
        if (!CardReadOne(CardBonusFile, bytes, exists)) return fail(std::string(CardBonusFile) + ": cannot be read");
        if (exists) out.bonuses = ReadCardBonuses(bytes);
    } catch (const CardDataError& e) {
        return fail(e.what());
    }
    return true;
}

std::string CardAttributeName(uint8_t attribute) {
    // The index is the attribute number itself, so slot 0 holds a null pointer that the check
    // below turns into an empty name.
    static const std::array<const std::string*, 24> names{
        nullptr,           &"最大精"_gbk, &"最大气"_gbk, &"最大神"_gbk,   &"最大内"_gbk,   &"最大负重"_gbk,
        &"臂力"_gbk,       &"胆识"_gbk,   &"悟性"_gbk,   &"福缘"_gbk,     &"定力"_gbk,     &"机敏"_gbk,
        &"根骨"_gbk,       &"名声"_gbk,   &"江湖历练"_gbk, &"物理攻击"_gbk, &"物理防御"_gbk, &"爆击"_gbk,
        &"闪避"_gbk,       &"抗流血"_gbk, &"抗混乱"_gbk, &"抗麻痹"_gbk,   &"抗内伤"_gbk,   &"抗一般毒"_gbk,
    };
    if (attribute >= names.size() || !names[attribute]) return {};
    return *names[attribute];
}

// Each set owns 16 numbers, of which slots 1..14 use the first 14. Set 2, slot 3 is 16 + 3 = 19;
// set 0, slot 14 is -2, which IsCardCollected rejects.
int32_t CardFlagNumber(uint16_t setNumber, int32_t slot) { return (static_cast<int32_t>(setNumber) - 1) * 16 + slot; }

bool IsCardCollected(const StageEvents* events, int32_t flag) {
    // The range is tested on the 32-bit number before the cast; a flag such as 65537 would
    // otherwise be narrowed to 1 and read another set's card.
    if (!events || flag < 1 || flag > CardFlagLimit) return false;
    return events->TestCardFlag(static_cast<uint16_t>(flag));
}

bool IsCardSetRewarded(const StageEvents* events, uint16_t setNumber) {
    if (!events || setNumber < 1 || setNumber > CardRewardFlagLimit) return false;
    return events->TestSetBonusFlag(setNumber);
}

int32_t CountCards(const CardSetRecord& set) {
    return static_cast<int32_t>(std::count_if(set.cards.begin(), set.cards.end(), [](uint16_t c) { return c != 0; }));
}

// Slots without a card are passed over even if their flag is set, so the result cannot exceed
// CountCards and equality means complete.
int32_t CountCollected(const CardSetRecord& set, const StageEvents* events) {
    int32_t n = 0;
    for (int32_t j = 1; j <= CardSlots; ++j)
        if (set.cards[j - 1] != 0 && IsCardCollected(events, CardFlagNumber(set.number, j))) ++n;
    return n;
}

int32_t CountCompletedSets(const std::vector<CardSetRecord>& sets, const StageEvents* events) {
    int32_t n = 0;
    for (const CardSetRecord& s : sets)
        if (CountCollected(s, events) == CountCards(s)) ++n;
    return n;
}

std::string CardSetLine(const CardSetRecord& set, int32_t collected, int32_t total) {
    if (collected == total) return set.name;
    std::string line;
    line.reserve(std::max<size_t>(set.name.size(), 24) + 6);
    line = set.name;
    // Padding counts bytes, and a GBK character takes two: a name of three Chinese characters gets
    // 18 blanks. A name of 24 bytes or more is neither cut nor separated from the numbers.
    if (line.size() < 24) line.append(24 - line.size(), ' ');
    CardAppendNumber(line, collected);
    line.push_back('/');
    CardAppendNumber(line, total);
    return line;
}

std::string CardSetLine(const CardSetRecord& set, const StageEvents* events) {
    return CardSetLine(set, CountCollected(set, events), CountCards(set));
}

std::string CardBonusLine(const CardBonusRecord& bonus) {
    std::string line = "完成"_gbk;
    if (bonus.threshold < 10) line += ' ';
    if (bonus.threshold < 100) line += ' ';
    line += std::to_string(bonus.threshold) + "套　"_gbk + CardAttributeName(bonus.attribute1) + "+" +
            std::to_string(bonus.value1);
    if (bonus.attribute2 != 0)
        line += "_" + CardAttributeName(bonus.attribute2) + "+" + std::to_string(bonus.value2);
    return line;
}

std::string CardClaimRefusal(const CardSetRecord& set, const StageEvents* events) {
    // The claimed flag is tested first, so a set already rewarded gives that reason even if cards
    // are missing.
    if (IsCardSetRewarded(events, set.number)) return "奖励已经领过了"_gbk;
    for (int32_t j = 1; j <= CardSlots; ++j)
        if (set.cards[j - 1] != 0 && !IsCardCollected(events, CardFlagNumber(set.number, j)))
            return "套卡尚未搜集完成"_gbk;
    return {};
}

CardHandIn CheckCardHandIn(const CardSetRecord& set, uint16_t card, const StageEvents* events,
                           const CardItemName& nameOf) {
    CardHandIn out;
    // Scanning downwards makes the last slot win when a card is listed twice: in slots 3 and 9 it
    // is slot 9, and that slot's flag is the one tested below. Card 0 marks an empty slot and is
    // never matched.
    for (int32_t j = CardSlots; j >= 1; --j)
        if (card != 0 && set.cards[j - 1] == card) {
            out.slot = j;
            break;
        }
    const std::string cardName = nameOf ? nameOf(card) : std::string();
    if (out.slot == 0) {
        out.refusal = cardName + "不属于"_gbk + set.name;
    } else if (IsCardCollected(events, CardFlagNumber(set.number, out.slot))) {
        out.refusal = cardName + "已经存在于"_gbk + set.name + "中"_gbk;
        // Slot and refusal exclude each other: a refused hand-in goes back to slot 0 so that the
        // caller cannot act on it.
        out.slot = 0;
    }
    return out;
}

std::string CardHandInQuestion(std::string_view cardName, std::string_view setName) {
    return "你确定要把["_gbk + std::string(cardName) + "]加入["_gbk + std::string(setName) + "]";
}

std::vector<int32_t> SearchCardSets(const std::vector<CardSetRecord>& sets, std::string_view text,
                                    const CardItemName& nameOf) {
    std::vector<int32_t> found;
    if (text.empty()) return found;
    const std::string needle = CardFold(text);
    for (size_t p = 0; p < sets.size(); ++p)
        for (uint16_t c : sets[p].cards)
            if (c != 0 && nameOf && CardContains(CardFold(nameOf(c)), needle)) {
                found.push_back(static_cast<int32_t>(p));
                // One matching card is enough; leaving the inner loop here lists each set's
                // position once.
                break;
            }
    return found;
}

std::string CardHandInRequest(uint16_t setNumber, uint8_t slot) {
    // The set number goes out low byte first: 300 (0x012C) becomes 0x2C, 0x01.
    return bytes::Of({0x0C, 0x05, setNumber & 0xFF, setNumber >> 8, slot});
}

std::string CardClaimRequest(uint16_t setNumber) { return bytes::Of({0x0C, 0x04, setNumber & 0xFF, setNumber >> 8}); }
