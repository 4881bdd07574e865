#pragma once
// The practice master's teaching: the learning requests of the learning window ('^' from an NPC master,
// [153][18] from a player master, [163][2] from a copy book) are read here and answered with the
// learning result (104). The practice character's learning points and learnt levels live in this file.
#include <cstdint>
#include <string>
#include <vector>

struct PracticeStudyState {
    uint16_t learningPoints = 3000;
    uint16_t essence = 600;
    struct Art {
        uint16_t id = 0, level = 0;
        int32_t proficiency = 0;
    };
    std::vector<Art> arts;
};
PracticeStudyState& ThePracticeStudy();

// The answers to one client message (empty when it is none of the three or does not read cleanly).
std::vector<std::string> AnswerLearnRequest(const std::string& request);
