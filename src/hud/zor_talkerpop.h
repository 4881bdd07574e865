#pragma once
// The private-partner pop-up: the players this one has whispered with lately, newest first.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/zor_menu.h"

class Tzor_TalkerPop : public Tzor_Form {
public:
    struct Talker {
        int32_t id = 0;
        std::string name;
    };
    static constexpr size_t MaxTalkers = 10;

    ~Tzor_TalkerPop() override;
    // Puts the partner first; a known partner moves up, the oldest falls off a full list.
    void AddTalker(int32_t id, const std::string& name);

    std::vector<Talker> talkers;
};
