#pragma once
// The practice server's answer to an event request (107): the event's effects in 125 when the request
// is genuine (byte sum, check byte, a sequence value beyond the last, and the integrity value computed
// from the same event tables the client has), an empty 125 when it refuses.
#include <cstdint>
#include <string>

class TVosk_EventPack;

struct PracticeEventState {
    uint32_t lastSequence = 0;
};

// The practice scene's event tables, read once from the data kit's event archive (none when absent).
const TVosk_EventPack& PracticeEventTables();

std::string AnswerEventReport(const std::string& request, const TVosk_EventPack& tables, PracticeEventState& state);
