// The practice server's own reader of event scripts and of the event request (107), over any bytes: an
// unpacked event entry, then "\xFFQL\xFF", then a request. The scripts are taken or refused whole; where
// the client's reader takes the same entry, both compute the same integrity value for every event; the
// answer is an empty 125 or 125, the event (4) and its effect numbers (2 each).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/practice_events.h"
#include "world/scene_events/vosk_event.h"

namespace {

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t cut = input.find("\xFFQL\xFF");
    const std::string_view entry = input.substr(0, cut);
    const std::string request(cut == std::string_view::npos ? std::string_view() : input.substr(cut + 4));

    PracticeEventScripts scripts;
    const bool taken = scripts.Read(entry);
    Check(taken || (scripts.events.empty() && scripts.effects.empty() && scripts.conditionCount == 0));

    static TVosk_EventPack client{TVosk_EventPack::NoArchives{}};
    if (taken && client.ReadTables(entry)) {
        Check(size_t(client.eventCount) == scripts.events.size() && size_t(client.effectCount) == scripts.effects.size());
        for (size_t n = 0; n < scripts.events.size(); ++n) {
            const auto& ev = scripts.events[n];
            bool inRange = true;
            for (int32_t e : ev.effects) inRange = inRange && e >= 0 && size_t(e) < scripts.effects.size();
            if (!inRange) continue;
            int32_t server = 0;
            Check(scripts.IntegrityValue(ev.conditions, ev.effects, server));
            Check(server == client.IntegrityValue(ev.conditions, ev.effects));
        }
    }

    PracticeEventState state;
    const std::string answer = AnswerEventReport(request, scripts, 0x5A, state);
    Check(!answer.empty() && uint8_t(answer[0]) == 125);
    Check(answer.size() == 1 || (answer.size() >= 5 && (answer.size() - 5) % 2 == 0));
    return 0;
}
