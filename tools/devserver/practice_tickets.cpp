/*
 * Sells tickets against the shop ledger: the request is checked, priced by the stops travelled and
 * the number of persons, and booked as one bag entry whose value holds the trip. Lack of money is
 * answered with result 3 and the unchanged money, while an impossible trip or a full bag leaves
 * only a log line.
 */
#include "devserver/practice_tickets.h"

#include "base/bytes.h"
#include "devserver/practice_shop.h"

namespace {

constexpr uint8_t TicketRequestType = 153, TicketSale = 5, ShopResult = 10;

}  // namespace

int32_t PracticeTicketUnitPrice(int32_t line) {
    static constexpr int32_t prices[] = {20, 20, 30, 30, 100, 100};
    return line >= 1 && line <= 6 ? prices[line - 1] : 0;
}

int32_t PracticeLineStops(int32_t line) {
    static constexpr int32_t stops[] = {10, 10, 12, 12, 3, 3};
    return line >= 1 && line <= 6 ? stops[line - 1] : 0;
}

uint16_t PracticeTicketValue(int32_t from, int32_t persons, int32_t to) {
    // Bits 3 to 7 hold from, 8 to 10 persons and 11 to 15 to. A trip from 2 to 5 for one person
    // gives 16 + 256 + 10240 = 10512.
    return static_cast<uint16_t>((from & 0x1F) << 3 | (persons & 0x07) << 8 | (to & 0x1F) << 11);
}

PracticeTicketAnswer AnswerPracticeTicket(PracticeLedger& ledger, const std::string& request) {
    if (request.size() < 2 || static_cast<uint8_t>(request[0]) != TicketRequestType ||
        static_cast<uint8_t>(request[1]) != TicketSale)
        return {};
    PracticeTicketAnswer a{"ticket purchase " + bytes::Hex(request), {}};
    if (request.size() != 6) return {a.log + ": refused, not five bytes", {}};
    const int32_t line = static_cast<uint8_t>(request[2]), from = static_cast<uint8_t>(request[3]),
                  to = static_cast<uint8_t>(request[4]), persons = static_cast<uint8_t>(request[5]);
    // Since to must be greater than from, the price below is above 0.
    if (line < 1 || line > 6 || from < 1 || to <= from || to > PracticeLineStops(line) || (persons != 1 && persons != 7))
        return {a.log + ": refused, no such trip", {}};
    const int64_t price = int64_t{PracticeTicketUnitPrice(line)} * (to - from) * persons;
    const auto item = static_cast<uint16_t>(38000 + line);
    const uint16_t value = PracticeTicketValue(from, persons, to);
    std::string reply(1, static_cast<char>(ShopResult));
    if (price > ledger.money) {
        bytes::PutU8(reply, 3);
        a.log += ": money short";
    } else if (ledger.bag.size() >= PracticeShop::BagRoom) {
        return {a.log + ": refused, the bag is full", {}};
    } else {
        ledger.money -= static_cast<uint32_t>(price);
        ledger.bag.push_back({item, value, 1});
        bytes::PutU8(reply, 1);
        a.log += ": sold " + std::to_string(item) + " value " + std::to_string(value) + " for " + std::to_string(price);
    }
    // Both outcomes share this tail, so a refusal for money also names the ticket.
    bytes::PutU16(reply, item);
    bytes::PutU16(reply, value);
    bytes::PutI32(reply, static_cast<int32_t>(ledger.money));
    a.log += ", money " + std::to_string(ledger.money);
    a.replies.push_back(reply);
    return a;
}
