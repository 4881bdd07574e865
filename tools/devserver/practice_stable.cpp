/*
 * Keeps two maps by character id, the stabled horses and the one horse taken out, and answers
 * requests that move a horse between these states. Collecting pays the fee from the ledger and
 * moves a horse from the first map to the second; renaming and discarding work only on the horse
 * that is out. Access to the stabled horses goes through Horses, which creates the starting pair
 * on first use.
 */
#include "devserver/practice_stable.h"

#include <algorithm>

#include "base/bytes.h"
#include "devserver/practice_shop.h"

namespace {

constexpr uint8_t HorseRequestType = 159, HorseMessageType = 172;
constexpr uint8_t RenameSub = 1, DiscardSub = 5, CollectSub = 6;

std::string StableHorseBytes(const PracticeStabledHorse& h) {
    std::string r{static_cast<char>(h.stableId), static_cast<char>(h.kind)};
    // Fourteen name bytes after the id, kind and length fill exactly 17, so the resize only pads.
    // "Swift" gets length 5 and nine zeros; the stamina values and tameness then bring the record
    // to 22 bytes.
    const std::string name = h.name.substr(0, 14);
    r += static_cast<char>(name.size());
    r += name;
    r.resize(17, '\0');
    bytes::PutU16(r, h.stamina);
    bytes::PutU16(r, h.staminaMax);
    r += static_cast<char>(h.tameness);
    return r;
}

}  // namespace

std::vector<PracticeStabledHorse>& PracticeStable::Horses(int32_t ownId) {
    auto [at, made] = stables_.try_emplace(ownId);
    // Runs only when the entry is new, so a stable emptied by collecting is not filled again.
    if (made) at->second = {{3, 2, "Swift", 900, 1400, 60}, {5, 4, "Cloud", 700, 1200, 35}};
    return at->second;
}

std::string PracticeStable::ListMessage(int32_t ownId) {
    std::string m{static_cast<char>(HorseMessageType), 8};
    for (const PracticeStabledHorse& h : Horses(ownId)) m += StableHorseBytes(h);
    return m;
}

PracticeStableAnswer PracticeStable::Chat(int32_t ownId, std::string_view chatRequest) {
    const uint8_t type = bytes::At(chatRequest, 0);
    if (type < 2 || type > 4 || chatRequest.find("/stable") == std::string_view::npos) return {};
    PracticeStableAnswer a;
    a.replies.push_back(ListMessage(ownId));
    a.log = "stable list sent: " + bytes::Hex(a.replies.back());
    return a;
}

PracticeStableAnswer PracticeStable::Answer(int32_t ownId, PracticeLedger& ledger, std::string_view request) {
    if (request.size() < 2 || static_cast<uint8_t>(request[0]) != HorseRequestType) return {};
    const uint8_t sub = static_cast<uint8_t>(request[1]);
    if (sub != RenameSub && sub != DiscardSub && sub != CollectSub) return {};
    PracticeStableAnswer a;
    a.log = "stable request " + bytes::Hex(request);
    std::string id;
    bytes::PutI32(id, ownId);
    if (sub == CollectSub) {
        if (request.size() != 3) return {a.log + ": refused, not one stable id", {}};
        std::vector<PracticeStabledHorse>& horses = Horses(ownId);
        const auto at = std::find_if(horses.begin(), horses.end(),
                                     [&](const PracticeStabledHorse& h) { return h.stableId == static_cast<uint8_t>(request[2]); });
        if (at == horses.end()) return {a.log + ": refused, no such horse", {}};
        // One horse may be out at a time. All refusals come before the fee is taken, so a refused
        // request costs nothing.
        if (ridden_.count(ownId)) return {a.log + ": refused, a horse is out already", {}};
        if (ledger.money < Fee) return {a.log + ": refused, money short", {}};
        ledger.money -= Fee;
        // Copied first, because the erase invalidates the iterator.
        const PracticeStabledHorse h = *at;
        horses.erase(at);
        ridden_[ownId] = h;
        std::string m{static_cast<char>(HorseMessageType), 6};
        m += id;
        m += static_cast<char>(h.kind);
        m += h.name.substr(0, 10);
        a.replies.push_back(m);
        a.log += ": collected " + h.name + " for " + std::to_string(Fee) + ", money " + std::to_string(ledger.money);
        return a;
    }
    const auto ridden = ridden_.find(ownId);
    if (ridden == ridden_.end()) return {a.log + ": refused, no horse out", {}};
    if (sub == RenameSub) {
        // Cuts the name to 10 bytes; a request of just two bytes gives an empty name, refused
        // below.
        const std::string name(request.substr(2, 10));
        if (name.empty()) return {a.log + ": refused, no name", {}};
        ridden->second.name = name;
        a.replies.push_back(std::string{static_cast<char>(HorseMessageType), 2} + id + name);
        a.log += ": renamed";
        return a;
    }
    if (request.size() != 2) return {a.log + ": refused, extra bytes", {}};
    // The horse does not return to the stable, but another can now be collected.
    ridden_.erase(ridden);
    a.replies.push_back(std::string{static_cast<char>(HorseMessageType), 5} + id);
    a.log += ": discarded";
    return a;
}
