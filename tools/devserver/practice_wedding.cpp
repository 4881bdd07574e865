/*
 * Keeps the proposals and bookings of the practice world and turns chat commands and 138 requests
 * into messages addressed to the players concerned. Both entry points share the same maps, so a
 * proposal made by chat is answered through the binary request 7. A proposal must be on record
 * before its answer counts, and a booking must exist before prizes can be kept. Results come back
 * as an Outcome; the purse is the one thing changed outside the book, and only by a successful
 * booking.
 */
#include "devserver/practice_wedding.h"

#include <algorithm>

#include "base/bytes.h"
#include "base/gbk.h"

namespace {

// The size test comes first because the subtraction would otherwise wrap round and make substr
// throw. Only the tail is compared, so header bytes before the command do not matter.
bool PwSaid(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

std::string PwMessage(uint8_t sub, const std::string& body = {}) { return std::string{char(174), static_cast<char>(sub)} + body; }

// A day is 96 clock units. The double remainder rounds down for negative clocks too: 100 gives 96,
// and -1 gives -96 instead of 0.
int32_t PwDayStart(int32_t clock) { return clock - ((clock % 96) + 96) % 96; }

}  // namespace

PracticeWedding& ThePracticeWedding() {
    static PracticeWedding book;
    return book;
}

// The map is keyed by slot time, so finding an owner takes a scan. The first match is enough, as
// Answer refuses a second booking by the same owner.
const PracticeWedding::Booking* PracticeWedding::BookingOf(int32_t owner) const {
    for (const auto& [time, b] : bookings)
        if (b.owner == owner) return &b;
    return nullptr;
}

// Writes the day's start and then one fixed-size entry of 37 bytes for each booking inside the
// eight-day window. Bookings before today or beyond the window stay in the map but are left out.
std::string PracticeWedding::Calendar(uint8_t subCode, int32_t gameClock) const {
    const int32_t start = PwDayStart(gameClock);
    std::string body;
    bytes::PutI32(body, start);
    for (const auto& [time, b] : bookings) {
        const int32_t offset = time - start;
        if (offset < 0 || offset >= 8 * 96) continue;
        // Slots are numbered from 1, four to a day. An offset of 120 is day 1, quarter 1, so 4 + 1
        // + 1 = 6; the last slot, at offset 744, is 32.
        body.push_back(static_cast<char>((offset / 96) * 4 + (offset % 96) / 24 + 1));
        bytes::PutI32(body, time);
        // The name is cut to 16 bytes before its length is written, so the length byte and the
        // zero padding agree and the prizes start at a fixed place.
        const std::string name = b.name.substr(0, 16);
        body.push_back(static_cast<char>(name.size()));
        body += name + std::string(16 - name.size(), '\0');
        body += b.prizes;
    }
    return PwMessage(subCode, body);
}

PracticeWedding::Outcome PracticeWedding::Chat(int32_t senderId, std::string_view chatRequest,
                                               const std::vector<int32_t>& others, int32_t gameClock) {
    Outcome o;
    if (PwSaid(chatRequest, "/propose")) {
        if (others.empty()) {
            o.log = "proposal refused: nobody to propose to";
            return o;
        }
        const int32_t to = others.front();
        // Keyed by the player asked, so a newer proposal to the same player replaces the older
        // one, whose proposer can then no longer be accepted.
        proposals[to] = senderId;
        std::string body;
        bytes::PutI32(body, senderId);
        o.relays.push_back({PwMessage(5, body), false, {to}});
        o.log = "proposal from " + std::to_string(senderId) + " to " + std::to_string(to);
    } else if (PwSaid(chatRequest, "/bookings") || PwSaid(chatRequest, "/viewbookings")) {
        // "/viewbookings" does not end in "/bookings", because the slash is part of the tail. That
        // is why both are tested, and why this flag is clear for the plain command.
        const bool view = PwSaid(chatRequest, "/viewbookings");
        o.relays.push_back({Calendar(view ? 16 : 1, gameClock), false, {senderId}});
        o.log = view ? "wedding calendar shown" : "wedding calendar opened for booking";
    } else if (PwSaid(chatRequest, "/prizes")) {
        const Booking* b = BookingOf(senderId);
        if (!b) {
            o.log = "prizes not sent: no booking";
            return o;
        }
        o.relays.push_back({PwMessage(9, b->prizes), false, {senderId}});
        o.log = "wedding prizes sent";
    }
    return o;
}

PracticeWedding::Outcome PracticeWedding::Answer(int32_t senderId, const std::string& name, std::string_view request,
                                                 int32_t gameClock, uint32_t& purse) {
    Outcome o;
    if (request.size() < 2 || static_cast<uint8_t>(request[0]) != 138) return o;
    const uint8_t sub = static_cast<uint8_t>(request[1]);
    const std::string seen = "wedding request " + bytes::Hex(request);
    // Sets the log on the shared outcome and returns a copy of it. It is used before any relay is
    // added, so a refusal made this way reaches the log but sends nothing.
    auto refuse = [&](const std::string& why) {
        o.log = seen + ": refused, " + why;
        return o;
    };
    switch (sub) {
        case 1:
            if (request.size() != 2) return refuse("length");
            // A couple that has booked comes back to the matchmaker to change its prizes: the calendar
            // would take no second booking from it.
            if (const Booking* b = BookingOf(senderId)) {
                o.relays.push_back({PwMessage(9, b->prizes), false, {senderId}});
                o.log = seen + ": prizes sent";
                return o;
            }
            o.relays.push_back({Calendar(1, gameClock), false, {senderId}});
            o.log = seen + ": calendar";
            return o;
        case 7: {
            if (request.size() != 7) return refuse("length");
            const int32_t proposer = bytes::GetI32(request, 2);
            const uint8_t answer = static_cast<uint8_t>(request[6]);
            const auto it = proposals.find(senderId);
            // The sender must have been asked, and by this very proposer; an answer that names
            // anybody else leaves the waiting proposal in place.
            if (it == proposals.end() || it->second != proposer) return refuse("no such proposal");
            if (answer != 1 && answer != 2) return refuse("answer");
            // Erased only once the answer is known to be 1 or 2, so a malformed one can be sent
            // again, while a valid one counts once.
            proposals.erase(it);
            std::string body;
            bytes::PutI32(body, proposer);
            bytes::PutI32(body, senderId);
            if (answer == 2) body += "不愿意"_gbk;  // the refusal's reason
            o.relays.push_back({PwMessage(answer == 1 ? 6 : 7, body), false, {proposer, senderId}});
            o.log = seen + (answer == 1 ? ": accepted" : ": refused by the player");
            return o;
        }
        case 2: {
            if (request.size() != 6) return refuse("length");
            const int32_t time = bytes::GetI32(request, 2);
            const int32_t offset = time - PwDayStart(gameClock);
            std::string result;
            // The time must fall on a quarter-day slot within eight days from the start of today.
            // With a day starting at 960, 984 is accepted and 990 is not. Slots of today that have
            // already passed still count as inside the window.
            bool ok = offset >= 0 && offset < 8 * 96 && offset % 24 == 0 && !bookings.count(time) && !BookingOf(senderId);
            if (ok) {
                bookings[time] = {senderId, name, std::string(15, '\0')};
                // The purse is unsigned, so taking more than it holds would wrap to a huge sum.
                // With 500 in it, 500 is taken and it ends at 0; the booking stands all the same.
                purse -= std::min(purse, Deposit);
                ++deposits[senderId];
                // Set only for a booking that was taken, so the caller can tell it from a refused
                // one, which also carries a reply and a log.
                o.booker = senderId;
            }
            bytes::PutU16(result, ok ? 1 : 0);
            o.relays.push_back({PwMessage(2, result), false, {senderId}});
            o.log = seen + (ok ? ": booked, deposit taken" : ": booking refused");
            return o;
        }
        // The length is 2 header bytes plus 15 of prizes, the width Calendar relies on when it
        // appends them. Without a booking nothing is stored and the reply carries 3.
        case 3: case 8: {
            if (request.size() != 17) return refuse("length");
            // Searches again here because BookingOf returns a const pointer and the prizes have to
            // be changed.
            auto it = std::find_if(bookings.begin(), bookings.end(), [&](const auto& b) { return b.second.owner == senderId; });
            const uint8_t result = it == bookings.end() ? 3 : 1;
            if (it != bookings.end()) it->second.prizes = std::string(request.substr(2));
            o.relays.push_back({PwMessage(3, std::string(1, static_cast<char>(result))), false, {senderId}});
            o.log = seen + (result == 1 ? ": prizes kept" : ": no booking");
            return o;
        }
        case 6: {
            // A proposal to the player the client picked on its scene: that player is asked (174/5 with the
            // proposer's id) and only that player's answer for this proposer is taken.
            if (request.size() != 6) return refuse("length");
            const int32_t to = bytes::GetI32(request, 2);
            if (to == senderId) return refuse("a proposal to oneself");
            proposals[to] = senderId;
            std::string body;
            bytes::PutI32(body, senderId);
            o.relays.push_back({PwMessage(5, body), false, {to}});
            o.log = seen + ": proposal to " + std::to_string(to);
            return o;
        }
        case 14: {
            // A wedding invitation to the player the client picked on its scene.
            if (request.size() != 6) return refuse("length");
            // Only the log records the invitation: no relay goes out and no state changes.
            o.log = seen + ": invitation to " + std::to_string(bytes::GetI32(request, 2));
            return o;
        }
        // An unknown sub-type leaves the log empty, which marks the message as not handled here.
        default:
            return o;
    }
}
