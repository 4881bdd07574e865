#pragma once
// The practice server's jail. It keeps a prison list (character id and time value; two made-up prisoners
// to start) and answers the jail NPC's requests with its own reader: 139/1 (the prison-list request, u16
// prison number) with the list (175/1), 139/3 (a rescue, i32 prisoner id) with the result (175/2: 1 done,
// 3 not listed) and, to the rescued player, 175/4. Chat lines: "/jail T" puts the speaker in jail with
// time value T and sends the list; "/escape" checks the speaker's time value (96 or less may escape;
// more is refused: three days); "/arrest A" sends 175/3 with answer A; "/looks F G" sends everyone
// 175/5 with figure F and face G; "/lamp [ITEM]" lights a lamp (158, 40305 by default) over the speaker
// for everyone. Every message sent is logged with its exact bytes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/practice_party.h"

struct PracticeJailAnswer {
    std::string log;  // empty: not a jail request or command
    std::vector<PracticeRelay> relays;
};

class PracticeJail {
public:
    struct Prisoner {
        int32_t id = 0;
        int32_t timeValue = 0;
    };
    static constexpr int32_t EscapeLimit = 96;
    static constexpr uint16_t DefaultLamp = 40305;

    PracticeJail();
    // A 139 request of the jail NPC; an empty log for any other message.
    PracticeJailAnswer Answer(int32_t sender, std::string_view request);
    PracticeJailAnswer Chat(int32_t speaker, std::string_view chatRequest);

    // The server's rule: a prisoner jailed longer than three days may not escape.
    static bool EscapeAllowed(int32_t timeValue) { return timeValue <= EscapeLimit; }

    static std::string ListMessage(const std::vector<Prisoner>& prisoners);   // 175/1
    static std::string RescueResult(int32_t prisoner, uint8_t result);       // 175/2
    static std::string ArrestAnswer(uint8_t answer);                         // 175/3
    static std::string Rescued(int32_t rescuer);                             // 175/4
    static std::string Looks(int32_t id, uint8_t figure, uint8_t face);      // 175/5
    static std::string Lamp(uint16_t item, int32_t id);                      // 158

    const std::vector<Prisoner>& Prisoners() const { return prisoners_; }

private:
    std::vector<Prisoner> prisoners_;
};
