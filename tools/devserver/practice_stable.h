#pragma once
// The practice server's horse stable, with its own readers of the horse requests: "/stable" in a chat
// line lists the stabled horses (172/8, 22-byte records); collecting one ([159][6] stable id) takes its fee
// from the ledger and gives the horse to the own character (172/6); renaming ([159][1] name) and
// discarding ([159][5]) the own horse answer with 172/2 and 172/5. Every request's bytes go to the log.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct PracticeLedger;

struct PracticeStableAnswer {
    std::string log;  // empty: not a stable request
    std::vector<std::string> replies;
};

struct PracticeStabledHorse {
    uint8_t stableId = 0, kind = 0;  // kind 1..6
    std::string name;                // at most 14 bytes
    uint16_t stamina = 0, staminaMax = 0;
    uint8_t tameness = 0;
};

class PracticeStable {
public:
    static constexpr uint32_t Fee = 1000;
    static constexpr size_t RecordBytes = 22;

    PracticeStableAnswer Chat(int32_t ownId, std::string_view chatRequest);
    PracticeStableAnswer Answer(int32_t ownId, PracticeLedger& ledger, std::string_view request);
    // The 172/8 list of the character's stabled horses (two to start with).
    std::string ListMessage(int32_t ownId);

private:
    std::vector<PracticeStabledHorse>& Horses(int32_t ownId);
    std::map<int32_t, std::vector<PracticeStabledHorse>> stables_;
    std::map<int32_t, PracticeStabledHorse> ridden_;  // the horse each character took out
};
