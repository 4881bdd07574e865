/*
 * Answers points queries and card top-ups from one running balance, which the query reads and an
 * accepted card raises. AnswerPracticeTopUp picks the case by the first one or two bytes, lets
 * ReadCard take a card message apart, and then checks the lengths itself. The balance is a
 * function-local static, so all callers share it until the process ends.
 */
#include "devserver/practice_topup.h"

#include "base/bytes.h"

namespace {

int32_t& Points() {
    static int32_t points = PracticeTopUpStartPoints;
    return points;
}

std::string PointsMessage() {
    std::string m{char(50), char(111)};
    bytes::PutI32(m, Points());
    return m;
}

// The card number and password behind their 16-bit lengths, then the kind byte, and nothing after.
struct CardFields {
    std::string number;
    size_t passwordBytes = 0;
    uint8_t kind = 0;
};

// Overrun is tested once, after the last read, so a length that runs past the end is caught here
// too. A 10-byte number and a 10-byte password need exactly 2+10+2+10+1 = 25 bytes from the offset
// on.
bool ReadCard(const std::string& message, size_t from, CardFields& out) {
    bytes::Cursor c(message, from);
    const uint16_t n = c.U16();
    const std::string_view number = c.Bytes(n);
    const uint16_t p = c.U16();
    c.Skip(p);
    out.kind = c.U8();
    if (c.Overrun() || c.Remaining() != 0) return false;
    out.number.assign(number);
    out.passwordBytes = p;
    return true;
}

}  // namespace

int32_t PracticeTopUpPoints() { return Points(); }

PracticeTopUpAnswer AnswerPracticeTopUp(const std::string& message) {
    PracticeTopUpAnswer a;
    const uint8_t type = bytes::At(message, 0);
    const uint8_t sub = bytes::At(message, 1);
    if (type == 193 && sub == 5) {
        if (message.size() != 2) return {"points query malformed", {}};
        a.log = "points query: " + std::to_string(Points()) + " points";
        a.replies.push_back(PointsMessage());
        return a;
    }
    const bool pointCard = type == 120, valueCard = type == 193 && sub == 8;
    if (!pointCard && !valueCard) return a;
    CardFields card;
    // The fields start behind one type byte for 120, behind two for 193/8.
    if (!ReadCard(message, pointCard ? 1 : 2, card)) return {"card top-up malformed", {}};
    const bool valid = card.number.size() >= 10 && card.number.size() <= 20 && card.passwordBytes >= 10 &&
                       card.passwordBytes <= 20 && card.kind == 0;
    a.log = std::string(pointCard ? "point" : "value") + " card top-up, card " + std::to_string(card.number.size()) +
            " bytes, password " + std::to_string(card.passwordBytes) + " bytes: " + (valid ? "credited" : "refused");
    // 93/12: result, points credited, the card as the player typed it.
    std::string notice{char(93), char(12), char(valid ? 0 : 1)};
    // The balance rises before PointsMessage is built below, so the reply carries the new total:
    // 1200 becomes 1500 after the first card.
    if (valid) Points() += PracticeCardPoints;
    bytes::PutI32(notice, valid ? PracticeCardPoints : 0);
    bytes::PutU16(notice, static_cast<uint16_t>(card.number.size()));
    notice += card.number;
    a.replies.push_back(std::move(notice));
    if (valid) a.replies.push_back(PointsMessage());
    return a;
}
