#include "devserver/practice_sects.h"

#include <cstdio>

#include "base/bytes.h"

namespace {

constexpr uint8_t SectRequest = 161;
constexpr uint8_t SectNews = 191;
constexpr size_t NameLimit = 8;

std::string PsNews(uint8_t sub) { return std::string{char(SectNews), static_cast<char>(sub)}; }

}  // namespace

std::string PracticeSectBytes(std::string_view bytes) {
    std::string out;
    char hex[4];
    for (unsigned char c : bytes) {
        std::snprintf(hex, sizeof hex, "%02x ", c);
        out += hex;
    }
    if (!out.empty()) out.pop_back();
    return out;
}

std::vector<PracticeRelay> PracticeSects::Relay(int32_t senderId, std::string_view request,
                                                const std::vector<int32_t>& others) {
    bytes::Cursor c(request);
    if (c.U8() != SectRequest) return {};
    const uint8_t sub = c.U8();
    if (c.Overrun()) return {};
    if (sub == 31) {
        if (c.Remaining() != 0 || voting.count(senderId)) return {};
        requestsRead.emplace_back(request);
        voting[senderId] = false;
        const uint32_t held = money.emplace(senderId, StartingMoney).first->second;
        std::string told{char(82)};
        bytes::PutU32(told, held);
        bytes::PutI64(told, 0);
        std::string ask = PsNews(38);
        bytes::PutI32(ask, senderId);
        return {{told, false, {senderId}}, {ask, false, others}};
    }
    if (sub == 32) {
        const int32_t founder = c.I32();
        const uint8_t answer = c.U8();
        if (c.Overrun() || c.Remaining() != 0 || answer > 1 || founder == senderId) return {};
        const auto it = voting.find(founder);
        if (it == voting.end() || it->second) return {};
        requestsRead.emplace_back(request);
        const uint16_t votes = static_cast<uint16_t>(answer + ScriptedVoters);
        it->second = votes >= VotesNeeded;
        if (!it->second) voting.erase(it);
        std::string vote = PsNews(41);
        bytes::PutI32(vote, senderId);
        bytes::PutU8(vote, answer);
        bytes::PutU16(vote, answer);
        std::string count = PsNews(40);
        bytes::PutI32(count, senderId);
        bytes::PutU16(count, votes);
        std::string result = PsNews(39);
        bytes::PutU16(result, votes);
        return {{vote, false, {founder}}, {count, false, {founder}}, {result, false, {founder}}};
    }
    if (sub == 1) {
        const std::string_view name = c.Rest();
        const auto it = voting.find(senderId);
        if (it == voting.end() || !it->second || name.empty() || name.size() > NameLimit) return {};
        requestsRead.emplace_back(request);
        voting.erase(it);
        uint32_t& held = money.emplace(senderId, StartingMoney).first->second;
        held = held < FoundingPrice ? 0 : held - FoundingPrice;
        const Sect sect{nextSect_++, senderId, std::string(name)};
        sects.push_back(sect);
        std::string founded = PsNews(1);
        bytes::PutI32(founded, senderId);
        bytes::PutU16(founded, sect.id);
        bytes::PutU8(founded, 1);
        founded += sect.name;
        return {{founded, true, {}}};
    }
    return {};
}
