#pragma once
// The practice server's answer to an event request (107): the event's effects in 125 when the request
// is genuine (byte sum, check byte, a sequence value beyond the last, and the integrity value computed
// from the server's own copy of the scene's event scripts), an empty 125 when it refuses.
//
// The server reads the scripts and the request with its own code, not the client's: a fault in the
// client's reader then shows as a refused request instead of being agreed with.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What the server keeps of one scene's event scripts: for each event its condition and effect numbers,
// for each effect what its share of the integrity value is made of. Conditions are only counted.
class PracticeEventScripts {
public:
    struct Event {
        std::vector<int32_t> conditions, effects;
    };
    struct Effect {
        uint8_t kind = 0;
        int32_t number = 0, parameter = 0;
        // Entries of the text, event, answer and choice lists.
        uint32_t texts = 0, events = 0, answers = 0, choices = 0;
    };
    static constexpr size_t MaxEvents = 2048, MaxConditions = 2048, MaxEffects = 3200;

    // Reads an unpacked event entry (the event, condition and effect sections); false, and no scripts,
    // when a record runs past the end, a kind's body is cut short or a table is larger than the client
    // holds.
    bool Read(std::string_view unpacked);
    // Reads the scene's entry (its four-digit key) from pic\EvtMrg3.mrg, else pic\EvtMrg2.mrg, under the
    // data root; false and no scripts when neither has it or it is malformed.
    bool LoadScene(int32_t map);

    // The integrity value a request carries, as client and server agree to compute it: each effect's
    // share is 131 × kind + 7 × number + 3 × parameter + the text count + 5 × the event count + 11 × the
    // answer count + 13 × the choice count + 17 × its position in the effect table, in 32 bits with the
    // top bit dropped; the value is the tested condition numbers plus the shares, with the top bit
    // dropped. False when an effect number is outside the table.
    bool IntegrityValue(const std::vector<int32_t>& tested, const std::vector<int32_t>& effectNumbers,
                        int32_t& value) const;

    std::vector<Event> events;
    std::vector<Effect> effects;
    size_t conditionCount = 0;
};

struct PracticeEventState {
    uint32_t lastSequence = 0;
};

// The practice scene's event scripts, read once from the data kit's event archive (none when absent).
const PracticeEventScripts& PracticeEventTables();

// The check byte client and server agree on: the connection seed's low byte plus every byte the message
// holds before the check byte (its plain type byte first), modulo 256.
uint8_t PracticeCheckByte(std::string_view messageSoFar, uint32_t connectionSeed);

// `connectionSeed` is the seed the server gave this connection.
std::string AnswerEventReport(const std::string& request, const PracticeEventScripts& scripts, uint32_t connectionSeed,
                              PracticeEventState& state);
