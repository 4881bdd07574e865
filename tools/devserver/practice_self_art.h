#pragma once
// The practice server's side of self-created arts (requests 150, messages 182) and of teaching (requests
// 153/12..17, messages 185), read with its own readers. A self-challenge (150/13) is won at once
// (182/7 (1, 1)); a joint move pairs two players: the invitation (150/5) reaches the partner as 182/5,
// an accepted invitation passes both challenges (182/7 (2, 1) to both), each side's reference (150/7)
// reaches the other as 182/8, the joint preview (150/8) goes to both as 182/9, and the creation (150/9)
// or a cancel (150/10) ends it on both sides (182/10, 182/11). A normal art (150/4) is created as the
// next self-created number (182/4 and 182/16). Teaching saves are read and logged; 153/15 is answered
// with the practice teaching data (185/12, 185/15, 185/27, 185/28).
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/practice_party.h"

struct PracticeSelfArtAnswer {
    std::string log;  // empty: not a request of these families
    std::vector<PracticeRelay> relays;
};

class PracticeSelfArt {
public:
    PracticeSelfArtAnswer Answer(int32_t from, std::string_view message);
    // The opening of a creation set (182/18), as the panel's request gets it.
    static std::string OpenCreation(uint8_t set);
    // The practice master's teaching data.
    static std::vector<std::string> TeachingData();

    struct Pair {
        int32_t initiator = 0, partner = 0;
        uint8_t group = 0;
        bool accepted = false;
    };
    // By either player's id.
    std::map<int32_t, Pair> pairs;
    uint16_t nextArt = 10001;

private:
    PracticeSelfArtAnswer Creation(int32_t from, std::string_view body);
    PracticeSelfArtAnswer Teaching(int32_t from, std::string_view body);
    void EndPair(int32_t id);
};
