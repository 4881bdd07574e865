#pragma once
// The recent private-chat partners: the last ten players whispered with, oldest first; a click copies
// a name into the partner dialog.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/zor_popform.h"

class Tzor_TalkerPop : public Tzor_PopForm {
public:
    struct Talker {
        int32_t id = 0;
        std::string name;
    };
    static constexpr size_t MaxTalkers = 10;

    Tzor_TalkerPop();
    ~Tzor_TalkerPop() override;
    // A known partner keeps his place; a new one is appended, the oldest falls off a full list.
    void AddTalker(int32_t id, const std::string& name);
    // The name as the list shows it: up to 11 bytes, never half a character.
    static std::string ShortName(const std::string& name);
    int32_t RowAt(int32_t x, int32_t y) const;

    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    std::vector<Talker> talkers;
};
