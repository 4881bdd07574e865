/*
 * Runs a shipyard with a single berth, where one captain at a time builds a ship. Request handles
 * the client's messages and Chat the typed commands; both go through StartBuild, StartJob and
 * FinishJob, which change the state and queue the messages about it. A part moves from a job into
 * the stock, from there to a place on the ship, and by a take-off back into the stock. The scene
 * list decides who hears of these changes, and a captain of 0 means the berth is free.
 */
#include "devserver/practice_shipyard.h"

#include <algorithm>
#include <cstdlib>

#include "base/bytes.h"
#include "base/gbk.h"
#include "devserver/practice_sea.h"
#include "devserver/practice_shop.h"

namespace {

std::string YardOf(uint8_t sub) { return std::string{static_cast<char>(186), static_cast<char>(sub)}; }

// What a new ship of each kind 1..6 costs: money, then up to three (item, count) materials.
struct YardCost {
    uint32_t money;
    // Item 0 marks an unused slot; the order code skips it both when checking and when taking.
    std::array<std::pair<uint16_t, uint8_t>, 3> materials;
};
constexpr std::array<YardCost, 6> YardCosts = {{
    {50'000, {{{44155, 10}, {0, 0}, {0, 0}}}},
    {80'000, {{{44154, 20}, {0, 0}, {0, 0}}}},
    {150'000, {{{44153, 20}, {44152, 10}, {44019, 20}}}},
    {200'000, {{{44153, 30}, {44152, 20}, {44018, 20}}}},
    {500'000, {{{44151, 30}, {44169, 10}, {44017, 30}}}},
    {800'000, {{{44151, 40}, {44169, 20}, {44016, 30}}}},
}};

// Each bag entry counts as one piece, so up to count entries are erased. If the bag holds fewer,
// it takes those and stops, which is why the order code checks the counts first.
void TakeFromBag(PracticeLedger& l, uint16_t item, int32_t count) {
    for (auto it = l.bag.begin(); it != l.bag.end() && count > 0;) {
        if (it->item == item) {
            it = l.bag.erase(it);
            --count;
        } else {
            ++it;
        }
    }
}

}  // namespace

std::string PracticeShipyard::EnterMessage() const {
    std::string m = YardOf(4);
    m += static_cast<char>(Berth);
    m += static_cast<char>(kind);
    m += static_cast<char>(name.size());
    m += name;
    // A part id of 0 means an empty place. Those are left out, so each part is sent with its place
    // number in front.
    for (size_t p = 1; p < places.size(); ++p)
        if (places[p].first != 0) m += std::string{static_cast<char>(p), static_cast<char>(places[p].first), static_cast<char>(places[p].second)};
    return m;
}

std::string PracticeShipyard::WorkersMessage() const {
    std::string m = YardOf(5);
    for (size_t w = 1; w < jobs.size(); ++w)
        if (jobs[w].id != 0) {
            m += static_cast<char>(w);
            bytes::PutI32(m, jobs[w].id);
            m += static_cast<char>(jobs[w].part);
        }
    return m;
}

std::string PracticeShipyard::StockMessage() const {
    std::string m = YardOf(6);
    for (auto [id, value] : stock) m += std::string{static_cast<char>(id), static_cast<char>(value)};
    return m;
}

// Wipes what the last build left before the messages are made, so they show an empty ship. It
// takes no payment; the order case does that beforehand. The stock message must stay last in the
// queue, because Chat replaces it there.
void PracticeShipyard::StartBuild(int32_t captainId, uint8_t shipKind, std::string shipName, Answer& a) {
    captain = captainId;
    kind = shipKind;
    name = std::move(shipName);
    places = {};
    jobs = {};
    offers.clear();
    stock.clear();
    inScene = {captainId};
    for (std::string m : {YardOf(1) + '\x01', EnterMessage(), WorkersMessage(), StockMessage()})
        a.relays.push_back({std::move(m), false, {captainId}});
}

bool PracticeShipyard::StartJob(int32_t worker, uint8_t part, Answer& a) {
    // Index 0 is not used; the search takes the lowest free place from 1 up. With places 1 and 3
    // busy, the job goes to 2. When it returns false, nothing has been changed or queued.
    size_t place = 1;
    while (place < jobs.size() && jobs[place].id != 0) ++place;
    if (place >= jobs.size() || part == 0) return false;
    jobs[place] = {worker, part};
    std::string m = YardOf(7);
    bytes::PutI32(m, worker);
    m += static_cast<char>(place);
    m += static_cast<char>(part);
    a.relays.push_back({m, false, inScene});
    return true;
}

bool PracticeShipyard::FinishJob(int32_t from, uint8_t place, Answer& a) {
    // The place is range-checked before it is used as an index. The captain may finish any job, a
    // worker only his own.
    if (place < 1 || place > 4 || jobs[place].id == 0 || (from != captain && from != jobs[place].id)) return false;
    // Copied because the place is cleared next, while the worker and part are still needed for the
    // stock and the message.
    const Job job = jobs[place];
    jobs[place] = {};
    stock.emplace_back(job.part, FinishedValue);
    std::string m = YardOf(9);
    bytes::PutI32(m, job.id);
    m += static_cast<char>(place);
    m += static_cast<char>(FinishedValue);
    // Queued before the worker is taken off the scene list below, so that he is still among those
    // addressed.
    a.relays.push_back({m, false, inScene});
    // A hired worker's part is done: he leaves the scene.
    if (job.id != captain) inScene.erase(std::remove(inScene.begin(), inScene.end(), job.id), inScene.end());
    return true;
}

PracticeShipyard::Answer PracticeShipyard::Request(int32_t from, std::string_view message, const std::vector<int32_t>& online) {
    Answer a;
    bytes::Cursor c(message);
    if (c.U8() != 156) return a;
    const uint8_t sub = c.U8();
    if (sub < 1 || (sub > 7 && sub != 20)) return a;
    const std::string bytesLine = "shipyard: [156][" + std::to_string(sub) + "] from " + std::to_string(from) + ": " +
                                  PracticeSeaHex(std::string(message));
    auto refuse = [&](const std::string& why) {
        a.relays.clear();
        a.log = {bytesLine, "shipyard: refused: " + why};
        return a;
    };
    // Each call reads one byte from the message, so it must be called exactly once and at the
    // berth's position among the fields. That is why the cases store the result before reading on,
    // instead of calling it inside their checks.
    auto berthOk = [&] { return c.I8() == Berth; };
    switch (sub) {
        case 1: {
            const uint8_t shipKind = c.U8();
            const std::string shipName(c.Rest());
            if (c.Overrun() || shipKind < 1 || shipKind > 6 || shipName.empty()) return refuse("unreadable order");
            // A taken berth is answered with 186/1 and 2, unlike a refusal, which sends nothing.
            // It is tested before the ledger is touched, so the order costs nothing.
            if (captain != 0) {
                a.relays.push_back({YardOf(1) + '\x02', false, {from}});
                a.log = {bytesLine, "shipyard: the berth is taken"};
                return a;
            }
            PracticeLedger& l = ledgers_(from);
            const YardCost& cost = YardCosts[shipKind - 1u];
            if (l.money < cost.money) return refuse("money " + std::to_string(l.money) + " below " + std::to_string(cost.money));
            // Money and all materials are checked before anything is taken, so a refusal leaves
            // the ledger whole. Kind 3, for example, needs 150000 money, 20 of item 44153, 10 of
            // 44152 and 20 of 44019.
            for (auto [item, count] : cost.materials)
                if (item != 0 && l.Count(item) < count) return refuse("material " + std::to_string(item) + " missing");
            l.money -= cost.money;
            for (auto [item, count] : cost.materials)
                if (item != 0) TakeFromBag(l, item, count);
            // The cut to 16 bytes keeps the name within the one-byte length that EnterMessage
            // writes.
            StartBuild(from, shipKind, shipName.substr(0, 16), a);
            break;
        }
        case 2: {
            const int32_t worker = c.I32();
            const bool berth = berthOk();
            const uint8_t part = c.U8();
            const int32_t salary = c.I32();
            if (c.Overrun() || !c.AtEnd() || !berth || worker < 0 || salary < 0) return refuse("unreadable job");
            if (from != captain) return refuse("not the captain");
            // This only turns down an offer that cannot be paid now. The salary moves when the
            // worker accepts, and the money is checked again then, as it may have been spent
            // meanwhile.
            if (salary > 0 && ledgers_(captain).money < static_cast<uint32_t>(salary)) return refuse("salary above the captain's money");
            // The captain's own job starts at once, with no offer and no salary moved.
            if (worker == captain) {
                if (!StartJob(worker, part, a)) return refuse("no free worker place");
                break;
            }
            if (std::find(online.begin(), online.end(), worker) == online.end()) return refuse("worker not in the world");
            const int8_t tag = nextTag_;
            // Tags run from 1 to 100 and start over: 100 % 100 + 1 is 1.
            nextTag_ = static_cast<int8_t>(nextTag_ % 100 + 1);
            offers.push_back({worker, part, salary, tag});
            std::string m = YardOf(2);
            bytes::PutI32(m, captain);
            m += static_cast<char>(part);
            bytes::PutU32(m, static_cast<uint32_t>(salary));
            m += static_cast<char>(Berth);
            m += static_cast<char>(tag);
            a.relays.push_back({m, false, {worker}});
            break;
        }
        case 3: {
            const int32_t hirer = c.I32();
            const bool berth = berthOk();
            const uint8_t answer = c.U8();
            const int8_t tag = c.I8();
            if (c.Overrun() || !c.AtEnd() || !berth || hirer != captain || answer < 1 || answer > 3) return refuse("unreadable answer");
            // Worker and tag must both match, so an answer to one offer cannot accept another that
            // the same player holds.
            const auto offer = std::find_if(offers.begin(), offers.end(), [&](const Offer& o) { return o.worker == from && o.tag == tag; });
            if (offer == offers.end()) return refuse("no such offer");
            // Copied out first, because erasing the entry makes the iterator unusable.
            const Offer o = *offer;
            offers.erase(offer);
            if (answer != 1) {
                std::string m = YardOf(3);
                m += static_cast<char>(answer);
                bytes::PutI32(m, from);
                a.relays.push_back({m, false, {captain}});
                break;
            }
            PracticeLedger& boss = ledgers_(captain);
            if (boss.money < static_cast<uint32_t>(o.salary)) return refuse("the captain cannot pay any more");
            // StartJob addresses its message to the scene list, so the worker has to be on it
            // before the call.
            if (std::find(inScene.begin(), inScene.end(), from) == inScene.end()) inScene.push_back(from);
            if (!StartJob(from, o.part, a)) return refuse("no free worker place");
            boss.money -= static_cast<uint32_t>(o.salary);
            ledgers_(from).money += static_cast<uint32_t>(o.salary);
            // The worker enters the scene first, then hears the job with everybody.
            const std::vector<PracticeRelay> job = std::move(a.relays);
            a.relays.clear();
            // The job has already started, so the workers message made here includes it, and the
            // new worker then hears of it again in the queued 186/7.
            for (std::string m : {EnterMessage(), WorkersMessage(), StockMessage()}) a.relays.push_back({std::move(m), false, {from}});
            for (const PracticeRelay& r : job) a.relays.push_back(r);
            break;
        }
        case 4: {
            const bool berth = berthOk();
            const uint8_t place = c.U8();
            if (c.Overrun() || !c.AtEnd() || !berth) return refuse("unreadable report");
            if (!FinishJob(from, place, a)) return refuse("no job of this player at place " + std::to_string(place));
            break;
        }
        case 5: {
            const bool berth = berthOk();
            const uint8_t place = c.U8(), id = c.U8(), value = c.U8();
            if (c.Overrun() || !c.AtEnd() || !berth || place > 42) return refuse("unreadable discard");
            if (from != captain) return refuse("not the captain");
            // Place 0 discards from the stock, 1 to 42 from the ship. In either case the client
            // must name the part's id and value as they stand here.
            if (place == 0) {
                const auto it = std::find(stock.begin(), stock.end(), std::make_pair(id, value));
                if (it == stock.end()) return refuse("no such stock part");
                stock.erase(it);
            } else {
                if (places[place] != std::make_pair(id, value)) return refuse("no such ship part");
                places[place] = {};
            }
            std::string m = YardOf(10);
            bytes::PutU32(m, 100);
            m += std::string{static_cast<char>(place), static_cast<char>(id), static_cast<char>(value)};
            a.relays.push_back({m, false, inScene});
            break;
        }
        case 6: {
            const bool berth = berthOk();
            const uint8_t place = c.U8(), id = c.U8(), value = c.U8();
            if (c.Overrun() || !c.AtEnd() || !berth || place < 1 || place > 42 || place == 13) return refuse("unreadable install");
            if (from != captain) return refuse("not the captain");
            const auto it = std::find(stock.begin(), stock.end(), std::make_pair(id, value));
            if (it == stock.end()) return refuse("no such stock part");
            // The iterator is used up before the push below, which could invalidate it. A part
            // already in the place returns to the stock: installing {21, 70} over {11, 80} leaves
            // {11, 80} in stock, and the message names only the new part.
            stock.erase(it);
            if (places[place].first != 0) stock.push_back(places[place]);
            places[place] = {id, value};
            a.relays.push_back({YardOf(11) + std::string{static_cast<char>(place), static_cast<char>(id), static_cast<char>(value)}, false, inScene});
            break;
        }
        case 7: {
            const bool berth = berthOk();
            if (c.Overrun() || !c.AtEnd() || !berth) return refuse("unreadable finish");
            if (from != captain) return refuse("not the captain");
            const bool any = std::any_of(places.begin(), places.end(), [](const auto& p) { return p.first != 0; });
            // One fitted part is enough for result 1; a bare ship gets 2. The berth is freed
            // either way, and the message has to be queued before the scene list is emptied.
            a.relays.push_back({YardOf(13) + static_cast<char>(any ? 1 : 2), false, inScene});
            captain = 0;
            inScene.clear();
            jobs = {};
            stock.clear();
            break;
        }
        case 20: {
            const bool berth = berthOk();
            const uint8_t place = c.U8();
            if (c.Overrun() || !c.AtEnd() || !berth || place < 1 || place > 42 || place == 13) return refuse("unreadable take-off");
            if (from != captain) return refuse("not the captain");
            if (places[place].first == 0) return refuse("an empty place");
            // A full stock is answered, not refused: with 49 parts the take-off goes through and
            // sends 1, with 50 the part stays on the ship and 2 is sent.
            const bool room = stock.size() < 50;
            if (room) {
                stock.push_back(places[place]);
                places[place] = {};
            }
            a.relays.push_back({YardOf(40) + std::string{static_cast<char>(place), static_cast<char>(room ? 1 : 2)}, false, inScene});
            break;
        }
        default: return a;
    }
    a.log.insert(a.log.begin(), bytesLine);
    for (const PracticeRelay& r : a.relays) a.log.push_back("shipyard: sent " + PracticeSeaHex(r.message));
    return a;
}

PracticeShipyard::Answer PracticeShipyard::Chat(int32_t from, std::string_view message) {
    Answer a;
    const size_t at = message.rfind("/shipyard");
    if (at == std::string_view::npos) return a;
    const std::string_view rest = message.substr(at + 9);
    if (rest.empty()) {
        if (captain != 0 && captain != from) {
            a.log.push_back("shipyard: /shipyard refused: the berth is taken");
            return a;
        }
        StartBuild(from, 2, "练习船"_gbk, a);
        stock = {{11, 80}, {21, 70}, {61, 40}};
        // StartBuild queued an empty stock as its last message; this replaces it with one that
        // shows the three parts just put in.
        a.relays.back() = {StockMessage(), false, {from}};
        a.log.push_back("shipyard: /shipyard starts a fast boat for " + std::to_string(from));
    } else if (rest.starts_with(" make ")) {
        const int part = std::atoi(std::string(rest.substr(6)).c_str());
        // atoi gives 0 for text that is no number, which the range test refuses. The test also has
        // to come before the cast to one byte, where 257 would turn into part 1.
        if (from != captain || part < 1 || part > 255 || !StartJob(from, static_cast<uint8_t>(part), a))
            a.log.push_back("shipyard: /shipyard make refused");
        else
            a.log.push_back("shipyard: the captain makes part " + std::to_string(part));
    } else if (rest.starts_with(" done ")) {
        const int place = std::atoi(std::string(rest.substr(6)).c_str());
        if (place < 1 || place > 4 || !FinishJob(from, static_cast<uint8_t>(place), a))
            a.log.push_back("shipyard: /shipyard done refused");
        else
            a.log.push_back("shipyard: the job of place " + std::to_string(place) + " is done");
    } else {
        return a;
    }
    for (const PracticeRelay& r : a.relays) a.log.push_back("shipyard: sent " + PracticeSeaHex(r.message));
    return a;
}
