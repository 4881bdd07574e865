#include "devserver/practice_events.h"

#include <algorithm>
#include <vector>

#include "base/bytes.h"
#include "features/events/vosk_event.h"
#include "devserver/practice_world.h"
#include "net/msgsender.h"

const TVosk_EventPack& PracticeEventTables() {
    static const TVosk_EventPack& tables = [] () -> const TVosk_EventPack& {
        static TVosk_EventPack pack;
        pack.LoadScene(SceneKey(ThePracticeWorld().scene));
        return pack;
    }();
    return tables;
}

std::string AnswerEventReport(const std::string& request, const TVosk_EventPack& tables, PracticeEventState& state) {
    const std::string refused(1, char(125));
    bytes::Cursor in(request);
    if (in.U8() != 107) return refused;
    const uint32_t sum = in.U32();
    const std::string_view body = in.Rest();
    uint32_t actual = 0;
    for (char c : body) actual += uint8_t(c);
    bytes::Cursor b(body);
    b.U16();  // the map
    const uint32_t sequence = b.U32();
    const uint16_t event = b.U16();
    const size_t checked = 1 + 2 + 4 + 2;
    const uint8_t check = b.U8();
    const uint8_t positive = b.U8();
    const int32_t total = b.I32();
    const uint8_t count = b.U8();
    std::vector<int32_t> tested, effects;
    for (uint8_t i = 0; i < count; ++i) tested.push_back(b.U16());
    if (b.Overrun() || b.Remaining() % 2 != 0 || actual != sum) return refused;
    while (b.Remaining() >= 2) effects.push_back(b.U16());
    const std::string head = std::string(1, char(107)) + std::string(body.substr(0, checked - 1));
    if (check != Tzor_MsgSender::CheckByte(head) || sequence <= state.lastSequence || positive != (total >= 0))
        return refused;
    if (event >= tables.eventCount) return refused;
    const TVosk_Event& ev = tables.events[event];
    if (effects != ev.effects || tested.size() > ev.conditions.size()) return refused;
    for (int32_t c : tested)
        if (std::find(ev.conditions.begin(), ev.conditions.end(), c) == ev.conditions.end()) return refused;
    if (tables.IntegrityValue(tested, effects) != total) return refused;
    state.lastSequence = sequence;
    std::string answer = refused;
    bytes::PutU32(answer, event);
    for (int32_t e : effects) bytes::PutU16(answer, uint16_t(e));
    return answer;
}
