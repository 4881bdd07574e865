#include "devserver/practice_hall.h"

#include <algorithm>
#include <charconv>

#include "base/bytes.h"
#include "devserver/practice_conference.h"

namespace {

std::string HallI32(int32_t v) {
    std::string s;
    bytes::PutI32(s, v);
    return s;
}

std::string HallMsg(std::initializer_list<int> head) { return bytes::Of(head); }

// A table number 1..96 from a word; nothing for anything else.
std::optional<uint8_t> HallTableNumber(const std::string& word) {
    int n = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), n);
    if (ec != std::errc{} || end != word.data() + word.size() || n < 1 || n > PracticeHall::MaxTableNumber)
        return std::nullopt;
    return static_cast<uint8_t>(n);
}

}  // namespace

std::optional<std::vector<std::string>> PracticeCommandWords(std::string_view chatRequest, std::string_view word) {
    const std::string key = "/" + std::string(word);
    const size_t at = chatRequest.rfind(key);
    if (at == std::string_view::npos) return std::nullopt;
    std::string_view rest = chatRequest.substr(at + key.size());
    if (!rest.empty() && rest.front() != ' ') return std::nullopt;
    std::vector<std::string> words;
    while (!rest.empty()) {
        const size_t start = rest.find_first_not_of(' ');
        if (start == std::string_view::npos) break;
        rest.remove_prefix(start);
        const size_t end = std::min(rest.find(' '), rest.size());
        words.emplace_back(rest.substr(0, end));
        rest.remove_prefix(end);
    }
    return words;
}

const PracticeHall::Table* PracticeHall::FindTable(uint8_t number) const {
    for (const Table& t : tables)
        if (t.number == number) return &t;
    return nullptr;
}

PracticeHall::Table* PracticeHall::Find(uint8_t number) { return const_cast<Table*>(FindTable(number)); }

const PracticeHall::Table* PracticeHall::TableOf(int32_t id) const {
    for (const Table& t : tables)
        if (std::find(t.seats.begin(), t.seats.end(), id) != t.seats.end()) return &t;
    return nullptr;
}

void PracticeHall::ToHall(Answer& a, std::string message) {
    log.push_back(message);
    a.log += " " + PracticeHexBytes(message);
    a.relays.push_back(PracticeRelay{std::move(message), false, players});
}

void PracticeHall::ToOne(Answer& a, int32_t id, std::string message) {
    log.push_back(message);
    a.log += " " + PracticeHexBytes(message);
    a.relays.push_back(PracticeRelay{std::move(message), false, {id}});
}

PracticeHall::Answer PracticeHall::Chat(int32_t senderId, std::string_view chatRequest) {
    const auto words = PracticeCommandWords(chatRequest, "hall");
    if (!words) return {};
    Answer a;
    const std::string verb = words->empty() ? "" : words->front();
    const bool inHall = std::find(players.begin(), players.end(), senderId) != players.end();
    if (verb.empty()) {
        // Entering: the table list to the newcomer, then the newcomer to everyone in the hall.
        if (!inHall) players.push_back(senderId);
        std::string list = HallMsg({184, 32, static_cast<int>(tables.size())});
        for (const Table& t : tables) {
            list += HallMsg({t.number, t.state});
            for (int32_t id : t.seats) list += HallI32(id);
        }
        ToOne(a, senderId, list);
        ToHall(a, HallMsg({184, 41, Kind}) + HallI32(senderId));
        a.log = "hall entered:" + a.log;
        return a;
    }
    if (!inHall) return {{}, "hall request " + verb + " refused: not in the hall"};
    const std::optional<uint8_t> number = words->size() == 2 ? HallTableNumber((*words)[1]) : std::nullopt;
    const Table* own = TableOf(senderId);
    if (verb == "open") {
        // The answer (33) to the opener; the opened table (35) to the hall.
        const bool free = number && !own && !FindTable(*number);
        ToOne(a, senderId, HallMsg({184, 33, 0, 0}) + HallI32(senderId) + HallMsg({free ? 1 : 0}));
        if (free) {
            tables.push_back(Table{*number, 1, {senderId, 0, 0, 0}});
            ToHall(a, HallMsg({184, 35, 1, *number}) + HallI32(senderId));
        }
        a.log = "hall open:" + a.log;
        return a;
    }
    if (verb == "join") {
        // The granted seat (1-based, 0 refused) to the joiner; the seated player (37) to the hall.
        Table* t = number && !own ? Find(*number) : nullptr;
        auto seat = t ? std::find(t->seats.begin(), t->seats.end(), 0) : std::array<int32_t, 4>::iterator{};
        if (!t || t->state != 1 || seat == t->seats.end()) {
            ToOne(a, senderId, HallMsg({184, 36, 0}));
        } else {
            *seat = senderId;
            ToOne(a, senderId, HallMsg({184, 36, static_cast<int>(seat - t->seats.begin()) + 1}));
            ToHall(a, HallMsg({184, 37, Kind, t->number}) + HallI32(senderId));
        }
        a.log = "hall join:" + a.log;
        return a;
    }
    if (!own) return {{}, "hall request " + verb + " refused: not seated"};
    Table& t = *Find(own->number);
    const bool owner = t.seats[0] == senderId;
    if (verb == "start") {
        if (!owner || t.state != 1) return {{}, "hall start refused: not the table's first seat or not open"};
        t.state = 2;
        ToHall(a, HallMsg({184, 39, Kind, t.number}));
        a.log = "hall start:" + a.log;
        return a;
    }
    if (verb == "leave") {
        std::replace(t.seats.begin(), t.seats.end(), senderId, 0);
        ToHall(a, HallMsg({184, 38, Kind, t.number}) + HallI32(senderId));
        if (owner) {
            // The table goes with its first seat.
            for (int32_t& id : t.seats)
                if (id != 0) {
                    ToHall(a, HallMsg({184, 38, Kind, t.number}) + HallI32(id));
                    id = 0;
                }
            ToHall(a, HallMsg({184, 40, Kind, t.number}));
            std::erase_if(tables, [n = t.number](const Table& x) { return x.number == n; });
        }
        a.log = "hall leave:" + a.log;
        return a;
    }
    if (verb == "reset") {
        // Only the first seat resets: every other player stands up and the table opens anew, not playing.
        if (!owner) return {{}, "hall reset refused: not the table's first seat"};
        for (size_t i = 1; i < t.seats.size(); ++i)
            if (t.seats[i] != 0) {
                ToHall(a, HallMsg({184, 38, Kind, t.number}) + HallI32(t.seats[i]));
                t.seats[i] = 0;
            }
        ToHall(a, HallMsg({184, 40, Kind, t.number}));
        ToHall(a, HallMsg({184, 35, 1, t.number}) + HallI32(senderId));
        t.state = 1;
        a.log = "hall reset:" + a.log;
        return a;
    }
    return {{}, "hall request " + verb + " not known"};
}
