/*
 * Keeps a ledger per character and answers job and work requests against it. AnswerWorkRequest
 * fetches the ledger, reads the request with a cursor, checks it, and only then changes the ledger
 * and builds the reply. Taking a job stores an item and its payment; delivery must present that
 * same item, pays out and frees the ledger for the next job. The ledgers share one static map and
 * last until ResetPracticeWork.
 */
#include "devserver/practice_work.h"

#include <algorithm>
#include <climits>
#include <map>
#include <optional>

#include "base/bytes.h"
#include "devserver/practice_scene.h"

namespace {

struct PwItem {
    uint16_t item = 0, value = 0;
    uint8_t uses = 0;
    bool operator==(const PwItem&) const = default;
};

// held and payment belong together: both are set when a job is taken, and payment has meaning only
// while held is set.
struct PwLedger {
    int64_t money = 0, experience = 0, fame = 0;
    std::optional<PwItem> held;
    int32_t payment = 0;
    // The work's level and experience per kind.
    std::map<uint8_t, std::pair<uint8_t, int32_t>> skills;
};

// A ledger starting at the cap has room for 147,483,647 in rewards before deliveries are refused.
constexpr int64_t PwMoneyStart = 2'000'000'000, PwMoneyMax = INT32_MAX;

std::map<int32_t, PwLedger>& Ledgers() {
    static std::map<int32_t, PwLedger> ledgers;
    return ledgers;
}

int64_t PwStart(int32_t code) {
    const auto& attrs = ThePracticeRole().attrs;
    const auto it = attrs.find(code);
    return it == attrs.end() ? 0 : it->second;
}

// The starting figures are copied once, on first access, so later changes to the role don't reach
// an existing ledger. The reference stays valid while other characters are added, as map nodes
// don't move, but not past ResetPracticeWork.
PwLedger& LedgerOf(int32_t ownId) {
    auto [it, added] = Ledgers().try_emplace(ownId);
    if (added) {
        // The job messages carry money as a signed 32-bit field: a richer practice role starts its job
        // ledger at what they can carry, with room for rewards.
        it->second.money = std::min<int64_t>(PwStart(60), PwMoneyStart);
        it->second.fame = PwStart(61);
        it->second.experience = PwStart(68);
    }
    return it->second;
}

// The offered payments of a list kind: 1 the post office, 2..6 the escort agency.
std::vector<int32_t> PwJobs(uint8_t kind) {
    if (kind == 1) return {800, 1500};
    if (kind >= 2 && kind <= 6) return {2000, 3000};
    return {};
}

// The item a taken job hands over: a letter for the post office, a parcel for the agency.
PwItem PwJobItem(uint8_t kind) { return kind == 1 ? PwItem{47073, 0, 1} : PwItem{47001, 0, 1}; }

// Must read the fields in the order PwItemBytes writes them, because delivery compares the result
// with the held item on all three.
PwItem PwReadItem(bytes::Cursor& c) {
    PwItem i;
    i.item = c.U16();
    i.value = c.U16();
    i.uses = c.U8();
    return i;
}

std::string PwI32(int64_t v) {
    std::string s;
    bytes::PutI32(s, static_cast<int32_t>(v));
    return s;
}

std::string PwItemBytes(const PwItem& i) {
    std::string s;
    bytes::PutU16(s, i.item);
    bytes::PutU16(s, i.value);
    bytes::PutU8(s, i.uses);
    return s;
}

}  // namespace

uint16_t PracticeWorkYield(uint8_t kind) {
    switch (kind) {
        case 1: return 45001;
        case 2: return 45007;
        case 3: return 45010;
        case 4: return 44201;
        default: return 0;
    }
}

int64_t PracticeWorkMoney(int32_t ownId) { return LedgerOf(ownId).money; }

void ResetPracticeWork() { Ledgers().clear(); }

PracticeWorkAnswer AnswerWorkRequest(int32_t ownId, const std::string& request) {
    PracticeWorkAnswer a;
    if (request.empty()) return a;
    PwLedger& l = LedgerOf(ownId);
    // The cursor starts past the type byte. Each case reads its whole request before testing
    // Overrun, so a short one changes nothing in the jobs or skills.
    bytes::Cursor c(request, 1);
    switch (static_cast<uint8_t>(request[0])) {
        case 64: {
            const uint8_t kind = c.U8();
            if (c.Overrun() || PwJobs(kind).empty()) {
                a.log = "job list refused: kind " + std::to_string(kind);
                return a;
            }
            std::string m{char(77), static_cast<char>(kind)};
            for (int32_t p : PwJobs(kind)) m += PwI32(p);
            a.replies.push_back(m);
            a.log = "job list " + std::to_string(kind);
            return a;
        }
        case 67: {
            const uint8_t kind = c.U8();
            const uint32_t job = c.U32();
            c.U32();  // sequence
            c.U8();   // check byte
            const std::vector<int32_t> jobs = PwJobs(kind);
            // job is a zero-based position in the list sent for request 64: kind 1 with job 1 pays
            // 1500. A character holding an item is refused, so a second job can't overwrite the
            // first one's payment.
            if (c.Overrun() || job >= jobs.size() || l.held) {
                a.log = "job refused";
                return a;
            }
            l.held = PwJobItem(kind);
            l.payment = jobs[job];
            if (kind == 1) {
                a.replies.push_back(char(71) + PwItemBytes(*l.held));
            } else {
                a.replies.push_back(char(76) + PwItemBytes(*l.held) + PwI32(l.money));
            }
            a.log = "job taken: kind " + std::to_string(kind) + " payment " + std::to_string(l.payment);
            return a;
        }
        case 60:
        case 65: {
            const PwItem i = PwReadItem(c);
            c.U32();
            c.U8();
            // Item, value and uses must all match what was handed over. The sum is tested before
            // anything changes, so at the limit the item stays held and the money untouched.
            if (c.Overrun() || !l.held || !(*l.held == i) || l.money + l.payment > PwMoneyMax) {
                a.log = "delivery refused";
                return a;
            }
            l.held.reset();
            l.money += l.payment;
            l.experience += 10;
            l.fame += 1;
            a.replies.push_back(char(72) + PwI32(l.money) + PwI32(l.experience) + PwI32(l.fame));
            a.log = "delivered: money " + std::to_string(l.money);
            return a;
        }
        case 90: {
            c.U32();  // sequence
            const uint8_t action = c.U8();
            const uint8_t kind = c.U8();
            c.Skip(1 + 5 + 1);  // area, tool, check byte
            if (c.Overrun()) {
                a.log = "work request short";
                return a;
            }
            if (action == 3) {
                a.log = "work stopped";
                return a;
            }
            const uint16_t item = PracticeWorkYield(kind);
            if (item == 0) {
                a.log = "work refused: kind " + std::to_string(kind);
                return a;
            }
            // The first action of a kind creates its entry at zero, then sets level 1; the third
            // reports level 1 and experience 15. Refused kinds return earlier and create no entry.
            auto& [level, experience] = l.skills[kind];
            experience += 5;
            if (level == 0) level = 1;
            std::string m{char(100)};
            bytes::PutU16(m, item);
            m += std::string{char(1), static_cast<char>(kind), static_cast<char>(level)};
            m += PwI32(experience);
            a.replies.push_back(m);
            a.log = "work yield " + std::to_string(item);
            return a;
        }
        default: return a;
    }
}
