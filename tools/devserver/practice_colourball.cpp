/*
 * Matches an ask typed by one player with the answer the other sends back. Chat stores the asker
 * under the asked player's id in `pending` and relays the ask; Request looks the answering player
 * up there, and a matching answer removes the entry and goes back to the asker. An empty log in
 * the outcome means the input was neither.
 */
#include "devserver/practice_colourball.h"

#include <cstdlib>

#include "base/bytes.h"

namespace {

constexpr uint8_t PcbRequestType = 162, PcbCardType = 151;
constexpr uint8_t PcbAnswer = 5;
constexpr uint8_t PcbAsked = 15, PcbAnswered = 16;

PracticeRelay PcbTo(int32_t id, std::string message) { return {std::move(message), false, {id}}; }

std::string PcbWithId(uint8_t sub, int32_t id) {
    std::string m{char(PcbCardType), char(sub)};
    bytes::PutI32(m, id);
    return m;
}

}  // namespace

PracticeColourBall::Outcome PracticeColourBall::Chat(int32_t speaker, std::string_view line, const Online& online) {
    static constexpr std::string_view Command = "/colourball";
    const size_t at = line.rfind(Command);
    if (at == std::string_view::npos) return {};
    const std::string tail(line.substr(at + Command.size()));
    char* end = nullptr;
    const long asked = std::strtol(tail.c_str(), &end, 10);
    // strtol skips leading blanks, so the blank after the command is tested by hand: " 12" gives
    // 12, while "12" and " 12x" are malformed.
    if (tail.empty() || tail[0] != ' ' || end == tail.c_str() || *end != 0 || asked <= 0 || asked > INT32_MAX)
        return {"colour-ball exchange ask malformed: " + std::string(line.substr(at)), {}};
    const auto id = static_cast<int32_t>(asked);
    if (id == speaker || !online(id)) return {"colour-ball exchange ask refused (not online): " + std::to_string(id), {}};
    // A second ask to the same player replaces the first; a different earlier asker then no longer
    // matches in Request.
    pending[id] = speaker;
    return {"colour-ball exchange asked of " + std::to_string(id), {PcbTo(id, PcbWithId(PcbAsked, speaker))}};
}

PracticeColourBall::Outcome PracticeColourBall::Request(int32_t ownId, std::string_view request) {
    bytes::Cursor in(request);
    if (in.U8() != PcbRequestType) return {};
    const uint8_t sub = in.U8();
    const std::string logged = bytes::Hex(request);
    if (sub != PcbAnswer) return {};
    const int32_t asker = in.I32();
    const uint8_t answer = in.U8();
    if (in.Overrun() || !in.AtEnd() || (answer != 1 && answer != 2))
        return {"colour-ball exchange answer malformed: " + logged, {}};
    const auto it = pending.find(ownId);
    if (it == pending.end() || it->second != asker) return {"colour-ball exchange answer unasked: " + logged, {}};
    // One ask takes one answer; code that needs the pair must read `pending` before this call.
    pending.erase(it);
    std::string m = PcbWithId(PcbAnswered, ownId);
    m.push_back(char(answer));
    return {"colour-ball exchange answer: " + logged, {PcbTo(asker, std::move(m))}};
}
